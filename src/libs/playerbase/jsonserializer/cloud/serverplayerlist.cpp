/*
 * Converts a server's player list and its PlayerInfo entries between JSON and their structs.
 * Reading a ServerPlayerList first unwraps the payload: when a detail or data member is present,
 * its text is parsed as JSON and the fields are read from that result instead of the outer object,
 * with detail checked before data. Token and player list are then read from whichever object was
 * chosen. Writing emits both records as plain members with no such wrapping.
 */
#include "playerbase/jsonserializer/cloud/serverplayerlist.h"

#include <common/spdlogger.h>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, PlayerInfo& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jIdentifier, r.identifier);
    // playerIdentifier is converted only when getStringsFromKey yields a non-empty result;
    // otherwise the field keeps whatever value it held before the call.
    if (const json* v = bind::member(j, g_jPlayerIdentifier)) {
        if (!getStringsFromKey(*v).empty()) {
            bind::convert(*v, r.playerIdentifier);
        }
    }
    bind::readValue(j, g_jIsUsed, r.isUsed);
    bind::readValue(j, g_jLitePlayerRegister, r.litePlayerRegister);
}

void to_json(json& j, const PlayerInfo& r) {
    bind::writeReplacing(j, [&r](json& o) {
        o[g_jIdentifier] = r.identifier;
        o[g_jIsUsed] = r.isUsed;
        o[g_jLitePlayerRegister] = r.litePlayerRegister;
        o[g_jName] = r.name;
        o[g_jPlayerIdentifier] = r.playerIdentifier;
    });
}

void from_json(const json& j, ServerPlayerList& r) {
    // The value the list is read from: the JSON text under "detail" or "data", else `j`.
    json parsed;
    // parsed lives for the whole function so that working can still point at it after the branch
    // that filled it has ended.
    const json* working = &j;
    if (const json* detail = bind::member(j, g_jDetail)) {
        std::string text;
        bind::convert(*detail, text);
        LOG_DEBUG("from_json::ServerPlayerList:detail:{}", loggableText(text));
        // An empty detail ends the read at once, so token and playerList keep their earlier values
        // and are not cleared.
        if (text.empty()) {
            return;
        }
        parsed = parseJson(text);
        working = &parsed;
    } else if (const json* data = bind::member(j, g_jData)) {
        std::string text;
        bind::convert(*data, text);
        parsed = parseJson(text);
        working = &parsed;
    }
    // The dump is only made when trace lines are written.
    COMMON_LOG_AT(::LogLevel::Trace, "logdebug:{}", maskSecrets(bind::dumpCompact(*working)));

    bind::readValue(*working, g_jToken, r.token);
    // Cleared first so that no entries from an earlier read of r remain next to the new ones.
    r.playerList.clear();
    bind::readLenientList(*working, g_jPlayerList, r.playerList);
}

void to_json(json& j, const ServerPlayerList& r) {
    bind::writeReplacing(j, [&r](json& o) {
        o[g_jPlayerList] = r.playerList;
        o[g_jToken] = r.token;
    });
}

}  // namespace lw
