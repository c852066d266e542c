#pragma once

// Update tasks: the update task request (packages per task item), the update order
// (lw::CSUpdate), the update order of the 0x99 form, and the status line of one update that the
// update status reply writes (lw::UpdateList).
//
//   request {app, command, contentType, requestId,
//            content {source, taskArray: [{type, action, orderId,
//                                          data {tasks: [package, ...]}}]}}
//   package {packageType, version, executionType, source, conditions: [{corn, end, start}],
//            size, md5, updateType, startupAfterInstalled, startupAfterBoot, checkFeasibility}
//
// A package of a task item (lw::UpdateData) and one of an update order (lw::UpdateTask) have the
// same members and one writer. The first reads its conditions as an array that replaces the
// list; the second appends the element texts to what it holds and does not read
// "packageType" and "executionType".

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// One install condition: a time window and cron texts (the key is "corn").
struct UpdateCondition {
    std::string start;
    std::vector<std::string> corn;
    std::string end;
};

// The members of an update package; lw::UpdateData and lw::UpdateTask are packages.
struct UpdatePackage {
    std::string packageType;
    std::string version;
    std::string executionType;
    std::string source;  // a text here, not the Source record of the envelopes
    std::vector<UpdateCondition> conditions;
    std::int32_t size = 0;
    std::string md5;
    std::string updateType;
    bool startupAfterInstalled = false;
    bool startupAfterBoot = false;
    bool checkFeasibility = false;
};

// A package of an update task item.
struct UpdateData : UpdatePackage {};

// A package of an update order.
struct UpdateTask : UpdatePackage {};

// The data of an update task item.
struct UpdateTasks {
    std::vector<UpdateData> tasks;
};

struct UpdateTaskData {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    UpdateTasks data;
};

struct UpdateTaskContent {
    Source source;
    std::vector<UpdateTaskData> taskArray;
};

struct UpdateTaskRequest : BaseRequest {
    UpdateTaskContent content;
};

// The update order.
struct CSUpdate {
    std::string type;
    bool isLocal = false;  // read, never written
    Source source;
    std::vector<UpdateTask> tasks;
};

// The update order of the 0x99 form.
struct UpdateInfo0x99 {
    UpdateInfo updateInfo;
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    Source source;
    std::string id;
};

// The status line of one update; written only.
struct UpdateList {
    std::int32_t platform = 0;  // a number here, a text in lw::Update
    std::string id;
    std::int32_t status = 0;
    std::string time;
    std::int32_t reason = 0;
    std::string softwareVersion;
};

// "corn" (an array of texts that replaces the list), "end", "start"; the writer writes all three.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateCondition& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateCondition& r);
// Keys in alphabetical order; "conditions" an array that replaces the list ("type must be array"
// for anything else, null included), "size" a 32-bit integer (booleans as 0 or 1), the three
// flags JSON booleans only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateData& r);
// As lw::UpdateData without "packageType" and "executionType"; "conditions" appended.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateTask& r);
// "tasks", an array that replaces the list.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateTasks& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateTasks& r);
// "data" (fresh), "action", "type", "orderId" (64 bits, numbers only).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateTaskData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateTaskData& r);
// "taskArray" (an array that replaces the list), then "source" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateTaskContent& r);
// "content" (fresh), "app", "requestId" and "command" (64 bits), "contentType" (numbers only).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateTaskRequest& r);
// "type", "isLocal", "source", "tasks" (appended); written without "isLocal".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CSUpdate& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CSUpdate& r);
// "action", "updateInfo" (fresh), "orderId", "type", "id", "source" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateInfo0x99& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateInfo0x99& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateList& r);

}  // namespace lw
