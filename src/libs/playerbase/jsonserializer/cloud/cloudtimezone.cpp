/*
 * Converts the time-zone report request and its responses to and from nlohmann::json. The request
 * reads its requestId in the 64-bit form. A response pairs an enumeration status list with a data
 * record, and the full response wraps this under content.
 */
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// Shared by TimeZoneInfoBody and TimeAndZoneStatusTaskData; the latter is only written.
template <class TimeAndZone>
void writeTimeAndZone(json& j, const TimeAndZone& r) {
    j[g_jTimeZone] = r.timeZone;
    j[g_jCurrentTime] = r.currentTime;
}

}  // namespace

void from_json(const json& j, TimeZoneInfoBody& r) {
    bind::readValue(j, g_jTimeZone, r.timeZone);
    bind::readValue(j, g_jCurrentTime, r.currentTime);
}

void to_json(json& j, const TimeZoneInfoBody& r) {
    writeTimeAndZone(j, r);
}

void to_json(json& j, const TimeAndZoneStatusTaskData& r) {
    writeTimeAndZone(j, r);
}

void from_json(const json& j, TimeZoneInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const TimeZoneInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, TimeZoneInfoRequest& r) {
    cloud::readRequest(j, r, cloud::RequestIdWidth::Full64);
}

void to_json(json& j, const TimeZoneInfoRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, TimeZoneResponseData& r) {
    bind::readValue(j, g_jTimeZone, r.timeZone);
}

void from_json(const json& j, TimeZoneResponse& r) {
    // The status is read as a list of enumeration values.
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readValue(j, g_jData, r.data);
}

void from_json(const json& j, TimeZoneAllResponse& r) {
    bind::readValue(j, g_jContent, r.content);
}

}  // namespace lw
