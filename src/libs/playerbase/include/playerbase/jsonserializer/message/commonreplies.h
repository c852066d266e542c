#pragma once

// Small reply records that several message families share.

#include <string>
#include <vector>

#include <QMetaType>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// The status texts of a heartbeat answer, in order.
struct StatusCode {
    std::vector<std::string> statusCode;
};

// The data of a token reply.
struct TokenResponseData {
    std::string token;
};

// Appends the texts under "statusCode" (lw::getStringsFromKey: a string element as it is, a
// number or an object as its compact JSON text, a single value as one text); the list is not
// emptied first. A null, boolean or array element raises type error 302 before anything is
// appended.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, StatusCode& r);
// Reads "token" as text, with the one reader of the token-only headers (requestbodies.h).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TokenResponseData& r);

}  // namespace lw

Q_DECLARE_METATYPE(lw::StatusCode)
