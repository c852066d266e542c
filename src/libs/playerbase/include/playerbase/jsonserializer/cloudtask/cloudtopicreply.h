#pragma once

// The topic verification reply: the player's answer to the cloud's topic verification, each
// entry carrying the device secret and its signature (lw::GetDeviceSecret). Written only.
//
//   {app, command, requestId, contentType,
//    content {taskArray: [{type, orderId, action, status, data {secret, sign}}], source}}
//
// Pass the written text through lw::maskSecrets before logging it.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/iotplatform.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// One entry of the task array.
struct VerifyTopicReplyTaskArray {
    std::string type;
    std::int64_t orderId = 0;
    std::int32_t action = 0;
    std::int32_t status = 0;
    GetDeviceSecret data;
};

struct VerifyTopicReplyContent {
    std::vector<VerifyTopicReplyTaskArray> taskArray;
    Source source;
};

// Not an envelope request: its command is 32 bits wide.
struct VerifyTopicReply {
    std::string app;
    std::int32_t command = 0;
    std::int64_t requestId = 0;
    std::int32_t contentType = 0;
    VerifyTopicReplyContent content;
};

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyTopicReplyTaskArray& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyTopicReplyContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VerifyTopicReply& r);

}  // namespace lw
