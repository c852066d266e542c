/*
 * Gives the cloud and LAN record tests three pieces that line up by record type: a structural JSON
 * view, a filled sample, and a registry of what each record's binders do. view() turns numbers,
 * bools and strings into JSON directly and vectors element by element. Every other type goes to a
 * Viewer specialisation, most of them stamped out by CLOUD_VIEW and M. Samples are built
 * bottom-up, the larger ones reusing the smaller ones' samples. forEachCloudRecord hands a visitor
 * each record type with its Kind and its name, and document(name) looks that name up in the
 * fixture files, which are loaded and merged once on first use.
 */
#pragma once

// What the tests of the cloud binding and LAN control messages share:
//   - view(record): every member of a record, by name, as a JSON value, including the members no
//     binder touches (base headers, base pointers, "detail", ...), so that records compare and
//     print as a whole without going through their own writers;
//   - sample<Record>(): one filled record per type, with extremes and Chinese text, matching the
//     hand-written documents of tests/fixtures/cloud/binding;
//   - forEachCloudRecord(visit): every record with what it binds (reader, writer, how).

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloud/bindingdata.h"
#include "playerbase/jsonserializer/cloud/hostverification.h"
#include "playerbase/jsonserializer/cloud/iotbindcommand.h"
#include "playerbase/jsonserializer/cloud/iotplatform.h"
#include "playerbase/jsonserializer/cloud/partnerplatform.h"
#include "playerbase/jsonserializer/cloud/playerregistration.h"
#include "playerbase/jsonserializer/cloud/serverdiscovery.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/lan/solutiontransfer.h"
#include "playerbase/jsonserializer/lan/terminallogin.h"
#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "support/jsontesting.h"

namespace cloudtesting {

using nlohmann::json;

// A field set to one of these keeps its value only if its binder carries the full width and sign.
// kTwoTo32 is 2^32, one more than the largest 32-bit unsigned value, so it fits only in a 64-bit
// field.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kTwoTo32 = 4294967296;

// ---- Views -------------------------------------------------------------------------------------

template <class T>
struct Viewer;  // specialised below, leaves first

// Lets view() tell a std::vector of any element type apart from a record before falling back to
// Viewer. Other containers, such as std::map, match the false primary and need a Viewer of their
// own.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Builds the comparison view of any value recursively: arithmetic values and strings become JSON
// scalars, vectors become arrays of their elements' views, and everything else goes to
// Viewer<T>::of. For example, a std::vector<lw::Solution> of two elements gives an array of two
// objects, each with "name" and "identifier". The branches are if constexpr, so only the chosen
// one is instantiated for T.
template <class T>
json view(const T& value) {
    // std::is_arithmetic_v includes bool, so bool members come out as JSON booleans and integer
    // members as JSON numbers, the int64 extremes included.
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        json list = json::array();
        for (const auto& element : value) {
            // Each element goes back through view(), so vectors of records and vectors of vectors
            // nest to any depth.
            list.push_back(view(element));
        }
        return list;
    } else {
        // The primary Viewer is only declared, so a type with no specialisation visible at this
        // point fails to compile instead of giving a partial view.
        return Viewer<T>::of(value);
    }
}

// Declares the Viewer specialisation for Record; its of() returns an object built from the listed
// M(...) pairs. Because of() is defined inside an explicit specialisation, its body is compiled at
// once, so the Viewer of every member type must already be specialised above it; this is why
// records come leaves first. [[maybe_unused]] keeps the parameter warning-free when the list is
// empty.
#define CLOUD_VIEW(Record, ...)                                                                  \
    template <>                                                                                  \
    struct Viewer<Record> {                                                                      \
        static json of([[maybe_unused]] const Record& r) { return json::object({__VA_ARGS__}); } \
    };
