/*
 * Converts the component report and query messages, and two bodies that carry no fields, to and
 * from nlohmann JSON. Body types are handled member by member here. Each Content and Request type
 * is passed whole to the cloud envelope helpers (readContent, writeContent, readRequest,
 * writeRequest).
 */
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, Component& r) {
    bind::readValue(j, g_jInfo, r.info);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jStatus, r.status);
}

// The order of these assignments does not matter, since nlohmann::json stores object keys sorted.
void to_json(json& j, const Component& r) {
    j[g_jMd5] = r.md5;
    j[g_jStatus] = r.status;
    j[g_jInfo] = r.info;
}

void from_json(const json& j, ReportComponentBody& r) {
    cloud::appendLenientRecords(j, g_jComponents, r.components);
}

void to_json(json& j, const ReportComponentBody& r) {
    j[g_jComponents] = r.components;
}

void from_json(const json& j, ComponentsBody& r) {
    bind::readValue(j, g_jData, r.data);
    // status comes through the int32-list reader, data through the plain one; to_json writes both
    // straight back.
    bind::readInt32List(j, g_jStatus, r.status);
}

void to_json(json& j, const ComponentsBody& r) {
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

// These two bodies carry no fields: reading ignores the JSON and leaves r as it was, and writing
// leaves j as given, so a fresh json stays null.
void from_json(const json& /*j*/, ConfInfoBody& /*r*/) {}
void to_json(json& /*j*/, const ConfInfoBody& /*r*/) {}
void from_json(const json& /*j*/, ImmediatelyJobInfoBody& /*r*/) {}
void to_json(json& /*j*/, const ImmediatelyJobInfoBody& /*r*/) {}

void from_json(const json& j, ComponentsContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ComponentsContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ComponentsRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ComponentsRequest& r) {
    cloud::writeRequest(j, r);
}

// The response is read with the same envelope reader as the request, but its to_json below writes
// nothing, so j keeps whatever it held before the call.
void from_json(const json& j, ComponentsResponse& r) {
    cloud::readRequest(j, r);
}

void to_json(json& /*j*/, const ComponentsResponse& /*r*/) {}

void from_json(const json& j, ConfInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ConfInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ConfInfoRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ConfInfoRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ImmediatelyJobInfoContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ImmediatelyJobInfoContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ImmediatelyJobInfoRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ImmediatelyJobInfoRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, ReportComponentContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const ReportComponentContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, ReportComponentRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const ReportComponentRequest& r) {
    cloud::writeRequest(j, r);
}

}  // namespace lw
