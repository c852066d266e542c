/*
 * Converts the object-storage messages of the cloud envelope to and from nlohmann::json: the
 * authorization request and its response, the play-log configuration response, play-log paths, and
 * the upload-info request and response. Requests and most contents pass through the shared cloud
 * helpers, and the authorization request reads its requestId in the 64-bit form. Each response
 * record pairs a status list with a data record. Different responses read that status list with
 * different readers.
 */
#include "playerbase/jsonserializer/cloud/cloudoss.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, OSSAuthorizationContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const OSSAuthorizationContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, OSSAuthorizationRequest& r) {
    // Passes Full64, so this request reads requestId in the 64-bit form instead of the Widened32
    // default that cloud::readRequest otherwise uses.
    cloud::readRequest(j, r, cloud::RequestIdWidth::Full64);
}

void to_json(json& j, const OSSAuthorizationRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, OSSAuthorizationInfo& r) {
    bind::readValue(j, g_jAccessid, r.accessid);
    bind::readValue(j, g_jCallback, r.callback);
    bind::readValue(j, g_jDir, r.dir);
    bind::readValue(j, g_jExpire, r.expire);
    bind::readValue(j, g_jHost, r.host);
    bind::readValue(j, g_jPolicy, r.policy);
    bind::readValue(j, g_jSignature, r.signature);
    bind::readValue(j, g_jStatus, r.status);
    bind::readValue(j, g_jFileFormatStatus, r.fileFormatStatus);
    bind::readValue(j, g_jOssCallbackUrl, r.ossCallbackUrl);
}

// Sets the same ten keys that the reader takes.
void to_json(json& j, const OSSAuthorizationInfo& r) {
    j[g_jAccessid] = r.accessid;
    j[g_jHost] = r.host;
    j[g_jPolicy] = r.policy;
    j[g_jSignature] = r.signature;
    j[g_jExpire] = r.expire;
    j[g_jCallback] = r.callback;
    j[g_jDir] = r.dir;
    j[g_jStatus] = r.status;
    j[g_jFileFormatStatus] = r.fileFormatStatus;
    j[g_jOssCallbackUrl] = r.ossCallbackUrl;
}

// This status goes through the 32-bit integer list reader, while the play-log and upload-info
// responses read theirs with readEnumValueList. Keep each response on its own reader when changing
// the status types.
void from_json(const json& j, OSSAuthorizationResponse& r) {
    bind::readInt32List(j, g_jStatus, r.status);
    bind::readValue(j, g_jData, r.data);
}

void to_json(json& j, const OSSAuthorizationResponse& r) {
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

void from_json(const json& j, OSSConfigurationPlayLog& r) {
    bind::readValue(j, g_jAllowUpload, r.allowUpload);
    bind::readValue(j, g_jIsSupportLogServiceOSS, r.isSupportLogServiceOSS);
}

void to_json(json& j, const OSSConfigurationPlayLog& r) {
    j[g_jIsSupportLogServiceOSS] = r.isSupportLogServiceOSS;
    j[g_jAllowUpload] = r.allowUpload;
}

void from_json(const json& j, OSSConfigurationPlayLogData& r) {
    bind::readValue(j, g_jPlayLog, r.playLog);
}

void to_json(json& j, const OSSConfigurationPlayLogData& r) {
    j[g_jPlayLog] = r.playLog;
}

void from_json(const json& j, OSSConfigurationPlayLogResponse& r) {
    bind::readValue(j, g_jData, r.data);
    bind::readEnumValueList(j, g_jStatus, r.status);
}

void to_json(json& j, const OSSConfigurationPlayLogResponse& r) {
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

void from_json(const json& j, PlayLogPathInfo& r) {
    bind::readValue(j, g_jUrl, r.url);
    // cloud::readTextList throws a type error unless the value is an array, converts each element
    // to text, and then replaces logList as a whole, so no earlier entry survives a read.
    cloud::readTextList(j, g_jLogList, r.logList);
}

void to_json(json& j, const PlayLogPathInfo& r) {
    j[g_jUrl] = r.url;
    j[g_jLogList] = r.logList;
}

// This content has no body. The reader takes the header and then method and url through
// readContentTexts. The writer sets only url, method and header, instead of calling
// cloud::writeContent, which would also write a body.
void from_json(const json& j, UploadOSSInfoContent& r) {
    bind::readValue(j, g_jHeader, r.header);
    cloud::readContentTexts(j, r);
}

void to_json(json& j, const UploadOSSInfoContent& r) {
    j[g_jUrl] = r.url;
    j[g_jMethod] = r.method;
    j[g_jHeader] = r.header;
}

void from_json(const json& j, UploadOSSInfoRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const UploadOSSInfoRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, UploadOSSInfoData& r) {
    bind::readValue(j, g_jAccessKeyId, r.accessKeyId);
    bind::readValue(j, g_jEndpoint, r.endpoint);
    bind::readValue(j, g_jBucketName, r.bucketName);
    bind::readValue(j, g_jExpire, r.expire);
    bind::readValue(j, g_jDir, r.dir);
    bind::readValue(j, g_jPolicy, r.policy);
    bind::readValue(j, g_jSignature, r.signature);
    bind::readValue(j, g_jShardingSize, r.shardingSize);
}

void to_json(json& j, const UploadOSSInfoData& r) {
    j[g_jAccessKeyId] = r.accessKeyId;
    j[g_jEndpoint] = r.endpoint;
    j[g_jBucketName] = r.bucketName;
    j[g_jExpire] = r.expire;
    j[g_jDir] = r.dir;
    j[g_jPolicy] = r.policy;
    j[g_jSignature] = r.signature;
    j[g_jShardingSize] = r.shardingSize;
}

void from_json(const json& j, UploadOSSInfoResponse& r) {
    bind::readValue(j, g_jData, r.data);
    // Unlike OSSAuthorizationResponse, this status is read as a list of enumeration values.
    bind::readEnumValueList(j, g_jStatus, r.status);
}

void to_json(json& j, const UploadOSSInfoResponse& r) {
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

// Takes seven of the authorization keys; status, fileFormatStatus and ossCallbackUrl are left out.
void from_json(const json& j, UploadOssInfo& r) {
    bind::readValue(j, g_jAccessid, r.accessid);
    bind::readValue(j, g_jCallback, r.callback);
    bind::readValue(j, g_jDir, r.dir);
    bind::readValue(j, g_jExpire, r.expire);
    bind::readValue(j, g_jHost, r.host);
    bind::readValue(j, g_jPolicy, r.policy);
    bind::readValue(j, g_jSignature, r.signature);
}

void to_json(json& j, const UploadOssInfo& r) {
    j[g_jAccessid] = r.accessid;
    j[g_jHost] = r.host;
    j[g_jPolicy] = r.policy;
    j[g_jSignature] = r.signature;
    j[g_jExpire] = r.expire;
    j[g_jCallback] = r.callback;
    j[g_jDir] = r.dir;
}

}  // namespace lw
