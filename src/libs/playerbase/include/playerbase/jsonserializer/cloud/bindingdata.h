#pragma once

// What a player receives or keeps around its binding to a cloud account: the binding data (the
// cloud's base address, the account's login, the server's player list), the reply to a
// player-list request, the bind addresses, the base address and the token data. The play-list
// URLs (lw::PlaylistUrl) are in settingsrecords.h.
//
// Readers assign a member only when the value is an object holding its key; "data" is read into
// a fresh server player list that then replaces the member; "status" lists replace theirs once
// every element converted. Wrong JSON types raise the JSON library's type error 302, and the
// server player list's reader its own errors; members read before the failure keep their new
// values. Writers set their keys on the target (a null target becomes an object, its other keys
// stay; any other target raises type error 305).
//
// The binding data carries the account's password and token: log it only through
// lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/serverplayerlist.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct BoundingData {
    std::string baseUrl;
    bool isNewNimbex = false;
    std::string password;
    std::string username;
    ServerPlayerList data;
};

struct PlayerListResponse {
    std::vector<std::int32_t> status;
    ServerPlayerList data;
};

// The bind host and the address kept under "fast-cloud-cn".
struct BindUrl {
    std::string host;
    std::string fastCloudCn;
};

struct BaseUrl {
    std::string baseUrl;
};

struct tokenData {
    std::string token;
    std::int32_t status = 0;
};

// Reads "baseUrl", "username", "password", "data" and "isNewNimbex".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BoundingData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BoundingData& r);
// "status" holds enumeration values (booleans refused); then "data".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerListResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerListResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindUrl& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindUrl& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BaseUrl& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BaseUrl& r);
// "status" is a 32-bit integer (booleans count as 0 and 1).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, tokenData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const tokenData& r);

}  // namespace lw
