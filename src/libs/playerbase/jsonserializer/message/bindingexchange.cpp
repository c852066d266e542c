/*
 * Binds the envelopes of a binding exchange to JSON: requests, their contents, the bodies inside
 * those, and the replies. A request holds its content, and a content its body, through base
 * pointers. The writers recover the concrete type with dynamic_cast and write the nested part only
 * when the pointer refers to the expected kind. Each concrete request writer names its content
 * type and each content writer names its body type, so these pairings fix the request-to-body
 * chain at compile time. Window requests and the replies hold nested parts as values instead and
 * read them through the bind helpers.
 */
#include "playerbase/jsonserializer/message/bindingexchange.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

#include <common/spdlogger.h>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

namespace {

using json = nlohmann::json;

// A record list appended to from its texts, as bind::readLenientList does for vectors.
template <class T>
void readLenientList(const json& j, const std::string& key, std::list<T>& out) {
    // Reading into a temporary vector lets bind's vector reader do the parsing. The moves then
    // append, so elements already in out stay in front and nothing is cleared first.
    std::vector<T> read;
    bind::readLenientList(j, key, read);
    for (auto& item : read) {
        out.push_back(std::move(item));
    }
}

// The content or body a base pointer refers to, when it is of the expected kind.
template <class Wanted, class Base>
const Wanted* as(const Base* base) {
    // dynamic_cast yields null when base is null or when its dynamic type is not Wanted or derived
    // from it. The callers treat null as nothing to write.
    return dynamic_cast<const Wanted*>(base);
}

template <class Content>
void writeRequest(json& j, const BaseRequest& r) {
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    // A null content, or a content of another kind, leaves the content key out entirely rather
    // than writing null. The other four keys are written in any case. For example, a
    // BindingRequest whose content points at a VersionContent produces no content key.
    if (const Content* content = as<Content>(r.content)) {
        j[g_jContent] = *content;
    }
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
}

template <class Body>
void writeContent(json& j, const BaseRequestContent& r) {
    // The same rule one level down: a null body, or a body of another kind, omits the body key,
    // while header, method and url are still written.
    if (const Body* body = as<Body>(r.body)) {
        j[g_jBody] = *body;
    }
    j[g_jHeader] = r.header;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

}  // namespace

// ---- Requests ----------------------------------------------------------------------------------

void from_json(const json& j, BaseRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readValue(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

// to_json is chosen by static type, so a request passed as a plain BaseRequest lands here instead
// of on the concrete overloads below. This overload logs an error and leaves j untouched.
void to_json(json& /*j*/, const BaseRequest& /*r*/) {
    LOG_ERROR("can't be here, please check!");
}

void to_json(json& j, const BindingRequest& r) {
    writeRequest<BindingContent>(j, r);
}

void to_json(json& j, const DeviceTypeRequest& r) {
    writeRequest<DeviceTypeContent>(j, r);
}

void to_json(json& j, const ReportMediaDiskRequest& r) {
    writeRequest<ReportMediaDiskContent>(j, r);
}

void to_json(json& j, const VersionRequest& r) {
    writeRequest<VersionContent>(j, r);
}

void from_json(const json& j, WindowRequest& r) {
    bind::readFresh(j, g_jContent, r.content);
    bind::readValue(j, g_jApp, r.app);
    // The command and request id go through the widening readers here, whereas BaseRequest reads
    // them with readValue and readEnumValue. A change to one set of readers does not carry over to
    // the other.
    bind::readEnumValueWidened(j, g_jCommand, r.command);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
}

// Here content is a value rather than a pointer, so it is always written, nesting through
// whichever to_json matches its type.
void to_json(json& j, const WindowRequest& r) {
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    j[g_jContent] = r.content;
    j[g_jContentType] = r.contentType;
    j[g_jRequestId] = r.requestId;
}

// ---- Contents ----------------------------------------------------------------------------------

void to_json(json& j, const BindingContent& r) {
    writeContent<BindingBody>(j, r);
}

void to_json(json& j, const DeviceTypeContent& r) {
    writeContent<DeviceTypeBody>(j, r);
}

void to_json(json& j, const IdentifierContent& r) {
    writeContent<IdentifierBody>(j, r);
}

void to_json(json& j, const ReportMediaDiskContent& r) {
    writeContent<ReportMediaDiskBody>(j, r);
}

void to_json(json& j, const TokenContent& r) {
    writeContent<TokenBody>(j, r);
}

void to_json(json& j, const VersionContent& r) {
    writeContent<VersionBody>(j, r);
}

void from_json(const json& j, WindowContent& r) {
    bind::readFresh(j, g_jBody, r.body);
    bind::readFresh(j, g_jHeader, r.header);
    bind::readValue(j, g_jContent, r.method);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const WindowContent& r) {
    j[g_jBody] = r.body;
    j[g_jHeader] = r.header;
    j[g_jMethod] = r.method;
    j[g_jUrl] = r.url;
}

// ---- Bodies ----------------------------------------------------------------------------------

void from_json(const json& j, BindingBody& r) {
    bind::readValue(j, g_jHostIp, r.hostIp);
    bind::readValue(j, g_jHostName, r.hostName);
    bind::readValue(j, g_jPlayerName, r.playerName);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jPlatformSystem, r.platformSystem);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jPlayerType, r.playerType);
    bind::readValue(j, g_jProductName, r.productName);
    bind::readValue(j, g_jSoftwareName, r.softwareName);
    bind::readValue(j, g_jSoftwareVersion, r.softwareVersion);
    bind::readLenientList(j, g_jWindow, r.window);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const BindingBody& r) {
    j[g_jHostIp] = r.hostIp;
    j[g_jHostName] = r.hostName;
    j[g_jPlayerName] = r.playerName;
    j[g_jIdentifier] = r.identifier;
    j[g_jPlatform] = r.platform;
    j[g_jPlatformSystem] = r.platformSystem;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jPlayerType] = r.playerType;
    j[g_jProductName] = r.productName;
    j[g_jSoftwareName] = r.softwareName;
    j[g_jSoftwareVersion] = r.softwareVersion;
    j[g_jWindow] = r.window;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jUrl] = r.url;
}

