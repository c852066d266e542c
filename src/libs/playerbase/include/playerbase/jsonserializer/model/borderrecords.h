#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

// Borders with their running light and music, the scroll effect of a weather text, the folding
// of a media item across an LED screen, page switching, and audio lists.

namespace lw {

// One track of an audio list.
struct AudioList {
    int id = 0;
    std::string name;
    std::string dataSource;          // media path as resolved for playing
    std::string originalDataSource;  // media path as the programme names it
    int duration = 0;
};

// The audio group of a region, or background music: a play policy and its tracks.
struct Audio {
    int playPolicy = 0;  // index into AudioPlayPolicyNames (ORDER, RANDOM)
    std::vector<AudioList> audioList;
};

// Music carried with a border. Unlike Audio, the play policy is kept as its name.
struct AudioListData {
    std::string audioGroup;
    std::string playPolicy;  // "ORDER" or "RANDOM"
    std::vector<AudioList> audioList;
    int DurationTime = 0;
};

// The running-light animation of a border pattern.
struct EffectsofBorder {
    std::string animation;  // "CLOCK_WISE" or "ANTI_CLOCK_WISE", kept as text
    bool isHeadTail = false;
    int speed = 0;  // pixels per second with speedByPixelEnable, otherwise a speed level
    std::string headTailSpacing;  // a number as text, e.g. "10"
    bool speedByPixelEnable = false;
};

// The decorative border of a page, a region or a widget group.
struct PLAYERBASE_EXPORT Border {
    Border();
    Border(const Border& other);
    Border(Border&& other) noexcept;
    Border& operator=(const Border& other);
    Border& operator=(Border&& other) noexcept;
    ~Border();

    std::string foregroundColor;  // colour of the pattern, e.g. "#FF008000"
    std::string backgroundColor;  // colour of the strip behind the pattern
    int width = 0;                // thickness of the strip in pixels
    std::string borderSource;     // pattern picture, used when style is 102
    std::string originalBorderSource;
    std::string TempBorderBackgroud;
    // 0 none, 1 cross, 2 circle, 3 triangle, 4 rectangle, 5 filled rectangle, 102 picture.
    int style = 0;
    int styleForVantro = 0;
    EffectsofBorder effects;
    lw::AudioListData AudioListData;  // qualified: the member shares its type's name
};

// The scroll effect of a weather text. Unlike EffectsofBorder, the animation is an enumeration
// and the speed a float.
struct Effects {
    std::int32_t animation = 0;  // index into EffectTypeNames (NONE, MARQUEE_LEFT, ...)
    float speed = 0.0f;  // pixels per second with speedByPixelEnable, otherwise a speed level
    bool speedByPixelEnable = false;
    bool isHeadTail = false;
    std::string headTailSpacing;
};

// How one media item is folded (split) across an LED screen: the item's rectangle on the
// unfolded canvas and the rectangles of its pieces on the screen.
struct Fold {
    bool enable = false;
    std::int32_t count = 1;
    std::int32_t foldWidth = 0;
    std::int32_t foldHeight = 0;
    SourceRect sourceRect;
    std::int32_t orientation = 0;  // index into OrientationNames (HORIZONTAL, VERTICAL)
    std::vector<Layout> layoutItems;
};

// How a paged text switches from page to page.
struct PageSwitchAttributes {
    Animation inAnimation;
    std::int32_t remainDuration = 10000;  // how long a page stays
};

// The background music of a play solution: the path of an audio-list file.
struct BackgroundAudio {
    bool enable = false;
    std::string url;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AudioList& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AudioList& r);
// "audioList" is appended to the tracks already held; "playPolicy" is read by name only and
// written as its number, so a written Audio does not read back.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Audio& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Audio& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AudioListData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AudioListData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, EffectsofBorder& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const EffectsofBorder& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Border& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Border& r);
// "animation" is read by name only and written as its number, so a written Effects does not
// read back.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Effects& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Effects& r);
// "layoutItems" is appended to the pieces already held.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Fold& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Fold& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PageSwitchAttributes& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PageSwitchAttributes& r);
// Read only: a play solution is never written with its background music.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BackgroundAudio& r);

}  // namespace lw
