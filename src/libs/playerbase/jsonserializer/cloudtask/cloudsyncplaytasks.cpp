/*
 * Serializes sync-play tasks: a request that holds only content, a content with source and a task
 * list read through appendLenientRecords, and tasks that read data, action, orderId and type.
 */
#include "playerbase/jsonserializer/cloudtask/cloudsyncplaytasks.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, SyncPlayTask& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const SyncPlayTask& r) {
    // Only data is written back; action, orderId and type are read but not emitted.
    j[g_jData] = r.data;
}

void from_json(const json& j, SyncPlayTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::appendLenientRecords(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const SyncPlayTaskContent& r) {
    j[g_jSource] = r.source;
    // The list starts as an empty array, so an empty task list still writes [].
    j[g_jTaskArray] = json::array();
    for (const auto& task : r.taskArray) {
        j[g_jTaskArray].push_back(task);
    }
}

void from_json(const json& j, SyncPlayTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const SyncPlayTaskRequest& r) {
    j[g_jContent] = r.content;
}

}  // namespace lw
