/*
 * Binds the media widget records to nlohmann JSON: analog and digital clocks with their hands and
 * dates, count timers, picture groups, video and stream sources, RSS feeds, simple weather and
 * generic metadata. Each reader visits its keys in turn with the bind helpers and passes nested
 * records, such as Scale, SolidText or DisplayStyle, to their own readers elsewhere in the
 * library. Some writers leave out a member that the reader takes. The RSS writer merges two nested
 * records into its own object instead of nesting them.
 */
#include "playerbase/jsonserializer/model/mediarecords.h"

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

// Readers take a key only when it is present; nested records are read either fresh (a default
// record filled and then moved in) or in place (keys missing inside keep the member's values),
// as each record's key table says. Writers write every member; enumerations go out as numbers.

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, AiWaterMarkConfig& r) {
    bind::readValue(j, g_jPosition, r.position);
    bind::readValue(j, g_jVisible, r.visible);
}

void to_json(json& j, const AiWaterMarkConfig& r) {
    j[g_jPosition] = r.position;
    j[g_jVisible] = r.visible;
}

void from_json(const json& j, Hand& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jColor, r.color);
    bind::readValue(j, g_jDrawable, r.drawable);
}

void to_json(json& j, const Hand& r) {
    j[g_jEnable] = r.enable;
    j[g_jColor] = r.color;
    j[g_jDrawable] = r.drawable;
}

void from_json(const json& j, Date& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jRegular, r.regular);
    // Week names go through readLenientTexts rather than a plain readValue.
    bind::readLenientTexts(j, g_jWeekTemplates, r.weekTemplates);
    bind::readFresh(j, g_jTextAttributes, r.textAttributes);
}

void to_json(json& j, const Date& r) {
    j[g_jEnable] = r.enable;
    j[g_jRegular] = r.regular;
    j[g_jWeekTemplates] = r.weekTemplates;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, AnalogClock& r) {
    bind::readValue(j, g_jZone, r.zone);
    bind::readValue(j, g_jGmt, r.gmt);
    // Scales and hands are read fresh, so any inner key missing from a new object returns that
    // part to its default instead of keeping the old value.
    bind::readFresh(j, g_jHourScale, r.hourScale);
    bind::readFresh(j, g_jMinuteScale, r.minuteScale);
    bind::readFresh(j, g_jHourHand, r.hourHand);
    bind::readFresh(j, g_jMinuteHand, r.minuteHand);
    bind::readFresh(j, g_jSecondHand, r.secondHand);
    bind::readFresh(j, g_jBackground, r.background);
    // Fresh, so the date's week names replace the old list instead of growing it.
    bind::readFresh(j, g_jDate, r.date);
    bind::readFresh(j, g_jText, r.text);
}

void to_json(json& j, const AnalogClock& r) {
    // The background is not written: the scene takes it from the widget.
    j[g_jZone] = r.zone;
    j[g_jGmt] = r.gmt;
    j[g_jHourScale] = r.hourScale;
    j[g_jMinuteScale] = r.minuteScale;
    j[g_jHourHand] = r.hourHand;
    j[g_jMinuteHand] = r.minuteHand;
    j[g_jSecondHand] = r.secondHand;
    j[g_jDate] = r.date;
    j[g_jText] = r.text;
}

void from_json(const json& j, DigitalClock& r) {
    bind::readValue(j, g_jZone, r.zone);
    bind::readValue(j, g_jGmt, r.gmt);
    bind::readValue(j, g_jRegular, r.regular);
    bind::readLenientTexts(j, g_jWeekTemplates, r.weekTemplates);
    bind::readLenientTexts(j, g_jSuffixTemplates, r.suffixTemplates);
    // Digital clock text is read in place, so a partial solidText or textAttributes object changes
    // only the keys it carries.
    bind::readInPlace(j, g_jSolidText, r.solidText);
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
    bind::readValue(j, g_jIsDisplayMilliseconds, r.isDisplayMilliseconds);
}

