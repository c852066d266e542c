#pragma once

// Screen tasks: the screen power policy (timed conditions) and the screenshot task (the
// object-storage upload form and a session id).
//
//   request {app, command, contentType, requestId,
//            content {source, taskArray: [{type, action, orderId, data}]}}
//
// Screenshot: every level reads and writes all its keys; "taskArray" is an array that replaces
// the list. Screen power policy: the request reads "content" (fresh), then the four base keys,
// and writes "content" alone; the content appends the element texts of "taskArray", keeping
// only items of type "SCREEN_POWER_POLICY"; an item reads "data", "action", "orderId", "type"
// and writes "data" alone, so a written policy content reads back empty.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct ScreenShotData {
    UploadOssInfo uploadOssInfo;
    std::string sessionID;
};

struct ScreenData {
    std::vector<Condition> conditions;
};

struct ScreenShotTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    ScreenShotData data;
};

struct ScreenTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    ScreenData data;
};

struct ScreenShotTaskContent {
    Source source;
    std::vector<ScreenShotTask> taskArray;
};

struct ScreenTaskContent {
    Source source;
    std::vector<ScreenTask> taskArray;
};

struct ScreenShotTaskRequest : BaseRequest {
    ScreenShotTaskContent content;
};

struct ScreenTaskRequest : BaseRequest {
    ScreenTaskContent content;
};

// "uploadOssInfo" (fresh), "sessionID".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShotData& r);
// "conditions", appended.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenData& r);
// "type", "orderId", "action", "data" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShotTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShotTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenTaskContent& r);
// "app", "command", "contentType" (numbers only), "requestId", "content" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShotTaskRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenTaskRequest& r);

}  // namespace lw
