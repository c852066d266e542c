#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// The data of a cloud job; every field but the size is text.
struct TaskJobData {
    std::string packageType;
    std::string version;
    int size = 0;
    std::string updateType;
    std::string md5;
    std::string source;  // a text here, not the Source record of the envelopes
    std::string sessionID;
    std::string uploadHost;
    std::string scope;
};

// The NTP setting. The same record serves, under other names, the stored setting
// (lw::SQLNtpData, settingsrecords.h), the data of a time-configuration task and the NTP state
// of the NTP-timing status and execution replies.
struct Ntp {
    bool enable = false;
    std::string server;
};

using TimeConfigTaskInfo = Ntp;
using NtpTimingStatusTaskData = Ntp;
using NtpTimingCurrentExectionInfo = Ntp;

// "enable" (a JSON boolean), then "server" (text); the writer writes both and nothing else.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Ntp& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Ntp& r);

// The Lora settings a job carries.
struct Lora {
    int address = 0;
    int channel = 0;
    bool enable = false;
    std::string groupId;
    std::string mode;
};

// The GPS switch of a job.
struct Gps {
    bool enable = false;
};

// One cloud job.
struct Job {
    std::string type = "NETTIME";
    TaskJobData data;
    bool enable = false;
    Ntp ntp;
    lw::Lora Lora;  // qualified: the member shares its type's name
    Gps gps;
};

// The object-storage upload form a screenshot task carries; the expiry is text here.
struct UploadOssInfo {
    std::string accessid;
    std::string host;
    std::string policy;
    std::string signature;
    std::string expire;
    std::string callback;
    std::string dir;
};

// The object-storage upload information of a self-check task; the expiry is a number here.
struct OneKeySelfCheckOssInfo {
    std::string accessid;
    std::string host;
    std::string policy;
    std::string signature;
    int expire = 0;
    std::string callback;
    std::string dir;
};

// The data of one self-check task item: where to upload and under which file name.
struct OneKeySelfCheckTaskArrayData {
    OneKeySelfCheckOssInfo ossUploadInfo;
    std::string filename;
};

}  // namespace lw
