/*
 * Serializes the job task request and the job description file records. A TaskRequest's content
 * carries source and jobs, and each Job carries data plus nested gps, ntp and Lora members; the
 * Lora member uses the overloads in cloudlora. JobDescriptionFileInfo reads a name and a nested
 * tasks record whose list is filled by cloud::appendLenientRecords. JobTaskInfo carries its own
 * condition list next to its scalar fields.
 */
#include "playerbase/jsonserializer/cloudtask/cloudjob.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/cloudtask/cloudlora.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, TaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    // requestId and command use the Widened readers, while the other task requests read these keys
    // with plain readValue and readEnumValue.
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jApp, r.app);
    bind::readEnumValueWidened(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

void to_json(json& j, const TaskRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, TaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    bind::readFresh(j, g_jJobs, r.jobs);
}

void to_json(json& j, const TaskContent& r) {
    j[g_jSource] = r.source;
    j[g_jJobs] = r.jobs;
}

void from_json(const json& j, Job& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readFresh(j, g_jGps, r.gps);
    bind::readFresh(j, g_jNtp, r.ntp);
    bind::readFresh(j, g_jLora, r.Lora);
}

// Writes type, data, ntp, Lora and gps; enable is read above but is not emitted, so a read then
// write drops it.
void to_json(json& j, const Job& r) {
    j[g_jType] = r.type;
    j[g_jData] = r.data;
    j[g_jNtp] = r.ntp;
    j[g_jLora] = r.Lora;
    j[g_jGps] = r.gps;
}

// Each of the nine scalars is read by its own key, so the order of reads does not change the
// result.
void from_json(const json& j, TaskJobData& r) {
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jPackageType, r.packageType);
    bind::readValue(j, g_jSessionID, r.sessionID);
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jUpdateType, r.updateType);
    bind::readValue(j, g_jUploadHost, r.uploadHost);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jscope, r.scope);
}

void to_json(json& j, const TaskJobData& r) {
    // The order of assignment has no effect on the output, because nlohmann::json stores object
    // keys sorted.
    j[g_jPackageType] = r.packageType;
    j[g_jVersion] = r.version;
    j[g_jSize] = r.size;
    j[g_jUpdateType] = r.updateType;
    j[g_jMd5] = r.md5;
    j[g_jSource] = r.source;
    j[g_jSessionID] = r.sessionID;
    j[g_jUploadHost] = r.uploadHost;
    j[g_jscope] = r.scope;
}

void from_json(const json& j, JobDescriptionFileInfo& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readFresh(j, g_jTasks, r.tasks);
}

void to_json(json& j, const JobDescriptionFileInfo& r) {
    j[g_jName] = r.name;
    j[g_jTasks] = r.tasks;
}

void from_json(const json& j, JobDescriptionFileTasks& r) {
    // Both JobDescriptionFileInfo and this record use the key g_jTasks, so the outer tasks member
    // and the list inside it share one name.
    cloud::appendLenientRecords(j, g_jTasks, r.tasks);
}

void to_json(json& j, const JobDescriptionFileTasks& r) {
    j[g_jTasks] = r.tasks;
}

void from_json(const json& j, JobDescriptionFileTask& r) {
    bind::readValue(j, g_jTaskName, r.taskName);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jJobId, r.jobId);
}

void to_json(json& j, const JobDescriptionFileTask& r) {
    j[g_jTaskName] = r.taskName;
    j[g_jType] = r.type;
    j[g_jMd5] = r.md5;
    j[g_jUrl] = r.url;
    j[g_jJobId] = r.jobId;
}

void from_json(const json& j, JobTaskInfo& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readFresh(j, g_jSource, r.source);
    bind::readValue(j, g_jReason, r.reason);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jOrderId, r.orderId);
    // conditions is the only list in JobTaskInfo and goes through appendLenientRecords, like the
    // condition lists in the reboot and screen data.
    cloud::appendLenientRecords(j, g_jConditions, r.conditions);
}

void to_json(json& j, const JobTaskInfo& r) {
    j[g_jType] = r.type;
    j[g_jSource] = r.source;
    j[g_jAction] = r.action;
    j[g_jReason] = r.reason;
    j[g_jOrderId] = r.orderId;
    j[g_jEnable] = r.enable;
    j[g_jConditions] = r.conditions;
}

}  // namespace lw
