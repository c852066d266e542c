/*
 * Serializes the Common0x99Request and its nested content, task and task-data records, plus the
 * Ack records. Task and condition lists are filled through cloud::appendLenientRecords, and a
 * CommonTask's orderId may arrive either as a JSON string or as a number. The Ack types have only
 * writers here; AckTaskRequest and AckTaskContent go through cloud::writeRequest and
 * cloud::writeContent, and the body and data write their keys directly.
 */
#include "playerbase/jsonserializer/cloudtask/cloudcommontask.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

namespace lw {

using json = nlohmann::json;

namespace {

// A JSON string through std::stoull, its 64 bits kept as they are; any other value as a 64-bit
// number.
void readOrderIdOrText(const json& j, std::int64_t& out) {
    // A missing orderId leaves out unchanged. For a string, values above the int64 maximum wrap on
    // the cast, so "18446744073709551615" becomes -1.
    if (const json* v = bind::member(j, g_jOrderId)) {
        if (v->is_string()) {
            out = static_cast<std::int64_t>(
                bind::stoullWithMessages(v->get_ref<const std::string&>()));
            return;
        }
        // The conversion writes into a local first, and out is assigned only after convert has
        // returned.
        std::int64_t value = 0;
        bind::convert(*v, value);
        out = value;
    }
}

}  // namespace

void from_json(const json& j, Common0x99Request& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const Common0x99Request& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, CommonTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    // The task list goes through appendLenientRecords, unlike the readRecordList used by the
    // clear-media and program contents.
    cloud::appendLenientRecords(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const CommonTaskContent& r) {
    j[g_jSource] = r.source;
    j[g_jTaskArray] = r.taskArray;
}

void from_json(const json& j, CommonTaskArray& r) {
    cloud::appendLenientRecords(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const CommonTaskArray& r) {
    j[g_jTaskArray] = r.taskArray;
}

void from_json(const json& j, CommonTask& r) {
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jType, r.type);
    // orderId goes through readOrderIdOrText so that either a JSON string or a number fills the
    // 64-bit field.
    readOrderIdOrText(j, r.orderId);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const CommonTask& r) {
    j[g_jType] = r.type;
    j[g_jAction] = r.action;
    j[g_jOrderId] = r.orderId;
    j[g_jData] = r.data;
}

void from_json(const json& j, CommonTaskData& r) {
    cloud::appendLenientRecords(j, g_jConditions, r.conditions);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jSessionID, r.sessionID);
    bind::readValue(j, g_jState, r.state);
    bind::readValue(j, g_jUploadHost, r.uploadHost);
}

void to_json(json& j, const CommonTaskData& r) {
    j[g_jState] = r.state;
    j[g_jConditions] = r.conditions;
    j[g_jEnable] = r.enable;
    j[g_jUploadHost] = r.uploadHost;
    j[g_jSessionID] = r.sessionID;
}

void from_json(const json& j, CommonCommond& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jData, r.data);
}

void to_json(json& j, const CommonCommond& r) {
    j[g_jType] = r.type;
    j[g_jData] = r.data;
}

void to_json(json& j, const AckTaskRequest& r) {
    cloud::writeRequest(j, r);
}

void to_json(json& j, const AckTaskContent& r) {
    cloud::writeContent(j, r);
}

void to_json(json& j, const AckTaskBody& r) {
    j[g_jTerminal_identifier] = r.terminal_identifier;
    j[g_jData] = r.data;
}

void to_json(json& j, const AckTaskData& r) {
    j[g_jSource] = r.source;
    j[g_jCurrentTime] = r.currentTime;
    j[g_jTaskArray] = r.taskArray;
}

}  // namespace lw
