/*
 * Writes the server's player list to JSON: each player as an object of five keys, and the list as
 * its players plus a token; no reader is defined here.
 */
#include "playerbase/jsonserializer/serverplayerlist.h"

#include "jsonserializer/jsonkeysinternal.h"
#include "playerbase/jsonserializer/bindingkit.h"

namespace lw {

void to_json(nlohmann::json& j, const PlayerInfo& r) {
    // The object is built apart and then moved in, so whatever j held before is replaced rather
    // than merged.
    nlohmann::json player = nlohmann::json::object();
    player[g_jIdentifier] = r.identifier;
    player[g_jIsUsed] = r.isUsed;
    player[g_jLitePlayerRegister] = r.litePlayerRegister;
    player[g_jName] = r.name;
    player[g_jPlayerIdentifier] = r.playerIdentifier;
    j = std::move(player);
}

void to_json(nlohmann::json& j, const ServerPlayerList& r) {
    nlohmann::json list = nlohmann::json::object();
    list[g_jPlayerList] = r.playerList;
    list[g_jToken] = r.token;
    j = std::move(list);
}

}  // namespace lw
