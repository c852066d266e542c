/*
 * Serializes screenshot tasks and screen-power schedule tasks. Screenshot records run from
 * ScreenShotTaskRequest through its content and ScreenShotTask to ScreenShotData, which carries
 * upload info from the cloudoss records and a session id. Screen-power records run from
 * ScreenTaskRequest through ScreenTaskContent and ScreenTask to ScreenData and its condition list,
 * in the same layout as the scheduled reboot records.
 */
#include "playerbase/jsonserializer/cloudtask/cloudscreentasks.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, ScreenShotData& r) {
    bind::readFresh(j, g_jUploadOssInfo, r.uploadOssInfo);
    bind::readValue(j, g_jSessionID, r.sessionID);
}

void to_json(json& j, const ScreenShotData& r) {
    j[g_jUploadOssInfo] = r.uploadOssInfo;
    j[g_jSessionID] = r.sessionID;
}

void from_json(const json& j, ScreenData& r) {
    cloud::appendLenientRecords(j, g_jConditions, r.conditions);
}

void to_json(json& j, const ScreenData& r) {
    // An empty condition list still writes conditions as [].
    j[g_jConditions] = json::array();
    for (const auto& condition : r.conditions) {
        j[g_jConditions].push_back(condition);
    }
}

void from_json(const json& j, ScreenShotTask& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const ScreenShotTask& r) {
    j[g_jType] = r.type;
    j[g_jOrderId] = r.orderId;
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
}

void from_json(const json& j, ScreenTask& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const ScreenTask& r) {
    // Writes only data, while ScreenShotTask writes all four fields it reads.
    j[g_jData] = r.data;
}

void from_json(const json& j, ScreenShotTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const ScreenShotTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, ScreenTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    // Entries go through appendLenientRecordsOfType with the g_jSCREEN_POWER_POLICY key, while the
    // screenshot content uses readRecordList.
    cloud::appendLenientRecordsOfType(j, g_jTaskArray, g_jSCREEN_POWER_POLICY, r.taskArray);
}

void to_json(json& j, const ScreenTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, ScreenShotTaskRequest& r) {
    cloud::readTaskRequestBase(j, r);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const ScreenShotTaskRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ScreenTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    cloud::readTaskRequestBase(j, r);
}

void to_json(json& j, const ScreenTaskRequest& r) {
    // Only content is written; the header read through readTaskRequestBase is not emitted, whereas
    // ScreenShotTaskRequest writes through cloud::writeRequest.
    j[g_jContent] = r.content;
}

}  // namespace lw
