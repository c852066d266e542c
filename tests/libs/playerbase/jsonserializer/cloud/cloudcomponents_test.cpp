/*
 * Tests the cloud components readers and writers: the module list of a components body, the
 * request and response that carry it, the component report, and the stored settings row. Each
 * ReadCase gives a JSON text, the nlohmann error id expected from reading it, the message, a check
 * on the record after the read and an optional setup run first. The id is 0 for none, 101 for a
 * parse error and 302 for a type error. The tables pin which readers append, which reset, and what
 * a failing read leaves in the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

// Module paths are collected in list order, so one comparison checks both order and contents.
std::vector<std::string> pathsOf(const lw::ComponentsData& data) {
    std::vector<std::string> paths;
    for (const auto& module : data.modules) {
        paths.push_back(module.path);
    }
    return paths;
}

TEST(CloudComponents, ModuleListReaderTable) {
    // A module element may be an object or a text holding one, which is parsed; a parse failure
    // surfaces as id 101.
    const std::vector<ReadCase<lw::ComponentsData>> cases = {
        {"an object and a text holding one",
         R"({"modules": [{"path": "a", "size": 10}, "{\"path\": \"b\"}"]})", 0, "",
         [](const lw::ComponentsData& d) {
             // The text element becomes the second module.
             EXPECT_EQ(pathsOf(d), (std::vector<std::string>{"a", "b"}));
             EXPECT_EQ(d.modules.front().size, 10);
         }},
        {"appended behind what the list holds", R"({"modules": [{"path": "b"}]})", 0, "",
         [](const lw::ComponentsData& d) {
             // The setup puts "old" in first, and reading appends behind it instead of clearing
             // the list.
             EXPECT_EQ(pathsOf(d), (std::vector<std::string>{"old", "b"}));
         },
         [](lw::ComponentsData& d) { d.modules.push_back(lw::Module{"old"}); }},
        {"malformed text after a good module", R"({"modules": [{"path": "a"}, "{\"path\": "]})",
         101, "",
         [](const lw::ComponentsData& d) { EXPECT_EQ(pathsOf(d), std::vector<std::string>{"a"}); }},
        {"a null element appends nothing", R"({"modules": [{"path": "a"}, null]})", 302,
         "type must be string, but is null",
         [](const lw::ComponentsData& d) { EXPECT_TRUE(d.modules.empty()); }},
        {"a number element gives an empty module", R"({"modules": [5]})", 0, "",
         [](const lw::ComponentsData& d) { EXPECT_EQ(pathsOf(d), std::vector<std::string>{""}); }},
        {"size as text", R"({"modules": [{"size": "12"}]})", 302,
         "type must be number, but is string"},
        {"size true reads 1", R"({"modules": [{"size": true}]})", 0, "",
         [](const lw::ComponentsData& d) { EXPECT_EQ(d.modules.front().size, 1); }},
        {"is_free as number", R"({"modules": [{"is_free": 1}]})", 302,
         "type must be boolean, but is number"},
        {"an object of modules in key order",
         R"({"modules": {"y": {"path": "y"}, "x": {"path": "x"}}})", 0, "",
         [](const lw::ComponentsData& d) {
             // nlohmann::json keeps object keys sorted, so "x" is read before "y" whatever order
             // the text has.
             EXPECT_EQ(pathsOf(d), (std::vector<std::string>{"x", "y"}));
         }},
    };
    // After malformed text, the module read before it stays in the list, while a null element
    // leaves the list empty. A number element gives a default module, and a boolean size reads as
    // 1, but a numeric is_free is rejected.
    runReadCases(cases);

    // The reader never clears the list: two reads of the same two-module document leave four
    // modules.
    lw::ComponentsData twice;
    const json doc = json::parse(R"({"modules": [{"path": "a"}, "{\"path\": \"b\"}"]})");
    from_json(doc, twice);
    from_json(doc, twice);
    EXPECT_EQ(twice.modules.size(), 4u);
}

TEST(CloudComponents, BodyAndContentReaderTable) {
    // Status numbers are converted to int, so true gives 1 and 2.5 truncates to 2. data is read
    // before status: when status is not an array the module is already in and status keeps its
    // set-up 9. A data array, not an object, clears the modules.
    const std::vector<ReadCase<lw::ComponentsBody>> bodies = {
        {"status numbers", R"({"status": [1, true, 2.5]})", 0, "",
         [](const lw::ComponentsBody& b) {
             EXPECT_EQ(b.status, (std::list<int>{1, 1, 2}));
         }},
        {"status not an array, after data",
         R"({"data": {"modules": [{"path": "n"}]}, "status": 1})", 302,
         "type must be array, but is number",
         [](const lw::ComponentsBody& b) {
             EXPECT_EQ(pathsOf(b.data), std::vector<std::string>{"n"});
             EXPECT_EQ(b.status, std::list<int>{9});
         },
         [](lw::ComponentsBody& b) { b.status = {9}; }},
        {"data given as an array empties the modules", R"({"data": [{"path": "a"}]})", 0, "",
         [](const lw::ComponentsBody& b) { EXPECT_TRUE(b.data.modules.empty()); },
         [](lw::ComponentsBody& b) { b.data.modules.push_back(lw::Module{"old"}); }},
        {"a status text element", R"({"status": ["1"]})", 302,
         "type must be number, but is string"},
    };
    runReadCases(bodies);

    // A body that is not an object is passed over, and the other members are still read.
    const std::vector<ReadCase<lw::ConfInfoContent>> conf = {
        {"a number body reads without effect",
         R"({"body": 42, "header": {"token": "t"}, "method": "GET", "url": "/u"})", 0, "",
         [](const lw::ConfInfoContent& c) {
             EXPECT_EQ(c.header.token, "t");
             EXPECT_EQ(c.method, "GET");
             EXPECT_EQ(c.url, "/u");
         }},
    };
    runReadCases(conf);
    lw::ImmediatelyJobInfoContent job;
    // An array body doesn't stop the url from being read.
    EXPECT_EQ(testsupport::read(R"({"body": [1], "url": "/j"})", job).url, "/j");

    // A content without a body key resets the body, dropping the set-up status and module.
    const std::vector<ReadCase<lw::ComponentsRequest>> requests = {
        {"a content without body empties the body", R"({"content": {"url": "/c"}})", 0, "",
         [](const lw::ComponentsRequest& r) {
             EXPECT_TRUE(r.content.body.status.empty());
             EXPECT_TRUE(r.content.body.data.modules.empty());
             EXPECT_EQ(r.content.url, "/c");
         },
         [](lw::ComponentsRequest& r) {
             r.content.body.status = {1};
             r.content.body.data.modules.push_back(lw::Module{"old"});
         }},
    };
    runReadCases(requests);

    // The response's content is read into a fresh body, dropping the set-up module. command must
    // be a number, so true is rejected even though a boolean size reads as 1.
    const std::vector<ReadCase<lw::ComponentsResponse>> responses = {
        {"the content is a fresh body",
         R"({"app": "a", "content": {"status": [3]}, "requestId": 2})", 0, "",
         [](const lw::ComponentsResponse& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.content.status, std::list<int>{3});
             EXPECT_TRUE(r.content.data.modules.empty());
             EXPECT_EQ(r.requestId, 2);
         },
         [](lw::ComponentsResponse& r) { r.content.data.modules.push_back(lw::Module{"old"}); }},
        {"command true", R"({"command": true})", 302, "type must be number, but is boolean"},
    };
    runReadCases(responses);
}

TEST(CloudComponents, ComponentReportReaderTable) {
    // Components, like modules, may be objects or texts holding one; a text status is a type
    // error.
    const std::vector<ReadCase<lw::ReportComponentBody>> cases = {
        {"one component", R"({"components": [{"md5": "m", "status": 2, "info": "ok"}]})", 0, "",
         [](const lw::ReportComponentBody& b) {
             ASSERT_EQ(b.components.size(), 1u);
             EXPECT_EQ(b.components.front().md5, "m");
             EXPECT_EQ(b.components.front().status, 2);
             EXPECT_EQ(b.components.front().info, "ok");
         }},
        {"status as text", R"({"components": ["{\"status\": \"2\"}"]})", 302,
         "type must be number, but is string"},
    };
    runReadCases(cases);

    lw::ReportComponentContent content;
    content.body.components.push_back({"old", 1, ""});
    // Unlike the module list, reading a report body replaces the components, so only "n" remains.
    from_json(json::parse(R"({"body": {"components": [{"md5": "n"}]}})"), content);
    ASSERT_EQ(content.body.components.size(), 1u);
    EXPECT_EQ(content.body.components.front().md5, "n");
}

TEST(CloudComponents, WritersTable) {
    // An empty body still writes both keys as empty arrays.
    EXPECT_EQ(written(lw::ComponentsBody{}),
              json::parse(R"({"data": {"modules": []}, "status": []})"));

    // The seventh member is not written, and isUnZip takes the eighth.
    lw::Module module{"p", "1.0", 3, true, "m", "u", "spare text", false};
    EXPECT_EQ(written(module), json::parse(R"({"path": "p", "version": "1.0", "size": 3,
        "is_free": true, "md5": "m", "url": "u", "isUnZip": false})"));

    lw::ConfInfoContent conf;
    conf.url = "/conf";
    // An unset body is written as an explicit null key, so contains finds it while its value is
    // null.
    EXPECT_TRUE(written(conf)["body"].is_null());
    EXPECT_TRUE(written(conf).contains("body"));
    EXPECT_TRUE(written(lw::ImmediatelyJobInfoContent{})["body"].is_null());

    lw::ComponentsResponse response;
    response.app = "a";
    // The response writer writes nothing: a null start stays null and an existing target keeps its
    // key.
    EXPECT_TRUE(written(response).is_null());
    json kept = json::parse(R"({"x": 1})");
    to_json(kept, response);
    EXPECT_EQ(kept, json::parse(R"({"x": 1})"));

    lw::ReportComponentBody report;
    EXPECT_EQ(written(report), json::parse(R"({"components": []})"));
    // A negative status is written as it is.
    report.components.push_back({"m", -1, "i"});
    EXPECT_EQ(written(report),
              json::parse(R"({"components": [{"info": "i", "md5": "m", "status": -1}]})"));
}

// The settings row of the plug-in modules is the compact text of a components body's "data".
TEST(CloudComponents, StoredModuleListIsTheBodysDataText) {
    lw::ComponentsBody body;
    body.data.modules.push_back(
        {"modules/a.zip", "2.1", 2048, false, "aa", "http://h/a", "", true});
    body.data.modules.push_back({"模块/b.zip", "1", 1, true, "bb", "", "", false});
    std::string row;
    // to_string reports success and gives the compact text, which must match dump() of the body's
    // written data, non-ASCII paths included.
    ASSERT_TRUE(lw::to_string(body.data, row));
    EXPECT_EQ(row, written(body)["data"].dump());
}

}  // namespace
