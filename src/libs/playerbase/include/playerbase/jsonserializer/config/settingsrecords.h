#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/playerbase_global.h"

// The records that the configuration database keeps: one plain record per table row, and the
// structured settings that a settings row holds as compact JSON text, with their JSON binding.

// ---- Table rows --------------------------------------------------------------------------------
// One record per row of a configuration table; `id` holds the row's `_id`.

// The download progress (download_info).
struct DownloadTableData {
    int id = 0;
    std::string dbversion;
    std::string srcFilePath;
    std::string selfFilePath;
    std::int64_t startPosition = 0;
    std::int64_t totalSize = 0;
    int finishType = 3;  // a new download is not finished
    std::string url;
};

// The upload progress of one day (upload_info); `date` is "yyyy-MM-dd".
struct UploadTableData {
    int id = 0;
    std::string dbversion;
    std::string date;
    std::string srcFilePath;
    std::int64_t startPosition = 0;
    std::int64_t totalSize = 0;
    int finishType = 0;
};

// An account (account_info); `password` is an MD5 digest.
struct AccountTableData {
    int id = 0;
    std::string dbversion;
    std::string username;
    std::string password;
    int type = 0;
    int tags = 0;
};

// A media file (media_info).
struct MediaTableData {
    int id = 0;
    std::string dbversion;
    std::string name;
    std::int64_t size = 0;
    std::string type;
    int count = 0;
    std::string md5;
};

// A play list (playlist_info).
struct PlaylistTableData {
    int id = 0;
    std::string dbversion;
    std::string name;
    std::string uri;
    std::string identifier;
    int isplay = 0;
    std::string thumbnailPath;
    int source = 0;
};

// A settings row (systemset_info).
struct SystemSetTableData {
    int id = 0;
    std::string dbversion;
    std::string identifier;
    int funcType = 0;
    std::string value;
    std::string tags;
};

// The spots play list (spotsplaylist_info and its second copy tempspotsplaylist_info).
struct SpotsPlaylistInfo {
    int spotsType = 0;  // 0 to 2
    int platform = 0;
    int normalProgramStatus = 0;  // 0 to 2
    std::int32_t delayTime = 0;
    std::int32_t playTime = 0;
    std::string planMD5;
    std::string playlistName;
    std::string startTime;
    std::string endTime;
    std::int64_t localStartTime = 0;
    std::int64_t localEndTime = 0;
    std::string planlistUrl;
    int status = 3;  // a SpotsPlayStatus value, 0 to 3; 3 in a new record
};