void to_json(json& j, const DigitalClock& r) {
    j[g_jZone] = r.zone;
    j[g_jGmt] = r.gmt;
    j[g_jRegular] = r.regular;
    j[g_jWeekTemplates] = r.weekTemplates;
    j[g_jSuffixTemplates] = r.suffixTemplates;
    j[g_jSolidText] = r.solidText;
    j[g_jIsDisplayMilliseconds] = r.isDisplayMilliseconds;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, CountTimer& r) {
    bind::readValue(j, g_jRegular, r.regular);
    bind::readValue(j, g_jRegularNew, r.regularNew);
    // As with the digital clock, solid text and text attributes are updated in place.
    bind::readInPlace(j, g_jSolidText, r.solidText);
    bind::readValue(j, g_jTargetDateTime, r.targetDateTime);
    bind::readValue(j, g_jCountType, r.countType);
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
    // Units are read as a lenient list.
    bind::readLenientList(j, g_jUnits, r.units);
    bind::readValue(j, g_jIsDisplayMilliseconds, r.isDisplayMilliseconds);
}

void to_json(json& j, const CountTimer& r) {
    j[g_jRegular] = r.regular;
    j[g_jRegularNew] = r.regularNew;
    j[g_jUnits] = r.units;
    j[g_jSolidText] = r.solidText;
    j[g_jTargetDateTime] = r.targetDateTime;
    j[g_jCountType] = r.countType;
    j[g_jIsDisplayMilliseconds] = r.isDisplayMilliseconds;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, GeneralMetadata& r) {
    // The kind is taken by name only, from GeneralMetadataTypeNames.
    bind::readEnumByName(j, g_jSubType, GeneralMetadataTypeNames, r.subType);
    // Model data is filled by readJsonText rather than readValue, and the writer assigns it back
    // unchanged.
    bind::readJsonText(j, g_jModelData, r.modelData);
}

void to_json(json& j, const GeneralMetadata& r) {
    // The kind goes out as its number, which the reader (names only) refuses.
    j[g_jSubType] = r.subType;
    j[g_jModelData] = r.modelData;
}

void from_json(const json& j, PictureData& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jDataSource, r.dataSource);
    bind::readValue(j, g_jDuration, r.duration);
    bind::readFresh(j, g_jInAnimation, r.inAnimation);
    bind::readFresh(j, g_jOutAnimation, r.outAnimation);
    // The original data source is read here, but the writer leaves it out.
    bind::readValue(j, g_jOriginalDataSource, r.originalDataSource);
}

void to_json(json& j, const PictureData& r) {
    // The original path stays with the programme; only the resolved one is written.
    j[g_jId] = r.id;
    j[g_jEnable] = r.enable;
    j[g_jDataSource] = r.dataSource;
    j[g_jDuration] = r.duration;
    j[g_jInAnimation] = r.inAnimation;
    j[g_jOutAnimation] = r.outAnimation;
}

void from_json(const json& j, PictureGroupMediaData& r) {
    bind::readLenientList(j, g_jPictureList, r.pictureList);
    bind::readFresh(j, g_jDisplayStyle, r.displayStyle);
    // Unlike the subtype above, the display type takes either a number or a name, so the writer's
    // raw value reads back.
    bind::readEnumByNumberOrName(j, g_jType, DisplayStyleTypeNames, r.type);
    // The scroll attributes are read in place here but fresh in ColorfulText. Either way, their
    // own reader replaces the effects list whenever one is present.
    bind::readInPlace(j, g_jScrollAttributes, r.scrollAttributes);
    bind::readFresh(j, g_jTwinkleAttributes, r.twinkleAttributes);
}

void to_json(json& j, const PictureGroupMediaData& r) {
    j[g_jPictureList] = r.pictureList;
    j[g_jDisplayStyle] = r.displayStyle;
    j[g_jType] = r.type;
    j[g_jScrollAttributes] = r.scrollAttributes;
    j[g_jTwinkleAttributes] = r.twinkleAttributes;
}

void from_json(const json& j, VideoMediaData& r) {
    bind::readValue(j, g_jVolume, r.volume);
}

void to_json(json& j, const VideoMediaData& r) {
    j[g_jVolume] = r.volume;
}

