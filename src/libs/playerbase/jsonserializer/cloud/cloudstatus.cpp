/*
 * Converts the status reports sent to the cloud to and from nlohmann::json: update lists, media
 * download status and the media-legality envelope. Bodies nest in contents and contents nest in
 * requests, all through the shared cloud helpers. The media-legality readers do nothing, while its
 * writers still produce a full envelope.
 */
#include "playerbase/jsonserializer/cloud/cloudstatus.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, Update& r) {
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jStatus, r.status);
    bind::readValue(j, g_jTime, r.time);
    bind::readValue(j, g_jReason, r.reason);
    bind::readValue(j, g_jSoftwareVersion, r.softwareVersion);
}

void to_json(json& j, const Update& r) {
    j[g_jId] = r.id;
    j[g_jPlatform] = r.platform;
    j[g_jTime] = r.time;
    j[g_jStatus] = r.status;
    j[g_jReason] = r.reason;
    j[g_jSoftwareVersion] = r.softwareVersion;
}

void from_json(const json& j, ReportStatusBody& r) {
    // This read appends rather than replaces. Entries already in updateList stay, and each element
    // text is parsed and read into a new Update. Clear the list first when reusing a body.
    cloud::appendLenientRecords(j, g_jUpdateList, r.updateList);
}

void to_json(json& j, const ReportStatusBody& r) {
    j[g_jUpdateList] = r.updateList;
}

void from_json(const json& j, ReportStatusContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ReportStatusContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ReportStatusRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ReportStatusRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ProcessBody& r) {
    bind::readValue(j, g_jMid, r.mid);
    bind::readValue(j, g_jDownload, r.download);
    bind::readValue(j, g_jTotal, r.total);
}

void to_json(json& j, const ProcessBody& r) {
    j[g_jMid] = r.mid;
    j[g_jTotal] = r.total;
    j[g_jDownload] = r.download;
}

void from_json(const json& j, MediaStatusBody& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readInt32List(j, g_jCompleted, r.completed);
    bind::readInt32List(j, g_jDownloading, r.downloading);
    bind::readInt32List(j, g_jFailed, r.failed);
    // The process value must be an array, and its list replaces process as a whole. The three id
    // lists go through the 32-bit integer list reader instead.
    cloud::readRecordList(j, g_jProcess, r.process);
}

void to_json(json& j, const MediaStatusBody& r) {
    j[g_jType] = r.type;
    j[g_jDownloading] = r.downloading;
    j[g_jProcess] = r.process;
    j[g_jCompleted] = r.completed;
    j[g_jFailed] = r.failed;
}

void from_json(const json& j, MediaStatusContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const MediaStatusContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, MediaStatusRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const MediaStatusRequest& r) {
    cloud::writeRequest(j, r);
}

// Reading does nothing, so the content and the request below keep whatever they held before the
// call.
void from_json(const json& /*j*/, MediaLegalityContent& /*r*/) {}

void to_json(json& j, const MediaLegalityContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& /*j*/, MediaLegalityRequest& /*r*/) {}

void to_json(json& j, const MediaLegalityRequest& r) {
    cloud::writeRequest(j, r);
}

}  // namespace lw
