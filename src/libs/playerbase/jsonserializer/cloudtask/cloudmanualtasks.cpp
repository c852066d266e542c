/*
 * Serializes manual brightness, volume and screen tasks as three parallel families of request,
 * content, task and data records. Templates in the anonymous namespace hold the shared steps: a
 * request reads only content, a content reads source and then its task list, and a task reads
 * data, action, orderId and type. The brightness and volume data differ in how ratio is parsed,
 * and only the volume task accepts orderId as text. BrightnessCurrentStatusInfo has only a writer.
 */
#include "playerbase/jsonserializer/cloudtask/cloudmanualtasks.h"

#include <QString>

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// Shared by the brightness and volume data writers, so both emit ratio under the same key.
template <class Data>
void writeRatio(json& j, const Data& r) {
    j[g_jRatio] = r.ratio;  // the float widened to double
}

// "data", "action", "type" of every item; "orderId" is read by the caller in between.
template <class Task>
void readItemHead(const json& j, Task& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jAction, r.action);
}

template <class Task>
void readItem(const json& j, Task& r) {
    readItemHead(j, r);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jType, r.type);
}

// Writes data only, so action, orderId and type are not emitted by any of the three task writers.
template <class Task>
void writeItem(json& j, const Task& r) {
    j[g_jData] = r.data;
}

template <class Content>
void readContent(const json& j, Content& r) {
    // The task list goes through appendLenientRecords, while writing uses cloud::writeTaskContent.
    bind::readFresh(j, g_jSource, r.source);
    cloud::appendLenientRecords(j, g_jTaskArray, r.taskArray);
}

template <class Request>
void readRequest(const json& j, Request& r) {
    // A request reads and writes only its content key.
    bind::readFresh(j, g_jContent, r.content);
}

template <class Request>
void writeRequest(json& j, const Request& r) {
    j[g_jContent] = r.content;
}

}  // namespace

void from_json(const json& j, ManualBrightnessData& r) {
    if (const json* v = bind::member(j, g_jRatio)) {
        std::string text;
        bind::convert(*v, text);
        // The ratio is taken as text and parsed by QString::toInt: "75" gives 75.0f, and text that
        // is not a whole number, such as "7.5", makes toInt return 0.
        r.ratio = static_cast<float>(QString::fromStdString(text).toInt());
    }
}

void to_json(json& j, const ManualBrightnessData& r) {
    writeRatio(j, r);
}

void from_json(const json& j, ManualVolumeData& r) {
    // Volume reads ratio directly through readValue, without the text step used for brightness.
    bind::readValue(j, g_jRatio, r.ratio);
}

void to_json(json& j, const ManualVolumeData& r) {
    writeRatio(j, r);
}

void to_json(json& j, const ManualScreenData& r) {
    j[g_jState] = r.state;
}

void from_json(const json& j, ManualBrightnessTask& r) {
    readItem(j, r);
}

void to_json(json& j, const ManualBrightnessTask& r) {
    writeItem(j, r);
}

void from_json(const json& j, ManualVolumeTask& r) {
    readItemHead(j, r);
    // orderId sits between the head fields and type, so readItemHead is used here instead of
    // readItem. A string goes through stollWithMessages, any other value through readValue, and a
    // missing key leaves orderId unchanged.
    if (const json* v = bind::member(j, g_jOrderId)) {
        if (v->is_string()) {
            r.orderId = bind::stollWithMessages(v->get_ref<const std::string&>());
        } else {
            bind::readValue(j, g_jOrderId, r.orderId);
        }
    }
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const ManualVolumeTask& r) {
    writeItem(j, r);
}

void from_json(const json& j, ManualScreenTask& r) {
    readItem(j, r);
}

void to_json(json& j, const ManualScreenTask& r) {
    writeItem(j, r);
}

void from_json(const json& j, ManualBrightnessTaskContent& r) {
    readContent(j, r);
}

void to_json(json& j, const ManualBrightnessTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, ManualVolumeTaskContent& r) {
    readContent(j, r);
}

void to_json(json& j, const ManualVolumeTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, ManualScreenTaskContent& r) {
    readContent(j, r);
}

void to_json(json& j, const ManualScreenTaskContent& r) {
    cloud::writeTaskContent(j, r);
}

void from_json(const json& j, ManualBrightnessTaskRequest& r) {
    readRequest(j, r);
}

void to_json(json& j, const ManualBrightnessTaskRequest& r) {
    writeRequest(j, r);
}

void from_json(const json& j, ManualVolumeTaskRequest& r) {
    readRequest(j, r);
}

void to_json(json& j, const ManualVolumeTaskRequest& r) {
    writeRequest(j, r);
}

void from_json(const json& j, ManualScreenTaskRequest& r) {
    readRequest(j, r);
}

void to_json(json& j, const ManualScreenTaskRequest& r) {
    writeRequest(j, r);
}

void to_json(json& j, const BrightnessCurrentStatusInfo& r) {
    j[g_jEnvironmentBrightness] = r.environmentBrightness;
    j[g_jType] = r.type;
    j[g_jRatio] = r.ratio;
}

}  // namespace lw
