#pragma once

// The one-key self-check task: the cloud asks for a self-check and supplies where to upload the
// resulting file ("filename") and the object-storage form for it ("ossUploadInfo").
//
//   {app, requestId, contentType, command,
//    content {source, taskArray: [{type, action, data {ossUploadInfo {...}, filename}, orderId}]}}
//
// The envelope numbers and the item's order id are 32-bit integers (booleans as 0 or 1);
// nested records are read fresh and "taskArray" as an array that replaces the list. Every
// writer writes every member. The upload records (lw::OneKeySelfCheckOssInfo,
// lw::OneKeySelfCheckTaskArrayData) are declared in cloudtaskrecords.h.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct OneKeySelfCheckTaskArray {
    std::string type;
    std::int32_t action = 0;
    OneKeySelfCheckTaskArrayData data;
    std::int32_t orderId = 0;
};

struct OneKeySelfCheckContent {
    Source source;
    std::vector<OneKeySelfCheckTaskArray> taskArray;
};

// Not an envelope request: its numbers are its own, 32 bits wide.
struct OneKeySelfCheckInfo {
    std::string app;
    std::int32_t requestId = 0;
    std::int32_t contentType = 0;
    std::int32_t command = 0;
    OneKeySelfCheckContent content;
};

// "accessid", "callback", "dir", "expire" (a 32-bit integer), "host", "policy", "signature".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OneKeySelfCheckOssInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OneKeySelfCheckOssInfo& r);
// "ossUploadInfo" (fresh), "filename" (all lower case).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OneKeySelfCheckTaskArrayData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OneKeySelfCheckTaskArrayData& r);
// "type", "action", "data" (fresh), "orderId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OneKeySelfCheckTaskArray& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OneKeySelfCheckTaskArray& r);
// "source" (fresh), "taskArray".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OneKeySelfCheckContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OneKeySelfCheckContent& r);
// "app", "requestId", "contentType", "command", "content" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OneKeySelfCheckInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OneKeySelfCheckInfo& r);

}  // namespace lw
