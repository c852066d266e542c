#pragma once

// The server-type exchange with the cloud service (a request whose body carries one url, and
// its reply with "isCloud"), the servers a player may use, kept in lists under names, and three
// small records: the server-type flag, a host url and a list of identifiers. The server player
// list is in serverplayerlist.h.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing (lw::Servers differs, see below). Nested records are read into a fresh record
// that then replaces the member whole; "status" lists replace theirs once every element
// converted. Wrong JSON types raise the JSON library's type error 302; members read before the
// failure keep their new values. Writers set their keys on the target (a null target becomes an
// object, its other keys stay; any other target raises type error 305), except HostData's,
// which replaces the target, and lw::Servers', which writes nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Holds its content by value and uses it instead of the base's pointer.
struct ServerTypeRequest : BaseRequest {
    ServerTypeContent content;
};

struct ServerTypeResponseData {
    std::int32_t isCloud = 0;
};

struct ServerTypeResponse {
    std::vector<std::int32_t> status;
    ServerTypeResponseData data;
};

// Read from a number (true when it is not 0), written as a boolean.
struct ServerType {
    bool value = false;
};

struct Server {
    std::string name;
    std::string address;
    bool bCustom = false;
};

// Lists of servers under names: the member names of the JSON object are the map's keys.
struct Servers {
    std::map<std::string, std::vector<Server>> serversByKey;
};

struct HostData {
    std::string url;
};

struct IdentifierList {
    std::vector<std::string> identifierList;
};

// Reads "content", "requestId" (a 32-bit integer, widened), "app", "command" (a 32-bit
// enumeration value, widened) and "contentType" (an enumeration value); a read content ends
// with an empty base header and a null body pointer. Writes "app", "command", "content",
// "contentType" and "requestId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerTypeRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerTypeRequest& r);
// Reads "url", "body" and "method"; writes "body", "method" and "url".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerTypeContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerTypeContent& r);
// "url"; one body serves both records.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerTypeBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerTypeBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VerifyHostBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyHostBody& r);
// "status" holds enumeration values (booleans refused); then "data".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerTypeResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerTypeResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerTypeResponseData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerTypeResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ServerType& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ServerType& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Server& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Server& r);

// Adds a list for every member of the object, in key order, unless the map already holds that
// key (its list is kept). A member's value is taken like a lenient list: an array's elements,
// an object's member values, or a single text or number; each element is an object or a text
// holding an object's JSON, read into a fresh server. Null and empty arrays add nothing; any
// other value that is not an object raises the JSON library's invalid_iterator 207 before
// anything is added. Lists added before a failing member stay. The writer writes nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Servers& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Servers& r);

// The writer puts a new object holding "url" alone in place of the target.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HostData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HostData& r);
// "identifierList" is a lenient list of texts, appended to.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IdentifierList& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IdentifierList& r);

}  // namespace lw
