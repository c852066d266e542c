/*
 * Converts the text-style model records (fonts, colorful effects, text properties, text content
 * and attributes, twinkle settings, offsets and units) to and from JSON through nlohmann's
 * from_json/to_json hooks, so nested records such as a property's font pass through these same
 * functions. Each reader fills the record it is given through the bind helpers, and each writer
 * assigns every field under a shared key. A text property without a "font" key gets a fixed
 * default font. The text-property writer leaves out two fields that its reader accepts, so a round
 * trip does not carry them.
 */
#include "playerbase/jsonserializer/model/textstyle.h"

#include <common/spdlogger.h>

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// The font a text look gets when its "font" key is absent.
CustomFont fontOfLookWithoutFont() {
    // Starts from a default-constructed font, so any CustomFont field not set below keeps the
    // type's own default.
    CustomFont font;
    font.family = {"微软雅黑 Light"};
    font.style = 1;  // NORMAL
    font.size = 12;
    font.isUnderline = false;
    return font;
}

}  // namespace

void from_json(const json& j, CustomFont& r) {
    // The family is replaced only by a list that names at least one font.
    std::vector<std::string> family;
    bind::readLenientTexts(j, g_jFamily, family);
    if (!family.empty()) {
        r.family = std::move(family);
    }
    bind::readValue(j, g_jIsUnderline, r.isUnderline);
    bind::readValue(j, g_jSize, r.size);
    // The style is accepted either as a number or as a name looked up in FontStyleNames, but the
    // writer below always emits the stored value.
    bind::readEnumByNumberOrName(j, g_jStyle, FontStyleNames, r.style);
}

void to_json(json& j, const CustomFont& r) {
    // Every field is written unconditionally, so an empty family goes out as [] and, when read
    // back, leaves the reader's family untouched.
    j[g_jFamily] = r.family;
    j[g_jIsUnderline] = r.isUnderline;
    j[g_jSize] = r.size;
    j[g_jStyle] = r.style;
}

void from_json(const json& j, ColorfulTextEffect& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jTexture, r.texture);
    bind::readValue(j, g_jTempTexturePath, r.TempTexturePath);
    bind::readLenientTexts(j, g_jColors, r.colors);
}

void to_json(json& j, const ColorfulTextEffect& r) {
    j[g_jType] = r.type;
    j[g_jColors] = r.colors;
    j[g_jTexture] = r.texture;
    j[g_jTempTexturePath] = r.TempTexturePath;
}

void from_json(const json& j, TextProperty& r) {
    // A present "font" member is read into the existing font; an absent one replaces the whole
    // font with the default, discarding whatever the record held before the call.
    if (bind::member(j, g_jFont) != nullptr) {
        bind::readInPlace(j, g_jFont, r.font);
    } else {
        r.font = fontOfLookWithoutFont();
    }
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jTextColor, r.textColor);
    bind::readValue(j, g_jColorfulEnable, r.colorfulEnable);
    bind::readValue(j, g_jShadowEnable, r.shadowEnable);
    bind::readValue(j, g_jShadowRadius, r.shadowRadius);
    bind::readValue(j, g_jShadowColor, r.shadowColor);
    bind::readValue(j, g_jShadowDx, r.shadowDx);
    bind::readValue(j, g_jShadowDy, r.shadowDy);
    bind::readValue(j, g_jStrokeEnable, r.strokeEnable);
    bind::readValue(j, g_jStrokeWidth, r.strokeWidth);
    bind::readValue(j, g_jStrokeColor, r.strokeColor);
    bind::readFresh(j, g_jEffects, r.effects);
    bind::readValue(j, g_jLetterSpacing, r.letterSpacing);
}

void to_json(json& j, const TextProperty& r) {
    // "backgroundColor" and "letterSpacing" travel inward only.
    j[g_jTextColor] = r.textColor;
    // The font is written through CustomFont's to_json, so family, underline, size and style
    // always appear, even when they came from the default font.
    j[g_jFont] = r.font;
    j[g_jColorfulEnable] = r.colorfulEnable;
    j[g_jShadowEnable] = r.shadowEnable;
    j[g_jShadowRadius] = r.shadowRadius;
    j[g_jShadowColor] = r.shadowColor;
    j[g_jShadowDx] = r.shadowDx;
    j[g_jShadowDy] = r.shadowDy;
    j[g_jStrokeEnable] = r.strokeEnable;
    j[g_jStrokeWidth] = r.strokeWidth;
    j[g_jStrokeColor] = r.strokeColor;
    j[g_jEffects] = r.effects;
}

void from_json(const json& j, Text& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jText, r.text);
    bind::readFresh(j, g_jTextAttributes, r.textAttributes);
}

void to_json(json& j, const Text& r) {
    j[g_jEnable] = r.enable;
    j[g_jText] = r.text;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, TextAttribute& r) {
    bind::readValue(j, g_jKey, r.key);
    bind::readFresh(j, g_jTitle, r.title);
    bind::readFresh(j, g_jAttributes, r.attributes);
    bind::readFresh(j, g_jBody, r.body);
    bind::readFresh(j, g_jPubTime, r.pubTime);
}

void to_json(json& j, const TextAttribute& r) {
    j[g_jKey] = r.key;
    j[g_jTitle] = r.title;
    j[g_jAttributes] = r.attributes;
    j[g_jBody] = r.body;
    j[g_jPubTime] = r.pubTime;
}

void from_json(const json& j, TwinkleAttributes& r) {
    // Invalid UTF-8 is replaced in the logged copy so that the debug line never fails a read.
    LOG_DEBUG("twinkleAttributes: {}", j.dump(-1, ' ', false, json::error_handler_t::replace));
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jSpeed, r.speed);
}

void to_json(json& j, const TwinkleAttributes& r) {
    j[g_jEnable] = r.enable;
    j[g_jSpeed] = r.speed;
}

void from_json(const json& j, TextOffset& r) {
    bind::readValue(j, g_jX, r.x);
    bind::readValue(j, g_jY, r.y);
}

void to_json(json& j, const TextOffset& r) {
    j[g_jX] = r.x;
    j[g_jY] = r.y;
}

void from_json(const json& j, Units& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jZero, r.zero);
    bind::readValue(j, g_jSingular, r.singular);
    bind::readValue(j, g_jPlural, r.plural);
}

void to_json(json& j, const Units& r) {
    j[g_jName] = r.name;
    j[g_jZero] = r.zero;
    j[g_jSingular] = r.singular;
    j[g_jPlural] = r.plural;
}

}  // namespace lw
