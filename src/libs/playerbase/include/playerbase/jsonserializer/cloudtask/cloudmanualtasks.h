#pragma once

// Manual brightness, volume and screen tasks, and the brightness state a manual brightness
// execution reply reports (lw::BrightnessCurrentStatusInfo).
//
//   request {content {source, taskArray: [{type, action, orderId, data {ratio | state}}]}}
//
// Readers: a request reads "content" alone, into a fresh content; a content reads "source"
// (fresh) and appends the element texts of "taskArray", whatever their type; an item reads
// "data" (fresh), "action", "orderId", "type". Writers: a request writes "content" alone, a
// content "source" and "taskArray", an item "data" alone.
//
// The brightness "ratio" arrives as text holding a whole number (converted as QString::toInt
// does: anything else gives 0) and is written as a number, so a written brightness task does
// not read back. The volume "ratio" is a number or a boolean; a volume task's "orderId" may
// also be numeric text, converted as std::stoll does.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudscreen.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct ManualBrightnessData {
    float ratio = 0.0f;
};

struct ManualVolumeData {
    float ratio = 0.0f;
};

struct ManualBrightnessTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    ManualBrightnessData data;
};

struct ManualVolumeTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    ManualVolumeData data;
};

struct ManualScreenTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    ManualScreenData data;
};

struct ManualBrightnessTaskContent {
    Source source;
    std::vector<ManualBrightnessTask> taskArray;
};

struct ManualVolumeTaskContent {
    Source source;
    std::vector<ManualVolumeTask> taskArray;
};

struct ManualScreenTaskContent {
    Source source;
    std::vector<ManualScreenTask> taskArray;
};

struct ManualBrightnessTaskRequest : BaseRequest {
    ManualBrightnessTaskContent content;
};

struct ManualVolumeTaskRequest : BaseRequest {
    ManualVolumeTaskContent content;
};

struct ManualScreenTaskRequest : BaseRequest {
    ManualScreenTaskContent content;
};

// The brightness after a manual brightness task; written only.
struct BrightnessCurrentStatusInfo {
    std::int32_t environmentBrightness = 0;
    std::int32_t type = 0;
    float ratio = 0.0f;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualBrightnessData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualBrightnessData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualVolumeData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualVolumeData& r);
// "state"; the reader is lw::ScreenStateBodyDataInfo's (cloudscreen.h).
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualScreenData& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualBrightnessTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualBrightnessTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualVolumeTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualVolumeTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualScreenTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualScreenTask& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualBrightnessTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualBrightnessTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualVolumeTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualVolumeTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualScreenTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualScreenTaskContent& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualBrightnessTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualBrightnessTaskRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualVolumeTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualVolumeTaskRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualScreenTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ManualScreenTaskRequest& r);

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BrightnessCurrentStatusInfo& r);

}  // namespace lw
