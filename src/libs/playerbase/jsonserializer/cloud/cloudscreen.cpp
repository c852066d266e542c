/*
 * Converts the screen-related cloud messages to and from nlohmann::json: sync-play status and
 * screen state reports, screen power status, screenshot responses and screenshot info requests.
 * Three anonymous templates hold key sets that several records share: a source of platform and
 * type, a single state, and a status body of source, player identifier and data. In both reports,
 * data nests a current-status-info record. Report contents hold only a body, or a body and a
 * header, so they bind their keys here, while the requests still go through cloud::readRequest.
 * Some records are only read.
 */
#include "playerbase/jsonserializer/cloud/cloudscreen.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"

namespace lw {

using json = nlohmann::json;

namespace {

// Used by the sync-play, screen-state and update sources. UpDateSource is only read, so it doesn't
// use the writer below.
template <class Source>
void readReportSource(const json& j, Source& r) {
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jType, r.type);
}

template <class Source>
void writeReportSource(json& j, const Source& r) {
    j[g_jType] = r.type;
    j[g_jPlatform] = r.platform;
}

template <class State>
void readState(const json& j, State& r) {
    bind::readValue(j, g_jState, r.state);
}

// ReportSyncPlayStatusBody and ScreenStateBody both use this body, so a key added here appears in
// both reports, and likewise in writeStatusBody.
template <class Body>
void readStatusBody(const json& j, Body& r) {
    bind::readValue(j, g_jData, r.data);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jSource, r.source);
}

template <class Body>
void writeStatusBody(json& j, const Body& r) {
    j[g_jSource] = r.source;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jData] = r.data;
}

}  // namespace

void from_json(const json& j, ReportSyncPlayStatusBodySource& r) {
    readReportSource(j, r);
}

void to_json(json& j, const ReportSyncPlayStatusBodySource& r) {
    writeReportSource(j, r);
}

void from_json(const json& j, ScreenStateBodySource& r) {
    readReportSource(j, r);
}

void to_json(json& j, const ScreenStateBodySource& r) {
    writeReportSource(j, r);
}

void from_json(const json& j, UpDateSource& r) {
    readReportSource(j, r);
}

void from_json(const json& j, ReportSyncPlayStatusBodyData& r) {
    bind::readValue(j, g_jCurrent_status_info, r.current_status_info);
}

void to_json(json& j, const ReportSyncPlayStatusBodyData& r) {
    j[g_jCurrent_status_info] = r.current_status_info;
}

void from_json(const json& j, ReportSyncPlayStatusBody& r) {
    readStatusBody(j, r);
}

void to_json(json& j, const ReportSyncPlayStatusBody& r) {
    writeStatusBody(j, r);
}

// This content carries only a body. No header, method or url is read or written, whereas
// cloud::readContent would read all three.
void from_json(const json& j, ReportSyncPlayStatusContent& r) {
    bind::readValue(j, g_jBody, r.body);
}

void to_json(json& j, const ReportSyncPlayStatusContent& r) {
    j[g_jBody] = r.body;
}

void from_json(const json& j, ReportSyncPlayStatusRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ReportSyncPlayStatusRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ScreenStateBodyDataInfo& r) {
    readState(j, r);
}

// The state is written inline, because readState has no writing counterpart. ManualScreenData
// shares only the reading side.
void to_json(json& j, const ScreenStateBodyDataInfo& r) {
    j[g_jState] = r.state;
}

void from_json(const json& j, ManualScreenData& r) {
    readState(j, r);
}

void from_json(const json& j, ScreenStateBodyData& r) {
    bind::readValue(j, g_jCurrent_status_info, r.current_status_info);
}

void to_json(json& j, const ScreenStateBodyData& r) {
    j[g_jCurrent_status_info] = r.current_status_info;
}

void from_json(const json& j, ScreenStateBody& r) {
    readStatusBody(j, r);
}

void to_json(json& j, const ScreenStateBody& r) {
    writeStatusBody(j, r);
}

// Body and header only; neither method nor url is read or written for this content.
void from_json(const json& j, ScreenStateContent& r) {
    bind::readValue(j, g_jBody, r.body);
    bind::readValue(j, g_jHeader, r.header);
}

void to_json(json& j, const ScreenStateContent& r) {
    j[g_jBody] = r.body;
    j[g_jHeader] = r.header;
}

void from_json(const json& j, ScreenStateRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ScreenStateRequest& r) {
    cloud::writeRequest(j, r);
}

// Source, state and type sit flat on this record instead of going through the nested source
// template.
void from_json(const json& j, ScreenPowerStatus& r) {
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jState, r.state);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const ScreenPowerStatus& r) {
    j[g_jSource] = r.source;
    j[g_jType] = r.type;
    j[g_jState] = r.state;
}

void from_json(const json& j, ScreenShotResponseData& r) {
    bind::readValue(j, g_jOssDir, r.ossDir);
}

// Read only. The status is taken with plain readValue rather than the list readers that the other
// responses use.
void from_json(const json& j, ScreenShotResponse& r) {
    bind::readValue(j, g_jStatus, r.status);
    bind::readValue(j, g_jData, r.data);
}

void from_json(const json& j, ScreenshotInfoBody& r) {
    bind::readValue(j, g_jPlayerName, r.playerName);
    bind::readValue(j, g_jTimeZone, r.timeZone);
    bind::readValue(j, g_jPlayerTime, r.playerTime);
    bind::readValue(j, g_jProgramName, r.programName);
    bind::readValue(j, g_jMediaInfo, r.mediaInfo);
    bind::readValue(j, g_jProgramSource, r.programSource);
    bind::readValue(j, g_jProgramSourceName, r.programSourceName);
    bind::readValue(j, g_jScreenshotUrl, r.screenshotUrl);
}

void to_json(json& j, const ScreenshotInfoBody& r) {
    j[g_jPlayerName] = r.playerName;
    j[g_jTimeZone] = r.timeZone;
    j[g_jPlayerTime] = r.playerTime;
    j[g_jProgramName] = r.programName;
    j[g_jMediaInfo] = r.mediaInfo;
    j[g_jProgramSource] = r.programSource;
    j[g_jProgramSourceName] = r.programSourceName;
    j[g_jScreenshotUrl] = r.screenshotUrl;
}

void from_json(const json& j, ScreenshotInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ScreenshotInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ScreenshotInfoRequest& r) {
    // Reads requestId in the Full64 form, unlike the sync-play and screen-state requests above,
    // which keep the default width.
    cloud::readRequest(j, r, cloud::RequestIdWidth::Full64);
}

void to_json(json& j, const ScreenshotInfoRequest& r) {
    cloud::writeRequest(j, r);
}

}  // namespace lw
