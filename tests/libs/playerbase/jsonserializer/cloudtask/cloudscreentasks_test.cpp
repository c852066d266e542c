/*
 * Checks the screenshot and screen power policy task messages. Screenshot requests are written
 * back in full, and their content replaces its list. A policy content appends items typed
 * SCREEN_POWER_POLICY and reads string elements as JSON text, refusing booleans and nulls; its
 * writer emits only source and item data. A failed screenshot read through lw::from_string returns
 * false and logs the document cut to its first bytes, with the upload access id masked.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudscreentasks.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/logcapture.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

using cloudtest::taskGolden;

TEST(CloudScreenTasks, GoldenScreenshotRoundTripsInFull) {
    const json document = taskGolden("screenshot.json");
    lw::ScreenShotTaskRequest r;
    from_json(document, r);
    EXPECT_EQ(r.requestId, 1099511627776);
    ASSERT_EQ(r.content.taskArray.size(), 1u);
    EXPECT_EQ(r.content.taskArray[0].data.sessionID, "sess-0001");
    // expire stays text even though it holds digits.
    EXPECT_EQ(r.content.taskArray[0].data.uploadOssInfo.expire, "1765530000");
    EXPECT_EQ(written(r), document);
}

TEST(CloudScreenTasks, GoldenScreenPolicyKeepsPolicyItemsAndWritesDataOnly) {
    const json document = taskGolden("screenpolicy.json");
    lw::ScreenTaskRequest r;
    from_json(document, r);
    EXPECT_EQ(r.app, "nimbex");
    ASSERT_EQ(r.content.taskArray.size(), 1u);
    EXPECT_EQ(r.content.taskArray[0].orderId, 31);
    ASSERT_EQ(r.content.taskArray[0].data.conditions.size(), 2u);
    EXPECT_EQ(r.content.taskArray[0].data.conditions[0].action, "CLOSE");

    const json out = written(r);
    EXPECT_EQ(out, json::parse(R"({"content":{"source":{"type":1,"platform":2},"taskArray":[
        {"data":{"conditions":[{"action":"CLOSE","cron":["0 0 22 * * ?"],"enable":true},
                               {"action":"OPEN","cron":["0 0 7 * * ?"],"enable":true}]}}]}})"));
    lw::ScreenTaskContent back;
    from_json(out["content"], back);
    // The written items have no type, so none survive the policy filter.
    EXPECT_TRUE(back.taskArray.empty());

    // Read twice: the content accumulates, the request starts afresh.
    lw::ScreenTaskContent content;
    from_json(document["content"], content);
    from_json(document["content"], content);
    // Each read of the one-item golden content adds one item.
    EXPECT_EQ(content.taskArray.size(), 2u);
    from_json(document, r);
    // r already held one item from the first read, and still holds one.
    EXPECT_EQ(r.content.taskArray.size(), 1u);
}

TEST(CloudScreenTasks, ReaderTable) {
    // Screenshot contents replace their list: an object list fails and keeps the one held, and an
    // empty array empties it.
    const auto one = [](lw::ScreenShotTaskContent& r) { r.taskArray.resize(1); };
    const std::vector<ReadCase<lw::ScreenShotTaskContent>> shots = {
        {"taskArray object", R"({"taskArray":{}})", 302, "type must be array, but is object",
         [](const lw::ScreenShotTaskContent& r) { EXPECT_EQ(r.taskArray.size(), 1u); }, one},
        {"empty array empties", R"({"taskArray":[]})", 0, "",
         [](const lw::ScreenShotTaskContent& r) { EXPECT_TRUE(r.taskArray.empty()); }, one},
        {"action true", R"({"taskArray":[{"action":true}]})", 0, "",
         [](const lw::ScreenShotTaskContent& r) { EXPECT_EQ(r.taskArray.at(0).action, 1); }},
    };
    runReadCases(shots);

    // A held policy item, to show what an empty array does to the list.
    const auto policy = [](lw::ScreenTaskContent& r) {
        r.taskArray.resize(1);
        r.taskArray[0].type = "SCREEN_POWER_POLICY";
    };
    // Policy contents append, so an empty array leaves the held item. A string element is parsed
    // as a task, text that is not JSON gives 101, and a boolean or null element is refused as not
    // a string.
    const std::vector<ReadCase<lw::ScreenTaskContent>> screens = {
        {"empty array keeps the list", R"({"taskArray":[]})", 0, "",
         [](const lw::ScreenTaskContent& r) { EXPECT_EQ(r.taskArray.size(), 1u); }, policy},
        {"a string element holding a task",
         R"({"taskArray":["{\"type\":\"SCREEN_POWER_POLICY\",\"orderId\":6}"]})", 0, "",
         [](const lw::ScreenTaskContent& r) {
             ASSERT_EQ(r.taskArray.size(), 1u);
             EXPECT_EQ(r.taskArray[0].orderId, 6);
         }},
        {"a string element that is no JSON text", R"({"taskArray":["no json"]})", 101, ""},
        {"a boolean element", R"({"taskArray":[true]})", 302,
         "type must be string, but is boolean"},
        {"a null element", R"({"taskArray":[null]})", 302, "type must be string, but is null"},
        {"orderId as text", R"({"taskArray":[{"type":"SCREEN_POWER_POLICY","orderId":"1"}]})", 302,
         "type must be number, but is string"},
    };
    runReadCases(screens);
}

TEST(CloudScreenTasks, WriterKeySets) {
    // Policy requests and items write only content and data; screenshot ones write every key.
    EXPECT_EQ(keysOf(written(lw::ScreenTaskRequest{})), Keys{"content"});
    EXPECT_EQ(keysOf(written(lw::ScreenTask{})), Keys{"data"});
    EXPECT_EQ(keysOf(written(lw::ScreenShotTaskRequest{})),
              (Keys{"app", "command", "content", "contentType", "requestId"}));
    EXPECT_EQ(keysOf(written(lw::ScreenShotTask{})), (Keys{"action", "data", "orderId", "type"}));
    EXPECT_EQ(keysOf(written(lw::ScreenShotData{})), (Keys{"sessionID", "uploadOssInfo"}));
}

TEST(CloudScreenTasks, FailedScreenshotReadLogsTheUploadSecretsMasked) {
    json document = taskGolden("screenshot.json");
    // A text orderId makes the read fail after the whole document is in hand, so the failure path
    // logs it.
    document["content"]["taskArray"][0]["orderId"] = "not a number";
    testsupport::LogCapture log;
    lw::ScreenShotTaskRequest r;
    // from_string reports the failure by returning false, not by throwing.
    EXPECT_FALSE(lw::from_string(document.dump(), r));
    EXPECT_TRUE(log.contains("from_string: exception:")) << log.text();
    // The access id appears only as *** in the log.
    EXPECT_TRUE(log.contains(R"("accessid":"***")")) << log.text();
    // The document is logged as its first bytes and its length: the signature, further on, is
    // not in the line at all.
    EXPECT_TRUE(log.contains("... (" + std::to_string(document.dump().size()) + " bytes)"))
        << log.text();
    // Neither the golden's access id nor its signature may appear in the log text.
    EXPECT_FALSE(log.contains("LTAI-SHOT-ID")) << log.text();
    EXPECT_FALSE(log.contains("SHOT-SIGNATURE")) << log.text();
}

}  // namespace
