/*
 * Converts the text widget records to and from nlohmann JSON: paragraph and scroll looks, display
 * styles, colourful and solid text, and the live-data record RtMedia. Each type has a
 * from_json/to_json pair, which the library finds by argument-dependent lookup. Readers go key by
 * key through the bind helpers and hand nested records to their own readers, so ColorfulText
 * reaches ScrollAttributes, and ScrollAttributes reaches ScrollEffect. Writers assign every member
 * under the same key constants the readers use.
 */
#include "playerbase/jsonserializer/model/colorfultext.h"

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

// Both alignments take either the enum's number or a name from its table, so the raw values the
// writer stores read back.
void from_json(const json& j, ParagraphAttributes& r) {
    bind::readValue(j, g_jLineSpacing, r.lineSpacing);
    bind::readEnumByNumberOrName(j, g_jVerticalAlignment, VerticalAlignmentNames,
                                 r.verticalAlignment);
    bind::readEnumByNumberOrName(j, g_jHorizontalAlignment, HorizontalAlignmentNames,
                                 r.horizontalAlignment);
}

void to_json(json& j, const ParagraphAttributes& r) {
    j[g_jLineSpacing] = r.lineSpacing;
    j[g_jVerticalAlignment] = r.verticalAlignment;
    j[g_jHorizontalAlignment] = r.horizontalAlignment;
}

void from_json(const json& j, ScrollEffect& r) {
    bind::readValue(j, g_jSpeed, r.speed);
    // The animation is taken by name only, and the writer matches it by writing the name from the
    // same table.
    bind::readEnumByName(j, g_jAnimation, ScrollEffectNames, r.animation);
    bind::readValue(j, g_jHeadTailSpacing, r.headTailSpacing);
    bind::readValue(j, g_jIsHeadTail, r.isHeadTail);
    bind::readValue(j, g_jSpeedByPixelEnable, r.speedByPixelEnable);
}

void to_json(json& j, const ScrollEffect& r) {
    j[g_jSpeed] = r.speed;
    bind::writeEnumName(j, g_jAnimation, ScrollEffectNames, r.animation);
    j[g_jHeadTailSpacing] = r.headTailSpacing;
    j[g_jIsHeadTail] = r.isHeadTail;
    j[g_jSpeedByPixelEnable] = r.speedByPixelEnable;
}

void from_json(const json& j, ScrollAttributes& r) {
    bind::readFresh(j, g_jEffects, r.effects);
}

void to_json(json& j, const ScrollAttributes& r) {
    j[g_jEffects] = r.effects;
}

void from_json(const json& j, DisplayStyle& r) {
    bind::readEnumByNumberOrName(j, g_jType, DisplayStyleTypeNames, r.type);
    bind::readFresh(j, g_jScrollAttributes, r.scrollAttributes);
    bind::readValue(j, g_jSingleLine, r.singleLine);
    bind::readFresh(j, g_jPageSwitchAttributes, r.pageSwitchAttributes);
    bind::readFresh(j, g_jOffset, r.offset);
}

// The keys are written in a different order from the reader's, which makes no difference because a
// default nlohmann::json object keeps its keys sorted.
void to_json(json& j, const DisplayStyle& r) {
    j[g_jType] = r.type;
    j[g_jSingleLine] = r.singleLine;
    j[g_jPageSwitchAttributes] = r.pageSwitchAttributes;
    j[g_jScrollAttributes] = r.scrollAttributes;
    j[g_jOffset] = r.offset;
}

void from_json(const json& j, ColorfulText& r) {
    // The widget's metadata wraps the record: {"content": {"content": text, "type": ...}}.
    // A "content" that is not an object (the text, as the writer puts it) holds no keys.
    const json* record = bind::member(j, g_jContent);
    // Without a "content" member, r is left exactly as it was.
    if (record == nullptr) {
        return;
    }
    // The text sits under a second "content" key inside the wrapper record.
    bind::readValue(*record, g_jContent, r.content);
    bind::readEnumByNumberOrName(*record, g_jType, DisplayStyleTypeNames, r.type);
    bind::readFresh(*record, g_jScrollAttributes, r.scrollAttributes);
    bind::readFresh(*record, g_jPageSwitchAttributes, r.pageSwitchAttributes);
    bind::readFresh(*record, g_jTwinkleAttributes, r.twinkleAttributes);
    bind::readFresh(*record, g_jOffset, r.offset);
    bind::readFresh(*record, g_jTextAttributes, r.textAttributes);
    bind::readFresh(*record, g_jParagraphAttributes, r.paragraphAttributes);
}

// Writes the inner record's shape flat, with the text as the top-level "content", not inside the
// wrapper that the reader looks through.
void to_json(json& j, const ColorfulText& r) {
    j[g_jContent] = r.content;
    j[g_jType] = r.type;
    j[g_jScrollAttributes] = r.scrollAttributes;
    j[g_jPageSwitchAttributes] = r.pageSwitchAttributes;
    j[g_jTwinkleAttributes] = r.twinkleAttributes;
    j[g_jOffset] = r.offset;
    j[g_jTextAttributes] = r.textAttributes;
    j[g_jParagraphAttributes] = r.paragraphAttributes;
}

void from_json(const json& j, SolidText& r) {
    bind::readValue(j, g_jText, r.text);
    // Read in place, so any text attribute missing from the nested object keeps r's current value.
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
}

void to_json(json& j, const SolidText& r) {
    j[g_jText] = r.text;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, RtMedia& r) {
    bind::readValue(j, g_jUpdatePeriod, r.updatePeriod);
    bind::readValue(j, g_jRegular, r.regular);
    // The temperature unit is taken by name only, while the writer stores the member as it is
    // held.
    bind::readEnumByName(j, g_jTemperatureUnit, TemperatureUnitNames, r.temperatureUnit);
    bind::readValue(j, g_jTemperatureCompensation, r.temperatureCompensation);
    // All five nested records are read in place, so a partial object changes only the keys it
    // carries.
    bind::readInPlace(j, g_jSolidText, r.solidText);
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
    bind::readInPlace(j, g_jUnitTextAttributes, r.unitTextAttributes);
    bind::readInPlace(j, g_jValueTextAttributes, r.valueTextAttributes);
    bind::readInPlace(j, g_jDisplayStyle, r.displayStyle);
    bind::readLenientList(j, g_jLayoutStyles, r.layoutStyles);
    bind::readLenientList(j, g_jRegularContents, r.regularContents);
}

void to_json(json& j, const RtMedia& r) {
    j[g_jUpdatePeriod] = r.updatePeriod;
    j[g_jRegular] = r.regular;
    j[g_jTemperatureUnit] = r.temperatureUnit;
    j[g_jTemperatureCompensation] = r.temperatureCompensation;
    j[g_jSolidText] = r.solidText;
    j[g_jTextAttributes] = r.textAttributes;
    j[g_jValueTextAttributes] = r.valueTextAttributes;
    j[g_jUnitTextAttributes] = r.unitTextAttributes;
    j[g_jDisplayStyle] = r.displayStyle;
    j[g_jLayoutStyles] = r.layoutStyles;
    j[g_jRegularContents] = r.regularContents;
}

}  // namespace lw
