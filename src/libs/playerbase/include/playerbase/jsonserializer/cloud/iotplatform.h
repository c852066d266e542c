#pragma once

// The records with which a player deals with the cloud's IoT platform: the reply saying whether
// the IoT channel is offered and how to reach it, the device-secret request and its reply, the
// token request, the IoT client settings as kept in an ini file, the player's IoT channel, and
// an installation order with its answer. The bind command of the IoT channel is in
// iotbindcommand.h.
//
// The binding moves values between JSON and the records and checks none. Readers assign a
// member only when the value is an object holding its key; any other value reads as nothing.
// Nested records ("data", "iotInfo") are read into a fresh record that then replaces the member
// whole. 32-bit members take any number (booleans count as 0 and 1). Wrong JSON types raise the
// JSON library's type error 302; members read before the failure keep their new values. Writers
// set every key on the target (a null target becomes an object, its other keys stay; any other
// target raises type error 305).
//
// Secrets, keys and signatures travel in these records: log them only through lw::maskSecrets.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// Read only.
struct IotInfo {
    std::string iotNode;
    std::string productKey;
    std::string productSecret;
    std::string registerDomain;
    std::string qos;  // a text here, a number in IOTChannelInfo
};

// Read only.
struct IotInfoResponseData {
    bool supportIOT = false;
    std::string deviceSecretPath;
    IotInfo iotInfo;
};

// Read only.
struct IotInfoResponse {
    std::int32_t statusCode = 0;
    IotInfoResponseData data;
};

// Read only.
struct DeviceSecret {
    std::string deviceSecret;
};

// Read only.
struct GetDeviceSecretResponse {
    std::int32_t statusCode = 0;
    std::string message;
    DeviceSecret data;
};

struct GetDeviceSecret {
    std::string secret;
    std::string sign;
};

struct IOTTokenRequest {
    std::string clientId;
    std::string clientSecret;
};

struct IOTDataFromIni {
    std::string clientId;
    std::string clientSecret;
    std::string url;
};

struct IOTChannelInfo {
    std::string produceKey;  // spelled so on the wire, unlike IotInfo's "productKey"
    std::string deviceName;
    std::int32_t qos = 0;
};

// Read only. The file name is carried as received: whoever opens the file confines it.
struct IotInstall {
    std::string url;
    std::string command;  // a text
    std::string fileName;
};

// Written only.
struct IotInstallResponse {
    std::int32_t code = 0;
    std::string description;
};

// Reads "iotNode", "productKey", "productSecret", "qos" (a text) and "registerDomain".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IotInfo& r);
// Reads "supportIOT", "iotInfo" and "deviceSecretPath".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IotInfoResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IotInfoResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DeviceSecret& r);
// Reads "statusCode", "message" and "data". Any failure inside "data" is dropped: the reader
// returns normally and the data keeps what it held.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetDeviceSecretResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetDeviceSecret& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetDeviceSecret& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IOTTokenRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IOTTokenRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IOTDataFromIni& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IOTDataFromIni& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IOTChannelInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IOTChannelInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IotInstall& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IotInstallResponse& r);

}  // namespace lw
