/*
 * Runs table-driven checks on the heartbeat family's readers and writers: heartbeat, online,
 * programme status, task execution and supported-function records. The rows use the same runner as
 * the envelope checks, each with an input, an expected nlohmann error id (0 for success), a
 * message and checks against a prefilled record. They show where these readers differ. An online
 * request reads its content before its other keys. A list-valued body field is replaced as a whole
 * unless an element fails. The task-execution status vector is cleared before reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudheartbeat.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudHeartbeat, HeartbeatReaderTable) {
    const std::vector<ReadCase<lw::HeartBeatBody>> bodies = {
        {"status codes not an array", R"({"statusCode": 5})", 302,
         "type must be array, but is number"},
        {"numbers and booleans", R"({"statusCode": [1, true, 2.9]})", 0, "",
         [](const lw::HeartBeatBody& b) {
             // true reads as 1 and 2.9 is truncated to 2; the filled {7, 7} is replaced, not
             // appended to.
             EXPECT_EQ(b.statusCode, (std::list<int>{1, 1, 2}));
         },
         [](lw::HeartBeatBody& b) {
             b.statusCode = {7, 7};
         }},
        {"a text element keeps the list", R"({"statusCode": [1, "2"]})", 302,
         "type must be number, but is string",
         [](const lw::HeartBeatBody& b) { EXPECT_EQ(b.statusCode, std::list<int>{7}); },
         [](lw::HeartBeatBody& b) { b.statusCode = {7}; }},
    };
    runReadCases(bodies);

    // Every content field gets a non-default value, so the rows can tell which ones an empty or
    // partial content resets.
    const auto filled = [](lw::HeartBeatRequest& r) {
        r.content.url = "u";
        r.content.method = "m";
        r.content.header = {"t", "p", "i", "v"};
        r.content.body.statusCode = {1};
    };
    const std::vector<ReadCase<lw::HeartBeatRequest>> requests = {
        {"command true", R"({"app": "a", "command": true})", 302,
         "type must be number, but is boolean",
         [](const lw::HeartBeatRequest& r) { EXPECT_EQ(r.app, "a"); }},
        {"contentType true", R"({"contentType": true})", 302,
         "type must be number, but is boolean"},
        {"requestId true reads 1", R"({"requestId": true})", 0, "",
         [](const lw::HeartBeatRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"command 2^32+1 reads 1", R"({"command": 4294967297})", 0, "",
         [](const lw::HeartBeatRequest& r) { EXPECT_EQ(r.command, 1); }},
        {"an empty content empties everything", R"({"content": {}})", 0, "",
         [](const lw::HeartBeatRequest& r) {
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.method, "");
             EXPECT_EQ(r.content.header.token, "");
             EXPECT_EQ(r.content.header.version, "");
             // An empty content object rebuilds the content from defaults, down to the header's
             // version and the status codes.
             EXPECT_TRUE(r.content.body.statusCode.empty());
         },
         filled},
        {"the header's version", R"({"content": {"header": {"version": "2.0", "token": "t"}}})", 0,
         "",
         [](const lw::HeartBeatRequest& r) {
             EXPECT_EQ(r.content.header.version, "2.0");
             // identifier is absent from the given header and falls back to empty: the header is
             // rebuilt, not merged.
             EXPECT_EQ(r.content.header.identifier, "");
         },
         filled},
        {"version as number", R"({"content": {"header": {"version": 2}}})", 302,
         "type must be string, but is number",
         [](const lw::HeartBeatRequest& r) { EXPECT_EQ(r.content.header.version, "v"); }, filled},
    };
    runReadCases(requests);
}

TEST(CloudHeartbeat, OnlineAndProgrammeStatusReaderTable) {
    const auto filledOnline = [](lw::OnlineContent& c) {
        c.url = "u";
        c.header = {"t", "p", "i"};
        c.body.passageway = 4;
    };
    const std::vector<ReadCase<lw::OnlineContent>> contents = {
        {"an empty body sets passageway 0", R"({"body": {}})", 0, "",
         [](const lw::OnlineContent& c) {
             // An empty body still replaces the body, giving passageway 0, while the absent header
             // keeps token t.
             EXPECT_EQ(c.body.passageway, 0);
             EXPECT_EQ(c.header.token, "t");
         },
         filledOnline},
        {"a header holding only a token", R"({"header": {"token": "n"}})", 0, "",
         [](const lw::OnlineContent& c) {
             EXPECT_EQ(c.header.token, "n");
             // Giving only a token rebuilds the header, so the other two texts become empty.
             EXPECT_EQ(c.header.playerIdentifier, "");
             EXPECT_EQ(c.header.identifier, "");
         },
         filledOnline},
        {"a header given as text empties it", R"({"header": "t"})", 0, "",
         [](const lw::OnlineContent& c) {
             // A string where the header object is expected empties the header instead of failing.
             EXPECT_EQ(c.header.token, "");
             EXPECT_EQ(c.header.identifier, "");
         },
         filledOnline},
        {"passageway true reads 1", R"({"body": {"passageway": true}})", 0, "",
         [](const lw::OnlineContent& c) { EXPECT_EQ(c.body.passageway, 1); }},
    };
    runReadCases(contents);

    const std::vector<ReadCase<lw::OnlineRequest>> online = {
        {"an empty content empties it", R"({"content": {}})", 0, "",
         [](const lw::OnlineRequest& r) {
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.header.token, "");
             EXPECT_EQ(r.content.body.passageway, 0);
             // As with the components content, the base class's body pointer is left null.
             EXPECT_EQ(r.content.BaseRequestContent::body, nullptr);
         },
         [](lw::OnlineRequest& r) {
             r.content.url = "u";
             r.content.header.token = "t";
             r.content.body.passageway = 3;
         }},
        {"content is read first: a failing one leaves the request as it was",
         R"({"app": "a", "command": 1, "content": {"body": {"passageway": "x"}}})", 302,
         "type must be number, but is string",
         [](const lw::OnlineRequest& r) {
             // Content is read before app and command, so its failure leaves app at old and
             // command at its default 0.
             EXPECT_EQ(r.app, "old");
             EXPECT_EQ(r.command, 0);
         },
         [](lw::OnlineRequest& r) { r.app = "old"; }},
    };
    runReadCases(online);

    const std::vector<ReadCase<lw::ProgramStatusRequest>> programme = {
        {"an empty content", R"({"app": "a", "content": {}})", 0, "",
         [](const lw::ProgramStatusRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.content.body.status, 0);
             EXPECT_EQ(r.content.method, "");
         },
         [](lw::ProgramStatusRequest& r) {
             r.content.body.status = 5;
             r.content.method = "m";
         }},
        {"a failing content after app and command",
         R"({"app": "a", "command": 1, "content": {"body": {"status": []}}})", 302,
         "type must be number, but is array",
         [](const lw::ProgramStatusRequest& r) {
             // ProgramStatusRequest reads app and command before content, the reverse of the
             // online request, so both are stored and the filled status 5 stays.
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.command, 1);
             EXPECT_EQ(r.content.body.status, 5);
         },
         [](lw::ProgramStatusRequest& r) { r.content.body.status = 5; }},
    };
    runReadCases(programme);

    lw::ResponseStatus status;
    // 2.9 is truncated to 2.
    EXPECT_EQ(testsupport::read(R"({"status": 2.9})", status).status, 2);
    EXPECT_EQ(written(lw::ResponseStatus{3}), json::parse(R"({"status": 3})"));
    // ProgramStatusBody writes the same single status key as ResponseStatus.
    EXPECT_EQ(written(lw::ProgramStatusBody{3}), json::parse(R"({"status": 3})"));
}

TEST(CloudHeartbeat, TaskExecutionReaderTable) {
    const std::vector<ReadCase<lw::TaskExecutionInfoBody>> bodies = {
        {"texts and a status",
         R"({"taskType": "PLAN", "startTime": "2026-01-01 00:00:00", "taskStatus": 1})", 0, "",
         [](const lw::TaskExecutionInfoBody& b) {
             EXPECT_EQ(b.taskType, "PLAN");
             EXPECT_EQ(b.startTime, "2026-01-01 00:00:00");
             EXPECT_EQ(b.taskStatus, 1);
         }},
        {"a number task type after the platform", R"({"platform": 2, "taskType": 3})", 302,
         "type must be string, but is number",
         [](const lw::TaskExecutionInfoBody& b) { EXPECT_EQ(b.platform, 2); }},
    };
    runReadCases(bodies);

    const std::vector<ReadCase<lw::TaskExecutionInfoRequest>> requests = {
        {"requestId true", R"({"requestId": true})", 0, "",
         [](const lw::TaskExecutionInfoRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^32+1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::TaskExecutionInfoRequest& r) { EXPECT_EQ(r.requestId, 1); }},
    };
    runReadCases(requests);

    const std::vector<ReadCase<lw::TaskExecutionInfoResponse>> answers = {
        {"numbers and a boolean", R"({"status": [0, 1, true]})", 0, "",
         [](const lw::TaskExecutionInfoResponse& r) {
             // true reads as 1, and the filled {9} is replaced.
             EXPECT_EQ(r.status, (std::vector<int>{0, 1, 1}));
         },
         [](lw::TaskExecutionInfoResponse& r) { r.status = {9}; }},
        {"not an array", R"({"status": 0})", 302, "type must be array, but is number"},
        {"an empty array empties", R"({"status": []})", 0, "",
         [](const lw::TaskExecutionInfoResponse& r) { EXPECT_TRUE(r.status.empty()); },
         [](lw::TaskExecutionInfoResponse& r) { r.status = {9}; }},
    };
    runReadCases(answers);
    // The status vector is cleared before reading, so two reads of [4] leave one entry. StatusCode
    // in the envelope checks appends instead.
    lw::TaskExecutionInfoResponse twice;
    from_json(json::parse(R"({"status": [4]})"), twice);
    from_json(json::parse(R"({"status": [4]})"), twice);
    EXPECT_EQ(twice.status, std::vector<int>{4});
}

TEST(CloudHeartbeat, WritersTable) {
    lw::HeartBeatRequest heartbeat;
    heartbeat.requestId = 2147483647;
    heartbeat.command = 2147483647;
    const json request = written(heartbeat);
    // INT32_MAX is written unchanged for both requestId and command.
    EXPECT_EQ(request["requestId"], 2147483647);
    EXPECT_EQ(request["command"], 2147483647);
    // An empty status list is written as an empty array, not left out.
    EXPECT_EQ(request["content"]["body"], json::parse(R"({"statusCode": []})"));
    EXPECT_EQ(written(lw::OnlineRequest{})["content"]["header"].size(), 3u);
    EXPECT_EQ(written(lw::OnlineBody{7}), json::parse(R"({"passageway": 7})"));

    lw::SuppportFunctionBody functions;
    functions.terminal_identifier = "T1";
    functions.status = 1;
    functions.data.version = "3.2";
    const json body = written(functions);
    EXPECT_EQ(cloudtest::keysOf(body),
              (std::set<std::string>{"data", "status", "terminal_identifier"}));
    EXPECT_EQ(cloudtest::keysOf(body["data"]), (std::set<std::string>{"config_info", "version"}));
    // config_info is written by configInfo's own writer and nested under data next to version.
    EXPECT_EQ(body["data"]["config_info"], written(functions.data.configInfo));
    lw::SuppportFunctionRequest functionRequest;
    EXPECT_EQ(cloudtest::keysOf(written(functionRequest)["content"]),
              (std::set<std::string>{"body", "header", "method", "url"}));

    const json task = written(lw::TaskExecutionInfoBody{});
    EXPECT_EQ(task["startTime"], "");
    EXPECT_EQ(task["endTime"], "");
    // A default task body writes all eight keys, with empty texts such as startTime and endTime
    // rather than leaving them out.
    EXPECT_EQ(task.size(), 8u);
}

}  // namespace
