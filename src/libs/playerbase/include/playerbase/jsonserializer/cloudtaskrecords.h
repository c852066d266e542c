#pragma once

#include <string>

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

// The NTP setting.
struct Ntp {
    bool enable = false;
    std::string server;
};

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
