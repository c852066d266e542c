#pragma once

// Binders of the generic cloud tasks: common tasks with their conditions, the 0x99 request that
// carries them, the command with text data, and the acknowledgement the player writes for the
// tasks it received (written only).
//
// Reading kinds: texts from strings only; "action" and the command's "type" are 32-bit integers
// that take booleans; "contentType" a 32-bit number that refuses them; "command", "requestId"
// and "orderId" 64-bit numbers, a common task's "orderId" also as decimal text. "content",
// "source" and "data" are read fresh and replace their member whole. "taskArray" and
// "conditions" are read in the appending form: each element, an object or a string holding an
// object's JSON text, is read into a fresh record appended behind those the list holds.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"
#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct CommonTaskData {
    std::string state;
    std::vector<Condition> conditions;
    bool enable = false;
    std::string uploadHost;
    std::string sessionID;  // capital "ID" on the wire
};

// A task item that also takes its order id as decimal text; it is written as a number.
struct CommonTask : TaskBase {
    CommonTaskData data;
};

struct CommonTaskContent : TaskContentBase {
    std::vector<CommonTask> taskArray;
};

struct CommonTaskArray {
    std::vector<CommonTask> taskArray;
};

struct Common0x99Request : BaseRequest {
    CommonTaskContent content;
};

// A command of a numeric type whose data stays text.
struct CommonCommond {
    std::int32_t type = 0;
    std::string data;
};

// The acknowledgement: what was received, when and from where.
struct AckTaskData {
    Source source;
    std::string currentTime;
    std::vector<CommonTask> taskArray;
};

struct AckTaskBody {
    std::string terminal_identifier;  // with an underscore on the wire
    AckTaskData data;
};

struct AckTaskContent : BaseRequestContent {
    WebSocketCommonHeader header;
    AckTaskBody body;
};

struct AckTaskRequest : BaseRequest {
    AckTaskContent content;
};

// "app", "requestId", "command", "contentType", "content".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Common0x99Request& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Common0x99Request& r);
// "source", then "taskArray".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CommonTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CommonTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CommonTaskArray& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CommonTaskArray& r);
// "action", "type", "orderId", "data". A text order id is converted as std::stoull does
// (leading blanks skipped, a sign allowed, the rest after the digits ignored) and kept as its
// 64 bits, so "18446744073709551615" holds -1; it fails with "invalid stoull argument" or
// "stoull argument out of range".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CommonTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CommonTask& r);
// "conditions", "enable", "sessionID", "state", "uploadHost".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CommonTaskData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CommonTaskData& r);
// "type", then "data" (a JSON string only).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CommonCommond& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CommonCommond& r);

// Written only.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AckTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AckTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AckTaskBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AckTaskData& r);

}  // namespace lw
