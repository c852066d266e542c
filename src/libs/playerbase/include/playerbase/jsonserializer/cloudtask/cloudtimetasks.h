#pragma once

// Time tasks: the time-and-zone task (a time in milliseconds and a zone text) and the
// time-configuration task (the NTP setting, lw::TimeConfigTaskInfo, which is lw::Ntp).
//
//   request {app, command, contentType, requestId,
//            content {source, taskArray: [{type, action, orderId, data}]}}
//
// The time-and-zone request reads and writes all five request keys; its content reads
// "taskArray" as an array that replaces the list, before "source". The time-configuration
// request reads and writes "content" alone; its content appends the element texts of
// "taskArray". Both task items write all four keys.
//
// "utcTimeMillis" is held in 64 bits: it is read from any number (a fraction cut toward zero)
// or a boolean (0 or 1) and written in full.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct TimeAndZoneData {
    std::int64_t utcTimeMillis = 0;
    std::string timeZone;
};

struct TimeAndZoneTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    TimeAndZoneData data;
};

struct TimeAndZoneTaskContent {
    Source source;
    std::vector<TimeAndZoneTask> taskArray;
};

struct TimeAndZoneTaskRequest : BaseRequest {
    TimeAndZoneTaskContent content;
};

struct TimeConfigTask {
    std::string type;
    std::int32_t action = 0;
    std::int64_t orderId = 0;
    TimeConfigTaskInfo data;
};

struct TimeConfigTaskContent {
    Source source;
    std::vector<TimeConfigTask> taskArray;
};

struct TimeConfigTaskRequest : BaseRequest {
    TimeConfigTaskContent content;
};

// "timeZone", then "utcTimeMillis".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeAndZoneData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeAndZoneData& r);
// "type", "orderId", "action", "data" (fresh).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeAndZoneTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeAndZoneTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeAndZoneTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeAndZoneTaskContent& r);
// "content" (fresh), "app", "command", "contentType" (numbers only), "requestId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeAndZoneTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeAndZoneTaskRequest& r);
// "data" (fresh), "action", "orderId", "type".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeConfigTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeConfigTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeConfigTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeConfigTaskContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimeConfigTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeConfigTaskRequest& r);

}  // namespace lw
