/*
 * Serializes the spots-plan messages: plan refresh, solution update and end, solution info
 * response, cancel response, and the status request and response. The records that open with the
 * shared spot parameters read them through readSpotParameters and, where they have a writer, write
 * them through writeSpotParameters before adding their own plan, confirmed infos or schedule
 * fields. The plan-refresh records are only read, the status request, content and body are only
 * written, and the status response content only reads a list of int32 identifiers.
 */
#include "playerbase/jsonserializer/cloudtask/cloudspots.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// The spot parameters that open four of the records, in their reading order.
template <class Spots>
void readSpotParameters(const json& j, Spots& r) {
    bind::readFresh(j, g_jSource, r.source);
    bind::readValue(j, g_jSpotsType, r.spotsType);
    bind::readValue(j, g_jNormalProgramStatus, r.normalProgramStatus);
    bind::readValue(j, g_jPlayTime, r.playTime);
    bind::readValue(j, g_jDelayTime, r.delayTime);
}

template <class Spots>
void writeSpotParameters(json& j, const Spots& r) {
    // Writes the five keys that readSpotParameters reads; the assignment order has no effect,
    // because nlohmann::json stores object keys sorted.
    j[g_jSource] = r.source;
    j[g_jSpotsType] = r.spotsType;
    j[g_jNormalProgramStatus] = r.normalProgramStatus;
    j[g_jDelayTime] = r.delayTime;
    j[g_jPlayTime] = r.playTime;
}

}  // namespace

void from_json(const json& j, SpotsPlanRefreshData& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jCommand, r.command);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& /*j*/, const SpotsPlanRefreshData& /*r*/) {}

void from_json(const json& j, SpotsPlanRefreshContent& r) {
    readSpotParameters(j, r);
    bind::readFresh(j, g_jPlan, r.plan);
}

void to_json(json& /*j*/, const SpotsPlanRefreshContent& /*r*/) {}

void from_json(const json& j, SpotsSolutionUpdate& r) {
    readSpotParameters(j, r);
    bind::readFresh(j, g_jPlan, r.plan);
}

void to_json(json& j, const SpotsSolutionUpdate& r) {
    writeSpotParameters(j, r);
    j[g_jPlan] = r.plan;
}

void from_json(const json& j, SpotsSolutionEnd& r) {
    readSpotParameters(j, r);
    bind::readFresh(j, g_jConfirmedInfos, r.confirmedInfos);
}

void to_json(json& j, const SpotsSolutionEnd& r) {
    writeSpotParameters(j, r);
    j[g_jConfirmedInfos] = r.confirmedInfos;
}

void from_json(const json& j, SpotsSolutionInfoResponse& r) {
    readSpotParameters(j, r);
    bind::readValue(j, g_jStartTime, r.startTime);
    bind::readValue(j, g_jEndTime, r.endTime);
    bind::readValue(j, g_jStatus, r.status);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jMd5, r.md5);
    // currentTime is the only field here read through readInt32Widened; the other added fields use
    // readValue.
    bind::readInt32Widened(j, g_jCurrentTime, r.currentTime);
    bind::readValue(j, g_jTimeZone, r.timeZone);
}

void to_json(json& j, const SpotsSolutionInfoResponse& r) {
    writeSpotParameters(j, r);
    j[g_jStartTime] = r.startTime;
    j[g_jEndTime] = r.endTime;
    j[g_jStatus] = r.status;
    j[g_jName] = r.name;
    j[g_jMd5] = r.md5;
    j[g_jCurrentTime] = r.currentTime;
    j[g_jTimeZone] = r.timeZone;
}

void from_json(const json& j, SpotsCancelResponse& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jPlanListUrl, r.planListUrl);
}

void to_json(json& j, const SpotsCancelResponse& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jPlanListUrl] = r.planListUrl;
}

// The status request, content and body readers leave r as it was, so these records are only
// meaningful when written.
void from_json(const json& /*j*/, SpotsStatusRequest& /*r*/) {}

void to_json(json& j, const SpotsStatusRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& /*j*/, SpotsStatusContent& /*r*/) {}

void to_json(json& j, const SpotsStatusContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& /*j*/, SpotsStatusBody& /*r*/) {}

void to_json(json& j, const SpotsStatusBody& r) {
    // The body writes its spot keys by hand instead of calling writeSpotParameters: it leaves out
    // normalProgramStatus and adds time, start and end times, status, time zone, name and md5.
    j[g_jSource] = r.source;
    j[g_jSpotsType] = r.spotsType;
    j[g_jDelayTime] = r.delayTime;
    j[g_jPlayTime] = r.playTime;
    j[g_jStartTime] = r.startTime;
    j[g_jEndTime] = r.endTime;
    j[g_jStatus] = r.status;
    j[g_jTime] = r.time;
    j[g_jTimeZone] = r.timeZone;
    j[g_jName] = r.name;
    j[g_jMd5] = r.md5;
}

void from_json(const json& j, SpotsStatusResponseContent& r) {
    // identifier here is a list of int32 values, unlike the single identifier read by
    // SpotsCancelResponse.
    bind::readInt32List(j, g_jIdentifier, r.identifier);
}

}  // namespace lw
