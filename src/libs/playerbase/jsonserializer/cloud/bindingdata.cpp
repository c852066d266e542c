/*
 * Converts five record types to and from nlohmann JSON, one key per member from the shared key
 * table. Each from_json reads every key through a bind helper into its member, and each to_json
 * writes the same members back under the same keys, so a record read here and written again keeps
 * all its fields.
 */
#include "playerbase/jsonserializer/cloud/bindingdata.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, BoundingData& r) {
    bind::readValue(j, g_jBaseUrl, r.baseUrl);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    bind::readFresh(j, g_jData, r.data);
    bind::readValue(j, g_jIsNewNimbex, r.isNewNimbex);
}

// nlohmann::json keeps object keys sorted, so the order of these assignments does not change the
// written text; assigning through operator[] also turns a null j into an object.
void to_json(json& j, const BoundingData& r) {
    j[g_jBaseUrl] = r.baseUrl;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jIsNewNimbex] = r.isNewNimbex;
    j[g_jData] = r.data;
}

void from_json(const json& j, PlayerListResponse& r) {
    bind::readEnumValueList(j, g_jStatus, r.status);
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const PlayerListResponse& r) {
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

void from_json(const json& j, BindUrl& r) {
    bind::readValue(j, g_jHost, r.host);
    bind::readValue(j, g_jFast_cloud_cn, r.fastCloudCn);
}

void to_json(json& j, const BindUrl& r) {
    j[g_jHost] = r.host;
    j[g_jFast_cloud_cn] = r.fastCloudCn;
}

void from_json(const json& j, BaseUrl& r) {
    bind::readValue(j, g_jBaseUrl, r.baseUrl);
}

void to_json(json& j, const BaseUrl& r) {
    j[g_jBaseUrl] = r.baseUrl;
}

void from_json(const json& j, tokenData& r) {
    bind::readValue(j, g_jToken, r.token);
    bind::readValue(j, g_jStatus, r.status);
}

void to_json(json& j, const tokenData& r) {
    j[g_jToken] = r.token;
    j[g_jStatus] = r.status;
}

}  // namespace lw
