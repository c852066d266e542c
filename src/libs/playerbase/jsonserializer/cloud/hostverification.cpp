/*
 * Converts the host-verification and websocket-configuration exchanges to and from nlohmann JSON.
 * Each request carries a requestId and a nested content record, and each reply carries a status
 * list and a nested data record. The two request types therefore share one reader/writer template
 * pair, and the two reply types share another. The content, body and data records have their own
 * converters, and the templated writers reach them when they assign the nested member.
 * WsConfigBody is only ever read, never written.
 */
#include "playerbase/jsonserializer/cloud/hostverification.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/cloud/serverdiscovery.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

namespace {

using json = nlohmann::json;

// Works for any type with requestId and content members, and is used for both VerifyHostRequest
// and WsConfigRequest. requestId goes through the widened int32 reader rather than plain
// readValue.
template <class Request>
void readRequest(const json& j, Request& r) {
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
    bind::readFresh(j, g_jContent, r.content);
}

template <class Request>
void writeRequest(json& j, const Request& r) {
    // The order of these assignments does not affect output, because nlohmann::json keeps object
    // keys in a std::map and serializes them sorted.
    j[g_jContent] = r.content;
    j[g_jRequestId] = r.requestId;
}

template <class Reply>
void readReply(const json& j, Reply& r) {
    // status is read as a list of enum values, not as a single code. The same key is read this way
    // by the server-type and player-exist replies.
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readFresh(j, g_jData, r.data);
}

template <class Reply>
void writeReply(json& j, const Reply& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

}  // namespace

void from_json(const json& j, VerifyHostRequest& r) {
    readRequest(j, r);
}

void to_json(json& j, const VerifyHostRequest& r) {
    writeRequest(j, r);
}

void from_json(const json& j, WsConfigRequest& r) {
    readRequest(j, r);
}

void to_json(json& j, const WsConfigRequest& r) {
    writeRequest(j, r);
}

void from_json(const json& j, VerifyHostContent& r) {
    bind::readFresh(j, g_jBody, r.body);
    bind::readValue(j, g_jMethod, r.method);
}

void to_json(json& j, const VerifyHostContent& r) {
    j[g_jBody] = r.body;
    j[g_jMethod] = r.method;
}

void from_json(const json& j, WsConfigContent& r) {
    bind::readFresh(j, g_jBody, r.body);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jMethod, r.method);
}

void to_json(json& j, const WsConfigContent& r) {
    j[g_jBody] = r.body;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

void from_json(const json& j, WsConfigBody& r) {
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jUsername, r.username);
}

void from_json(const json& j, VerifyHostResponse& r) {
    readReply(j, r);
}

void to_json(json& j, const VerifyHostResponse& r) {
    writeReply(j, r);
}

void from_json(const json& j, VerifyHostData& r) {
    bind::readValue(j, g_jServerName, r.serverName);
    bind::readValue(j, g_jServerVersion, r.serverVersion);
}

void to_json(json& j, const VerifyHostData& r) {
    j[g_jServerName] = r.serverName;
    j[g_jServerVersion] = r.serverVersion;
}

void from_json(const json& j, WsConfigReply& r) {
    readReply(j, r);
}

void to_json(json& j, const WsConfigReply& r) {
    writeReply(j, r);
}

void from_json(const json& j, WsConfigReplyData& r) {
    bind::readValue(j, g_jIsSupportWebsocket, r.isSupportWebsocket);
    bind::readValue(j, g_jWebsocketUrl, r.websocketUrl);
}

void to_json(json& j, const WsConfigReplyData& r) {
    j[g_jIsSupportWebsocket] = r.isSupportWebsocket;
    j[g_jWebsocketUrl] = r.websocketUrl;
}

}  // namespace lw
