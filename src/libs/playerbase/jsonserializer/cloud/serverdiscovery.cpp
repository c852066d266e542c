/*
 * Converts the server-discovery records to and from nlohmann JSON: the server-type query and
 * reply, per-key server lists, host data and identifier lists. ServerTypeBody and VerifyHostBody
 * both carry only a url and share one template pair. Servers is read from a JSON object whose
 * values are passed to getStringsFromKey. Each resulting string is parsed again as JSON into a
 * Server, so server entries arrive as JSON text nested inside the outer document.
 */
#include "playerbase/jsonserializer/cloud/serverdiscovery.h"

#include <utility>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace lw {

namespace {

using json = nlohmann::json;

template <class Body>
void readUrlBody(const json& j, Body& r) {
    bind::readValue(j, g_jUrl, r.url);
}

template <class Body>
void writeUrlBody(json& j, const Body& r) {
    j[g_jUrl] = r.url;
}

}  // namespace

void from_json(const json& j, ServerTypeRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jApp, r.app);
    // Same reader split as PlayerExistRequest: widened enum reader for command, plain enum reader
    // for contentType.
    bind::readEnumValueWidened(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

void to_json(json& j, const ServerTypeRequest& r) {
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    j[g_jContent] = r.content;
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
}

void from_json(const json& j, ServerTypeContent& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readFresh(j, g_jBody, r.body);
    bind::readValue(j, g_jMethod, r.method);
}

void to_json(json& j, const ServerTypeContent& r) {
    j[g_jBody] = r.body;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

void from_json(const json& j, ServerTypeBody& r) {
    readUrlBody(j, r);
}

void to_json(json& j, const ServerTypeBody& r) {
    writeUrlBody(j, r);
}

void from_json(const json& j, VerifyHostBody& r) {
    readUrlBody(j, r);
}

void to_json(json& j, const VerifyHostBody& r) {
    writeUrlBody(j, r);
}

void from_json(const json& j, ServerTypeResponse& r) {
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const ServerTypeResponse& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

void from_json(const json& j, ServerTypeResponseData& r) {
    bind::readValue(j, g_jIsCloud, r.isCloud);
}

void to_json(json& j, const ServerTypeResponseData& r) {
    j[g_jIsCloud] = r.isCloud;
}

void from_json(const json& j, ServerType& r) {
    // The if treats the bind::member result as null when value is missing, and then r.value keeps
    // what it held. A present value is converted to int32 and kept as a flag: 0 gives false, while
    // 2 or -1 give true.
    if (const json* v = bind::member(j, g_jValue)) {
        std::int32_t value = 0;
        bind::convert(*v, value);
        r.value = value != 0;
    }
}

void to_json(json& j, const ServerType& r) {
    // Written back as a JSON boolean, so a value read as 2 is written as true, not 2.
    j[g_jValue] = r.value;
}

void from_json(const json& j, Server& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jAddress, r.address);
    bind::readValue(j, g_jBCustom, r.bCustom);
}

void to_json(json& j, const Server& r) {
    j[g_jAddress] = r.address;
    j[g_jBCustom] = r.bCustom;
    j[g_jName] = r.name;
}

void from_json(const json& j, Servers& r) {
    // Every member first: the iterator's key() raises invalid_iterator 207 for the elements of
    // an array and for a single value, before anything is added.
    std::vector<std::pair<std::string, const json*>> members;
    // A null j iterates as empty and adds nothing. Object keys come out in sorted order, since
    // nlohmann::json stores objects in a std::map.
    for (auto it = j.begin(); it != j.end(); ++it) {
        members.emplace_back(it.key(), &it.value());
    }
    // The stored pointers point into j, which is const and unchanged here. If a later key fails,
    // the keys handled before it are already in serversByKey.
    for (const auto& [key, value] : members) {
        std::vector<Server> servers;
        for (const auto& element : getStringsFromKey(*value)) {
            Server server;
            from_json(parseJson(element), server);
            servers.push_back(std::move(server));
        }
        // Each key's list is built in full before emplace, so a failure partway through its
        // strings adds nothing for that key.
        r.serversByKey.emplace(key, std::move(servers));
    }
}

void to_json(json& /*j*/, const Servers& /*r*/) {}

void from_json(const json& j, HostData& r) {
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const HostData& r) {
    bind::writeReplacing(j, [&r](json& o) { o[g_jUrl] = r.url; });
}

void from_json(const json& j, IdentifierList& r) {
    // identifierList goes through the lenient text reader rather than readValue.
    bind::readLenientTexts(j, g_jIdentifierList, r.identifierList);
}

void to_json(json& j, const IdentifierList& r) {
    j[g_jIdentifierList] = r.identifierList;
}

}  // namespace lw