void to_json(json& j, const DeviceTypeBody& r) {
    j[g_jPlatform] = r.platform;
}

void to_json(json& j, const IdentifierBody& r) {
    j[g_jNumber] = r.number;
}

void to_json(json& j, const TokenBody& r) {
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
}

void from_json(const json& j, VersionBody& r) {
    bind::readValue(j, g_jHwServiceVersion, r.hwServiceVersion);
    bind::readValue(j, g_jOsVersion, r.osVersion);
    bind::readValue(j, g_jOsVersionNumber, r.osVersionNumber);
    bind::readValue(j, g_jPlatform, r.platform);
    bind::readValue(j, g_jPlatformSystem, r.platformSystem);
    bind::readValue(j, g_jProductName, r.productName);
    bind::readValue(j, g_jSoftwareMainVersion, r.softwareMainVersion);
    bind::readFresh(j, g_jSoftwareSubVersion, r.softwareSubVersion);
}

void to_json(json& j, const VersionBody& r) {
    j[g_jFpgaVersion] = r.hwServiceVersion;
    j[g_jOsVersion] = r.osVersion;
    j[g_jOsVersionNumber] = r.osVersionNumber;
    j[g_jPlatform] = r.platform;
    j[g_jPlatformSystem] = r.platformSystem;
    j[g_jProductName] = r.productName;
    j[g_jSoftwareMainVersion] = r.softwareMainVersion;
    j[g_jSoftwareSubVersion] = r.softwareSubVersion;
}

void from_json(const json& j, SoftwareSubVersion& r) {
    bind::readValue(j, g_jHwServiceVersion, r.hwServiceVersion);
    bind::readValue(j, g_jPlayerVersion, r.playerVersion);
    bind::readValue(j, g_jSereenServiceVersion, r.sereenServiceVersion);
}

void to_json(json& j, const SoftwareSubVersion& r) {
    j[g_jHwServiceVersion] = r.hwServiceVersion;
    j[g_jPlayerVersion] = r.playerVersion;
    j[g_jSereenServiceVersion] = r.sereenServiceVersion;
}

void from_json(const json& j, ReportMediaDiskBody& r) {
    // r.disks is a std::list, so this unqualified call resolves to the list wrapper above. Disks
    // read here are appended after any already present.
    readLenientList(j, g_jDisks, r.disks);
}

void to_json(json& j, const ReportMediaDiskBody& r) {
    j[g_jDisks] = r.disks;
}

void from_json(const json& j, Disk& r) {
    bind::readValue(j, g_jDiskName, r.diskName);
    bind::readValue(j, g_jDiskSize, r.diskSize);
    bind::readValue(j, g_jDiskUsed, r.diskUsed);
    bind::readValue(j, g_jMediaUsed, r.mediaUsed);
    bind::readValue(j, g_jReserveSize, r.reserveSize);
}

void to_json(json& j, const Disk& r) {
    j[g_jDiskName] = r.diskName;
    j[g_jDiskSize] = r.diskSize;
    j[g_jDiskUsed] = r.diskUsed;
    j[g_jMediaUsed] = r.mediaUsed;
    j[g_jReserveSize] = r.reserveSize;
}

void from_json(const json& j, WindowBody& r) {
    bind::readLenientList(j, g_jWindow, r.window);
}

void to_json(json& j, const WindowBody& r) {
    j[g_jWindow] = r.window;
}

void from_json(const json& j, Window& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
}

void to_json(json& j, const Window& r) {
    j[g_jId] = r.id;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
}

// ---- Replies -----------------------------------------------------------------------------------

void from_json(const json& j, BaseResponse& r) {
    bind::readFresh(j, g_jContent, r.content);
    bind::readValue(j, g_jRequestId, r.requestId);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jCommand, r.command);
}

void from_json(const json& j, BaseResponseContent& r) {
    bind::readValue(j, g_jStatus, r.status);
}

void from_json(const json& j, BindingResponse& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readValue(j, g_jCommand, r.command);
    bind::readFresh(j, g_jContent, r.content);
    bind::readEnumValue(j, g_jContentType, r.contentType);
    bind::readValue(j, g_jRequestId, r.requestId);
}

void from_json(const json& j, BindingResponseContent& r) {
    // Status is read through readEnumValueList here but through readValue in BaseResponseContent.
    // The reply type chosen for parsing therefore decides how the same status key is read.
    bind::readEnumValueList(j, g_jStatus, r.status);
}

void from_json(const json& j, BindingResponseContentData& r) {
    bind::readValue(j, g_jConfUrl, r.confUrl);
    bind::readValue(j, g_jJobUrl, r.jobUrl);
    bind::readValue(j, g_jPlanUrl, r.planUrl);
}

void from_json(const json& j, IdentifierResponse& r) {
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const IdentifierResponse& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

void from_json(const json& j, IdentifierResponseData& r) {
    bind::readValue(j, g_jIdentifierList, r.identifierList);
}

void to_json(json& j, const IdentifierResponseData& r) {
    j[g_jIdentifierList] = r.identifierList;
}

void from_json(const json& j, TokenResponse& r) {
    bind::readFresh(j, g_jData, r.data);
    bind::readEnumValueList(j, g_jStatus, r.status);
}

}  // namespace lw
