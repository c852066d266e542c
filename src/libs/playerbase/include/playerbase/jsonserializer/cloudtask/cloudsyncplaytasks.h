#pragma once

// The sync-play task: switch synchronous play on or off.
//
//   request {content {source, taskArray: [{type, action, orderId, data {enable}}]}}
//
// The request reads and writes "content" alone; the content reads "source" (fresh) and appends
// the element texts of "taskArray", whatever their type; a task reads "data" (fresh, the
// one-flag reader), "action", "orderId", "type" and writes "data" alone.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct SyncPlayTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    SyncPlayData data;
};

struct SyncPlayTaskContent {
    Source source;
    std::vector<SyncPlayTask> taskArray;
};

struct SyncPlayTaskRequest : BaseRequest {
    SyncPlayTaskContent content;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SyncPlayTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SyncPlayTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SyncPlayTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SyncPlayTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SyncPlayTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SyncPlayTaskRequest& r);

}  // namespace lw
