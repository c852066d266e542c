#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// One player of an account's player list on the cloud service.
struct PlayerInfo {
    std::string name;                 // "name"
    bool isUsed = false;              // "isUsed"
    std::string identifier;           // "identifier"
    std::string playerIdentifier;     // "playerIdentifier"
    bool litePlayerRegister = false;  // "litePlayerRegister"
};

// The server's player list: a token and the players of the account.
struct ServerPlayerList {
    std::string detail;                  // kept with the record, never read or written
    std::string token;                   // "token"
    std::vector<PlayerInfo> playerList;  // "playerList"
};

// Reads "name", "identifier", "playerIdentifier", "isUsed" and "litePlayerRegister". A
// "playerIdentifier" that is null, an empty array or an empty object is passed over; any other
// value must be a text.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerInfo& r);

// Reads the list from the JSON text under "detail" (an empty text changes nothing), else from
// the JSON text under "data", else from the value itself; the "token" and "playerList" beside a
// "detail" or "data" are not used. The list is emptied, then the players of "playerList" are
// appended (elements given as objects or as texts holding an object's JSON). Logs the "detail"
// text at debug level and the value it reads at trace level, both with their secrets masked.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerPlayerList& r);

// Both writers put a new object of exactly their keys in place of whatever the target held.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerPlayerList& r);

}  // namespace lw
