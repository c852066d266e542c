/*
 * Checks the reboot policy and manual reboot task messages. A policy content keeps only items
 * whose type is exactly REBOOT_POLICY, given as objects or as JSON text, and appends them. Its
 * writer emits only the source and each item's data, so a written policy reads back with no items.
 * Manual reboot requests are written back in full, and their content replaces its list. Read
 * errors carry id 302 for a wrong type and 101 for an element that is not JSON text.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudreboottasks.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

using cloudtest::taskGolden;

TEST(CloudRebootTasks, GoldenPolicyKeepsPolicyItemsAndWritesDataOnly) {
    const json document = taskGolden("rebootpolicy.json");
    lw::RebootTaskRequest r;
    from_json(document, r);
    EXPECT_EQ(r.app, "nimbex");
    EXPECT_EQ(r.command, 50);
    ASSERT_EQ(r.content.taskArray.size(), 1u);
    const lw::RebootTask& item = r.content.taskArray.front();
    EXPECT_EQ(item.orderId, 1099511627776);
    EXPECT_TRUE(item.data.enable);
    ASSERT_EQ(item.data.conditions.size(), 2u);
    EXPECT_EQ(item.data.conditions[1].cron, std::vector<std::string>{"0 0 4 ? * SUN"});
    EXPECT_FALSE(item.data.conditions[1].enable);

    // Written items hold only data, with enable and each condition's action, cron list and enable.
    const json out = written(r);
    const json expected = json::parse(R"({"content":{"source":{"type":1,"platform":2},
        "taskArray":[{"data":{"enable":true,"conditions":[
            {"action":"REBOOT","cron":["0 0 3 * * ?"],"enable":true},
            {"action":"REBOOT","cron":["0 0 4 ? * SUN"],"enable":false}]}}]}})");
    EXPECT_EQ(out, expected);

    // The written items carry no type, so the content reads back empty.
    lw::RebootTaskRequest back;
    from_json(out, back);
    // With no type on the written items, the REBOOT_POLICY filter drops them all; the source still
    // reads.
    EXPECT_TRUE(back.content.taskArray.empty());
    EXPECT_EQ(back.content.source.platform, 2);
}

TEST(CloudRebootTasks, GoldenManualRebootRoundTripsInFull) {
    const json document = taskGolden("rebootmanual.json");
    lw::RebootManualTaskRequest r;
    from_json(document, r);
    ASSERT_EQ(r.content.taskArray.size(), 2u);
    EXPECT_EQ(r.content.taskArray[0].data.reason, "运维重启");
    // Manual items also write type, orderId and action, so the whole golden comes back.
    EXPECT_EQ(written(r), document);
}

TEST(CloudRebootTasks, ReaderTable) {
    // Policy contents append kept items to those already held, and a string element that fails to
    // parse gives error 101, with no fixed message checked.
    const std::vector<ReadCase<lw::RebootTaskContent>> policies = {
        {"only exact REBOOT_POLICY items",
         R"({"taskArray":[{"type":"REBOOT_POLICY","orderId":1},{"type":"REBOOT_MANUAL"},
             {"type":"reboot_policy"},{"orderId":4},
             "{\"type\":\"REBOOT_POLICY\",\"orderId\":5}"]})",
         0, "",
         [](const lw::RebootTaskContent& r) {
             // Of five elements, only the first object and the JSON-text one are exact
             // REBOOT_POLICY items; REBOOT_MANUAL, the lower-case type and the typeless item are
             // dropped.
             ASSERT_EQ(r.taskArray.size(), 2u);
             EXPECT_EQ(r.taskArray[0].orderId, 1);
             EXPECT_EQ(r.taskArray[1].orderId, 5);
         }},
        {"kept items append", R"({"taskArray":[{"type":"REBOOT_POLICY"}]})", 0, "",
         [](const lw::RebootTaskContent& r) { EXPECT_EQ(r.taskArray.size(), 2u); },
         [](lw::RebootTaskContent& r) { r.taskArray.resize(1); }},
        {"enable 1 in the data", R"({"taskArray":[{"type":"REBOOT_POLICY","data":{"enable":1}}]})",
         302, "type must be boolean, but is number"},
        {"element that is no JSON text", R"({"taskArray":["{"]})", 101, ""},
    };
    runReadCases(policies);

    const std::vector<ReadCase<lw::RebootTask>> policyItems = {
        {"empty data switches off", R"({"data":{}})", 0, "",
         [](const lw::RebootTask& r) {
             // Read through a task, empty data resets enable and conditions rather than keeping
             // the setup's true and two conditions.
             EXPECT_FALSE(r.data.enable);
             EXPECT_TRUE(r.data.conditions.empty());
         },
         [](lw::RebootTask& r) {
             r.data = {{{}, {}}, true};
         }},
    };
    runReadCases(policyItems);

    const std::vector<ReadCase<lw::RebootData>> policyData = {
        {"conditions append to those held", R"({"conditions":[{"action":"A"}]})", 0, "",
         [](const lw::RebootData& r) {
             // Read directly, RebootData appends conditions: one held plus one read makes two.
             ASSERT_EQ(r.conditions.size(), 2u);
             EXPECT_EQ(r.conditions[1].action, "A");
         },
         [](lw::RebootData& r) { r.conditions.resize(1); }},
    };
    runReadCases(policyData);

    // Manual contents replace their list: an object list fails and keeps the two held, an empty
    // array empties it, and a number element becomes a default item.
    const auto twoItems = [](lw::RebootManualTaskContent& r) { r.taskArray.resize(2); };
    const std::vector<ReadCase<lw::RebootManualTaskContent>> manual = {
        {"taskArray object", R"({"taskArray":{}})", 302, "type must be array, but is object",
         [](const lw::RebootManualTaskContent& r) { EXPECT_EQ(r.taskArray.size(), 2u); }, twoItems},
        {"empty array empties", R"({"taskArray":[]})", 0, "",
         [](const lw::RebootManualTaskContent& r) { EXPECT_TRUE(r.taskArray.empty()); }, twoItems},
        {"a number element gives a default item", R"({"taskArray":[5]})", 0, "",
         [](const lw::RebootManualTaskContent& r) {
             ASSERT_EQ(r.taskArray.size(), 1u);
             // A default manual item writes all four keys with zero or empty values.
             EXPECT_EQ(written(r.taskArray[0]),
                       json::parse(R"({"type":"","orderId":0,"action":0,"data":{"reason":""}})"));
         }},
    };
    runReadCases(manual);

    const std::vector<ReadCase<lw::RebootTaskRequest>> requests = {
        {"no app keeps it; content replaces the list",
         R"({"content":{"taskArray":[{"type":"REBOOT_POLICY","orderId":8}]}})", 0, "",
         [](const lw::RebootTaskRequest& r) {
             // An absent app keeps its old value, but content is read fresh, so three held items
             // give way to the one read.
             EXPECT_EQ(r.app, "old");
             ASSERT_EQ(r.content.taskArray.size(), 1u);
             EXPECT_EQ(r.content.taskArray[0].orderId, 8);
         },
         [](lw::RebootTaskRequest& r) {
             r.app = "old";
             r.content.taskArray.resize(3);
         }},
        {"contentType true", R"({"contentType":true})", 302, "type must be number, but is boolean"},
    };
    runReadCases(requests);
}

TEST(CloudRebootTasks, WriterKeySets) {
    // Policy items and requests write only data and content; manual items and requests write every
    // key.
    EXPECT_EQ(keysOf(written(lw::RebootTask{})), Keys{"data"});
    EXPECT_EQ(keysOf(written(lw::RebootTaskRequest{})), Keys{"content"});
    EXPECT_EQ(keysOf(written(lw::RebootManualTask{})), (Keys{"action", "data", "orderId", "type"}));
    EXPECT_EQ(keysOf(written(lw::RebootManualTaskRequest{})),
              (Keys{"app", "command", "content", "contentType", "requestId"}));
    lw::RebootData policy;
    policy.enable = true;
    policy.conditions = {{{"0 0 3 * * ?"}, "REBOOT", true}, {}};
    const json j = written(policy);
    EXPECT_EQ(j["enable"], true);
    ASSERT_EQ(j["conditions"].size(), 2u);
    // A default condition writes an empty action, an empty cron array and false.
    EXPECT_EQ(j["conditions"][1], json::parse(R"({"action":"","cron":[],"enable":false})"));
}

}  // namespace
