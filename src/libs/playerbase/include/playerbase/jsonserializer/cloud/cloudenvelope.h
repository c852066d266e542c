#pragma once

// The small replies that every cloud exchange may answer with, and the writer of the heartbeat
// answer's status texts (lw::StatusCode, commonreplies.h). The cloud requests themselves are
// declared in requestcontents.h and bound by their family's header (cloudcomponents.h, …).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The outcome of a request: a result code and a detail text.
struct RequestResultData {
    std::int32_t result = 0;
    std::string detail;
};

// The same outcome under another name.
struct ReturnData {
    std::int32_t result = 0;
    std::string detail;
};

struct ErrorDescription {
    std::string errorDescription;
};

// "result" as a 32-bit integer, then "detail" as text.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RequestResultData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RequestResultData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReturnData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReturnData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ErrorDescription& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ErrorDescription& r);

// "statusCode" as an array of the texts.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const StatusCode& r);

}  // namespace lw
