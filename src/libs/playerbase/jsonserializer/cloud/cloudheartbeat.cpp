/*
 * Converts the heartbeat, online, program-status, task-execution and supported-function messages
 * of the cloud envelope to and from nlohmann::json. Each message nests as request, then content,
 * then body and header records. A writer builds the nested objects by assigning a record to a key,
 * which makes the library call that record's to_json. Most requests and contents go through the
 * shared cloud helpers, but the heartbeat request and content and the online request bind their
 * keys in this file. The supported-function records are only written.
 */
#include "playerbase/jsonserializer/cloud/cloudheartbeat.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

// Each header key is read on its own through bind::readValue, so a throw on a later key leaves the
// earlier keys already stored in r.
void from_json(const json& j, HeartBeatHeader& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jToken, r.token);
    bind::readValue(j, g_jVersion, r.version);
}

// The order of these statements doesn't change the text, because nlohmann::json keeps object keys
// sorted by their key strings.
void to_json(json& j, const HeartBeatHeader& r) {
    j[g_jToken] = r.token;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jIdentifier] = r.identifier;
    j[g_jVersion] = r.version;
}

void from_json(const json& j, HeartBeatBody& r) {
    // The status codes go through the bind reader for 32-bit integer lists, while the writer hands
    // the list to the library as it is.
    bind::readInt32List(j, g_jStatusCode, r.statusCode);
}

void to_json(json& j, const HeartBeatBody& r) {
    j[g_jStatusCode] = r.statusCode;
}

// All four keys are bound here with bind::readValue instead of cloud::readContent or
// cloud::readContentTexts, so a change to those helpers doesn't reach the heartbeat content.
void from_json(const json& j, HeartBeatRequestContent& r) {
    bind::readValue(j, g_jBody, r.body);
    bind::readValue(j, g_jHeader, r.header);
    bind::readValue(j, g_jMethod, r.method);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const HeartBeatRequestContent& r) {
    cloud::writeContent(j, r);
}

// Reads the envelope with the bind readers directly, not with readRequestHead and readRequestTail,
// so the RequestIdWidth choice of the shared path has no effect here.
void from_json(const json& j, HeartBeatRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readEnumValue(j, g_jCommand, r.command);
    bind::readValue(j, g_jContent, r.content);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
}

void to_json(json& j, const HeartBeatRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, OnlineBody& r) {
    bind::readValue(j, g_jPassageway, r.passageway);
}

void to_json(json& j, const OnlineBody& r) {
    j[g_jPassageway] = r.passageway;
}

void from_json(const json& j, OnlineContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const OnlineContent& r) {
    cloud::writeContent(j, r);
}

// Reads content before app and command, unlike cloud::readRequest; because each step writes into
// r, a throw while reading the head leaves the content already read.
void from_json(const json& j, OnlineRequest& r) {
    bind::readValue(j, g_jContent, r.content);
    cloud::readRequestHead(j, r);
    cloud::readRequestTail(j, r, cloud::RequestIdWidth::Widened32);
}

void to_json(json& j, const OnlineRequest& r) {
    cloud::writeRequest(j, r);
}

namespace {

// Shared by ProgramStatusBody and ResponseStatus, which both carry only a status under the same
// key.
template <class Status>
void readStatus(const json& j, Status& r) {
    bind::readValue(j, g_jStatus, r.status);
}

template <class Status>
void writeStatus(json& j, const Status& r) {
    j[g_jStatus] = r.status;
}

}  // namespace

void from_json(const json& j, ProgramStatusBody& r) {
    readStatus(j, r);
}

void to_json(json& j, const ProgramStatusBody& r) {
    writeStatus(j, r);
}

void from_json(const json& j, ResponseStatus& r) {
    readStatus(j, r);
}

void to_json(json& j, const ResponseStatus& r) {
    writeStatus(j, r);
}

void from_json(const json& j, ProgramStatusContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ProgramStatusContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ProgramStatusRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ProgramStatusRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, TaskExecutionInfoBody& r) {
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jTaskType, r.taskType);
    bind::readValue(j, g_jTaskAction, r.taskAction);
    bind::readValue(j, g_jSoftwareVersion, r.softwareVersion);
    bind::readValue(j, g_jPlayerType, r.playerType);
    bind::readValue(j, g_jStartTime, r.startTime);
    bind::readValue(j, g_jEndTime, r.endTime);
    bind::readValue(j, g_jTaskStatus, r.taskStatus);
}

void to_json(json& j, const TaskExecutionInfoBody& r) {
    j[g_jPlatform] = r.platform;
    j[g_jTaskType] = r.taskType;
    j[g_jTaskAction] = r.taskAction;
    j[g_jSoftwareVersion] = r.softwareVersion;
    j[g_jPlayerType] = r.playerType;
    j[g_jStartTime] = r.startTime;
    j[g_jEndTime] = r.endTime;
    j[g_jTaskStatus] = r.taskStatus;
}

void from_json(const json& j, TaskExecutionInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const TaskExecutionInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, TaskExecutionInfoRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const TaskExecutionInfoRequest& r) {
    cloud::writeRequest(j, r);
}

// Read only here, with the status taken as a list of 32-bit integers.
void from_json(const json& j, TaskExecutionInfoResponse& r) {
    bind::readInt32List(j, g_jStatus, r.status);
}

// SuppportFunctionData nests config_info, whose writer sits with the device records and builds the
// whole capability tree.
void to_json(json& j, const SuppportFunctionData& r) {
    j[g_jVersion] = r.version;
    j[g_jconfig_info] = r.configInfo;
}

void to_json(json& j, const SuppportFunctionBody& r) {
    j[g_jTerminal_identifier] = r.terminal_identifier;
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

void to_json(json& j, const SuppportFunctionContent& r) {
    cloud::writeContent(j, r);
}

void to_json(json& j, const SuppportFunctionRequest& r) {
    cloud::writeRequest(j, r);
}

}  // namespace lw
