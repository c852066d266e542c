#pragma once

// Binders of the heartbeat, online, programme-status, task-execution and supported-function
// reports. The heartbeat stands outside the envelope classes: plain records, 32-bit numbers and
// a header that adds "version".

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct HeartBeatHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
    std::string version;
};

// Status numbers here; the heartbeat answer (lw::StatusCode) carries texts.
struct HeartBeatBody {
    std::list<std::int32_t> statusCode;
};

struct HeartBeatRequestContent {
    std::string url;
    std::string method;
    HeartBeatHeader header;
    HeartBeatBody body;
};

// Its numbers are 32-bit: a request id above 2147483647 cannot travel here.
struct HeartBeatRequest {
    std::string app;
    std::int32_t requestId = 0;
    std::int32_t command = 0;      // an enumerated value, read from numbers only
    std::int32_t contentType = 0;  // an enumerated value, read from numbers only
    HeartBeatRequestContent content;
};

// One status number; bound like lw::ProgramStatusBody.
struct ResponseStatus {
    std::int32_t status = 0;
};

// The answer to a task-execution report.
struct TaskExecutionInfoResponse {
    std::vector<std::int32_t> status;
};

// The player's list of supported functions (written only).
struct SuppportFunctionData {
    std::string version;
    config_info configInfo;  // "config_info"
};

struct SuppportFunctionBody {
    std::string terminal_identifier;
    std::int32_t status = 0;
    SuppportFunctionData data;
};

struct SuppportFunctionContent : BaseRequestContent {
    WebSocketCommonHeader header;
    SuppportFunctionBody body;
};

struct SuppportFunctionRequest : BaseRequest {
    SuppportFunctionContent content;
};

// "identifier", "playerIdentifier", "token", "version"; the writer writes the four keys.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HeartBeatHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HeartBeatHeader& r);
// "statusCode" as an array of 32-bit integers, replacing the list.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HeartBeatBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HeartBeatBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HeartBeatRequestContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HeartBeatRequestContent& r);
// "app", "command" and "contentType" (numbers only), "content", "requestId" (32-bit).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HeartBeatRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HeartBeatRequest& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OnlineBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OnlineBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OnlineContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OnlineContent& r);
// Reads "content" first, then the other envelope members.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OnlineRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OnlineRequest& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramStatusBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramStatusBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ResponseStatus& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ResponseStatus& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramStatusContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramStatusContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramStatusRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramStatusRequest& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskExecutionInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskExecutionInfoBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskExecutionInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskExecutionInfoContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskExecutionInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskExecutionInfoRequest& r);
// "status" as an array of 32-bit integers (reader only).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskExecutionInfoResponse& r);

// Writers only.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SuppportFunctionData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SuppportFunctionBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SuppportFunctionContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SuppportFunctionRequest& r);

}  // namespace lw