void from_json(const json& j, StreamMediaData& r) {
    bind::readValue(j, g_jSrc, r.src);
    bind::readValue(j, g_jStream_media_protocol_type, r.stream_media_protocol_type);
    bind::readValue(j, g_jStream_media_type, r.stream_media_type);
    bind::readValue(j, g_jVolume, r.volume);
}

void to_json(json& j, const StreamMediaData& r) {
    j[g_jSrc] = r.src;
    j[g_jStream_media_protocol_type] = r.stream_media_protocol_type;
    j[g_jStream_media_type] = r.stream_media_type;
    j[g_jVolume] = r.volume;
}

void from_json(const json& j, RSSMetaData& r) {
    bind::readValue(j, g_jUpdatePeriod, r.updatePeriod);
    bind::readValue(j, g_jTitleEnable, r.titleEnable);
    bind::readValue(j, g_jPubTimeEnable, r.pubTimeEnable);
    bind::readValue(j, g_jBodyEnable, r.bodyEnable);
    bind::readValue(j, g_jBodyImageEnable, r.bodyImageEnable);
    // Optional: the writer spreads the text looks over the top level, so its own output has
    // no "textAttributes" and must still read.
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
    // The display style is looked for under its own nested key, which the writer never produces,
    // so reading the writer's output leaves r.displayStyle as it was.
    bind::readFresh(j, g_jDisplayStyle, r.displayStyle);
}

void to_json(json& j, const RSSMetaData& r) {
    j[g_jUpdatePeriod] = r.updatePeriod;
    j[g_jTitleEnable] = r.titleEnable;
    j[g_jPubTimeEnable] = r.pubTimeEnable;
    j[g_jBodyEnable] = r.bodyEnable;
    j[g_jBodyImageEnable] = r.bodyImageEnable;
    // The text looks and the display style are not nested: their writers add their keys to
    // this same object.
    to_json(j, r.textAttributes);
    // The display style is written after the text looks, so any key that both writers set keeps
    // the display style's value. Its type, single-line, page-switch, scroll and offset keys land
    // beside updatePeriod at the top level.
    to_json(j, r.displayStyle);
}

void from_json(const json& j, SimpleWeather& r) {
    // The area and effects are read in place, so partial objects update only the keys they carry.
    bind::readInPlace(j, g_jArea, r.area);
    bind::readValue(j, g_jWeatherSource, r.weatherSource);
    bind::readValue(j, g_jLanguage, r.language);
    bind::readValue(j, g_jCityNewCode, r.cityNewCode);
    bind::readValue(j, g_jWindSpeedUnit, r.windSpeedUnit);
    bind::readValue(j, g_jWindType, r.windType);
    // The temperature unit is taken by name only, from TemperatureUnitNames.
    bind::readEnumByName(j, g_jTemperatureUnit, TemperatureUnitNames, r.temperatureUnit);
    bind::readValue(j, g_jIsShowUnit, r.isShowUnit);
    bind::readValue(j, g_jRegular, r.regular);
    bind::readValue(j, g_jIsShowInOneLine, r.isShowInOneLine);
    bind::readValue(j, g_jRefreshPeriod, r.refreshPeriod);
    bind::readInPlace(j, g_jEffects, r.effects);
    bind::readInPlace(j, g_jTextAttributes, r.textAttributes);
}

void to_json(json& j, const SimpleWeather& r) {
    j[g_jArea] = r.area;
    j[g_jWeatherSource] = r.weatherSource;
    j[g_jLanguage] = r.language;
    j[g_jCityNewCode] = r.cityNewCode;
    j[g_jWindSpeedUnit] = r.windSpeedUnit;
    j[g_jWindType] = r.windType;
    // A number, which the reader (names only) refuses.
    j[g_jTemperatureUnit] = r.temperatureUnit;
    j[g_jIsShowUnit] = r.isShowUnit;
    j[g_jRegular] = r.regular;
    j[g_jIsShowInOneLine] = r.isShowInOneLine;
    j[g_jRefreshPeriod] = r.refreshPeriod;
    j[g_jEffects] = r.effects;
    j[g_jTextAttributes] = r.textAttributes;
}

}  // namespace lw
