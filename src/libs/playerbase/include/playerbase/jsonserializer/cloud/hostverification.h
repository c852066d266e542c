#pragma once

// Two cloud exchanges: the host verification (a request whose body carries one url, answered by
// the server's name and version) and the websocket configuration (a request whose body carries
// an account's login, answered by whether websockets are offered and where).
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. Nested records ("content", "body", "data") are read into a fresh record that
// then replaces the member whole; "status" lists hold enumeration values (booleans refused) and
// replace theirs once every element converted. Wrong JSON types raise the JSON library's type
// error 302; members read before the failure keep their new values. Writers set their keys on
// the target (a null target becomes an object, its other keys stay; any other target raises
// type error 305).
//
// The websocket configuration body carries a password: log it only through lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Both requests bind "requestId" and "content" only, and hold their content by value instead of
// using the base's pointer.
struct VerifyHostRequest : BaseRequest {
    VerifyHostContent content;
};

struct WsConfigRequest : BaseRequest {
    WsConfigContent content;
};

struct VerifyHostData {
    std::string serverName;
    std::string serverVersion;
};

struct VerifyHostResponse {
    std::vector<std::int32_t> status;
    VerifyHostData data;
};

struct WsConfigReplyData {
    bool isSupportWebsocket = false;
    std::string websocketUrl;
};

struct WsConfigReply {
    std::vector<std::int32_t> status;
    WsConfigReplyData data;
};

// Read "requestId" (a 32-bit integer, widened) and "content"; a read content ends with an empty
// base header and a null body pointer. Write "content" and "requestId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VerifyHostRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyHostRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WsConfigRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WsConfigRequest& r);
// Reads "body" and "method" ("url" is neither read nor written); writes "body" and "method".
// The body's functions are those of ServerTypeBody (serverdiscovery.h).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VerifyHostContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyHostContent& r);
// Reads "body", "url" and "method"; writes "body", "method" and "url".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WsConfigContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WsConfigContent& r);
// Reads "password", then "username". The writer, shared with lw::UserInfo's
// (terminallogin.h), writes both.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WsConfigBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WsConfigBody& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VerifyHostResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyHostResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VerifyHostData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyHostData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WsConfigReply& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WsConfigReply& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WsConfigReplyData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WsConfigReplyData& r);

}  // namespace lw
