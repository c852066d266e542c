#pragma once

// Binders of the object-storage (OSS) exchanges: the upload authorisation and its reply, the
// play-log configuration reply, a play-log location, the OSS upload-information request and
// its grant, and the upload form a screenshot task carries (lw::UploadOssInfo). Grants hold
// secrets: log their documents only through lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/clouddownload.h"
#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The form-upload fields of an authorisation.
struct OSSAuthorizationInfo {
    std::string accessid;
    std::string host;
    std::string policy;
    std::string signature;
    std::string expire;  // a text
    std::string callback;
    std::string dir;
    std::string status;  // a text, unlike the reply's status list
    bool fileFormatStatus = false;
    std::string ossCallbackUrl;
};

struct OSSAuthorizationResponse {
    std::vector<std::int32_t> status;
    OSSAuthorizationInfo data;
};

// Uploading is allowed unless the reply says otherwise.
struct OSSConfigurationPlayLog {
    bool isSupportLogServiceOSS = false;
    bool allowUpload = true;
};

struct OSSConfigurationPlayLogData {
    OSSConfigurationPlayLog playLog;
};

// Its status codes are read from numbers only.
struct OSSConfigurationPlayLogResponse {
    std::vector<std::int32_t> status;
    OSSConfigurationPlayLogData data;
};

struct PlayLogPathInfo {
    std::string url;
    std::vector<std::string> logList;
};

// The grant of an OSS upload-information reply.
struct UploadOSSInfoData {
    std::string accessKeyId;
    std::string endpoint;
    std::string bucketName;
    std::int32_t expire = 0;  // a number here, a text in lw::UploadOssInfo
    std::string dir;
    std::string policy;
    std::string signature;
    std::int32_t shardingSize = 0;
};

// Its status codes are read from numbers only.
struct UploadOSSInfoResponse {
    std::vector<std::int32_t> status;
    UploadOSSInfoData data;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSAuthorizationContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSAuthorizationContent& r);
// "requestId" in 64 bits, numbers only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSAuthorizationRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSAuthorizationRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSAuthorizationInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSAuthorizationInfo& r);
// "status" (32-bit integers, booleans as 0 or 1), then "data".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSAuthorizationResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSAuthorizationResponse& r);

// "allowUpload", then "isSupportLogServiceOSS", JSON booleans only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSConfigurationPlayLog& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSConfigurationPlayLog& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSConfigurationPlayLogData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSConfigurationPlayLogData& r);
// "data", then "status" (numbers only, booleans refused).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OSSConfigurationPlayLogResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OSSConfigurationPlayLogResponse& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayLogPathInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayLogPathInfo& r);

// "header", "method", "url": no body.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadOSSInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadOSSInfoContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadOSSInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadOSSInfoRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadOSSInfoData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadOSSInfoData& r);
// "data", then "status" (numbers only, booleans refused).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadOSSInfoResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadOSSInfoResponse& r);

// "accessid", "callback", "dir", "expire" (a text), "host", "policy", "signature".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadOssInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadOssInfo& r);

}  // namespace lw
