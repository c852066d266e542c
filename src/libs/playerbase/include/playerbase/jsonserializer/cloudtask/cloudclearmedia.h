#pragma once

// Binders of the clear-media task: a task request whose items each carry the scope of the
// clearing. The clear-media status reply that answers it is written with the other task
// replies.
//
// Reading kinds: "type" from strings only; "action" and "scope" are 32-bit integers that take
// booleans; "contentType" a 32-bit number that refuses them; "command", "requestId" and
// "orderId" 64-bit numbers. "content" and "data" are read fresh and replace their member whole;
// "taskArray" is a JSON array whose new list replaces the member.

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct ClearMediaData {
    std::int32_t scope = 0;
};

struct ClearMediaTask : TaskBase {
    ClearMediaData data;
};

struct ClearMediaTaskContent : TaskContentBase {
    std::vector<ClearMediaTask> taskArray;
};

struct ClearMediaTaskRequest : BaseRequest {
    ClearMediaTaskContent content;
};

// "app", "command", "contentType", "requestId", "content".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ClearMediaTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ClearMediaTaskRequest& r);
// "taskArray" first, then "source".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ClearMediaTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ClearMediaTaskContent& r);
// "type", "orderId", "action", "data".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ClearMediaTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ClearMediaTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ClearMediaData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ClearMediaData& r);

}  // namespace lw
