#pragma once

// Binders of the uploads the player reports or asks for: upload information and its reply,
// log upload, runtime upload and its reply, the play-log report (lw::LogContent), and the OTA
// notices (written) and OTA information reply (read).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// ---- Upload information (reply read only) -----------------------------------------------------

struct UploadInfoResponseData {
    std::string sessionID;
    std::string uploadHost;
    bool isUpload = false;
};

struct UploadInfoResponseContent {
    UploadInfoResponseData data;
    std::vector<std::int32_t> status;
};

struct UploadInfoResponse {
    UploadInfoResponseContent content;
};

// ---- Runtime upload (reply read only) ---------------------------------------------------------

struct ReportRuntimeUploadResponseContent {
    std::vector<std::int32_t> status;
    std::string data;
};

struct ReportRuntimeUploadResponse {
    ReportRuntimeUploadResponseContent content;
};

// ---- OTA --------------------------------------------------------------------------------------

// The package an OTA information reply offers (read only).
struct OTAData {
    std::int64_t size = 0;
    std::string sign;
    std::string version;
    std::string url;
    std::string signMethod;
    std::string md5;
};

struct OTAInfoResponse {
    std::string code;  // a text
    OTAData data;
    std::int64_t id = 0;
    std::string message;
};

// An OTA update notice and its progress steps (written only).
struct OTAInforParams {
    std::string version;
    std::string module;
};

struct OTAInfor {
    std::string id;
    OTAInforParams params;
};

struct OTAProgress {
    std::string id;
    std::string step;  // a text
    std::string desc;
    std::string module;
};

// ---- Play-log report (written only) -----------------------------------------------------------

// One play of a media.
struct Schema {
    std::string in;
    std::string out;
    std::int32_t duration = 0;
    std::int32_t window_id = 0;  // "window-id"
    std::int32_t taskId = 0;
    std::int32_t pageId = 0;
    std::string media_name;  // "media-name"
    std::int32_t mid = 0;
};

struct LogContent {
    std::string log_start_date;  // "log-start-date"
    std::string log_end_date;    // "log-end-date"
    std::string identifier;
    std::string playerIdentifier;
    std::vector<Schema> schema;
};

// Upload information: "logType" (32-bit integer) and "date".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoResponseContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoResponse& r);

// Log upload: its own five-key header, read "contentType", "fileName", "sessionID", "range",
// "contentLength"; the content reads "header" before "body".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoLogHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoLogHeader& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoLogBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoLogBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoLogContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoLogContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UploadInfoLogRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UploadInfoLogRequest& r);

// Runtime upload.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportRuntimeUploadBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportRuntimeUploadBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportRuntimeUploadContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportRuntimeUploadContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportRuntimeUploadRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportRuntimeUploadRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportRuntimeUploadResponseContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportRuntimeUploadResponse& r);

// OTA: "size" and "id" in 64 bits, numbers only; "code" a text.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OTAData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OTAInfoResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OTAInforParams& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OTAInfor& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OTAProgress& r);

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Schema& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LogContent& r);

}  // namespace lw
