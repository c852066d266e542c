#pragma once

// The messages of binding through the partner platform, which organises players by brand and
// group: the bind request (a group, a brand and serial entries), the bind reply (a status code
// and the serial codes that failed and succeeded), and the replies to the brand and group
// queries. Every record is read and written.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. Lists must be arrays and are read into a new list (a non-object element gives
// a default element) that replaces the old one once complete; the bind reply's "data" is read
// into a fresh record that replaces the member. 32-bit members take any number (booleans count
// as 0 and 1); 64-bit members ("statusCode", "oid", "uid", "wid") numbers only. Wrong JSON types
// raise the JSON library's type error 302; members read before the failure keep their new
// values. Writers set every key on the target (a null target becomes an object, its other keys
// stay; any other target raises type error 305).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

struct PelmorBindDataSnInfo {
    std::string snCode;
    std::string snName;
};

struct PelmorBindData {
    std::vector<PelmorBindDataSnInfo> snList;
    std::int32_t groupId = 0;
    std::int32_t brandId = 0;
};

// One serial code of the bind reply's lists, given as an object.
struct PelmorBindresponseDataInfoData {
    std::string snCode;
};

struct PelmorBindresponseDataInfo {
    std::vector<PelmorBindresponseDataInfoData> fail;
    std::vector<PelmorBindresponseDataInfoData> success;
};

struct PelmorBindresponseData {
    std::int64_t statusCode = 0;
    PelmorBindresponseDataInfo data;
};

// One brand; the three times are texts, carried as they are.
struct GetPelmorBrandResponseInfo {
    std::int32_t brandId = 0;
    std::string brandName;
    std::string createAt;
    std::string updateAt;
    std::string lastLoginAt;
    std::int64_t oid = 0;
    std::int64_t uid = 0;
};

struct GetPelmorBrandResponse {
    std::vector<GetPelmorBrandResponseInfo> value;
};

struct GetPelmorGroupResponseInfo {
    std::int32_t brandId = 0;
    std::int32_t groupId = 0;
    std::string groupName;
    std::int32_t id = 0;
    std::int64_t oid = 0;
    std::int32_t parentId = 0;
    std::int32_t type = 0;
    std::int64_t wid = 0;
};

struct GetPelmorGroupResponse {
    std::vector<GetPelmorGroupResponseInfo> value;
};

// Reads "groupId", "brandId", then "snList".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PelmorBindData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PelmorBindData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PelmorBindDataSnInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PelmorBindDataSnInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PelmorBindresponseData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PelmorBindresponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PelmorBindresponseDataInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PelmorBindresponseDataInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PelmorBindresponseDataInfoData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PelmorBindresponseDataInfoData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetPelmorBrandResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetPelmorBrandResponse& r);
// Reads "brandId", "brandName", "createAt", "lastLoginAt", "updateAt", "oid", "uid".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetPelmorBrandResponseInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetPelmorBrandResponseInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetPelmorGroupResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetPelmorGroupResponse& r);
// Reads "brandId", "groupId", "groupName", "id", "parentId", "oid", "type", "wid".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GetPelmorGroupResponseInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GetPelmorGroupResponseInfo& r);

}  // namespace lw
