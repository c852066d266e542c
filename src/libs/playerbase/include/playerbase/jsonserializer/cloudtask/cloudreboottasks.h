#pragma once

// Reboot tasks: the reboot policy (a switch and timed conditions) and the manual reboot (one
// reboot now, with a reason).
//
//   request {app, command, contentType, requestId,
//            content {source, taskArray: [{type, action, orderId, data}]}}
//
// Reboot policy: the request reads "content" (fresh), then the four base keys, and writes
// "content" alone; the content appends the element texts of "taskArray", keeping only items of
// type "REBOOT_POLICY"; an item reads "data" (fresh), "action", "orderId", "type" and writes
// "data" alone. A written policy content therefore reads back empty.
// Manual reboot: every level reads and writes all its keys; "taskArray" is an array that
// replaces the list.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct RebootData {
    std::vector<Condition> conditions;
    bool enable = false;
};

struct RebootManualData {
    std::string reason;
};

struct RebootTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    RebootData data;
};

struct RebootManualTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    RebootManualData data;
};

struct RebootTaskContent {
    Source source;
    std::vector<RebootTask> taskArray;
};

struct RebootManualTaskContent {
    Source source;
    std::vector<RebootManualTask> taskArray;
};

struct RebootTaskRequest : BaseRequest {
    RebootTaskContent content;
};

struct RebootManualTaskRequest : BaseRequest {
    RebootManualTaskContent content;
};

// "enable", then "conditions" (appended).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootManualData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootManualData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootTask& r);
// "type", "orderId", "action", "data" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootManualTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootManualTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootManualTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootManualTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootTaskRequest& r);
// "app", "command", "contentType" (numbers only), "requestId", "content" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RebootManualTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RebootManualTaskRequest& r);

}  // namespace lw
