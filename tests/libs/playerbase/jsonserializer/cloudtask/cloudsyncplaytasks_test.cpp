/*
 * Tests the sync play task request. The full message is read, but only the content source and each
 * task's data are written. The golden test also shows that app and command are not read and that
 * taskArray is appended to, not replaced. The table shows that a data object without enable
 * switches it off, and that enable and orderId refuse other JSON types.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudsyncplaytasks.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudSyncPlayTasks, GoldenRequestReadsEveryTaskAndWritesDataOnly) {
    const json document = testsupport::loadFixture("cloud/tasks/syncplay.json");
    lw::SyncPlayTaskRequest r;
    r.app = "kept";
    r.command = 3;
    from_json(document, r);
    // app and command are not read, so the values set before the read survive.
    EXPECT_EQ(r.app, "kept");
    EXPECT_EQ(r.command, 3);
    ASSERT_EQ(r.content.taskArray.size(), 2u);
    EXPECT_EQ(r.content.taskArray[0].type, "SYNC_PLAY");
    EXPECT_TRUE(r.content.taskArray[0].data.enable);
    EXPECT_EQ(r.content.taskArray[1].type, "OTHER");
    EXPECT_FALSE(r.content.taskArray[1].data.enable);
    const json out = written(r);
    // The written form keeps only source and each task's enable; type, orderId and the envelope
    // are dropped.
    EXPECT_EQ(out, json::parse(R"({"content":{"source":{"type":1,"platform":2},
        "taskArray":[{"data":{"enable":true}},{"data":{"enable":false}}]}})"));

    lw::SyncPlayTaskRequest back;
    from_json(out, back);
    ASSERT_EQ(back.content.taskArray.size(), 2u);
    // type is not written, so reading the written form leaves it empty while enable comes back.
    EXPECT_EQ(back.content.taskArray[0].type, "");
    EXPECT_TRUE(back.content.taskArray[0].data.enable);

    lw::SyncPlayTaskContent twice;
    from_json(document["content"], twice);
    from_json(document["content"], twice);
    // Each read appends to taskArray, so two reads of the two-task content give four tasks.
    EXPECT_EQ(twice.taskArray.size(), 4u);
}

TEST(CloudSyncPlayTasks, ReaderTable) {
    // The setup switches enable on, so the first case shows that a data object without the key
    // resets it.
    const auto on = [](lw::SyncPlayTask& r) { r.data.enable = true; };
    const std::vector<ReadCase<lw::SyncPlayTask>> tasks = {
        {"data without enable switches off", R"({"data":{}})", 0, "",
         [](const lw::SyncPlayTask& r) { EXPECT_FALSE(r.data.enable); }, on},
        {"no data keeps it", R"({"type":"SYNC_PLAY"})", 0, "",
         [](const lw::SyncPlayTask& r) { EXPECT_TRUE(r.data.enable); }, on},
        {"enable 1", R"({"data":{"enable":1}})", 302, "type must be boolean, but is number"},
        {"orderId as text", R"({"orderId":"1"})", 302, "type must be number, but is string"},
    };
    runReadCases(tasks);
}

}  // namespace
