/*
 * Converts the IoT platform records to and from nlohmann JSON: the IoT info lookup reply, the
 * device-secret exchange, token and client-credential records, channel info, and install commands
 * with their response. IotInfoResponse nests IotInfoResponseData, which nests IotInfo, and each
 * nested level is read with readFresh. Several records only go one way. IotInfo, the two info
 * responses, DeviceSecret, GetDeviceSecretResponse and IotInstall are only read, and
 * IotInstallResponse is only written.
 */
#include "playerbase/jsonserializer/cloud/iotplatform.h"

#include <exception>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, IotInfo& r) {
    bind::readValue(j, g_jIotNode, r.iotNode);
    bind::readValue(j, g_jProductKey, r.productKey);
    bind::readValue(j, g_jProductSecret, r.productSecret);
    bind::readValue(j, g_jQos, r.qos);
    bind::readValue(j, g_jRegisterDomain, r.registerDomain);
}

void from_json(const json& j, IotInfoResponseData& r) {
    bind::readValue(j, g_jSupportIOT, r.supportIOT);
    // iotInfo is the nested IotInfo record, read by the converter above.
    bind::readFresh(j, g_jIotInfo, r.iotInfo);
    bind::readValue(j, g_jDeviceSecretPath, r.deviceSecretPath);
}

void from_json(const json& j, IotInfoResponse& r) {
    bind::readValue(j, g_jStatusCode, r.statusCode);
    bind::readFresh(j, g_jData, r.data);
}

void from_json(const json& j, DeviceSecret& r) {
    bind::readValue(j, g_jDeviceSecret, r.deviceSecret);
}

void from_json(const json& j, GetDeviceSecretResponse& r) {
    // statusCode and message are read outside the try, so a failure in either still propagates to
    // the caller.
    bind::readValue(j, g_jStatusCode, r.statusCode);
    bind::readValue(j, g_jMessage, r.message);
    // Only the nested data read is guarded. Catching std::exception also covers nlohmann's own
    // exception types, which all derive from it.
    try {
        bind::readFresh(j, g_jData, r.data);
    } catch (const std::exception&) {
        // A reply whose secret cannot be read keeps the secret the record held.
    }
}

void from_json(const json& j, GetDeviceSecret& r) {
    bind::readValue(j, g_jSecret, r.secret);
    bind::readValue(j, g_jSign, r.sign);
}

void to_json(json& j, const GetDeviceSecret& r) {
    j[g_jSecret] = r.secret;
    j[g_jSign] = r.sign;
}

void from_json(const json& j, IOTTokenRequest& r) {
    bind::readValue(j, g_jClientId, r.clientId);
    bind::readValue(j, g_jClientSecret, r.clientSecret);
}

void to_json(json& j, const IOTTokenRequest& r) {
    j[g_jClientId] = r.clientId;
    j[g_jClientSecret] = r.clientSecret;
}

void from_json(const json& j, IOTDataFromIni& r) {
    bind::readValue(j, g_jClientId, r.clientId);
    bind::readValue(j, g_jClientSecret, r.clientSecret);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const IOTDataFromIni& r) {
    j[g_jClientId] = r.clientId;
    j[g_jClientSecret] = r.clientSecret;
    j[g_jUrl] = r.url;
}

// Both directions use the same three keys, so the writer below emits exactly what this reader
// consumes.
void from_json(const json& j, IOTChannelInfo& r) {
    bind::readValue(j, g_jProduceKey, r.produceKey);
    bind::readValue(j, g_jDeviceName, r.deviceName);
    bind::readValue(j, g_jQos, r.qos);
}

void to_json(json& j, const IOTChannelInfo& r) {
    j[g_jProduceKey] = r.produceKey;
    j[g_jDeviceName] = r.deviceName;
    j[g_jQos] = r.qos;
}

void from_json(const json& j, IotInstall& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jCommand, r.command);
    bind::readValue(j, g_jFileName, r.fileName);
}

// Writes only code and description, and has no matching reader.
void to_json(json& j, const IotInstallResponse& r) {
    j[g_jCode] = r.code;
    j[g_jDescription] = r.description;
}

}  // namespace lw
