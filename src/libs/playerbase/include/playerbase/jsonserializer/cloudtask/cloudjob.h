#pragma once

// Binders of the job messages and job description files. A job message is a request whose
// content carries the source and one lw::Job under "jobs" (an object, despite the plural); a
// job description names a list of entries that sits one level down, under "tasks" → "tasks".
// lw::Job, lw::TaskJobData and the settings a job carries are declared in cloudtaskrecords.h.
//
// Stated quirks of lw::Job: "enable" is read but never written; "Lora" is read only with its
// capital L; "jobs" that is not an object (an array of jobs, a text) reads as a default job.
//
// Reading kinds: texts from strings only; "size", "jobId" and "action" are 32-bit integers that
// take booleans; "orderId" a 64-bit number. Nested records are read fresh and replace their
// member whole; the entries of a description and "conditions" are read in the appending form.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"
#include "playerbase/jsonserializer/cloudtask/cloudlora.h"
#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct TaskContent : TaskContentBase {
    Job jobs;
};

// "command" and "requestId" are read in 32 bits and widened with their sign.
struct TaskRequest : BaseRequest {
    TaskContent content;
};

struct JobDescriptionFileTask {
    std::string taskName;
    std::string type;
    std::string md5;
    std::string url;
    std::int32_t jobId = 0;
};

struct JobDescriptionFileTasks {
    std::vector<JobDescriptionFileTask> tasks;
};

struct JobDescriptionFileInfo {
    std::string name;
    JobDescriptionFileTasks tasks;
};

struct JobTaskInfo {
    std::string type;
    Source source;
    std::int32_t action = 0;
    std::string reason;
    std::int64_t orderId = 0;
    bool enable = false;
    std::vector<Condition> conditions;
};

// "content", "requestId" (32 bits, booleans as 0 or 1), "app", "command" (32 bits, numbers
// only), "contentType".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskRequest& r);
// "source", then "jobs" into a fresh default job.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskContent& r);
// Reads "data", "type", "enable", "gps", "ntp", "Lora"; writes "data", "type", "gps", "Lora"
// and "ntp", never "enable".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Job& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Job& r);
// "md5", "packageType", "sessionID", "size", "source", "updateType", "uploadHost", "version",
// "scope".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskJobData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskJobData& r);
// "name", then "tasks" (an object whose own "tasks" holds the entries).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, JobDescriptionFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const JobDescriptionFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, JobDescriptionFileTasks& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const JobDescriptionFileTasks& r);
// "taskName", "type", "md5", "url", "jobId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, JobDescriptionFileTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const JobDescriptionFileTask& r);
// "type", "source", "reason", "enable", "action", "orderId" (numbers only), "conditions".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, JobTaskInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const JobTaskInfo& r);

}  // namespace lw
