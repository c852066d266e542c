#pragma once

// Binders of the spot messages: an urgent programme inserted into the normal play. Four records
// open with the spot parameters ("source", "spotsType", "normalProgramStatus", "delayTime",
// "playTime"; read in the order source, spotsType, normalProgramStatus, playTime, delayTime) and
// add the plan to insert, the programme confirmed at the end, or the spot's schedule and state.
//
// One-way records keep both operations where the other side has one: the spots plan refresh
// is only read (its writers leave the value as it was), the spots status report only written
// (its readers leave the record as it was), the status response content only read.
//
// Reading kinds: texts from strings only; "delayTime", "playTime", "status", the plan refresh's
// "requestId" and "command" and the identifier list's elements are 32-bit integers that take
// booleans; "contentType" refuses them. "currentTime" of the spot information is read as such a
// 32-bit integer and widened with its sign; it is written in full.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudprogram.h"
#include "playerbase/jsonserializer/lan/solutiontransfer.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct SpotsPlanRefreshContent {
    Source source;
    std::string spotsType;
    std::string normalProgramStatus;
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    PlanContent plan;
};

// The envelope fields are its own, the request id in 32 bits.
struct SpotsPlanRefreshData {
    std::string app;
    std::int32_t requestId = 0;
    std::int32_t contentType = 0;
    std::int32_t command = 0;
    SpotsPlanRefreshContent content;
};

struct SpotsSolutionUpdate {
    Source source;
    std::string spotsType;
    std::string normalProgramStatus;
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    Plan plan;
};

struct SpotsSolutionEnd {
    Source source;
    std::string spotsType;
    std::string normalProgramStatus;
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    ConfirmedInfos confirmedInfos;
};

struct SpotsSolutionInfoResponse {
    Source source;
    std::string spotsType;
    std::string normalProgramStatus;
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    std::string startTime;
    std::string endTime;
    std::int32_t status = 0;
    std::string name;
    std::string md5;
    std::int64_t currentTime = 0;  // read in 32 bits
    std::string timeZone;
};

struct SpotsCancelResponse {
    std::string identifier;
    std::string planListUrl;
};

// The body of the spots status report: no "normalProgramStatus", and the report's time as
// text under "time".
struct SpotsStatusBody {
    Source source;
    std::string spotsType;
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    std::string startTime;
    std::string endTime;
    std::int32_t status = 0;
    std::string time;
    std::string timeZone;
    std::string name;
    std::string md5;
};

struct SpotsStatusContent : BaseRequestContent {
    SpotsStatusBody body;
    SpotsStatusHeader header;
};

struct SpotsStatusRequest : BaseRequest {
    SpotsStatusContent content;
};

struct SpotsStatusResponseContent {
    std::vector<std::int32_t> identifier;
};

// Read only: "app", "requestId", "contentType", "command", "content".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsPlanRefreshData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsPlanRefreshData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsPlanRefreshContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsPlanRefreshContent& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsSolutionUpdate& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsSolutionUpdate& r);
// "confirmedInfos" is written through the writer of lw::ConfirmedInfos.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsSolutionEnd& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsSolutionEnd& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsSolutionInfoResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsSolutionInfoResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsCancelResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsCancelResponse& r);

// Written only; the readers leave the record as it was.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsStatusRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsStatusRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsStatusContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsStatusContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsStatusBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsStatusBody& r);

// Reader only: "identifier" as a JSON array of 32-bit integers that replaces the list.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsStatusResponseContent& r);

}  // namespace lw
