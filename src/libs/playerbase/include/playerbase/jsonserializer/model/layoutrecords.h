#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/textstyle.h"
#include "playerbase/playerbase_global.h"

// Small geometry and attribute records shared by the scene tree, the solution files and the
// media data of widgets.

namespace lw {

// A rectangle given as four texts, each a number ("1920") or a percentage ("50%").
struct DisplayRect {
    std::string x = "0";
    std::string y = "0";
    std::string width = "400";
    std::string height = "400";
};

// A rectangle of four floats, converted from a DisplayRect by rectToFLayout.
struct FLayout {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// An entry or exit transition; the meaning of the type codes belongs to the scene.
struct Animation {
    std::int32_t type = 0;
    std::int32_t duration = 1000;  // milliseconds
};

struct Duration {
    std::int32_t duration = 0;
};

// A rectangle in whole pixels.
struct Layout {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The part of a source picture that a fold takes.
struct SourceRect {
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Four edge values.
struct SourceRects {
    std::int32_t bottom = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
};

// Where a plan, a play solution or a cloud message comes from, as two codes carried unread.
struct Source {
    std::int32_t type = 0;
    std::int32_t platform = 0;
};

// An administrative area, as the weather service names it.
struct Area {
    std::string country;
    std::string province;
    std::string city;
    std::string county;
    std::string cityCode;
};

struct Background {
    std::string color;
    std::string drawable;
};

// The hour or minute marks of an analog clock.
struct Scale {
    std::string enable;  // "true" or "false" once read; written as this text
    std::string shape;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string color;
    TextProperty textAttributes;
};

// How the texts of a real-time medium are laid out. A fresh style is centred vertically.
struct LayoutStyles {
    std::int32_t type = 0;
    // Index into HorizontalAlignmentNames (LEFT, CENTER, RIGHT).
    std::int32_t horizontalAlignment = 0;
    // Index into VerticalAlignmentNames (TOP, CENTER, BOTTOM).
    std::int32_t verticalAlignment = 1;
    std::int32_t proportion = 0;
};

// One entry of the regular contents of a real-time medium.
struct RegularContents {
    std::string key;
    std::string unit;
    std::int32_t type = 0;
    std::int32_t compension = 0;
    std::vector<std::string> templates;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DisplayRect& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DisplayRect& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Animation& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Animation& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Duration& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Duration& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Layout& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Layout& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SourceRect& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SourceRect& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SourceRects& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SourceRects& r);
// "type" and "platform" also take decimal text, converted like std::stoi (whose
// std::invalid_argument and std::out_of_range pass to the caller).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Source& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Source& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Area& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Area& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Background& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Background& r);
// "enable" is read from a boolean, or from the texts "true" and "false" that the writer
// writes, and held as that text.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Scale& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Scale& r);
// The alignments are read by name and written as numbers, so a written record does not read
// back; an empty "verticalAlignment" reads as CENTER.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LayoutStyles& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LayoutStyles& r);
// "templates" are appended to the list the record already holds.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RegularContents& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RegularContents& r);

// Converts a rectangle of texts into floats: "50%" gives 0.5, "1920" gives 1920.0, an empty
// text leaves that float unchanged. A text that is not a number raises std::invalid_argument,
// one out of range std::out_of_range; the floats converted before it keep their new values.
PLAYERBASE_EXPORT void rectToFLayout(const DisplayRect& rect, FLayout& out);

}  // namespace lw
