/*
 * Serializes scheduled and manual reboot tasks. The scheduled chain runs from RebootTaskRequest
 * through RebootTaskContent and RebootTask to RebootData with its enable flag and conditions. The
 * manual chain runs from RebootManualTaskRequest down to RebootManualData, which carries only a
 * reason. The scheduled content passes g_jRebootPolicy to cloud::appendLenientRecordsOfType, while
 * the manual content uses cloud::readRecordList.
 */
#include "playerbase/jsonserializer/cloudtask/cloudreboottasks.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, RebootData& r) {
    bind::readValue(j, g_jEnable, r.enable);
    cloud::appendLenientRecords(j, g_jConditions, r.conditions);
}

void to_json(json& j, const RebootData& r) {
    // conditions starts as an empty array, so a task with no conditions still writes conditions as
    // [].
    j[g_jConditions] = json::array();
    for (const auto& condition : r.conditions) {
        j[g_jConditions].push_back(condition);
    }
    j[g_jEnable] = r.enable;
}

void from_json(const json& j, RebootManualData& r) {
    bind::readValue(j, g_jReason, r.reason);
}

void to_json(json& j, const RebootManualData& r) {
    j[g_jReason] = r.reason;
}

void from_json(const json& j, RebootTask& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const RebootTask& r) {
    // Only data is written; action, orderId and type are read above but not emitted, unlike
    // RebootManualTask, which writes all four.
    j[g_jData] = r.data;
}

void from_json(const json& j, RebootManualTask& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const RebootManualTask& r) {
    j[g_jType] = r.type;
    j[g_jOrderId] = r.orderId;
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
}

void from_json(const json& j, RebootTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::appendLenientRecordsOfType(j, g_jTaskArray, g_jRebootPolicy, r.taskArray);
}

void to_json(json& j, const RebootTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, RebootManualTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const RebootManualTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, RebootTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    // The header fields come from cloud::readTaskRequestBase, yet this writer emits only content,
    // while the manual request writes through cloud::writeRequest.
    cloud::readTaskRequestBase(j, r);
}

void to_json(json& j, const RebootTaskRequest& r) {
    j[g_jContent] = r.content;
}

void from_json(const json& j, RebootManualTaskRequest& r) {
    cloud::readTaskRequestBase(j, r);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const RebootManualTaskRequest& r) {
    cloud::writeRequest(j, r);
}

}  // namespace lw
