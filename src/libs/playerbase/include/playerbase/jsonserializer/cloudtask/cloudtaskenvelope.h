#pragma once

// The members every pushed cloud task shares:
//
//   request  {app, command, content, contentType, requestId}
//   content  {source, taskArray: [task, ...]}
//   task     {type, action, orderId, data}
//
// lw::TaskBase holds the three members a task item opens with, lw::TaskContentBase the source a
// task content opens with, and lw::TaskExcuteInfoTaskDataBase the data of a reboot execution
// reply item. The task families declare these members themselves, in the same order and with
// the same readings, and bind them with their own key order.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct TaskBase {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
};

struct TaskContentBase {
    Source source;
};

// Written only: "status", "start_time" and "endTime" (the other execution data write
// "end_time").
struct TaskExcuteInfoTaskDataBase {
    std::int32_t status = 0;
    std::string start_time;
    std::string endTime;
};

// "action" (a 32-bit integer, booleans as 0 or 1), "type" (text), "orderId" (64 bits, numbers
// only). The writer writes all three.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskBase& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskBase& r);

// "source" into a fresh lw::Source (type 0, platform 0) that then replaces the member.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskContentBase& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskContentBase& r);

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskExcuteInfoTaskDataBase& r);

}  // namespace lw
