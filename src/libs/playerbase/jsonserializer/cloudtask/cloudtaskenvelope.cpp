/*
 * Converts three base records: a task's type, action and orderId; a content's source; and an
 * execution info's status with start and end times, of which only the last has no reader.
 */
#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, TaskBase& r) {
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
}

void to_json(json& j, const TaskBase& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
}

void from_json(const json& j, TaskContentBase& r) {
    bind::readFresh(j, g_jSource, r.source);
}

void to_json(json& j, const TaskContentBase& r) {
    j[g_jSource] = r.source;
}

void to_json(json& j, const TaskExcuteInfoTaskDataBase& r) {
    j[g_jStatus] = r.status;
    j[g_jStart_time] = r.start_time;
    j[g_jEndTime] = r.endTime;
}

}  // namespace lw
