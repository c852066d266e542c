/*
 * Reads and writes the clear-media cloud task as JSON, going from the outer request through its
 * content and task records down to the scope value. Each from_json fills one level and passes
 * nested members on to the next overload. Writing uses the same keys, and the outer request goes
 * through cloud::writeRequest.
 */
#include "playerbase/jsonserializer/cloudtask/cloudclearmedia.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, ClearMediaTaskRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const ClearMediaTaskRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ClearMediaTaskContent& r) {
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
    bind::readFresh(j, g_jSource, r.source);
}

void to_json(json& j, const ClearMediaTaskContent& r) {
    j[g_jSource] = r.source;
    j[g_jTaskArray] = r.taskArray;
}

void from_json(const json& j, ClearMediaTask& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const ClearMediaTask& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
    j[g_jData] = r.data;
}

void from_json(const json& j, ClearMediaData& r) {
    // The key constant is g_jscope with a lower-case s, the same one TaskJobData uses for its
    // scope field.
    bind::readValue(j, g_jscope, r.scope);
}

void to_json(json& j, const ClearMediaData& r) {
    j[g_jscope] = r.scope;
}

}  // namespace lw