namespace lw {

// The task row (task_info), also written as JSON.
struct taskInfoTableData {
    int id = 0;
    std::string dbversion;
    std::string update;  // the updateinfo column
    std::string screenTimeJob;
    std::string rebootTimeJob;  // written under "timeJob"
};

// ---- Settings rows -----------------------------------------------------------------------------

// One player of the bound account.
struct SQLPlayerBindingPlayerDataBody {
    std::string name;
    std::string identifier;
    bool isUsed = false;
    std::string playerIdentifier;
    bool litePlayerRegister = false;
};

struct SQLPlayerBindingDataBody {
    std::string token;
    std::vector<SQLPlayerBindingPlayerDataBody> playerList;
};

// The player's binding to a cloud account ("cloudPlayerBindingInfo").
struct SQLPlayerBindingInfo {
    bool isBind = false;
    std::string baseUrl;
    std::string username;
    std::string password;
    SQLPlayerBindingDataBody data;
};

// The cloud heartbeat request ("cloudHeartbeatRequest").
struct SQLCloudHeartbeatRequest {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
    std::string name;
    std::string url;
};

// The stored NTP setting is the cloud's lw::Ntp record, bound by its reader and writer.
using SQLNtpData = Ntp;

// Network time ("NET_TIME").
struct SQLNetTime {
    bool enable = false;
    SQLNtpData ntp;
};

// A plan, job or plug-in status ("cloudPlanStatus", "cloudJobStatus", "cloudPluginStatus").
struct SQLPlanStatus {
    int status = 0;
    std::string planJsonName;
};

// One programme; statusCode 1 marks the current one.
struct SQLProgramInfo {
    std::string identifier;
    std::string name;
    std::string thumbnailUrl;
    int statusCode = 0;
    int source = 0;
    std::string solutionPath;
};

// The programmes ("programData").
struct SQLProgramUpdateData {
    std::vector<SQLProgramInfo> programInfos;
};

// Plan, configuration and job URLs of the cloud play list.
struct PlaylistUrl {
    std::string planUrl;
    std::string confUrl;
    std::string jobUrl;
};

// The same URLs as a settings row.
struct SQLPlaylistUrl {
    std::string planUrl;
    std::string confUrl;
    std::string jobUrl;
};

// Traffic counters ("trafficInfo").
struct SQLTrafficInfo {
    std::int64_t trafficSize = 0;
    std::int64_t resetTempSize = 0;
    std::int64_t tempSize = 0;
    std::int64_t time = 0;
    bool isNeedClear = false;
};

// An update package ("cloudUpdateInfo").
struct SQLUpdateInfo {
    bool isServer = false;
    std::string packageType;
    std::string version;
    std::int64_t size = 0;
    std::string md5;
    std::string source;
    std::string updateType;
    bool startupAfterInstalled = false;
    int Scope = 0;
};

struct RestartTask {
    bool isReboot = false;
    bool isUpdate = false;
};

// ---- Records of the same family outside the settings rows ---------------------------------------

struct NtpData {
    bool enable = false;
    std::string server;
};

// A pushed time correction.
struct CorrectTimeData {
    bool enable = false;
    NtpData ntp;
};

// Traffic of one kind; both keys are required when read.
struct TrafficData {
    std::string type;
    int size = 0;
};

// A dated list of traffic sizes; "date" and every entry's keys are required when read.
struct TrafficInfo {
    std::string date;
    std::vector<TrafficData> traffics;
};

struct HdSerialNumber {
    std::string hdSerialNumber;
};

// ---- Plug-ins and media legality (kept as settings rows, also sent to the cloud) --------------

// One file that failed the media legality check.
struct IllegalFileInfo {
    std::string fileName;
    std::string md5;
};

// Written as an object whose own "fileInfos" holds the array.
struct IllegalFileInfos {
    std::vector<IllegalFileInfo> fileInfos;
};

// The outcome of a programme's media legality check ("mediaLegalityData").
struct MediaLegalityData {
    int falsifyLocation = 0;
    int source = 0;
    bool isNormal = false;
    std::string programName;
    IllegalFileInfos fileInfos;
};

// Binding. Readers assign only the keys present and raise the JSON library's errors; writers
// write every member.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DisplayAttribute& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DisplayAttribute& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLPlayerBindingPlayerDataBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLPlayerBindingPlayerDataBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLPlayerBindingDataBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLPlayerBindingDataBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLPlayerBindingInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLPlayerBindingInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLCloudHeartbeatRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLCloudHeartbeatRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLNetTime& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLNetTime& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLPlanStatus& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLPlanStatus& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLProgramInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLProgramInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLProgramUpdateData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLProgramUpdateData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlaylistUrl& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlaylistUrl& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLPlaylistUrl& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLPlaylistUrl& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLTrafficInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLTrafficInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SQLUpdateInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SQLUpdateInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RestartTask& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RestartTask& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, NtpData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const NtpData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CorrectTimeData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CorrectTimeData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TrafficData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TrafficData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TrafficInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TrafficInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, HdSerialNumber& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const HdSerialNumber& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, taskInfoTableData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const taskInfoTableData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IllegalFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IllegalFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IllegalFileInfos& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IllegalFileInfos& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaLegalityData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaLegalityData& r);

}  // namespace lw
