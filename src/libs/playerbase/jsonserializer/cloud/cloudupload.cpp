/*
 * Converts the log upload, runtime upload and OTA update messages to and from nlohmann::json. Log
 * and runtime requests wrap body and header records in the shared envelope. Their responses put
 * status and data inside a content object, so each outer response reader reads only content, and
 * the nested reader takes status and data. OTA progress, the OTA info parameters, the play-log
 * schema and the log content are only written, while OTA data and its response are only read.
 */
#include "playerbase/jsonserializer/cloud/cloudupload.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, UploadInfoBody& r) {
    bind::readValue(j, g_jDate, r.date);
    bind::readValue(j, g_jLogType, r.logType);
}

void to_json(json& j, const UploadInfoBody& r) {
    j[g_jLogType] = r.logType;
    j[g_jDate] = r.date;
}

void from_json(const json& j, UploadInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const UploadInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, UploadInfoRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const UploadInfoRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, UploadInfoResponseData& r) {
    bind::readValue(j, g_jSessionID, r.sessionID);
    bind::readValue(j, g_jUploadHost, r.uploadHost);
    bind::readValue(j, g_jIsUpload, r.isUpload);
}

void from_json(const json& j, UploadInfoResponseContent& r) {
    bind::readInt32List(j, g_jStatus, r.status);
    bind::readValue(j, g_jData, r.data);
}

void from_json(const json& j, UploadInfoResponse& r) {
    bind::readValue(j, g_jContent, r.content);
}

void from_json(const json& j, UploadInfoLogHeader& r) {
    // contentType is read with plain readValue here, not the enumeration reader the envelope uses
    // for its own contentType key.
    bind::readValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jSessionID, r.sessionID);
    bind::readValue(j, g_jRange, r.range);
    bind::readValue(j, g_jContentLength, r.contentLength);
}

void to_json(json& j, const UploadInfoLogHeader& r) {
    j[g_jContentType] = r.contentType;
    j[g_jFileName] = r.fileName;
    j[g_jSessionID] = r.sessionID;
    j[g_jContentLength] = r.contentLength;
    j[g_jRange] = r.range;
}

void from_json(const json& j, UploadInfoLogBody& r) {
    bind::readValue(j, g_jData, r.data);
}

void to_json(json& j, const UploadInfoLogBody& r) {
    j[g_jData] = r.data;
}

// Reads the header before the body, the reverse of cloud::readContent, then method and url; the
// writer still uses cloud::writeContent.
void from_json(const json& j, UploadInfoLogContent& r) {
    bind::readValue(j, g_jHeader, r.header);
    bind::readValue(j, g_jBody, r.body);
    cloud::readContentTexts(j, r);
}

void to_json(json& j, const UploadInfoLogContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, UploadInfoLogRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const UploadInfoLogRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ReportRuntimeUploadBody& r) {
    bind::readValue(j, g_jDate, r.date);
    bind::readValue(j, g_jTemp_path, r.temp_path);
}

void to_json(json& j, const ReportRuntimeUploadBody& r) {
    j[g_jDate] = r.date;
    j[g_jTemp_path] = r.temp_path;
}

void from_json(const json& j, ReportRuntimeUploadContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ReportRuntimeUploadContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ReportRuntimeUploadRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ReportRuntimeUploadRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ReportRuntimeUploadResponseContent& r) {
    // Status uses the 32-bit integer list reader, as the upload-info response content does.
    bind::readInt32List(j, g_jStatus, r.status);
    bind::readValue(j, g_jData, r.data);
}

void from_json(const json& j, ReportRuntimeUploadResponse& r) {
    bind::readValue(j, g_jContent, r.content);
}

void from_json(const json& j, OTAData& r) {
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jSign, r.sign);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jSignMethod, r.signMethod);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jUrl, r.url);
}

// Unlike the envelope responses, this one carries code, id and message beside data, and has no
// status list.
void from_json(const json& j, OTAInfoResponse& r) {
    bind::readValue(j, g_jCode, r.code);
    bind::readValue(j, g_jData, r.data);
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jMessage, r.message);
}

void to_json(json& j, const OTAInforParams& r) {
    j[g_jVersion] = r.version;
    j[g_jModule] = r.module;
}

void to_json(json& j, const OTAInfor& r) {
    j[g_jId] = r.id;
    // params nests OTAInforParams, so its writer above supplies version and module.
    j[g_jParams] = r.params;
}

void to_json(json& j, const OTAProgress& r) {
    j[g_jId] = r.id;
    j[g_jStep] = r.step;
    j[g_jDesc] = r.desc;
    j[g_jModule] = r.module;
}

void to_json(json& j, const Schema& r) {
    j[g_jIn] = r.in;
    j[g_jOut] = r.out;
    j[g_jDuration] = r.duration;
    j[g_jWindow_id] = r.window_id;
    j[g_jTaskId] = r.taskId;
    j[g_jPageId] = r.pageId;
    j[g_jMedia_name] = r.media_name;
    j[g_jMid] = r.mid;
}

void to_json(json& j, const LogContent& r) {
    j[g_jLog_start_date] = r.log_start_date;
    j[g_jLog_end_date] = r.log_end_date;
    j[g_jIdentifier] = r.identifier;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    // schema is written through Schema's writer above, so the log content carries the play schema
    // as a nested object.
    j[g_jSchema] = r.schema;
}

}  // namespace lw
