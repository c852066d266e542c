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
    std::string detail;                  // kept with the record, never written
    std::string token;                   // "token"
    std::vector<PlayerInfo> playerList;  // "playerList"
};

// Both writers put a new object of exactly their keys in place of whatever the target held.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerPlayerList& r);

}  // namespace lw
