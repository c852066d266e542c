#pragma once

// The messages with which a player deals with its account on the cloud service: the
// player-exist request (a player name) and its reply, the player-list request (an account's
// login and a player type) and the player-list data, the players of an account, the player's
// self-description for binding, the bind status and the postal register address.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. Nested records ("content", "body", "header", "data") are read into a fresh
// record that then replaces the member whole; number lists replace theirs once every element
// converted; lenient lists (elements given as objects or as texts holding an object's JSON) are
// appended to. Wrong JSON types raise the JSON library's type error 302 and a lenient element
// that is not JSON its parse error 101; members read before the failure keep their new values.
// Writers set their keys on the target (a null target becomes an object, its other keys stay;
// any other target raises type error 305), except PlayersData's, which replaces the target.
//
// Bodies and data carry passwords and tokens: log them only through lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/serverplayerlist.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// ---- Player exist ------------------------------------------------------------------------------

// Holds its content by value and uses it instead of the base's pointer.
struct PlayerExistRequest : BaseRequest {
    PlayerExistContent content;
};

// The reply's data: the same single member as PlayerExistBody, bound by the same functions.
struct PlayerExistResponseData {
    std::string playerName;
};

struct PlayerExistResponse {
    std::vector<std::int32_t> status;
    PlayerExistResponseData data;
};

// ---- Player list -------------------------------------------------------------------------------

struct PlayerListBody {
    std::string username;
    std::string password;
    std::int32_t playerType = 0;
};

struct PlayerListContent {
    std::string url;
    std::string method;
    PlayerListBody body;
};

struct PlayerListRequest {
    std::int32_t requestId = 0;
    PlayerListContent content;
};

struct PlayerListData {
    std::int32_t requestId = 0;  // written, never read
    std::string url;
    std::int32_t result = 0;
    std::string token;
    std::vector<PlayerInfo> playerList;
};

// An account's login and the type of player it asks for.
struct PlayersData {
    std::string url;
    std::string username;
    std::string password;
    std::int32_t playerType = 0;
};

// ---- Binding -----------------------------------------------------------------------------------

// How the player describes itself for binding.
struct PlayerBoundingInfo {
    std::string productName;
    std::string platform;
    std::string platformSystem;
    std::string hostName;
    std::string hostIp;
    std::string softwareName;
    std::string softwareVersion;
    std::int32_t playerType = 0;
    std::string playerIdentifier;
    std::string identifier;
    std::vector<Window> window;
};

struct PlayerBindStatus {
    bool isBindPlayer = false;
};

struct PlayerBindInfoData {
    PlayerBindStatus data;
    std::vector<std::int32_t> status;
};

// A player's postal register address. Only "address" is written: the other four parts are
// read, never written.
struct RegisterAddressData {
    std::string country;
    std::string province;
    std::string city;
    std::string county;
    std::string address;
};

// Reads "content", "requestId" (a 32-bit integer, widened), "app", "command" (a 32-bit
// enumeration value, widened) and "contentType" (an enumeration value); a read content ends
// with an empty base header and a null body pointer. Writes "app", "command", "content",
// "contentType" and "requestId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistRequest& r);
// Reads "url", "method", "header" and "body"; writes "body", "header", "method" and "url". The
// base header and body pointer are neither read nor written.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistContent& r);
// "playerName"; one body serves both records.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistResponseData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistResponseData& r);
// "status" holds enumeration values (booleans refused).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistResponse& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerListRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerListRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerListContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerListContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerListBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerListBody& r);
// Reads "url", "result", "token" and "playerList" (lenient, appended); "requestId" is written
// only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerListData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerListData& r);
// The writer puts a new object of exactly the four keys in place of the target.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayersData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayersData& r);

// Every key is read on its own; "window" is a lenient list, appended to. The writer writes
// nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerBoundingInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerBoundingInfo& r);
// "status" holds 32-bit integers (booleans count as 0 and 1).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerBindInfoData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerBindInfoData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerBindStatus& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerBindStatus& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RegisterAddressData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RegisterAddressData& r);

}  // namespace lw
