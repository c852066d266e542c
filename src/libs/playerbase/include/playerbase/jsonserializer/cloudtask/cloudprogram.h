#pragma once

// Binders of the records that bring a new programme: the programme task request with its plan,
// the plan-refresh message (read only: its writers leave the value as it was) and the
// four-field plan reference lw::Plan that a spots update carries.
//
// Reading kinds: texts from strings only; "action" and the plan-refresh "command" are 32-bit
// integers that take booleans; "contentType" is a 32-bit number that refuses them; "orderId",
// "requestId" and the programme request's "command" are 64-bit numbers. Nested records are read
// fresh and replace their member whole; "taskArray" is a JSON array whose new list replaces the
// member.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The plan of a programme task item.
struct ProgramTaskDataPlan {
    std::string fileName;
    std::string url;
    std::string md5;
    std::string programName;
    bool isSupportMd5Checkout = false;  // spelt "Checkout" on the wire
};

struct ProgramTaskData {
    ProgramTaskDataPlan plan;
};

// One programme task item: the task members, then its plan.
struct ProgramTask : TaskBase {
    ProgramTaskData data;
};

struct ProgramTaskContent : TaskContentBase {
    std::vector<ProgramTask> taskArray;
};

struct ProgramDataTaskRequest : BaseRequest {
    ProgramTaskContent content;
};

// The plan of the plan-refresh messages: the programme plan with md5 declared before url.
struct PlanContent {
    std::string fileName;
    std::string md5;
    std::string url;
    std::string programName;
    bool isSupportMd5Checkout = false;
};

struct PlanRefreshContent {
    Source source;
    PlanContent plan;
};

// The plan-refresh message keeps the envelope fields itself, "command" in 32 bits.
struct PlanRefreshData {
    std::string app;
    std::int64_t requestId = 0;
    std::int32_t contentType = 0;
    std::int32_t command = 0;
    PlanRefreshContent content;
};

// A plan reference without the MD5-check flag.
struct Plan {
    std::string fileName;
    std::string url;
    std::string md5;
    std::string programName;
};

// Keys read in the order "app", "command", "contentType", "requestId", "content".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramDataTaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramDataTaskRequest& r);
// "source", then "taskArray".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramTaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramTaskContent& r);
// "action", "data", "orderId", "type".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramTaskData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramTaskData& r);
// "fileName", "isSupportMd5Checkout", "md5", "programName", "url".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramTaskDataPlan& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramTaskDataPlan& r);

// Read only; the writers leave the JSON value as it was passed in.
// "app", "requestId", "contentType", "command" (a boolean reads as 0 or 1), "content".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlanRefreshData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlanRefreshData& r);
// "source", then "plan".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlanRefreshContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlanRefreshContent& r);
// "fileName", "url", "md5", "programName", "isSupportMd5Checkout".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlanContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlanContent& r);

// "fileName", "md5", "programName", "url"; written the same four.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Plan& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Plan& r);

}  // namespace lw