// Stringises the member name into the key, so view keys are the C++ member names and not the wire
// keys the binders use. It reads the member through the parameter r of CLOUD_VIEW's of(), so it
// only works inside that macro.
#define M(member) \
    { #member, view(r.member) }

// The members of the envelope bases, which the records' own members hide.
inline json baseContent(const lw::BaseRequestContent& c) {
    // The envelope header is flattened into a three-element array in the order token,
    // playerIdentifier, identifier. The body pointer is reported only as set or not, so two
    // records with different bodies behind that pointer still compare equal here.
    return json::object(
        {{"url", c.url},
         {"method", c.method},
         {"baseHeader", {c.header.token, c.header.playerIdentifier, c.header.identifier}},
         {"baseBodySet", c.body != nullptr}});
}

// The request envelope gets the same treatment: its scalar members as they are and its content
// pointer only as set or not. The record's own content member is added by requestView.
inline json baseRequest(const lw::BaseRequest& r) {
    return json::object({{"app", r.app},
                         {"command", r.command},
                         {"contentType", r.contentType},
                         {"requestId", r.requestId},
                         {"baseContentSet", r.content != nullptr}});
}

// Starts from the base members, then merges in the record's own keys with update(), which replaces
// any key present in both. For PlayerExistContent the result holds url, method, baseHeader,
// baseBodySet, body and header, six keys in all.
template <class Content>
json contentView(const Content& c, json own) {
    json all = baseContent(c);
    all.update(own);
    return all;
}

// The own content member is viewed through its Viewer, so each Content specialisation must come
// before the Request specialisation that uses it, as it does below.
template <class Request>
json requestView(const Request& r) {
    json all = baseRequest(r);
    all["content"] = view(r.content);
    return all;
}

// Window comes first because PlayerBoundingInfo views its window member through it, and PlayerInfo
// must come before ServerPlayerList, whose playerList holds them.
CLOUD_VIEW(lw::Window, M(id), M(height), M(width))
CLOUD_VIEW(lw::Source, M(type), M(platform))
CLOUD_VIEW(lw::PlayerInfo, M(name), M(isUsed), M(identifier), M(playerIdentifier),
           M(litePlayerRegister))
CLOUD_VIEW(lw::ServerPlayerList, M(detail), M(token), M(playerList))

// Player registration.
CLOUD_VIEW(lw::PlayerExistHeader, M(token))
CLOUD_VIEW(lw::BindingHeader, M(token))
CLOUD_VIEW(lw::FileSignatureHeader, M(token))
CLOUD_VIEW(lw::TokenResponseData, M(token))
CLOUD_VIEW(lw::PlayerExistBody, M(playerName))
CLOUD_VIEW(lw::PlayerExistResponseData, M(playerName))
template <>
struct Viewer<lw::PlayerExistContent> {
    // Written by hand because contentView has to supply the base members that the record's own
    // body and header hide, which a list of M(...) pairs cannot merge.
    static json of(const lw::PlayerExistContent& r) {
        return contentView(r, {{"body", view(r.body)}, {"header", view(r.header)}});
    }
};
template <>
struct Viewer<lw::PlayerExistRequest> {
    static json of(const lw::PlayerExistRequest& r) { return requestView(r); }
};
CLOUD_VIEW(lw::PlayerExistResponse, M(status), M(data))
CLOUD_VIEW(lw::PlayerListBody, M(username), M(password), M(playerType))
CLOUD_VIEW(lw::PlayerListContent, M(url), M(method), M(body))
CLOUD_VIEW(lw::PlayerListRequest, M(requestId), M(content))
CLOUD_VIEW(lw::PlayerListData, M(requestId), M(url), M(result), M(token), M(playerList))
CLOUD_VIEW(lw::PlayersData, M(url), M(username), M(password), M(playerType))
CLOUD_VIEW(lw::PlayerBoundingInfo, M(productName), M(platform), M(platformSystem), M(hostName),
           M(hostIp), M(softwareName), M(softwareVersion), M(playerType), M(playerIdentifier),
           M(identifier), M(window))
CLOUD_VIEW(lw::PlayerBindStatus, M(isBindPlayer))
CLOUD_VIEW(lw::PlayerBindInfoData, M(data), M(status))
CLOUD_VIEW(lw::RegisterAddressData, M(country), M(province), M(city), M(county), M(address))

// Binding data.
CLOUD_VIEW(lw::BoundingData, M(baseUrl), M(isNewNimbex), M(password), M(username), M(data))
CLOUD_VIEW(lw::PlayerListResponse, M(status), M(data))
CLOUD_VIEW(lw::BindUrl, M(host), M(fastCloudCn))
CLOUD_VIEW(lw::BaseUrl, M(baseUrl))
CLOUD_VIEW(lw::tokenData, M(token), M(status))
CLOUD_VIEW(lw::PlaylistUrl, M(planUrl), M(confUrl), M(jobUrl))

// Server discovery.
CLOUD_VIEW(lw::ServerTypeBody, M(url))
CLOUD_VIEW(lw::VerifyHostBody, M(url))
template <>
struct Viewer<lw::ServerTypeContent> {
    static json of(const lw::ServerTypeContent& r) {
        return contentView(r, {{"body", view(r.body)}});
    }
};
template <>
struct Viewer<lw::ServerTypeRequest> {
    static json of(const lw::ServerTypeRequest& r) { return requestView(r); }
};
CLOUD_VIEW(lw::ServerTypeResponseData, M(isCloud))
CLOUD_VIEW(lw::ServerTypeResponse, M(status), M(data))
CLOUD_VIEW(lw::ServerType, M(value))
CLOUD_VIEW(lw::Server, M(name), M(address), M(bCustom))
template <>
struct Viewer<lw::Servers> {
    // Written by hand because view() has no branch for std::map. Each key becomes an object key
    // and each server list goes through view() as a vector. An empty list, as under "custom" in
    // the sample, gives an empty array rather than dropping the key.
    static json of(const lw::Servers& r) {
        json byKey = json::object();
        for (const auto& [key, servers] : r.serversByKey) {
            byKey[key] = view(servers);
        }
        return json::object({{"serversByKey", byKey}});
    }
};
CLOUD_VIEW(lw::HostData, M(url))
CLOUD_VIEW(lw::IdentifierList, M(identifierList))

// Host verification and websocket configuration.
template <>
struct Viewer<lw::VerifyHostContent> {
    static json of(const lw::VerifyHostContent& r) {
        return contentView(r, {{"body", view(r.body)}});
    }
};
template <>
struct Viewer<lw::VerifyHostRequest> {
    static json of(const lw::VerifyHostRequest& r) { return requestView(r); }
};
CLOUD_VIEW(lw::VerifyHostData, M(serverName), M(serverVersion))
CLOUD_VIEW(lw::VerifyHostResponse, M(status), M(data))
CLOUD_VIEW(lw::WsConfigBody, M(username), M(password))
template <>
struct Viewer<lw::WsConfigContent> {
    // Same shape as the VerifyHostContent view: the base members plus the record's own body.
    static json of(const lw::WsConfigContent& r) {
        return contentView(r, {{"body", view(r.body)}});
    }
};
template <>
struct Viewer<lw::WsConfigRequest> {
    static json of(const lw::WsConfigRequest& r) { return requestView(r); }
};
CLOUD_VIEW(lw::WsConfigReplyData, M(isSupportWebsocket), M(websocketUrl))
CLOUD_VIEW(lw::WsConfigReply, M(status), M(data))

// IoT platform.
CLOUD_VIEW(lw::IotInfo, M(iotNode), M(productKey), M(productSecret), M(registerDomain), M(qos))
CLOUD_VIEW(lw::IotInfoResponseData, M(supportIOT), M(deviceSecretPath), M(iotInfo))
CLOUD_VIEW(lw::IotInfoResponse, M(statusCode), M(data))
CLOUD_VIEW(lw::DeviceSecret, M(deviceSecret))
CLOUD_VIEW(lw::GetDeviceSecretResponse, M(statusCode), M(message), M(data))
CLOUD_VIEW(lw::GetDeviceSecret, M(secret), M(sign))
CLOUD_VIEW(lw::IOTTokenRequest, M(clientId), M(clientSecret))
CLOUD_VIEW(lw::IOTDataFromIni, M(clientId), M(clientSecret), M(url))
CLOUD_VIEW(lw::IOTChannelInfo, M(produceKey), M(deviceName), M(qos))
CLOUD_VIEW(lw::IotInstall, M(url), M(command), M(fileName))
CLOUD_VIEW(lw::IotInstallResponse, M(code), M(description))

// IoT bind command.
CLOUD_VIEW(lw::BindCommandByIotPlayerList, M(identifier), M(name), M(playerIdentifier), M(isUsed))
CLOUD_VIEW(lw::BindCommandByIotPlayerData, M(token), M(playerList))
CLOUD_VIEW(lw::BindCommandByIotData, M(baseUrl), M(password), M(username), M(data))
CLOUD_VIEW(lw::BindCommandByIotTaskArray, M(data), M(orderId), M(action), M(type))
CLOUD_VIEW(lw::BindCommandByIotContent, M(taskArray), M(source))
CLOUD_VIEW(lw::BindCommandByIot, M(app), M(requestId), M(contentType), M(command), M(content))
CLOUD_VIEW(lw::BindCommandReplyByIotTaskArray, M(action), M(data), M(errorCode), M(orderId),
           M(status), M(type))
CLOUD_VIEW(lw::BindCommandReplyByIotContent, M(currentTime), M(taskArray))
CLOUD_VIEW(lw::BindCommandReplyByIot, M(app), M(command), M(contentType), M(requestId), M(topic),
           M(content))

// Partner platform.
CLOUD_VIEW(lw::PelmorBindDataSnInfo, M(snCode), M(snName))
CLOUD_VIEW(lw::PelmorBindData, M(snList), M(groupId), M(brandId))
CLOUD_VIEW(lw::PelmorBindresponseDataInfoData, M(snCode))
CLOUD_VIEW(lw::PelmorBindresponseDataInfo, M(fail), M(success))
CLOUD_VIEW(lw::PelmorBindresponseData, M(statusCode), M(data))
CLOUD_VIEW(lw::GetPelmorBrandResponseInfo, M(brandId), M(brandName), M(createAt), M(updateAt),
           M(lastLoginAt), M(oid), M(uid))
CLOUD_VIEW(lw::GetPelmorBrandResponse, M(value))
CLOUD_VIEW(lw::GetPelmorGroupResponseInfo, M(brandId), M(groupId), M(groupName), M(id), M(oid),
           M(parentId), M(type), M(wid))
CLOUD_VIEW(lw::GetPelmorGroupResponse, M(value))

// Terminal login.
CLOUD_VIEW(lw::LoginData, M(sn), M(username), M(password), M(loginType), M(source))
CLOUD_VIEW(lw::LoginInfo, M(id))
CLOUD_VIEW(lw::LoginReplyData, M(sn), M(username), M(password), M(validation), M(validition),
           M(logined), M(loginedUsernames), M(encrypt))
CLOUD_VIEW(lw::LoginReplySuccessData, M(sn), M(username), M(password), M(validation), M(validition),
           M(logined))
CLOUD_VIEW(lw::LoginErrorData, M(errorDiscription))
CLOUD_VIEW(lw::Errinfo, M(errorDiscription))
CLOUD_VIEW(lw::ContinuousLoginErrorData, M(errorDiscription), M(mRemainTime))
CLOUD_VIEW(lw::ChangePassword, M(username), M(password), M(newPassword))
CLOUD_VIEW(lw::ChangeKinoraName, M(aliasName), M(registerAddress))
CLOUD_VIEW(lw::PlayerName, M(playerName), M(token))
CLOUD_VIEW(lw::PlayerNumber, M(number), M(token))
CLOUD_VIEW(lw::ValidPlayerName, M(value))
CLOUD_VIEW(lw::UserInfo, M(username), M(password))
CLOUD_VIEW(lw::GetPlayerInfo, M(statusCode), M(name), M(sn), M(mac))
CLOUD_VIEW(lw::SearchResponseData, M(sn), M(productName), M(width), M(height), M(aliasName),
           M(logined), M(username), M(tcpPort), M(ftpPort), M(syssetTcpPort), M(syssetFtpPort),
           M(key), M(platform))
CLOUD_VIEW(lw::Version4CS, M(fpga), M(model), M(mainVersion), M(productName), M(aliasName), M(mac),
           M(registerAddress))
CLOUD_VIEW(lw::Version4CSResult, M(version))

// Solution transfer.
CLOUD_VIEW(lw::Solution, M(name), M(identifier))
CLOUD_VIEW(lw::SolutionStart, M(deviceIdentifier), M(totalSize), M(type), M(source), M(local),
           M(solutions))
CLOUD_VIEW(lw::AppliedInfo, M(name), M(identifier), M(uploadUrl), M(source), M(statusCode))
CLOUD_VIEW(lw::DirectoryInfos, M(type), M(availableSize), M(criticalSize), M(directoryUrl),
           M(reserveSize), M(totalSize))
CLOUD_VIEW(lw::SolutionStartResponse, M(canTranster), M(uploadMediaUrl), M(errorCode),
           M(appliedInfos), M(directoryInfos))
CLOUD_VIEW(lw::ConfirmedInfos, M(identifier), M(name), M(planListUrl), M(thumbnailUrl),
           M(isSupportMd5Checkout))
CLOUD_VIEW(lw::SolutionEnd, M(playImmediately), M(confirmedInfos))
CLOUD_VIEW(lw::SolutionData, M(identifier), M(name))
CLOUD_VIEW(lw::DeleteSolutionData, M(solutions))
CLOUD_VIEW(lw::SolutionFileInfo, M(fileName), M(md5), M(url))

#undef M
#undef CLOUD_VIEW

// ---- Samples -----------------------------------------------------------------------------------
// Each matches the document of its name in tests/fixtures/cloud/binding.

template <class T>
T sample();

// Samples use aggregate initialisation, so values bind to members in declaration order. If a
// record's members are reordered and the types still match, these values shift silently and only
// the fixture comparison shows it.
template <>
inline lw::PlayerInfo sample() {
    return {"大堂屏", true, "ID-1", "P-1", true};
}
template <>
inline lw::ServerPlayerList sample() {
    // The first member is left empty, and the second player has empty and false values, so the
    // list covers both a filled player and a blank one.
    return {"", "t0k3n", {sample<lw::PlayerInfo>(), {"b", false, "ID-2", "", false}}};
}

// Player registration.
template <>
inline lw::PlayerExistHeader sample() {
    return {"t0k3n"};
}
template <>
inline lw::BindingHeader sample() {
    return {"b1nd"};
}
template <>
inline lw::FileSignatureHeader sample() {
    return {"f1le"};
}
template <>
inline lw::TokenResponseData sample() {
    return {"reply-t0k3n"};
}
template <>
inline lw::PlayerExistBody sample() {
    return {"一号店"};
}
template <>
inline lw::PlayerExistResponseData sample() {
    return {"二号店"};
}
template <>
inline lw::PlayerExistContent sample() {
    // Set member by member because url and method belong to the envelope base. Members that are
    // not assigned, such as the base header, stay default-constructed and show in the view with
    // those defaults.
    lw::PlayerExistContent r;
    r.url = "/Rest/playerExist";
    r.method = "POST";
    r.body = sample<lw::PlayerExistBody>();
    r.header = sample<lw::PlayerExistHeader>();
    return r;
}
template <>
inline lw::PlayerExistRequest sample() {
    // requestId at the int32 maximum and a negative contentType check that the request envelope
    // keeps both sign and width.
    lw::PlayerExistRequest r;
    r.app = "nimbex";
    r.command = 4097;
    r.contentType = -1;
    r.requestId = kInt32Max;
    r.content = sample<lw::PlayerExistContent>();
    return r;
}
template <>
inline lw::PlayerExistResponse sample() {
    // The status is itself an aggregate, filled here with zero and both int32 extremes.
    return {{0, kInt32Min, kInt32Max}, sample<lw::PlayerExistResponseData>()};
}
template <>
inline lw::PlayerListBody sample() {
    return {"admin", "s3cret", 2};
}
template <>
inline lw::PlayerListContent sample() {
    return {"/Rest/playerList", "GET", sample<lw::PlayerListBody>()};
}
template <>
inline lw::PlayerListRequest sample() {
    return {kInt32Min, sample<lw::PlayerListContent>()};
}
template <>
inline lw::PlayerListData sample() {
    // Reuses the players of the ServerPlayerList sample, so the list part of this document matches
    // that record's.
    return {7, "https://nimbex.example.com", 1, "t0k3n", sample<lw::ServerPlayerList>().playerList};
}
template <>
inline lw::PlayersData sample() {
    return {"https://nimbex.example.com", "admin", "s3cret", kInt32Max};
}
template <>
inline lw::PlayerBoundingInfo sample() {
    return {"Kinora", "LINUX", "Debian 12", "shop-1", "192.168.1.20",   "KinoraCore",
            "4.1.0",  2,       "P-1",       "ID-1",   {{1, 1080, 1920}}};
}
template <>
inline lw::PlayerBindStatus sample() {
    return {true};
}
template <>
inline lw::PlayerBindInfoData sample() {
    return {sample<lw::PlayerBindStatus>(), {0, 1}};
}
template <>
inline lw::RegisterAddressData sample() {
    return {"中国", "广东省", "深圳市", "南山区", "科技园一路1号"};
}

// Binding data.
template <>
inline lw::BoundingData sample() {
    return {"https://nimbex.example.com", true, "s3cret", "admin", sample<lw::ServerPlayerList>()};
}
template <>
inline lw::PlayerListResponse sample() {
    return {{200, -1}, sample<lw::ServerPlayerList>()};
}
template <>
inline lw::BindUrl sample() {
    return {"nimbex.example.com", "fast.example.cn"};
}
template <>
inline lw::BaseUrl sample() {
    return {"https://nimbex.example.com/api"};
}
template <>
inline lw::tokenData sample() {
    // Puts Chinese text in the token and the int32 minimum in the status, testing UTF-8 strings
    // and negative numbers in the same record.
    return {"令牌-1", kInt32Min};
}
template <>
inline lw::PlaylistUrl sample() {
    return {"https://cdn.example/plan.json", "https://cdn.example/conf.json",
            "https://cdn.example/job.json"};
}

// Server discovery.
template <>
inline lw::ServerTypeBody sample() {
    return {"https://nimbex.example.com"};
}
template <>
inline lw::VerifyHostBody sample() {
    return {"https://host.example.com"};
}
template <>
inline lw::ServerTypeContent sample() {
    lw::ServerTypeContent r;
    r.url = "/Rest/serverType";
    r.method = "GET";
    r.body = sample<lw::ServerTypeBody>();
    return r;
}
template <>
inline lw::ServerTypeRequest sample() {
    lw::ServerTypeRequest r;
    r.app = "nimbex";
    r.command = 4200;
    r.contentType = -1;
    r.requestId = 42;
    r.content = sample<lw::ServerTypeContent>();
    return r;
}
template <>
inline lw::ServerTypeResponseData sample() {
    return {1};
}
template <>
inline lw::ServerTypeResponse sample() {
    return {{0}, sample<lw::ServerTypeResponseData>()};
}
template <>
inline lw::ServerType sample() {
    return {true};
}
template <>
inline lw::Server sample() {
    return {"华南", "https://south.example.cn", true};
}
template <>
inline lw::Servers sample() {
    // Two keys: "cloud" with two servers and "custom" with none, so the view and the document also
    // cover an empty list under a key.
    return {{{"cloud", {sample<lw::Server>(), {"华北", "https://north.example.cn", false}}},
             {"custom", {}}}};
}
template <>
inline lw::HostData sample() {
    return {"https://host.example.com"};
}
template <>
inline lw::IdentifierList sample() {
    return {{"ID-1", "ID-2"}};
}

// Host verification and websocket configuration.
template <>
inline lw::VerifyHostContent sample() {
    // Only method and body are set; url keeps its default, which the view still reports through
    // baseContent.
    lw::VerifyHostContent r;
    r.method = "POST";
    r.body = sample<lw::VerifyHostBody>();
    return r;
}
template <>
inline lw::VerifyHostRequest sample() {
    // Only requestId and content are set, so app, command and contentType appear in the view with
    // their default values.
    lw::VerifyHostRequest r;
    r.requestId = kInt32Min;
    r.content = sample<lw::VerifyHostContent>();
    return r;
}
template <>
inline lw::VerifyHostData sample() {
    return {"Nimbex", "5.2.0"};
}
template <>
inline lw::VerifyHostResponse sample() {
    return {{0}, sample<lw::VerifyHostData>()};
}
template <>
inline lw::WsConfigBody sample() {
    return {"admin", "s3cret"};
}
template <>
inline lw::WsConfigContent sample() {
    lw::WsConfigContent r;
    r.url = "/Rest/wsConfig";
    r.method = "POST";
    r.body = sample<lw::WsConfigBody>();
    return r;
}
template <>
inline lw::WsConfigRequest sample() {
    lw::WsConfigRequest r;
    r.requestId = 9;
    r.content = sample<lw::WsConfigContent>();
    return r;
}
template <>
inline lw::WsConfigReplyData sample() {
    return {true, "wss://ws.example.com/player"};
}
template <>
inline lw::WsConfigReply sample() {
    return {{0, 1}, sample<lw::WsConfigReplyData>()};
}

// IoT platform.
template <>
inline lw::IotInfo sample() {
    return {"cn-shanghai", "pk-1", "ps-1", "iot.example.cn", "1"};
}
template <>
inline lw::IotInfoResponseData sample() {
    return {true, "/iot/deviceSecret", sample<lw::IotInfo>()};
}
template <>
inline lw::IotInfoResponse sample() {
    return {200, sample<lw::IotInfoResponseData>()};
}
template <>
inline lw::DeviceSecret sample() {
    return {"ds-1"};
}
template <>
inline lw::GetDeviceSecretResponse sample() {
    return {0, "成功", sample<lw::DeviceSecret>()};
}
template <>
inline lw::GetDeviceSecret sample() {
    return {"sec-1", "sig-1"};
}
template <>
inline lw::IOTTokenRequest sample() {
    return {"client-1", "cs-1"};
}
template <>
inline lw::IOTDataFromIni sample() {
    return {"client-1", "cs-1", "https://iot.example.cn/token"};
}
template <>
inline lw::IOTChannelInfo sample() {
    return {"pk-1", "设备-1", -1};
}
template <>
inline lw::IotInstall sample() {
    return {"https://cdn.example/pkg.zip", "install", "pkg.zip"};
}
template <>
inline lw::IotInstallResponse sample() {
    return {-1, ""};
}

// IoT bind command.
template <>
inline lw::BindCommandByIotPlayerList sample() {
    return {"ID-1", "一号屏", "P-1", true};
}
template <>
inline lw::BindCommandByIotPlayerData sample() {
    // The second player is value-initialised with {}, so the list also holds a player with every
    // member at its default.
    return {"t0k3n", {sample<lw::BindCommandByIotPlayerList>(), {}}};
}
template <>
inline lw::BindCommandByIotData sample() {
    return {"https://nimbex.example.com", "s3cret", "admin",
            sample<lw::BindCommandByIotPlayerData>()};
}
template <>
inline lw::BindCommandByIotTaskArray sample() {
    // orderId set to kTwoTo32 only reads back through a 64-bit field.
    return {sample<lw::BindCommandByIotData>(), kTwoTo32, "bind", "PLAYER"};
}
template <>
inline lw::BindCommandByIotContent sample() {
    return {{sample<lw::BindCommandByIotTaskArray>()}, {2, 3}};
}
template <>
inline lw::BindCommandByIot sample() {
    // Puts the int64 maximum and the int32 minimum in the same envelope.
    return {"nimbex", kInt64Max, 1, kInt32Min, sample<lw::BindCommandByIotContent>()};
}
template <>
inline lw::BindCommandReplyByIotTaskArray sample() {
    return {1, sample<lw::BindCommandByIotPlayerData>(), 0, kTwoTo32, 1, "PLAYER"};
}
template <>
inline lw::BindCommandReplyByIotContent sample() {
    return {"2024-05-01 12:00:00", {sample<lw::BindCommandReplyByIotTaskArray>()}};
}
template <>
inline lw::BindCommandReplyByIot sample() {
    return {"nimbex",
            4300,
            1,
            kTwoTo32,
            "/sys/pk-1/dev/reply",
            sample<lw::BindCommandReplyByIotContent>()};
}

// Partner platform.
template <>
inline lw::PelmorBindDataSnInfo sample() {
    return {"SN001", "一号"};
}
template <>
inline lw::PelmorBindData sample() {
    return {{sample<lw::PelmorBindDataSnInfo>(), {"SN002", "二号"}}, kInt32Max, kInt32Min};
}
template <>
inline lw::PelmorBindresponseDataInfoData sample() {
    return {"SN001"};
}
template <>
inline lw::PelmorBindresponseDataInfo sample() {
    // fail gets one entry built from a nested brace, and success gets the sample entry.
    return {{{"SN002"}}, {sample<lw::PelmorBindresponseDataInfoData>()}};
}
template <>
inline lw::PelmorBindresponseData sample() {
    return {kTwoTo32, sample<lw::PelmorBindresponseDataInfo>()};
}
template <>
inline lw::GetPelmorBrandResponseInfo sample() {
    return {
        7,         "品牌",   "2024-01-01 00:00:00", "2024-02-01 00:00:00", "2024-03-01 00:00:00",
        kInt64Max, kInt64Min};
}
template <>
inline lw::GetPelmorBrandResponse sample() {
    return {{sample<lw::GetPelmorBrandResponseInfo>()}};
}
template <>
inline lw::GetPelmorGroupResponseInfo sample() {
    return {7, 8, "华东组", 9, -1, 0, 2, kInt64Max};
}
template <>
inline lw::GetPelmorGroupResponse sample() {
    return {{sample<lw::GetPelmorGroupResponseInfo>()}};
}

// Terminal login.
template <>
inline lw::LoginData sample() {
    // LoginData is registered as kLossy below, so this sample is checked against its document on
    // its own and not through a round trip.
    return {"SN-1", "admin", "s3cret", 1, {2, 3}};
}
template <>
inline lw::LoginInfo sample() {
    return {-1};
}
template <>
inline lw::LoginReplyData sample() {
    return {"SN-1", "admin", "s3cret", true, false, true, {"admin", "操作员"}, "aes"};
}
template <>
inline lw::LoginReplySuccessData sample() {
    return {"SN-1", "admin", "s3cret", false, true, true};
}
template <>
inline lw::LoginErrorData sample() {
    return {"密码错误"};
}
template <>
inline lw::Errinfo sample() {
    return {"bad request"};
}
template <>
inline lw::ContinuousLoginErrorData sample() {
    return {"locked", 300};
}
template <>
inline lw::ChangePassword sample() {
    return {"admin", "old", "新密码"};
}
template <>
inline lw::ChangeKinoraName sample() {
    return {"大堂", sample<lw::RegisterAddressData>()};
}
template <>
inline lw::PlayerName sample() {
    return {"一号店", "t0k3n"};
}
template <>
inline lw::PlayerNumber sample() {
    return {kInt32Max, "t0k3n"};
}
template <>
inline lw::ValidPlayerName sample() {
    return {1};
}
template <>
inline lw::UserInfo sample() {
    return {"操作员", "s3cret"};
}
template <>
inline lw::GetPlayerInfo sample() {
    return {0, "一号店", "SN-1", "00:11:22:33:44:55"};
}
template <>
inline lw::SearchResponseData sample() {
    return {"SN-1", "Kinora", 1920,  1080,  "大堂", true,   {"admin"},
            16601,  16621,    16602, 16622, "k-1",  "LINUX"};
}
template <>
inline lw::Version4CS sample() {
    return {"", "K1", "4.1.0", "Kinora", "大堂", "00:11:22:33:44:55", "深圳市"};
}
template <>
inline lw::Version4CSResult sample() {
    return {3};
}

// Solution transfer.
template <>
inline lw::Solution sample() {
    return {"春季", "S-1"};
}
template <>
inline lw::SolutionStart sample() {
    return {"D-1", kInt32Max, "normal", 1, true, sample<lw::Solution>()};
}
template <>
inline lw::AppliedInfo sample() {
    return {"春季", "S-1", "http://192.168.1.20:8080/upload", 1, -1};
}
template <>
inline lw::DirectoryInfos sample() {
    // Uses the int64 maximum and 2^32 in the size fields; DirectoryInfos is registered as kBoth,
    // so these values must read back whole.
    return {"media", kInt64Max, 1073741824, "/data/media", 0, kTwoTo32};
}
template <>
inline lw::SolutionStartResponse sample() {
    return {true,
            "http://192.168.1.20:8080/media",
            5,
            sample<lw::AppliedInfo>(),
            {sample<lw::DirectoryInfos>()}};
}
template <>
inline lw::ConfirmedInfos sample() {
    return {"S-1", "春季", "plan/planlist.json", "thumb.png", true};
}
template <>
inline lw::SolutionEnd sample() {
    return {true, sample<lw::ConfirmedInfos>()};
}
template <>
inline lw::SolutionData sample() {
    return {"S-1", "春季"};
}
template <>
inline lw::DeleteSolutionData sample() {
    return {{sample<lw::SolutionData>(), {"S-2", "夏季"}}};
}
template <>
inline lw::SolutionFileInfo sample() {
    return {"plan.json", "0cc175b9c0f1b6a831c399e269772661", "https://cdn.example/plan.json"};
}

// ---- The records and what they bind -----------------------------------------------------------

enum class Reads {
    Keys,     // reads its keys
    Nothing,  // an exported reader that reads nothing
    None,     // no reader
};

// The write side. Keys and Replacing differ in what happens to keys already on the target: Keys
// adds or overwrites only its own keys, while Replacing discards whatever object was there.
enum class Writes {
    Keys,       // sets its keys on the target
    Replacing,  // puts a new object in place of the target
    Nothing,    // an exported writer that writes nothing
    None,       // no writer
};

// The defaults describe the common case: a record read and written key by key that reads back as
// its sample and ignores non-objects. The named constants below change only the fields that
// differ. Kind is used as a non-type template argument, which C++20 allows because it is a literal
// class whose members are all public.
struct Kind {
    Reads reads = Reads::Keys;
    Writes writes = Writes::Keys;
    // Its document reads back as its sample. Records that leave keys unread or unwritten are
    // pinned on their own.
    bool readsBack = true;
    // Reading a value that is not an object changes nothing and raises nothing.
    bool ignoresNonObjects = true;
};

constexpr Kind kBoth{};
// kLossy keeps both directions but sets readsBack to false, so the document does not read back as
// the sample and the record is pinned on its own.
constexpr Kind kLossy{Reads::Keys, Writes::Keys, false};
// The five constants below keep readsBack and ignoresNonObjects true and change only one
// direction.
constexpr Kind kReadOnly{Reads::Keys, Writes::None};
constexpr Kind kWriteOnly{Reads::None, Writes::Keys};
constexpr Kind kReplacing{Reads::Keys, Writes::Replacing};
constexpr Kind kEmptyWriter{Reads::Keys, Writes::Nothing};
constexpr Kind kEmptyReader{Reads::Nothing, Writes::Keys};

// Calls visit.template operator()<Record, kind>(name) for every record, in the families' order.
// The name is the record's document in tests/fixtures/cloud/binding.
template <class Visit>
void forEachCloudRecord(Visit&& visit) {
// #Record stringises the unqualified name, for example "PlayerExistRequest", which is the key
// document() looks up. .template is needed because operator() is a member template called with
// explicit arguments on an object of dependent type.
#define CLOUD_RECORD(Record, kind) visit.template operator()<lw::Record, kind>(#Record)
    // The families run in the same order that documents() loads their files: player registration,
    // binding data, server discovery, host verification, IoT platform, IoT bind command, partner
    // platform, terminal login and solution transfer.
    CLOUD_RECORD(PlayerExistRequest, kBoth);
    CLOUD_RECORD(PlayerExistContent, kBoth);
    CLOUD_RECORD(PlayerExistBody, kBoth);
    CLOUD_RECORD(PlayerExistResponseData, kBoth);
    CLOUD_RECORD(PlayerExistHeader, kBoth);
    CLOUD_RECORD(BindingHeader, kBoth);
    CLOUD_RECORD(FileSignatureHeader, kBoth);
    CLOUD_RECORD(TokenResponseData, kReadOnly);
    CLOUD_RECORD(PlayerExistResponse, kBoth);
    CLOUD_RECORD(PlayerListRequest, kBoth);
    CLOUD_RECORD(PlayerListContent, kBoth);
    CLOUD_RECORD(PlayerListBody, kBoth);
    CLOUD_RECORD(PlayerListData, kLossy);
    // PlayerInfo and PlayersData, like HostData further down, put a new object in place of the
    // target when written.
    CLOUD_RECORD(PlayerInfo, kReplacing);
    CLOUD_RECORD(PlayersData, kReplacing);
    CLOUD_RECORD(PlayerBoundingInfo, kEmptyWriter);
    CLOUD_RECORD(PlayerBindInfoData, kBoth);
    CLOUD_RECORD(PlayerBindStatus, kBoth);
    CLOUD_RECORD(RegisterAddressData, kLossy);

    CLOUD_RECORD(BoundingData, kBoth);
    CLOUD_RECORD(PlayerListResponse, kBoth);
    CLOUD_RECORD(BindUrl, kBoth);
    CLOUD_RECORD(BaseUrl, kBoth);
    CLOUD_RECORD(tokenData, kBoth);
    CLOUD_RECORD(PlaylistUrl, kBoth);

    CLOUD_RECORD(ServerTypeRequest, kBoth);
    CLOUD_RECORD(ServerTypeContent, kBoth);
    CLOUD_RECORD(ServerTypeBody, kBoth);
    CLOUD_RECORD(VerifyHostBody, kBoth);
    CLOUD_RECORD(ServerTypeResponse, kBoth);
    CLOUD_RECORD(ServerTypeResponseData, kBoth);
    CLOUD_RECORD(ServerType, kBoth);
    CLOUD_RECORD(Server, kBoth);
    // The parentheses keep the commas inside the braced Kind from splitting the macro arguments.
    // Servers reads keys but its writer writes nothing, and with ignoresNonObjects false, reading
    // a non-object either changes the record or raises.
    CLOUD_RECORD(Servers, (Kind{Reads::Keys, Writes::Nothing, true, false}));
    // ServerPlayerList replaces the target on write and, like Servers, does not simply ignore
    // non-object input.
    CLOUD_RECORD(ServerPlayerList, (Kind{Reads::Keys, Writes::Replacing, true, false}));
    CLOUD_RECORD(HostData, kReplacing);
    CLOUD_RECORD(IdentifierList, kBoth);

    CLOUD_RECORD(VerifyHostRequest, kBoth);
    CLOUD_RECORD(VerifyHostContent, kBoth);
    CLOUD_RECORD(VerifyHostResponse, kBoth);
    CLOUD_RECORD(VerifyHostData, kBoth);
    CLOUD_RECORD(WsConfigRequest, kBoth);
    CLOUD_RECORD(WsConfigContent, kBoth);
    CLOUD_RECORD(WsConfigBody, kBoth);
    CLOUD_RECORD(WsConfigReply, kBoth);
    CLOUD_RECORD(WsConfigReplyData, kBoth);

    CLOUD_RECORD(IotInfo, kReadOnly);
    CLOUD_RECORD(IotInfoResponseData, kReadOnly);
    CLOUD_RECORD(IotInfoResponse, kReadOnly);
    CLOUD_RECORD(DeviceSecret, kReadOnly);
    CLOUD_RECORD(GetDeviceSecretResponse, kReadOnly);
    CLOUD_RECORD(GetDeviceSecret, kBoth);
    CLOUD_RECORD(IOTTokenRequest, kBoth);
    CLOUD_RECORD(IOTDataFromIni, kBoth);
    CLOUD_RECORD(IOTChannelInfo, kBoth);
    CLOUD_RECORD(IotInstall, kReadOnly);
    CLOUD_RECORD(IotInstallResponse, kWriteOnly);

    // The incoming command records are read only and the reply records write only; only the player
    // data and player list in between do both.
    CLOUD_RECORD(BindCommandByIot, kReadOnly);
    CLOUD_RECORD(BindCommandByIotContent, kReadOnly);
    CLOUD_RECORD(BindCommandByIotTaskArray, kReadOnly);
    CLOUD_RECORD(BindCommandByIotData, kReadOnly);
    CLOUD_RECORD(BindCommandByIotPlayerData, kBoth);
    CLOUD_RECORD(BindCommandByIotPlayerList, kBoth);
    CLOUD_RECORD(BindCommandReplyByIot, kWriteOnly);
    CLOUD_RECORD(BindCommandReplyByIotContent, kWriteOnly);
    CLOUD_RECORD(BindCommandReplyByIotTaskArray, kWriteOnly);

    CLOUD_RECORD(PelmorBindData, kBoth);
    CLOUD_RECORD(PelmorBindDataSnInfo, kBoth);
    CLOUD_RECORD(PelmorBindresponseData, kBoth);
    CLOUD_RECORD(PelmorBindresponseDataInfo, kBoth);
    CLOUD_RECORD(PelmorBindresponseDataInfoData, kBoth);
    CLOUD_RECORD(GetPelmorBrandResponse, kBoth);
    CLOUD_RECORD(GetPelmorBrandResponseInfo, kBoth);
    CLOUD_RECORD(GetPelmorGroupResponse, kBoth);
    CLOUD_RECORD(GetPelmorGroupResponseInfo, kBoth);

    CLOUD_RECORD(LoginData, kLossy);
    CLOUD_RECORD(LoginInfo, kBoth);
    CLOUD_RECORD(LoginReplyData, kBoth);
    CLOUD_RECORD(LoginReplySuccessData, kBoth);
    CLOUD_RECORD(LoginErrorData, kBoth);
    CLOUD_RECORD(Errinfo, kBoth);
    CLOUD_RECORD(ContinuousLoginErrorData, kBoth);
    CLOUD_RECORD(ChangePassword, kBoth);
    CLOUD_RECORD(ChangeKinoraName, kLossy);
    CLOUD_RECORD(PlayerName, kBoth);
    CLOUD_RECORD(PlayerNumber, kBoth);
    CLOUD_RECORD(ValidPlayerName, kBoth);
    CLOUD_RECORD(UserInfo, kBoth);
    CLOUD_RECORD(GetPlayerInfo, kWriteOnly);
    CLOUD_RECORD(SearchResponseData, kEmptyReader);
    CLOUD_RECORD(Version4CS, kEmptyReader);
    CLOUD_RECORD(Version4CSResult, kEmptyReader);

    CLOUD_RECORD(SolutionStart, kEmptyWriter);
    CLOUD_RECORD(Solution, kEmptyWriter);
    CLOUD_RECORD(SolutionStartResponse, kLossy);
    CLOUD_RECORD(AppliedInfo, kEmptyReader);
    CLOUD_RECORD(DirectoryInfos, kBoth);
    CLOUD_RECORD(SolutionEnd, kEmptyWriter);
    CLOUD_RECORD(ConfirmedInfos, kBoth);
    CLOUD_RECORD(DeleteSolutionData, kBoth);
    CLOUD_RECORD(SolutionData, kBoth);
    CLOUD_RECORD(SolutionFileInfo, kBoth);
#undef CLOUD_RECORD
}

// Every hand-written document of tests/fixtures/cloud/binding, by record name.
inline const json& documents() {
    // Built once, on the first call, by a lambda in a static local, which the language initialises
    // exactly once even with concurrent callers; later calls return the same object.
    static const json all = [] {
        json merged = json::object();
        // Each family is loaded from cloud/binding/<family>.json, for example
        // cloud/binding/iotplatform.json, and merged with update(). A record name present in two
        // families therefore keeps the later family's document, so a name must be unique across
        // files for each record to keep its own.
        for (const char* family : {"playerregistration", "bindingdata", "serverdiscovery",
                                   "hostverification", "iotplatform", "iotbindcommand",
                                   "partnerplatform", "terminallogin", "solutiontransfer"}) {
            merged.update(
                testsupport::loadFixture(std::string("cloud/binding/") + family + ".json"));
        }
        return merged;
    }();
    return all;
}

// Returns the document of one record. at() throws nlohmann::json::out_of_range when no family
// holds that name, so a record missing from the fixtures fails loudly instead of being compared
// against null.
inline const json& document(const std::string& record) {
    return documents().at(record);
}

}  // namespace cloudtesting
