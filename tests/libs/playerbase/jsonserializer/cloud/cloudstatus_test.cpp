/*
 * Tests reading and writing of the status-report cloud messages: update entries, status report
 * bodies, media legality data and requests, and media status with progress entries. Like the
 * screen tests, they use ReadCase tables with an optional preset. The tables show that reading
 * follows a fixed order of keys, not their order in the document, so a type error leaves the
 * earlier fields set and the later ones untouched. They also check which fields absent or empty
 * keys keep or reset, conversions such as true to 1 and 7.8 to 7, and the exact output of each
 * writer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudStatus, UpdateReaderTable) {
    // Preset for the cases that pass it; a value that stays after reading shows the read did not
    // touch that field.
    const auto filled = [](lw::Update& u) {
        u.id = "old";
        u.platform = "p";
        u.reason = 5;
    };
    const std::vector<ReadCase<lw::Update>> cases = {
        {"status true reads 1, reason 7.8 reads 7", R"({"status": true, "reason": 7.8})", 0, "",
         [](const lw::Update& u) {
             // A boolean status reads 1, and a fractional reason is cut to 7.
             EXPECT_EQ(u.status, 1);
             EXPECT_EQ(u.reason, 7);
         }},
        {"status as text", R"({"id": "n", "status": "1", "time": "t"})", 302,
         "type must be number, but is string",
         [](const lw::Update& u) {
             // id is read before status, so it becomes "n". time comes after status, so it is
             // never reached and stays empty although the document has "t".
             EXPECT_EQ(u.id, "n");
             EXPECT_EQ(u.time, "");
         },
         filled},
        {"platform as number is read first: nothing changes", R"({"platform": 2, "id": "n"})", 302,
         "type must be string, but is number",
         [](const lw::Update& u) {
             // platform is read first even though it comes later in the document text, so its
             // failure leaves id at "old".
             EXPECT_EQ(u.platform, "p");
             EXPECT_EQ(u.id, "old");
         },
         filled},
        {"no reason keeps the reason", R"({"id": "n"})", 0, "",
         [](const lw::Update& u) { EXPECT_EQ(u.reason, 5); }, filled},
    };
    runReadCases(cases);
    // Writing a default Update gives all six keys; none is left out for being empty.
    EXPECT_EQ(written(lw::Update{}), json::parse(R"({"id": "", "platform": "", "time": "",
        "status": 0, "reason": 0, "softwareVersion": ""})"));
}

// updateList accepts an object, the JSON text of an object (parsed again) and other values, which
// give a default entry. null gives an empty list, text that is not JSON fails with parse error
// 101, and a boolean fails because anything not an array is read as text.
TEST(CloudStatus, StatusReportReaderTable) {
    const std::vector<ReadCase<lw::ReportStatusBody>> cases = {
        {"an object, its text and a number",
         R"({"updateList": [{"id": "a"}, "{\"id\": \"b\"}", 7]})", 0, "",
         [](const lw::ReportStatusBody& b) {
             ASSERT_EQ(b.updateList.size(), 3u);
             EXPECT_EQ(b.updateList.front().id, "a");
             EXPECT_EQ(std::next(b.updateList.begin())->id, "b");
             // The element 7 yields an entry with every field at its default, such as an empty id.
             EXPECT_EQ(b.updateList.back().id, "");
         }},
        {"null gives none", R"({"updateList": null})", 0, "",
         [](const lw::ReportStatusBody& b) { EXPECT_TRUE(b.updateList.empty()); }},
        {"plain words are no JSON", R"({"updateList": ["plain words"]})", 101, ""},
        {"a boolean value", R"({"updateList": true})", 302, "type must be string, but is boolean"},
    };
    runReadCases(cases);

    const json doc = json::parse(R"({"updateList": [{"id": "a"}]})");
    lw::ReportStatusBody body;
    from_json(doc, body);
    // Reading the body twice appends: one entry each time gives 2, so the body reader does not
    // clear the list first.
    from_json(doc, body);
    EXPECT_EQ(body.updateList.size(), 2u);
    lw::ReportStatusContent content;
    from_json(json::parse(R"({"body": {"updateList": [{"id": "a"}]}})"), content);
    from_json(json::parse(R"({"body": {"updateList": [{"id": "a"}]}})"), content);
    // Through the content the count stays 1 after two reads, so the content reader starts the body
    // afresh.
    EXPECT_EQ(content.body.updateList.size(), 1u);

    lw::ReportStatusRequest request;
    request.content.url = "u";
    from_json(json::parse(R"({"content": {}})"), request);
    // An empty content object still resets the url set before, from "u" to "".
    EXPECT_EQ(request.content.url, "");
    // An empty list is written as an empty array, not left out.
    EXPECT_EQ(written(lw::ReportStatusBody{}), json::parse(R"({"updateList": []})"));
}

TEST(CloudStatus, MediaLegalityReaderTable) {
    // Preset holding one file, so a check can tell whether a read emptied the list or kept it.
    const auto withFile = [](lw::MediaLegalityData& d) {
        d.fileInfos.fileInfos.push_back({"old.mp4", "00"});
    };
    // The files sit in an object wrapping a fileInfos array. If the key is absent, the list is
    // kept; a bare array, an empty wrapper or null empties it.
    const std::vector<ReadCase<lw::MediaLegalityData>> cases = {
        {"two files, the second not an object",
         R"({"fileInfos": {"fileInfos": [{"fileName": "a.mp4", "md5": "aa"}, 5]}})", 0, "",
         [](const lw::MediaLegalityData& d) {
             ASSERT_EQ(d.fileInfos.fileInfos.size(), 2u);
             EXPECT_EQ(d.fileInfos.fileInfos[0].fileName, "a.mp4");
             EXPECT_EQ(d.fileInfos.fileInfos[0].md5, "aa");
             // The element 5, which is not an object, gives an entry with an empty name rather
             // than failing.
             EXPECT_EQ(d.fileInfos.fileInfos[1].fileName, "");
         }},
        {"the list without its wrapping object empties it", R"({"fileInfos": [{"fileName": "a"}]})",
         0, "", [](const lw::MediaLegalityData& d) { EXPECT_TRUE(d.fileInfos.fileInfos.empty()); },
         withFile},
        {"an empty wrapper empties it", R"({"fileInfos": {}})", 0, "",
         [](const lw::MediaLegalityData& d) { EXPECT_TRUE(d.fileInfos.fileInfos.empty()); },
         withFile},
        {"null empties it", R"({"fileInfos": null})", 0, "",
         [](const lw::MediaLegalityData& d) { EXPECT_TRUE(d.fileInfos.fileInfos.empty()); },
         withFile},
        {"no key keeps it", R"({"programName": "p"})", 0, "",
         [](const lw::MediaLegalityData& d) { EXPECT_EQ(d.fileInfos.fileInfos.size(), 1u); },
         withFile},
        {"an object inside the wrapper",
         R"({"falsifyLocation": 1, "fileInfos": {"fileInfos": {"fileName": "a"}}})", 302,
         "type must be array, but is object",
         [](const lw::MediaLegalityData& d) {
             // falsifyLocation is read before fileInfos and set to 1; the wrapper holding an
             // object instead of an array then fails, and the old file stays.
             EXPECT_EQ(d.falsifyLocation, 1);
             ASSERT_EQ(d.fileInfos.fileInfos.size(), 1u);
             EXPECT_EQ(d.fileInfos.fileInfos[0].fileName, "old.mp4");
         },
         withFile},
        {"isNormal as number", R"({"isNormal": 1})", 302, "type must be boolean, but is number"},
        {"falsifyLocation true reads 1", R"({"falsifyLocation": true})", 0, "",
         [](const lw::MediaLegalityData& d) { EXPECT_EQ(d.falsifyLocation, 1); }},
        {"an array reads as nothing", R"([{"falsifyLocation": 1, "fileInfos": {}}])", 0, "",
         [](const lw::MediaLegalityData& d) {
             // A top-level array or number reads as nothing, without error, so the preset file
             // stays and falsifyLocation keeps 0.
             EXPECT_EQ(d.falsifyLocation, 0);
             EXPECT_EQ(d.fileInfos.fileInfos.size(), 1u);
         },
         withFile},
        {"a bare number reads as nothing", "7", 0, "",
         [](const lw::MediaLegalityData& d) {
             EXPECT_EQ(d.falsifyLocation, 0);
             EXPECT_EQ(d.fileInfos.fileInfos.size(), 1u);
         },
         withFile},
    };
    runReadCases(cases);
}

// The MediaLegalityRequest and MediaLegalityContent readers leave the value unchanged for each of
// these documents and report id 0; this is checked by comparing the written forms.
TEST(CloudStatus, MediaLegalityReportReadersDoNothing) {
    lw::MediaLegalityRequest request;
    request.app = "a";
    request.content.url = "u";
    request.content.body.programName = "p";
    request.content.header.orderId = 4;
    for (const char* doc :
         {R"({"app": 5, "content": {"url": 1}})", R"({"app": "b", "requestId": 3})",
          R"({"content": null})", "[]", "null"}) {
        lw::MediaLegalityRequest copy = request;
        EXPECT_EQ(testsupport::readFailure(doc, copy).id, 0) << doc;
        EXPECT_EQ(written(copy), written(request)) << doc;
        // orderId is checked on its own because the writer leaves it out of the header, so
        // comparing written forms would not catch a change.
        EXPECT_EQ(copy.content.header.orderId, 4);
        lw::MediaLegalityContent content = request.content;
        EXPECT_EQ(testsupport::readFailure(doc, content).id, 0) << doc;
        EXPECT_EQ(written(content), written(request.content)) << doc;
    }
}

TEST(CloudStatus, MediaStatusReaderTable) {
    const std::vector<ReadCase<lw::MediaStatusBody>> bodies = {
        {"completed numbers", R"({"completed": [3, true, 2.9]})", 0, "",
         [](const lw::MediaStatusBody& b) {
             // true reads 1, and 2.9 is cut to 2.
             EXPECT_EQ(b.completed, (std::list<int>{3, 1, 2}));
         }},
        {"completed as text", R"({"completed": "3"})", 302, "type must be array, but is string"},
        {"a null failed element after the others",
         R"({"type": 2, "completed": [1], "downloading": [2], "failed": [null], "process": [{}]})",
         302, "type must be number, but is null",
         [](const lw::MediaStatusBody& b) {
             EXPECT_EQ(b.type, 2);
             EXPECT_EQ(b.completed, std::list<int>{1});
             EXPECT_EQ(b.downloading, std::list<int>{2});
             // failed is read after type, completed and downloading. Its null element fails and
             // leaves the preset {9}, and process, read later, stays empty.
             EXPECT_EQ(b.failed, std::list<int>{9});
             EXPECT_EQ(b.process.size(), 0u);
         },
         [](lw::MediaStatusBody& b) { b.failed = {9}; }},
        {"progress entries", R"({"process": [5, {"mid": 7}]})", 0, "",
         [](const lw::MediaStatusBody& b) {
             ASSERT_EQ(b.process.size(), 2u);
             // The element 5, which is not an object, gives an entry with mid 0. The object
             // without total gives total 0.
             EXPECT_EQ(b.process.front().mid, 0);
             EXPECT_EQ(b.process.back().mid, 7);
             EXPECT_EQ(b.process.back().total, 0);
         }},
        {"process as object", R"({"process": {}})", 302, "type must be array, but is object"},
    };
    runReadCases(bodies);

    // Reading the content starts the body afresh: completed and process, absent from the document,
    // lose their preset entries.
    const std::vector<ReadCase<lw::MediaStatusContent>> contents = {
        {"a body with only its type", R"({"body": {"type": 2}})", 0, "",
         [](const lw::MediaStatusContent& c) {
             EXPECT_EQ(c.body.type, 2);
             EXPECT_TRUE(c.body.completed.empty());
             EXPECT_TRUE(c.body.process.empty());
         },
         [](lw::MediaStatusContent& c) {
             c.body.completed = {1};
             c.body.process.push_back({});
         }},
    };
    runReadCases(contents);

    // requestId true reads 1. 4294967297, which is 2^32 + 1, also reads 1 here, unlike the 64-bit
    // screenshot request. A boolean command fails after app has been read.
    const std::vector<ReadCase<lw::MediaStatusRequest>> requests = {
        {"requestId true", R"({"requestId": true})", 0, "",
         [](const lw::MediaStatusRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^32+1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::MediaStatusRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"command true after app", R"({"app": "a", "command": true})", 302,
         "type must be number, but is boolean",
         [](const lw::MediaStatusRequest& r) { EXPECT_EQ(r.app, "a"); }},
    };
    runReadCases(requests);
}

TEST(CloudStatus, WritersTable) {
    lw::MediaLegalityData one;
    one.fileInfos.fileInfos.push_back({"a.mp4", "aa"});
    // A one-file list is written inside its fileInfos wrapper.
    EXPECT_EQ(written(one)["fileInfos"],
              json::parse(R"({"fileInfos": [{"fileName": "a.mp4", "md5": "aa"}]})"));
    // An empty list is still written as a wrapper holding an empty array.
    EXPECT_EQ(written(lw::MediaLegalityData{})["fileInfos"], json::parse(R"({"fileInfos": []})"));

    // The settings row is the same text as the body of a legality content.
    lw::MediaLegalityContent content;
    content.body = one;
    // The non-ASCII program name checks that both paths encode such text the same way.
    content.body.programName = "节目";
    std::string row;
    ASSERT_TRUE(lw::to_string(content.body, row));
    EXPECT_EQ(row, written(content)["body"].dump());

    content.header.orderId = 12;
    // The header writer leaves out orderId even when it is set.
    EXPECT_FALSE(written(content)["header"].contains("orderId"));

    // A default media status body writes all five keys, with empty arrays for the lists.
    EXPECT_EQ(written(lw::MediaStatusBody{}), json::parse(R"({"type": 0, "downloading": [],
        "process": [], "completed": [], "failed": []})"));
    // ProcessBody's fields take their values in the order mid, total, download.
    EXPECT_EQ(written(lw::ProcessBody{1, 2, 3}),
              json::parse(R"({"mid": 1, "total": 2, "download": 3})"));
}

}  // namespace
