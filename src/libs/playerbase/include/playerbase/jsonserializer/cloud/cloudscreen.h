#pragma once

// Binders of the sync-play status, screen-state, screen-power and screenshot reports. The
// sources of these reports take numbers and booleans only; the screen-power status reads its
// source as lw::Source, which also takes numbers written as text.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Where an update notice comes from; read like the report sources.
struct UpDateSource {
    std::int32_t type = 0;
    std::int32_t platform = 0;
};

// The screen state a manual screen task asks for; read like lw::ScreenStateBodyDataInfo.
struct ManualScreenData {
    std::string state;
};

struct ScreenPowerStatus {
    Source source;
    std::string type;  // a text, unlike the source's number
    std::string state;
};

struct ScreenShotResponseData {
    std::string ossDir;
};

// The answer to a screenshot upload.
struct ScreenShotResponse {
    std::int32_t status = 0;
    ScreenShotResponseData data;
};

// "platform", then "type", each a 32-bit integer (booleans as 0 or 1, texts refused). The
// writer writes both; lw::UpDateSource has no writer.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusBodySource& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusBodySource& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateBodySource& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateBodySource& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpDateSource& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusBodyData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusBodyData& r);
// "data", "playerIdentifier", "source".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusBody& r);
// "body" alone, read and written; the url and method stay unbound.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusRequest& r);

// "state" as text; the writer writes "state".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateBodyDataInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateBodyDataInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ManualScreenData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateBodyData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateBodyData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateBody& r);
// "body" and "header" alone, read and written.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenStateRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenStateRequest& r);

// "source" (lw::Source's reader), "state", "type".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenPowerStatus& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenPowerStatus& r);

// Readers only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotResponse& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenshotInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenshotInfoBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenshotInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenshotInfoContent& r);
// "requestId" in 64 bits, numbers only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenshotInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenshotInfoRequest& r);

}  // namespace lw
