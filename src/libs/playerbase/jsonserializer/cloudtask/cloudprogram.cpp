/*
 * Serializes program-download tasks and plan-refresh messages. A ProgramDataTaskRequest's content
 * carries source and a task list read by cloud::readRecordList; each task carries data holding a
 * plan with file name, URL, md5, program name and the md5-checkout flag. The plan-refresh records
 * PlanRefreshData, PlanRefreshContent and PlanContent are only read. Plan is a smaller record that
 * is both read and written.
 */
#include "playerbase/jsonserializer/cloudtask/cloudprogram.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, ProgramDataTaskRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jCommand, r.command);
    // contentType goes through readEnumValue and the other header fields through readValue, the
    // same pattern used by the clear-media and common requests.
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const ProgramDataTaskRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ProgramTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    // This content reads its task list with readRecordList, whereas the common and manual contents
    // use appendLenientRecords.
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const ProgramTaskContent& r) {
    j[g_jSource] = r.source;
    j[g_jTaskArray] = r.taskArray;
}

void from_json(const json& j, ProgramTask& r) {
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const ProgramTask& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
    j[g_jData] = r.data;
}

void from_json(const json& j, ProgramTaskData& r) {
    bind::readFresh(j, g_jPlan, r.plan);
}

void to_json(json& j, const ProgramTaskData& r) {
    j[g_jPlan] = r.plan;
}

void from_json(const json& j, ProgramTaskDataPlan& r) {
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jIsSupportMd5Checkout, r.isSupportMd5Checkout);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jProgramName, r.programName);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const ProgramTaskDataPlan& r) {
    j[g_jFileName] = r.fileName;
    j[g_jUrl] = r.url;
    j[g_jMd5] = r.md5;
    j[g_jProgramName] = r.programName;
    j[g_jIsSupportMd5Checkout] = r.isSupportMd5Checkout;
}

// The header is read the same way as ProgramDataTaskRequest; content is nested one level further
// into source and plan.
void from_json(const json& j, PlanRefreshData& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jCommand, r.command);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& /*j*/, const PlanRefreshData& /*r*/) {}

void from_json(const json& j, PlanRefreshContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    bind::readFresh(j, g_jPlan, r.plan);
}

void to_json(json& /*j*/, const PlanRefreshContent& /*r*/) {}

// PlanContent reads the same five keys as ProgramTaskDataPlan in a different order, and since each
// key is looked up by name the order does not change what is filled.
void from_json(const json& j, PlanContent& r) {
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jProgramName, r.programName);
    bind::readValue(j, g_jIsSupportMd5Checkout, r.isSupportMd5Checkout);
}

void to_json(json& /*j*/, const PlanContent& /*r*/) {}

// Plan uses four of those five keys and leaves out isSupportMd5Checkout; its writer emits the same
// four.
void from_json(const json& j, Plan& r) {
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jProgramName, r.programName);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const Plan& r) {
    j[g_jFileName] = r.fileName;
    j[g_jUrl] = r.url;
    j[g_jMd5] = r.md5;
    j[g_jProgramName] = r.programName;
}

}  // namespace lw
