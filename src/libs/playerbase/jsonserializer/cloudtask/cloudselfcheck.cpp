/*
 * Serializes the one-key self-check command: a request whose content holds a source and a task
 * list, where each task's data holds a filename and an OSS upload info record. OneKeySelfCheckInfo
 * reads every header field with plain readValue, contentType included, and writes the header keys
 * directly rather than through cloud::writeRequest. The content reads its list through
 * readRecordList and writes it back as an explicit array.
 */
#include "playerbase/jsonserializer/cloudtask/cloudselfcheck.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, OneKeySelfCheckOssInfo& r) {
    // All seven upload fields are copied one-for-one by key in both directions; none is checked or
    // derived.
    bind::readValue(j, g_jAccessid, r.accessid);
    bind::readValue(j, g_jCallback, r.callback);
    bind::readValue(j, g_jDir, r.dir);
    bind::readValue(j, g_jExpire, r.expire);
    bind::readValue(j, g_jHost, r.host);
    bind::readValue(j, g_jPolicy, r.policy);
    bind::readValue(j, g_jSignature, r.signature);
}

void to_json(json& j, const OneKeySelfCheckOssInfo& r) {
    j[g_jAccessid] = r.accessid;
    j[g_jHost] = r.host;
    j[g_jPolicy] = r.policy;
    j[g_jSignature] = r.signature;
    j[g_jExpire] = r.expire;
    j[g_jCallback] = r.callback;
    j[g_jDir] = r.dir;
}

void from_json(const json& j, OneKeySelfCheckTaskArrayData& r) {
    bind::readFresh(j, g_jOssUploadInfo, r.ossUploadInfo);
    bind::readValue(j, g_jFilename, r.filename);
}

void to_json(json& j, const OneKeySelfCheckTaskArrayData& r) {
    j[g_jOssUploadInfo] = r.ossUploadInfo;
    j[g_jFilename] = r.filename;
}

void from_json(const json& j, OneKeySelfCheckTaskArray& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jOrderId, r.orderId);
}

void to_json(json& j, const OneKeySelfCheckTaskArray& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
    j[g_jOrderId] = r.orderId;
}

void from_json(const json& j, OneKeySelfCheckContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const OneKeySelfCheckContent& r) {
    j[g_jSource] = r.source;
    // taskArray starts as an empty array, so an empty list writes [] rather than leaving the key
    // unset.
    j[g_jTaskArray] = json::array();
    for (const auto& task : r.taskArray) {
        j[g_jTaskArray].push_back(task);
    }
}

void from_json(const json& j, OneKeySelfCheckInfo& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jCommand, r.command);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const OneKeySelfCheckInfo& r) {
    j[g_jApp] = r.app;
    j[g_jRequestId] = r.requestId;
    j[g_jContentType] = r.contentType;
    j[g_jCommand] = r.command;
    j[g_jContent] = r.content;
}

}  // namespace lw
