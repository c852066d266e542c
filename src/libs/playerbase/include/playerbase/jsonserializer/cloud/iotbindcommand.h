#pragma once

// The bind command that reaches a player through the IoT channel (a list of bind tasks, each
// with an address, an account's login and the player data to bind with) and the player's reply
// (per task a status, an error code and the player data). The command is only read and the
// reply only written; the player data go both ways.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. Nested records are read into a fresh record that then replaces the member
// whole; "taskArray" and "playerList" must be arrays, read into a new list (a non-object element
// gives a default element) that replaces the old one once complete. "requestId" and "orderId"
// are 64-bit numbers (booleans refused); "contentType" and "command" 32-bit integers (booleans
// count as 0 and 1). Wrong JSON types raise the JSON library's type error 302, and "source"
// passes on the errors of lw::Source's reader; members read before the failure keep their new
// values. Writers set every key on the target (a null target becomes an object, its other keys
// stay; any other target raises type error 305).
//
// The command carries passwords and tokens: log it only through lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// ---- Shared by the command and the reply -------------------------------------------------------

struct BindCommandByIotPlayerList {
    std::string identifier;
    std::string name;
    std::string playerIdentifier;
    bool isUsed = false;
};

struct BindCommandByIotPlayerData {
    std::string token;
    std::vector<BindCommandByIotPlayerList> playerList;
};

// ---- The command (read only) -------------------------------------------------------------------

struct BindCommandByIotData {
    std::string baseUrl;
    std::string password;
    std::string username;
    BindCommandByIotPlayerData data;
};

struct BindCommandByIotTaskArray {
    BindCommandByIotData data;
    std::int64_t orderId = 0;
    std::string action;  // a text here, a number in the reply
    std::string type;
};

struct BindCommandByIotContent {
    std::vector<BindCommandByIotTaskArray> taskArray;
    Source source;
};

struct BindCommandByIot {
    std::string app;
    std::int64_t requestId = 0;
    std::int32_t contentType = 0;
    std::int32_t command = 0;
    BindCommandByIotContent content;
};

// ---- The reply (written only) ------------------------------------------------------------------

struct BindCommandReplyByIotTaskArray {
    std::int32_t action = 0;
    BindCommandByIotPlayerData data;
    std::int32_t errorCode = 0;
    std::int64_t orderId = 0;
    std::int32_t status = 0;
    std::string type;
};

struct BindCommandReplyByIotContent {
    std::string currentTime;  // a text, written as it is
    std::vector<BindCommandReplyByIotTaskArray> taskArray;
};

struct BindCommandReplyByIot {
    std::string app;
    std::int32_t command = 0;
    std::int32_t contentType = 0;
    std::int64_t requestId = 0;
    std::string topic;
    BindCommandReplyByIotContent content;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIot& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIotContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIotTaskArray& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIotData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIotPlayerData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindCommandByIotPlayerData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindCommandByIotPlayerList& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindCommandByIotPlayerList& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindCommandReplyByIot& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindCommandReplyByIotContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindCommandReplyByIotTaskArray& r);

}  // namespace lw
