/*
 * Converts the IoT bind command and its reply to and from nlohmann JSON. The player-list and
 * player-data records appear in both directions, so they get both converters. The command records,
 * from BindCommandByIot down through its content, task array and data, are only parsed, and the
 * reply records are only serialized. The reply carries a topic key that the command reader never
 * looks at.
 */
#include "playerbase/jsonserializer/cloud/iotbindcommand.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

// ---- Shared by the command and the reply -------------------------------------------------------

void from_json(const json& j, BindCommandByIotPlayerList& r) {
    // Each key is looked up on its own through bind::readValue, so read order has no effect; the
    // writer below lists the same four keys.
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jIsUsed, r.isUsed);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
}

void to_json(json& j, const BindCommandByIotPlayerList& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jIsUsed] = r.isUsed;
    j[g_jName] = r.name;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
}

void from_json(const json& j, BindCommandByIotPlayerData& r) {
    bind::readValue(j, g_jToken, r.token);
    bind::readValue(j, g_jPlayerList, r.playerList);
}

void to_json(json& j, const BindCommandByIotPlayerData& r) {
    j[g_jPlayerList] = r.playerList;
    j[g_jToken] = r.token;
}

// ---- The command -------------------------------------------------------------------------------

void from_json(const json& j, BindCommandByIot& r) {
    bind::readValue(j, g_jApp, r.app);
    // requestId here uses plain readValue, unlike the host-verification and player-exist request
    // readers, which use the widened int32 reader.
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jCommand, r.command);
    bind::readFresh(j, g_jContent, r.content);
}

void from_json(const json& j, BindCommandByIotContent& r) {
    bind::readValue(j, g_jTaskArray, r.taskArray);
    bind::readFresh(j, g_jSource, r.source);
}

void from_json(const json& j, BindCommandByIotTaskArray& r) {
    // data is the nested record and goes through readFresh, while the scalar task fields use
    // readValue.
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jOrderId, r.orderId);
    bind::readValue(j, g_jAction, r.action);
    bind::readValue(j, g_jType, r.type);
}

void from_json(const json& j, BindCommandByIotData& r) {
    bind::readValue(j, g_jBaseUrl, r.baseUrl);
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jUsername, r.username);
    bind::readFresh(j, g_jData, r.data);
}

// ---- The reply ---------------------------------------------------------------------------------

void to_json(json& j, const BindCommandReplyByIot& r) {
    // Assigning content serializes it through its own to_json below, which in turn serializes
    // taskArray the same way, so the whole reply tree is written by this one call.
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    j[g_jContent] = r.content;
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
    j[g_jTopic] = r.topic;
}

void to_json(json& j, const BindCommandReplyByIotContent& r) {
    j[g_jCurrentTime] = r.currentTime;
    j[g_jTaskArray] = r.taskArray;
}

void to_json(json& j, const BindCommandReplyByIotTaskArray& r) {
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
    j[g_jErrorCode] = r.errorCode;
    j[g_jOrderId] = r.orderId;
    j[g_jStatus] = r.status;
    j[g_jType] = r.type;
}

}  // namespace lw
