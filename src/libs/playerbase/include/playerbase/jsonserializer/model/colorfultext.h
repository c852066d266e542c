#pragma once

// How a text is shown (page by page, scrolling or static) and the media data of the coloured
// text and real-time data widgets, with a fixed text and its look.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/jsonserializer/model/textstyle.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Alignment and line spacing of a coloured text.
struct ParagraphAttributes {
    std::int32_t verticalAlignment = 1;    // index into VerticalAlignmentNames: CENTER
    std::int32_t horizontalAlignment = 1;  // index into HorizontalAlignmentNames: CENTER
    float lineSpacing = 0.0f;
};

// How a text scrolls.
struct ScrollEffect {
    // Pixels per second when speedByPixelEnable is set, otherwise a level from 1 to 10.
    std::int32_t speed = -1;
    std::int32_t animation = 2;   // index into ScrollEffectNames: MARQUEE_LEFT
    std::string headTailSpacing;  // a number kept as text, e.g. "10"
    bool isHeadTail = false;      // the text repeats head to tail
    bool speedByPixelEnable = false;
};

struct ScrollAttributes {
    ScrollEffect effects;
};

// Whether a text is shown page by page, scrolling or static, with the attributes of each.
struct DisplayStyle {
    std::int32_t type = 1;  // index into DisplayStyleTypeNames: SCROLL
    bool singleLine = false;
    PageSwitchAttributes pageSwitchAttributes;
    ScrollAttributes scrollAttributes;
    TextOffset offset;
};

// The media data of a coloured-text widget (kind "COLORFUL_TEXT").
struct ColorfulText {
    std::string content;    // the text to show
    std::int32_t type = 0;  // index into DisplayStyleTypeNames
    PageSwitchAttributes pageSwitchAttributes;
    TwinkleAttributes twinkleAttributes;
    ScrollAttributes scrollAttributes;
    TextOffset offset;
    TextProperty textAttributes;
    ParagraphAttributes paragraphAttributes;
};

// A fixed text with its look (above the readings of a real-time data widget, before the count
// of a count timer).
struct SolidText {
    std::string text;
    TextProperty textAttributes;
};

// The media data of a real-time data widget (kind "RT_MEDIA"): named readings with their
// values and units.
struct RtMedia {
    std::int32_t updatePeriod = 0;  // milliseconds between refreshes
    // One reading per line: a display name followed by the reading's key ("$..."), which
    // matches the "key" of an entry of regularContents.
    std::string regular;
    std::int32_t temperatureUnit = 0;  // index into TemperatureUnitNames
    std::int32_t temperatureCompensation = 0;
    SolidText solidText;
    TextProperty textAttributes;  // the reading names
    TextProperty valueTextAttributes;
    TextProperty unitTextAttributes;
    DisplayStyle displayStyle;
    std::vector<LayoutStyles> layoutStyles;
    std::vector<RegularContents> regularContents;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ParagraphAttributes& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ParagraphAttributes& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScrollEffect& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScrollEffect& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScrollAttributes& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScrollAttributes& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DisplayStyle& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DisplayStyle& r);
// Reads the record from the "content" member of a widget's metadata object; writes it flat,
// with the text itself under "content", so that the writer's output does not read back.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ColorfulText& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ColorfulText& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolidText& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolidText& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RtMedia& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RtMedia& r);

}  // namespace lw
