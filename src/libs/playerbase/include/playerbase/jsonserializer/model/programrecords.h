#pragma once

// Small records exchanged as JSON text between the playback library, the USB programme maker
// and whoever drives the player: the boot background, the programme-bar captions, play-log
// entries, area-update notices, and the USB programme request with its answer.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The colour and area shown while no programme plays.
struct BootAnimationInfo {
    std::string color;  // "#RRGGBB" or "#RGB"
    SourceRects rect;
};

// The captions of the preview programme bar's buttons and of their key hints. An empty text
// leaves the bar's caption as it is.
struct ProgramBarInfo {
    std::string previousBtn;
    std::string previousKeyBtn;
    std::string nextBtn;
    std::string nextKeyBtn;
    std::string escBtn;
    std::string escKeyBtn;
    std::string zoomInBtn;
    std::string zoomOutBtn;
    std::string oneToOneBtn;
    std::string extendBtn;
    std::string pauseBtn;
    std::string playBtn;
    std::string pauseKeyBtn;
};

// A multi-part update notice: {"areaUpdate": {"hierarchy", "type", "data": {"taskId",
// "pageId", "widgetId"}}}. Read only; nothing writes it.
struct MultiType {
    int hierarchy = 0;
    int type = 0;  // 1 task added, 2 task updated, 3 task deleted
    int taskId = 0;
    int pageId = 0;
    int widgetId = 0;
};

// One entry of the daily play log. The reader takes the first six members only; name, md5 and
// the position travel outward.
struct LogFileInfo {
    std::string in;   // start of the play, date-time text
    std::string out;  // end of the play, date-time text
    std::string uuid;
    int duration = 0;
    std::string mediaName;
    int mid = 0;
    std::string name;  // the solution's name
    std::string md5;   // digest of the plan-list file
    double longitude = 0.0;
    double latitude = 0.0;
};

// One media play-log entry kept by the player log until it is uploaded. An entry whose first
// text is empty is not kept.
struct MediaPlayLogInfo {
    std::string in;
    std::string out;
    std::string uuid;
    int duration = 0;
    std::string mediaName;
    int mid = 0;
};

// One media file of a USB programme request.
struct MediaLists {
    std::string mediaName;   // display name, with the ordering prefix ("001 intro.mp4")
    std::string identifier;  // the name under which the file is stored in the media folder
    std::string mediaType;   // "VIDEO" for a video, anything else a picture
    int size = 0;            // bytes
};

// A request to make a programme from media files on a USB flash drive.
struct UDeviceProgram {
    int duration = 0;               // play time of every picture widget
    std::string fillMode = "FULL";  // display ratio of every widget
    int inAnimation = 0;            // entry-animation type of every widget
    std::string programPath;        // folder of the programme files, ending with a separator
    std::vector<MediaLists> mediaLists;
};

// The answer to a USB programme request.
struct MakeUDeviceProgramResult {
    bool result = false;
    std::string programName;
    std::string planListPath;
    std::string identifier;  // digest that names the programme
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BootAnimationInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BootAnimationInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ProgramBarInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ProgramBarInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MultiType& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LogFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LogFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaLists& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaLists& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UDeviceProgram& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UDeviceProgram& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MakeUDeviceProgramResult& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MakeUDeviceProgramResult& r);

}  // namespace lw
