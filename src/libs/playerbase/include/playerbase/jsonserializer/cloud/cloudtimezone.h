#pragma once

// Binders of the time-zone information request and of the reply that carries a time zone
// (read only).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The time zone and current time a time-and-zone task reports; written like the time-zone
// request's body.
struct TimeAndZoneStatusTaskData {
    std::string timeZone;
    std::string currentTime;
};

struct TimeZoneResponseData {
    std::string timeZone;
};

// Its status codes are read from numbers only.
struct TimeZoneResponse {
    std::vector<std::int32_t> status;
    TimeZoneResponseData data;
};

struct TimeZoneAllResponse {
    TimeZoneResponse content;
};

// "timeZone", then "currentTime", both texts.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeZoneInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeAndZoneStatusTaskData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeZoneInfoContent& r);
// "requestId" in 64 bits, numbers only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeZoneInfoRequest& r);

// Readers only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeZoneAllResponse& r);

}  // namespace lw
