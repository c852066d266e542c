#pragma once

// Binders of the status report (a list of lw::Update), the media download-status report and
// the media-legality report. lw::MediaLegalityData and its file lists are bound in
// settingsrecords.cpp, as the media-legality settings row stores them.

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

struct MediaLegalityContent : BaseRequestContent {
    MediaLegalityData body;
    MediaLegalityHeader header;
};

struct MediaLegalityRequest : BaseRequest {
    MediaLegalityContent content;
};

// "platform", "id", "status", "time", "reason", "softwareVersion"; status and reason are
// 32-bit integers, the others texts.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Update& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Update& r);
// "updateList" in the appending form.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportStatusBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportStatusBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportStatusContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportStatusContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportStatusRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportStatusRequest& r);

// "mid", "download", "total" as 32-bit integers.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProcessBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProcessBody& r);
// "type", then "completed", "downloading", "failed" and "process", each an array that
// replaces its list.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaStatusBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaStatusBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaStatusContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaStatusContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaStatusRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaStatusRequest& r);

// The media-legality report is only sent: its readers do nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaLegalityContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaLegalityContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaLegalityRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaLegalityRequest& r);

}  // namespace lw
