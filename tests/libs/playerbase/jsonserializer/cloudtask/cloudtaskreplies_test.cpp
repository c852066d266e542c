/*
 * Builds one filled request per reply family through shared helpers and checks its written JSON
 * level by level. fillEnvelope sets the envelope and body, fillBodyData sets the body data most
 * families carry, and statusReply or executionReply append one task item by aggregate
 * initialisation. The item type's member order therefore decides which value lands in which key.
 * Each ReplyCase records the family's terminal identifier key, item shape, body shape, writer and
 * expected task data, and one loop checks them all. A second test checks that empty lists write as
 * empty arrays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudtaskreplies.h"

// The twenty execution and status reply families, written from one table: the key set of every
// level, the terminal identifier's key, the task item's member order and the task data.

namespace {

using cloudtest::keysOf;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

// Wider than 32 bits, so the orderId check also shows a 64-bit write.
constexpr std::int64_t kOrderId = 1099511627776;  // 2^40
constexpr std::int32_t kItemStatus = -3;
// One above INT32_MIN, to check the signed extreme of errorCode survives the write.
constexpr std::int32_t kErrorCode = -2147483647;

template <class Request>
void fillEnvelope(Request& r) {
    r.app = "nimbex";
    // 2^32 and -9 check that command and requestId are written without narrowing.
    r.command = 4294967296;
    r.contentType = 2;
    r.requestId = -9;
    r.content.url = "/Rest/taskExecution";
    r.content.method = "POST";
    // Header members take token, playerIdentifier and identifier in that order, as the expected
    // header in the test confirms.
    r.content.header = {"tk", "KP-0001", "id-0001"};
    r.content.body.terminalIdentifier = "term-01";
    r.content.body.status = -1;
}

template <class Request>
void fillBodyData(Request& r) {
    // Families that hold the task list directly in the body have no body data, so
    // ntpExecutionReply skips this.
    r.content.body.data.currentTime = "2026-12-12 08:00:00";
    r.content.body.data.source = {2, 3};
}

// The item is built in its members' declaration order: orderId, type, status, errorCode,
// action, data.
template <class Request, class Data>
json statusReply(const Data& data) {
    Request r;
    fillEnvelope(r);
    fillBodyData(r);
    using Task = typename decltype(r.content.body.data.taskArray)::value_type;
    r.content.body.data.taskArray.push_back(Task{kOrderId, "T", kItemStatus, kErrorCode, 5, data});
    return written(r);
}

// Declaration order type, orderId, action, status, errorCode, data.
template <class Request, class Data>
json executionReply(const Data& data) {
    Request r;
    fillEnvelope(r);
    fillBodyData(r);
    using Task = typename decltype(r.content.body.data.taskArray)::value_type;
    r.content.body.data.taskArray.push_back(Task{"T", kOrderId, 5, kItemStatus, kErrorCode, data});
    return written(r);
}

// NTP execution holds taskArray directly in the body, so the list is filled there and fillBodyData
// is not called.
json ntpExecutionReply(const lw::NtpTimingExecutionTaskData& data) {
    lw::NtpTimingExecutionRequest r;
    fillEnvelope(r);
    r.content.body.taskArray.push_back({"T", kOrderId, 5, kItemStatus, kErrorCode, data});
    return written(r);
}

// Status and execution items write six keys in different declaration orders;
// ExecutionWithoutOutcome items write no status or errorCode.
enum class Item { StatusOrder, ExecutionOrder, ExecutionWithoutOutcome };
// WithBodyData nests currentTime, source and taskArray under body.data; TaskListInBody puts
// taskArray straight in body.
enum class Body { WithBodyData, TaskListInBody };

// terminalKey exists because families spell the body's terminal identifier either
// terminalIdentifier or terminal_identifier.
struct ReplyCase {
    const char* family;
    const char* terminalKey;
    Item item;
    Body body;
    std::function<json()> write;
    json taskData;
};

// One value is passed to four execution families, which all write the same expected data.
const lw::ReplyExecutionTaskData<lw::ScreenStateBodyDataInfo> kStateExecution{
    1, "s", "e", {"OPEN"}};
const json kStateExecutionJson = json::parse(
    R"({"status":1,"start_time":"s","end_time":"e","current_status_info":{"state":"OPEN"}})");

std::vector<ReplyCase> replyCases() {
    const lw::ScreenShotStatusTaskData shot{"播放器", "Asia/Shanghai",
                                            "08:00",  "早间节目",
                                            "a.mp4",  "2",
                                            "云",     "https://oss.example/a.png"};
    return {
        {"clear media status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::ClearMediaStatusTaskRequest>(
                 lw::ClearMediaStatusTaskData{{{"C:", kOrderId, 5, 3, -1}}});
         },
         json::parse(
             R"({"disks":[{"diskName":"C:","diskSize":1099511627776,"diskUsed":5,"mediaUsed":3,"reserveSize":-1}]})")},
        {"manual brightness status", "terminal_identifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             // 0.1f is written as the float widened to double, hence 0.10000000149011612 in the
             // expected data.
             return statusReply<lw::ManualBrightnessStatusTaskRequest>(
                 lw::ManualBrightnessStatusTaskData{0.1f});
         },
         json::parse(R"({"ratio":0.10000000149011612})")},
        {"manual volume status", "terminal_identifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::ManualVolumeStatusTaskRequest>(
                 lw::ManualVolumeStatusTaskData{0.5f});
         },
         json::parse(R"({"ratio":0.5})")},
        {"NTP timing status", "terminal_identifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::NtpTimingStatusTaskRequest>(
                 lw::NtpTimingStatusTaskData{true, "ntp.example"});
         },
         json::parse(R"({"enable":true,"server":"ntp.example"})")},
        {"policy screen status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             // Policy screen data is a string, so the JSON text is written as a string value
             // rather than as an object.
             return statusReply<lw::PolicyScreenStatusTaskRequest>(
                 std::string(R"({"enable":true})"));
         },
         json(R"({"enable":true})")},
        {"reboot policy status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] { return statusReply<lw::rebootPolicyStatusTaskRequest>(std::string()); }, json("")},
        {"screenshot status", "terminal_identifier", Item::StatusOrder, Body::WithBodyData,
         [shot] { return statusReply<lw::ScreenShotStatusTaskRequest>(shot); },
         json::parse(R"({"playerName":"播放器","timeZone":"Asia/Shanghai","playerTime":"08:00",
             "programName":"早间节目","mediaInfo":"a.mp4","programSource":"2",
             "programSourceName":"云","screenshotUrl":"https://oss.example/a.png"})")},
        {"screen status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] { return statusReply<lw::ScreenStatusTaskRequest>(lw::ScreenStatusTaskData{"CLOSE"}); },
         json::parse(R"({"state":"CLOSE"})")},
        {"sync play status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::SyncPlayStatusTaskRequest>(lw::SyncPlayStatusTaskData{true});
         },
         json::parse(R"({"enable":true})")},
        {"time and zone status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::TimeAndZoneStatusTaskRequest>(
                 lw::TimeAndZoneStatusTaskData{"Asia/Shanghai", "2026-12-12 08:00:00"});
         },
         json::parse(R"({"timeZone":"Asia/Shanghai","currentTime":"2026-12-12 08:00:00"})")},
        {"update status", "terminalIdentifier", Item::StatusOrder, Body::WithBodyData,
         [] {
             return statusReply<lw::UpdateStatusTaskRequest>(
                 lw::UpdateStatusTaskData{{{1, "u-1", 2, "2026-12-12", -5, "5.1.0"}}});
         },
         json::parse(
             R"({"updateList":[{"platform":1,"id":"u-1","status":2,"time":"2026-12-12","reason":-5,"softwareVersion":"5.1.0"}]})")},
        {"manual brightness execution", "terminal_identifier", Item::ExecutionOrder,
         Body::WithBodyData,
         [] {
             return executionReply<lw::ManualBrightnessExecutionRequest>(
                 lw::ManualBrightnessExecutionTaskData{1, "s", "e", {80, 2, 0.1f}});
         },
         json::parse(R"({"status":1,"start_time":"s","end_time":"e",
             "current_status_info":{"environmentBrightness":80,"type":2,"ratio":0.10000000149011612}})")},
        {"manual volume execution", "terminal_identifier", Item::ExecutionOrder, Body::WithBodyData,
         [] {
             return executionReply<lw::ManualVolumeExecutionRequest>(
                 lw::ManualVolumeExecutionTaskData{1, "s", "e", lw::VolumnCurrentStatusInfo{0.5f}});
         },
         json::parse(
             R"({"status":1,"start_time":"s","end_time":"e","current_status_info":{"ratio":0.5}})")},
        {"NTP timing execution", "terminalIdentifier", Item::ExecutionWithoutOutcome,
         Body::TaskListInBody,
         [] {
             // Default current information writes enable false and an empty server.
             return ntpExecutionReply(
                 lw::NtpTimingExecutionTaskData{1, "s", "e", lw::NtpTimingCurrentExectionInfo{}});
         },
         json::parse(R"({"status":1,"start_time":"s","end_time":"e",
             "current_status_info":{"enable":false,"server":""}})")},
        {"reboot execution", "terminalIdentifier", Item::ExecutionOrder, Body::WithBodyData,
         [] {
             // Reboot data writes endTime without the underscore, while manual reboot data below
             // writes end_time.
             return executionReply<lw::RebootExecutionRequest>(
                 lw::TaskExcuteInfoTaskDataBase{1, "s", "e"});
         },
         json::parse(R"({"status":1,"start_time":"s","endTime":"e"})")},
        {"manual reboot execution", "terminalIdentifier", Item::ExecutionOrder, Body::WithBodyData,
         [] {
             return executionReply<lw::RebootManualExecutionRequest>(
                 lw::RebootManualExecutionTaskData{1, "s", "e"});
         },
         json::parse(R"({"status":1,"start_time":"s","end_time":"e"})")},
        {"screen execution", "terminalIdentifier", Item::ExecutionOrder, Body::WithBodyData,
         [] { return executionReply<lw::ScreenExecutionRequest>(kStateExecution); },
         kStateExecutionJson},
        {"sync play execution", "terminalIdentifier", Item::ExecutionOrder, Body::WithBodyData,
         [] { return executionReply<lw::SyncPlayExecutionRequest>(kStateExecution); },
         kStateExecutionJson},
        {"time and zone execution", "terminalIdentifier", Item::ExecutionWithoutOutcome,
         Body::WithBodyData,
         [] { return executionReply<lw::TimeAndZoneExecutionRequest>(kStateExecution); },
         kStateExecutionJson},
        {"update execution", "terminalIdentifier", Item::ExecutionOrder, Body::WithBodyData,
         [] { return executionReply<lw::UpdateExecutionRequest>(kStateExecution); },
         kStateExecutionJson},
    };
}

TEST(CloudTaskReplies, EveryFamilyWritesItsKeysAtAllSixLevels) {
    const auto cases = replyCases();
    // Exactly twenty families; adding or removing a case fails here until this count changes.
    ASSERT_EQ(cases.size(), 20u);
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.family);
        const json request = c.write();
        EXPECT_EQ(keysOf(request), (Keys{"app", "command", "content", "contentType", "requestId"}));
        EXPECT_EQ(request["command"], 4294967296);
        EXPECT_EQ(request["requestId"], -9);

        const json& content = request["content"];
        EXPECT_EQ(keysOf(content), (Keys{"body", "header", "method", "url"}));
        EXPECT_EQ(
            content["header"],
            json::parse(R"({"token":"tk","playerIdentifier":"KP-0001","identifier":"id-0001"})"));

        const json& body = content["body"];
        const json* tasks = nullptr;
        // The body shape decides where taskArray is found and which keys the body holds.
        if (c.body == Body::WithBodyData) {
            EXPECT_EQ(keysOf(body), (Keys{c.terminalKey, "status", "data"}));
            const json& bodyData = body["data"];
            EXPECT_EQ(keysOf(bodyData), (Keys{"currentTime", "source", "taskArray"}));
            EXPECT_EQ(bodyData["source"], json::parse(R"({"type":2,"platform":3})"));
            tasks = &bodyData["taskArray"];
        } else {
            EXPECT_EQ(keysOf(body), (Keys{c.terminalKey, "status", "taskArray"}));
            // The whole dumped request is searched, so currentTime or a source key written at any
            // depth fails.
            EXPECT_EQ(request.dump().find("currentTime"), std::string::npos);
            EXPECT_EQ(request.dump().find("\"source\""), std::string::npos);
            tasks = &body["taskArray"];
        }
        EXPECT_EQ(body[c.terminalKey], "term-01");
        EXPECT_EQ(body["status"], -1);

        ASSERT_TRUE(tasks->is_array());
        ASSERT_EQ(tasks->size(), 1u);
        const json& item = tasks->front();
        // Items without an outcome must write exactly four keys; the others also carry status and
        // errorCode.
        if (c.item == Item::ExecutionWithoutOutcome) {
            EXPECT_EQ(keysOf(item), (Keys{"action", "data", "orderId", "type"}));
        } else {
            EXPECT_EQ(keysOf(item),
                      (Keys{"action", "data", "errorCode", "orderId", "status", "type"}));
            EXPECT_EQ(item["status"], kItemStatus);
            EXPECT_EQ(item["errorCode"], kErrorCode);
        }
        EXPECT_EQ(item["orderId"], kOrderId);
        EXPECT_EQ(item["action"], 5);
        EXPECT_EQ(item["type"], "T");
        // Task data is compared whole, so a renamed, extra or reordered-value key in any family
        // fails.
        EXPECT_EQ(item["data"], c.taskData);
    }
}

TEST(CloudTaskReplies, EmptyListsAreWrittenAsEmptyArrays) {
    // Default requests still write their task lists as [] rather than omitting them or writing
    // null.
    json j = written(lw::UpdateStatusTaskRequest{});
    EXPECT_EQ(j["content"]["body"]["data"]["taskArray"], json::array());
    j = written(lw::NtpTimingExecutionRequest{});
    EXPECT_EQ(j["content"]["body"]["taskArray"], json::array());
    EXPECT_EQ(written(lw::ClearMediaStatusTaskData{}), json::parse(R"({"disks":[]})"));
    EXPECT_EQ(written(lw::UpdateStatusTaskData{}), json::parse(R"({"updateList":[]})"));
    // A default policy screen task writes its string data as an empty string.
    EXPECT_EQ(written(lw::PolicyScreenStatusTask{})["data"], "");
}

}  // namespace
