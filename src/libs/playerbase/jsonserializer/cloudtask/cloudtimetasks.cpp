/*
 * Reads and writes the time-and-zone and time-config cloud tasks at each level: the data record,
 * the task, the content holding a task list and source, and the request envelope. Readers go key
 * by key through the bind helpers, with nested records going through readFresh. Writers share
 * writeTask or the cloud envelope writers.
 */
#include "playerbase/jsonserializer/cloudtask/cloudtimetasks.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

template <class Task>
void writeTask(json& j, const Task& r) {
    j[g_jType] = r.type;
    j[g_jOrderId] = r.orderId;
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
}

}  // namespace

void from_json(const json& j, TimeAndZoneData& r) {
    bind::readValue(j, g_jTimeZone, r.timeZone);
    // utcTimeMillis also accepts a JSON boolean, with true becoming 1 and false becoming 0. Any
    // other value goes through bind::convert, and an absent key leaves the field as it was.
    if (const json* v = bind::member(j, g_jUtcTimeMillis)) {
        if (v->is_boolean()) {
            r.utcTimeMillis = v->get<bool>() ? 1 : 0;
        } else {
            bind::convert(*v, r.utcTimeMillis);
        }
    }
}

void to_json(json& j, const TimeAndZoneData& r) {
    j[g_jTimeZone] = r.timeZone;
    j[g_jUtcTimeMillis] = r.utcTimeMillis;
}

void from_json(const json& j, TimeAndZoneTask& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jAction, r.action);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const TimeAndZoneTask& r) {
    writeTask(j, r);
}

void from_json(const json& j, TimeAndZoneTaskContent& r) {
    cloud::readRecordList(j, g_jTaskArray, r.taskArray);
    bind::readFresh(j, g_jSource, r.source);
}

void to_json(json& j, const TimeAndZoneTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, TimeAndZoneTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
}

void to_json(json& j, const TimeAndZoneTaskRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, TimeConfigTask& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const TimeConfigTask& r) {
    writeTask(j, r);
}

// Unlike the time-and-zone content, this task list goes through appendLenientRecords rather than
// readRecordList.
void from_json(const json& j, TimeConfigTaskContent& r) {
    bind::readFresh(j, g_jSource, r.source);
    cloud::appendLenientRecords(j, g_jTaskArray, r.taskArray);
}

void to_json(json& j, const TimeConfigTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

// Only content is read and written; this request binds no app, command, contentType or requestId
// keys.
void from_json(const json& j, TimeConfigTaskRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const TimeConfigTaskRequest& r) {
    j[g_jContent] = r.content;
}

}  // namespace lw
