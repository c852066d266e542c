#pragma once

// The look of a text (font, colours, shadow, stroke, colour effect) and the small text records
// that the media data of widgets embed: a switchable caption, numbered text styles, blinking,
// a text offset and the words of a time unit.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// A font: family names (the first one is used), style, pixel size and underline.
struct CustomFont {
    std::vector<std::string> family{"Arial"};
    // Index into FontStyleNames (BOLD, NORMAL, ITALIC, BOLD_ITALIC). The font reader sets it
    // only when "style" is present, so a font never read keeps this start value.
    int style = 0;
    int size = 16;
    bool isUnderline = false;
};

// The colour effect of a text: a texture picture or a gradient of colours.
struct ColorfulTextEffect {
    std::string type;
    std::vector<std::string> colors;
    std::string texture;
    std::string TempTexturePath;  // local file or web address the texture is loaded from
};

// How one text looks: colours, font, shadow, stroke, spacing and colour effect.
struct TextProperty {
    std::string backgroundColor = "#00000000";
    std::string textColor = "#ffffff";
    CustomFont font;
    bool colorfulEnable = true;
    bool shadowEnable = false;
    int shadowRadius = 0;
    int shadowDx = 2;
    int shadowDy = 2;
    std::string shadowColor;
    bool strokeEnable = false;
    int strokeWidth = 2;
    std::string strokeColor;
    int letterSpacing = 1;
    ColorfulTextEffect effects;
};

// A caption that can be switched off, with its look (the text of an analog clock).
struct Text {
    bool enable = false;
    std::string text;
    TextProperty textAttributes;
};

// A numbered set of text looks. Rich-text segments refer to an entry by `key` and draw with
// its `attributes`; an RSS item uses the title, publication time and body looks.
struct TextAttribute {
    TextProperty title;
    TextProperty pubTime;
    TextProperty body;
    std::int32_t key = 0;
    TextProperty attributes;
};

// Blinking of a static text.
struct TwinkleAttributes {
    bool enable = false;
    std::int32_t speed = 0;
};

// Offset of a text in pixels.
struct TextOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The words of one time unit of a count timer ("day": "0 days", "1 day", "2 days").
struct Units {
    std::string name;
    std::string zero;
    std::string singular;
    std::string plural;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CustomFont& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CustomFont& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ColorfulTextEffect& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ColorfulTextEffect& r);
// Writes 12 keys: "backgroundColor" and "letterSpacing" are read but never written.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TextProperty& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TextProperty& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Text& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Text& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TextAttribute& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TextAttribute& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TwinkleAttributes& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TwinkleAttributes& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TextOffset& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TextOffset& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Units& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Units& r);

}  // namespace lw
