/*
 * Reads and writes cloud update-task records: package descriptions with their time conditions, the
 * task list wrappers, the task, content and request envelope, plus CSUpdate, UpdateInfo0x99 and
 * the write-only UpdateList. UpdateData and UpdateTask are written the same way through
 * writePackage but read differently. UpdateData reads conditions with readRecordList and also
 * takes packageType and executionType. UpdateTask reads conditions with appendLenientRecords and
 * reads neither of those two keys. Both then share readPackageTail for the remaining package keys.
 */
#include "playerbase/jsonserializer/cloudtask/cloudupdatetasks.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// The keys both package readers take, in the order they take them around "conditions".
void readPackageTail(const json& j, UpdatePackage& r) {
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jStartupAfterBoot, r.startupAfterBoot);
    bind::readValue(j, g_jStartupAfterInstalled, r.startupAfterInstalled);
    bind::readValue(j, g_jUpdateType, r.updateType);
    bind::readValue(j, g_jVersion, r.version);
}

// Takes an UpdatePackage, so UpdateData and UpdateTask both pass through it and always write every
// package key, packageType and executionType included.
void writePackage(json& j, const UpdatePackage& r) {
    j[g_jPackageType] = r.packageType;
    j[g_jVersion] = r.version;
    j[g_jExecutionType] = r.executionType;
    j[g_jSource] = r.source;
    // Built as an explicit array so that a package with no conditions still writes [] under the
    // conditions key.
    json conditions = json::array();
    for (const auto& condition : r.conditions) {
        conditions.push_back(condition);
    }
    j[g_jConditions] = std::move(conditions);
    j[g_jSize] = r.size;
    j[g_jMd5] = r.md5;
    j[g_jUpdateType] = r.updateType;
    j[g_jStartupAfterInstalled] = r.startupAfterInstalled;
    j[g_jStartupAfterBoot] = r.startupAfterBoot;
    j[g_jCheckFeasibility] = r.checkFeasibility;
}

}  // namespace

void from_json(const json& j, UpdateCondition& r) {
    // corn is read as a list of text values through the cloud text-list reader.
    cloud::readTextList(j, g_jCorn, r.corn);
    bind::readValue(j, g_jEnd, r.end);
    bind::readValue(j, g_jStart, r.start);
}

void to_json(json& j, const UpdateCondition& r) {
    j[g_jCorn] = r.corn;
    j[g_jEnd] = r.end;
    j[g_jStart] = r.start;
}

void from_json(const json& j, UpdateData& r) {
    bind::readValue(j, g_jCheckFeasibility, r.checkFeasibility);
    cloud::readRecordList(j, g_jConditions, r.conditions);
    bind::readValue(j, g_jExecutionType, r.executionType);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jPackageType, r.packageType);
    readPackageTail(j, r);
}

void to_json(json& j, const UpdateData& r) {
    writePackage(j, r);
}

// packageType and executionType are not read here, so those fields keep whatever values they held
// before the call.
void from_json(const json& j, UpdateTask& r) {
    bind::readValue(j, g_jCheckFeasibility, r.checkFeasibility);
    cloud::appendLenientRecords(j, g_jConditions, r.conditions);
    bind::readValue(j, g_jMd5, r.md5);
    readPackageTail(j, r);
}

void to_json(json& j, const UpdateTask& r) {
    writePackage(j, r);
}

void from_json(const json& j, UpdateTasks& r) {
    cloud::readRecordList(j, g_jTasks, r.tasks);
}

void to_json(json& j, const UpdateTasks& r) {
    j[g_jTasks] = r.tasks;
}

void from_json(const json& j, UpdateTaskData& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
}

void to_json(json& j, const UpdateTaskData& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
    j[g_jData] = r.data;
}

void from_json(const json& j, UpdateTaskContent& r) {
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
    bind::readFresh(j, g_jSource, r.source);
}

// Assigning the vector directly writes an empty task list as [].
void to_json(json& j, const UpdateTaskContent& r) {
    j[g_jSource] = r.source;
    j[g_jTaskArray] = r.taskArray;
}

void from_json(const json& j, UpdateTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

void to_json(json& j, const UpdateTaskRequest& r) {
    cloud::writeRequest(j, r);
}

// isLocal is read here, but the matching to_json below does not write it back; tasks go through
// the lenient appending reader.
void from_json(const json& j, CSUpdate& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jIsLocal, r.isLocal);
    bind::readFresh(j, g_jSource, r.source);
    cloud::appendLenientRecords(j, g_jTasks, r.tasks);
}

void to_json(json& j, const CSUpdate& r) {
    j[g_jSource] = r.source;
    j[g_jTasks] = r.tasks;
    j[g_jType] = r.type;
}

// updateInfo and source are nested records read through readFresh; the other four keys are plain
// values.
void from_json(const json& j, UpdateInfo0x99& r) {
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jUpdateInfo, r.updateInfo);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jId, r.id);
    bind::readFresh(j, g_jSource, r.source);
}

void to_json(json& j, const UpdateInfo0x99& r) {
    j[g_jUpdateInfo] = r.updateInfo;
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
    j[g_jSource] = r.source;
    j[g_jId] = r.id;
}

// Written only; this file gives UpdateList no reader.
void to_json(json& j, const UpdateList& r) {
    j[g_jPlatform] = r.platform;
    j[g_jId] = r.id;
    j[g_jStatus] = r.status;
    j[g_jTime] = r.time;
    j[g_jReason] = r.reason;
    j[g_jSoftwareVersion] = r.softwareVersion;
}

}  // namespace lw
