/*
 * Converts the player registration exchanges to and from nlohmann JSON. These cover the
 * player-exist query and reply, the player-list query and its result, a player's url, type and
 * login, the bind info a player reports, its bind status and a registration address. The exist and
 * list requests wrap a content record that nests a body, plus a header for the exist query. The
 * exist reply nests a data record next to a status list. PlayerExistBody and
 * PlayerExistResponseData both carry only a player name, so they share one template pair.
 */
#include "playerbase/jsonserializer/cloud/playerregistration.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/message/bindingexchange.h"

namespace lw {

namespace {

using json = nlohmann::json;

// Any type with a playerName member fits. Both the exist body and the exist reply data use it, so
// changing the key here changes both.
template <class Name>
void readPlayerName(const json& j, Name& r) {
    bind::readValue(j, g_jPlayerName, r.playerName);
}

template <class Name>
void writePlayerName(json& j, const Name& r) {
    j[g_jPlayerName] = r.playerName;
}

}  // namespace

// ---- Player exist ------------------------------------------------------------------------------

void from_json(const json& j, PlayerExistRequest& r) {
    // Each key is looked up on its own, so reading content first has no effect on the result.
    // command uses the widened enum reader while contentType uses the plain one, the same split as
    // ServerTypeRequest.
    bind::readFresh(j, g_jContent, r.content);
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jApp, r.app);
    bind::readEnumValueWidened(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

void to_json(json& j, const PlayerExistRequest& r) {
    j[g_jContent] = r.content;
    j[g_jCommand] = r.command;
    j[g_jApp] = r.app;
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
}

void from_json(const json& j, PlayerExistContent& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jMethod, r.method);
    // header and body are both nested records read with readFresh, while url and method are
    // leaves.
    bind::readFresh(j, g_jHeader, r.header);
    bind::readFresh(j, g_jBody, r.body);
}

void to_json(json& j, const PlayerExistContent& r) {
    j[g_jBody] = r.body;
    j[g_jHeader] = r.header;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

void from_json(const json& j, PlayerExistBody& r) {
    readPlayerName(j, r);
}

void to_json(json& j, const PlayerExistBody& r) {
    writePlayerName(j, r);
}

void from_json(const json& j, PlayerExistResponseData& r) {
    readPlayerName(j, r);
}

void to_json(json& j, const PlayerExistResponseData& r) {
    writePlayerName(j, r);
}

void from_json(const json& j, PlayerExistResponse& r) {
    // Same shape as the server-type and host-verification replies: an enum status list plus a
    // nested data record.
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const PlayerExistResponse& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

// ---- Player list -------------------------------------------------------------------------------

void from_json(const json& j, PlayerListRequest& r) {
    // Unlike PlayerExistRequest, requestId here is read with plain readValue, not the widened
    // int32 reader.
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const PlayerListRequest& r) {
    j[g_jRequestId] = r.requestId;
    j[g_jContent] = r.content;
}

void from_json(const json& j, PlayerListContent& r) {
    bind::readFresh(j, g_jBody, r.body);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jMethod, r.method);
}

void to_json(json& j, const PlayerListContent& r) {
    j[g_jBody] = r.body;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

void from_json(const json& j, PlayerListBody& r) {
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPlayerType, r.playerType);
}

void to_json(json& j, const PlayerListBody& r) {
    j[g_jPassword] = r.password;
    j[g_jPlayerType] = r.playerType;
    j[g_jUsername] = r.username;
}

void from_json(const json& j, PlayerListData& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jResult, r.result);
    bind::readValue(j, g_jToken, r.token);
    // playerList goes through the lenient list reader rather than readValue, as does the bind
    // info's window below.
    bind::readLenientList(j, g_jPlayerList, r.playerList);
}

void to_json(json& j, const PlayerListData& r) {
    j[g_jRequestId] = r.requestId;
    j[g_jResult] = r.result;
    j[g_jUrl] = r.url;
    j[g_jToken] = r.token;
    j[g_jPlayerList] = r.playerList;
}

void from_json(const json& j, PlayersData& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jPlayerType, r.playerType);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
}

void to_json(json& j, const PlayersData& r) {
    // All keys are assigned inside the lambda handed to bind::writeReplacing instead of directly
    // into j as the other writers do; HostData's writer follows the same pattern.
    bind::writeReplacing(j, [&r](json& o) {
        o[g_jPassword] = r.password;
        o[g_jPlayerType] = r.playerType;
        o[g_jUrl] = r.url;
        o[g_jUsername] = r.username;
    });
}

// ---- Binding -----------------------------------------------------------------------------------

void from_json(const json& j, PlayerBoundingInfo& r) {
    bind::readValue(j, g_jProductName, r.productName);
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jPlatformSystem, r.platformSystem);
    bind::readValue(j, g_jHostName, r.hostName);
    bind::readValue(j, g_jHostIp, r.hostIp);
    bind::readValue(j, g_jSoftwareName, r.softwareName);
    bind::readValue(j, g_jSoftwareVersion, r.softwareVersion);
    bind::readValue(j, g_jPlayerType, r.playerType);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readLenientList(j, g_jWindow, r.window);
}

void to_json(json& /*j*/, const PlayerBoundingInfo& /*r*/) {}

void from_json(const json& j, PlayerBindInfoData& r) {
    bind::readFresh(j, g_jData, r.data);
    // status is read here as an int32 list, whereas the exist and server-type replies read the
    // same key as an enum value list.
    bind::readInt32List(j, g_jStatus, r.status);
}

void to_json(json& j, const PlayerBindInfoData& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

void from_json(const json& j, PlayerBindStatus& r) {
    bind::readValue(j, g_jIsBindPlayer, r.isBindPlayer);
}

void to_json(json& j, const PlayerBindStatus& r) {
    j[g_jIsBindPlayer] = r.isBindPlayer;
}

void from_json(const json& j, RegisterAddressData& r) {
    bind::readValue(j, g_jCountry, r.country);
    bind::readValue(j, g_jProvince, r.province);
    bind::readValue(j, g_jCity, r.city);
    bind::readValue(j, g_jCounty, r.county);
    bind::readValue(j, g_jAddress, r.address);
}

void to_json(json& j, const RegisterAddressData& r) {
    j[g_jAddress] = r.address;
}

}  // namespace lw
