/*
 * Converts the partner platform's bind request and reply, and its brand and group lookup replies,
 * to and from nlohmann JSON. A bind request carries a group id, a brand id and an SN list. The
 * bind reply reads a status code and then a nested data record; PelmorBindresponseDataInfo holds
 * fail and success, and PelmorBindresponseDataInfoData a single SN code. The brand and group
 * replies each put their whole payload under one value key. Every record in this file has both a
 * reader and a writer over the same set of keys.
 */
#include "playerbase/jsonserializer/cloud/partnerplatform.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, PelmorBindData& r) {
    bind::readValue(j, g_jGroupId, r.groupId);
    bind::readValue(j, g_jBrandId, r.brandId);
    // snList is a leaf for readValue here; its entries are not read through readFresh.
    bind::readValue(j, g_jSnList, r.snList);
}

void to_json(json& j, const PelmorBindData& r) {
    j[g_jBrandId] = r.brandId;
    j[g_jGroupId] = r.groupId;
    j[g_jSnList] = r.snList;
}

void from_json(const json& j, PelmorBindDataSnInfo& r) {
    bind::readValue(j, g_jSnCode, r.snCode);
    bind::readValue(j, g_jSnName, r.snName);
}

void to_json(json& j, const PelmorBindDataSnInfo& r) {
    j[g_jSnCode] = r.snCode;
    j[g_jSnName] = r.snName;
}

void from_json(const json& j, PelmorBindresponseData& r) {
    bind::readValue(j, g_jStatusCode, r.statusCode);
    // data is the one member read with readFresh, the reader this code uses for nested records,
    // while statusCode goes through readValue.
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const PelmorBindresponseData& r) {
    j[g_jData] = r.data;
    j[g_jStatusCode] = r.statusCode;
}

void from_json(const json& j, PelmorBindresponseDataInfo& r) {
    bind::readValue(j, g_jFail, r.fail);
    bind::readValue(j, g_jSuccess, r.success);
}

void to_json(json& j, const PelmorBindresponseDataInfo& r) {
    j[g_jFail] = r.fail;
    j[g_jSuccess] = r.success;
}

void from_json(const json& j, PelmorBindresponseDataInfoData& r) {
    bind::readValue(j, g_jSnCode, r.snCode);
}

void to_json(json& j, const PelmorBindresponseDataInfoData& r) {
    j[g_jSnCode] = r.snCode;
}

void from_json(const json& j, GetPelmorBrandResponse& r) {
    // The payload sits under a single value key; the group response below has the same one-key
    // shape.
    bind::readValue(j, g_jValue, r.value);
}

void to_json(json& j, const GetPelmorBrandResponse& r) {
    j[g_jValue] = r.value;
}

void from_json(const json& j, GetPelmorBrandResponseInfo& r) {
    bind::readValue(j, g_jBrandId, r.brandId);
    bind::readValue(j, g_jBrandName, r.brandName);
    bind::readValue(j, g_jCreateAt, r.createAt);
    bind::readValue(j, g_jLastLoginAt, r.lastLoginAt);
    bind::readValue(j, g_jUpdateAt, r.updateAt);
    // oid and uid are read last but assigned in a different spot by the writer. The std::map
    // behind nlohmann::json makes the written key order independent of assignment order anyway.
    bind::readValue(j, g_jOid, r.oid);
    bind::readValue(j, g_jUid, r.uid);
}

void to_json(json& j, const GetPelmorBrandResponseInfo& r) {
    j[g_jBrandId] = r.brandId;
    j[g_jBrandName] = r.brandName;
    j[g_jCreateAt] = r.createAt;
    j[g_jLastLoginAt] = r.lastLoginAt;
    j[g_jOid] = r.oid;
    j[g_jUid] = r.uid;
    j[g_jUpdateAt] = r.updateAt;
}

void from_json(const json& j, GetPelmorGroupResponse& r) {
    bind::readValue(j, g_jValue, r.value);
}

void to_json(json& j, const GetPelmorGroupResponse& r) {
    j[g_jValue] = r.value;
}

void from_json(const json& j, GetPelmorGroupResponseInfo& r) {
    bind::readValue(j, g_jBrandId, r.brandId);
    bind::readValue(j, g_jGroupId, r.groupId);
    bind::readValue(j, g_jGroupName, r.groupName);
    // id and groupId are separate keys, and both are read and written.
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jParentId, r.parentId);
    bind::readValue(j, g_jOid, r.oid);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jWid, r.wid);
}

void to_json(json& j, const GetPelmorGroupResponseInfo& r) {
    j[g_jBrandId] = r.brandId;
    j[g_jGroupId] = r.groupId;
    j[g_jGroupName] = r.groupName;
    j[g_jId] = r.id;
    j[g_jOid] = r.oid;
    j[g_jParentId] = r.parentId;
    j[g_jType] = r.type;
    j[g_jWid] = r.wid;
}

}  // namespace lw
