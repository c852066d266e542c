#pragma once

// The start record of a play, the player configuration record and the window rectangle: plain
// values that carry a play request and the player's configuration across every door of the
// playback library. Hosts build a start record and write it with the exported writer; the
// library reads such texts back (through lw::from_string) with the readers below.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "showrunner/showrunner_global.h"

namespace lw {

struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 400;
    int height = 400;
};

struct PlayDataInfo {
    std::string planlistPath;
    std::string pluginPath;
    std::string extraInfoPath;  // read and kept, never written
    std::vector<std::string> mediaPath;
    bool isFixedPoint = false;  // no JSON member
    int startPage = -1;
};

struct PlayerCfgInfo {
    bool isPreview = false;
    bool isSync = false;
    bool isOverLength = false;
    bool isFixedPointPlay = false;
    int reserved = 8;
    int groupId = -1;
    std::string playLogPath;
    std::string machineType = "rk312x";
    std::string spotType = "NORMAL";
    LayoutRect layoutRect;
};

// Writes "planlistPath", "pluginPath", "mediaPath" and "startPage" into `j` (a null value
// becomes an object; members of other names stay).
SHOWRUNNER_EXPORT void to_json(nlohmann::json& j, const PlayDataInfo& data);

// Readers: each member is read only when present; the first type error ends the reading and
// travels to the caller, fields read before it keep their new values. The start record's two
// readers are exported for the player-core front, which reads the host's start text.
SHOWRUNNER_EXPORT void from_json(const nlohmann::json& j, PlayDataInfo& data);
void from_json(const nlohmann::json& j, PlayerCfgInfo& cfg);
void from_json(const nlohmann::json& j, LayoutRect& rect);
// Reads the member "extraList" of the start request `j` and appends one start record per
// element (elements read before a failing one stay).
SHOWRUNNER_EXPORT void from_json(const nlohmann::json& j, std::vector<PlayDataInfo>& list);

}  // namespace lw
