/*
 * Binds the border, audio-list, effect, fold and page-switch records of the playback model to
 * JSON, and defines Border's special members out of line. Readers fill fields key by key through
 * the bind helpers. A few enum fields are looked up in name tables, and Fold's orientation may
 * arrive as either a number or a name. Writers assign each member as it is. Border nests its
 * effects and audio-list data, which its reader and writer reach through the overloads for those
 * nested types.
 */
#include "playerbase/jsonserializer/model/borderrecords.h"

#include <cstdint>

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using nlohmann::json;

// Defined here, out of line, so that the library exports them for the border drawing of the
// playback library. All of them act member by member.
Border::Border() = default;
Border::Border(const Border& other) = default;
// The move constructor and move assignment are noexcept, so a std::vector of Border moves its
// elements rather than copying them when it grows.
Border::Border(Border&& other) noexcept = default;
Border& Border::operator=(const Border& other) = default;
Border& Border::operator=(Border&& other) noexcept = default;
Border::~Border() = default;

void from_json(const json& j, AudioList& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jDataSource, r.dataSource);
    bind::readValue(j, g_jOriginalDataSource, r.originalDataSource);
    bind::readValue(j, g_jDuration, r.duration);
}

void to_json(json& j, const AudioList& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jDataSource] = r.dataSource;
    j[g_jOriginalDataSource] = r.originalDataSource;
    j[g_jDuration] = r.duration;
}

void from_json(const json& j, Audio& r) {
    bind::readLenientList(j, g_jAudioList, r.audioList);
    // playPolicy is read by looking its text up in AudioPlayPolicyNames but written as the member
    // itself. Its written form therefore depends on the to_json of that member's type.
    bind::readEnumByName(j, g_jPlayPolicy, AudioPlayPolicyNames, r.playPolicy);
}

void to_json(json& j, const Audio& r) {
    j[g_jAudioList] = r.audioList;
    j[g_jPlayPolicy] = r.playPolicy;
}

void from_json(const json& j, AudioListData& r) {
    bind::readValue(j, g_jAudioGroup, r.audioGroup);
    bind::readValue(j, g_jPlayPolicy, r.playPolicy);
    bind::readValue(j, g_jAudioList, r.audioList);
    bind::readValue(j, g_jDurationTime, r.DurationTime);
}

void to_json(json& j, const AudioListData& r) {
    j[g_jAudioGroup] = r.audioGroup;
    j[g_jPlayPolicy] = r.playPolicy;
    j[g_jAudioList] = r.audioList;
    j[g_jDurationTime] = r.DurationTime;
}

void from_json(const json& j, EffectsofBorder& r) {
    bind::readValue(j, g_jSpeed, r.speed);
    bind::readValue(j, g_jAnimation, r.animation);
    bind::readValue(j, g_jHeadTailSpacing, r.headTailSpacing);
    bind::readValue(j, g_jIsHeadTail, r.isHeadTail);
    bind::readValue(j, g_jSpeedByPixelEnable, r.speedByPixelEnable);
}

void to_json(json& j, const EffectsofBorder& r) {
    j[g_jSpeed] = r.speed;
    j[g_jAnimation] = r.animation;
    j[g_jHeadTailSpacing] = r.headTailSpacing;
    j[g_jIsHeadTail] = r.isHeadTail;
    j[g_jSpeedByPixelEnable] = r.speedByPixelEnable;
}

void from_json(const json& j, Border& r) {
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jStyle, r.style);
    bind::readValue(j, g_jStyleForVantro, r.styleForVantro);
    bind::readValue(j, g_jBorderSource, r.borderSource);
    bind::readValue(j, g_jOriginalBorderSource, r.originalBorderSource);
    bind::readValue(j, g_jForegroundColor, r.foregroundColor);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jTempBorderBackgroud, r.TempBorderBackgroud);
    bind::readFresh(j, g_jEffects, r.effects);
    bind::readFresh(j, g_jAudioListData, r.AudioListData);
}

void to_json(json& j, const Border& r) {
    j[g_jWidth] = r.width;
    j[g_jStyle] = r.style;
    j[g_jStyleForVantro] = r.styleForVantro;
    j[g_jBorderSource] = r.borderSource;
    j[g_jOriginalBorderSource] = r.originalBorderSource;
    j[g_jForegroundColor] = r.foregroundColor;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jTempBorderBackgroud] = r.TempBorderBackgroud;
    j[g_jEffects] = r.effects;
    j[g_jAudioListData] = r.AudioListData;
}

void from_json(const json& j, Effects& r) {
    // Effects reads animation by name through EffectTypeNames, whereas EffectsofBorder above reads
    // its animation with readValue. The two records therefore read that key differently.
    bind::readEnumByName(j, g_jAnimation, EffectTypeNames, r.animation);
    bind::readValue(j, g_jSpeed, r.speed);
    bind::readValue(j, g_jSpeedByPixelEnable, r.speedByPixelEnable);
    bind::readValue(j, g_jIsHeadTail, r.isHeadTail);
    bind::readValue(j, g_jHeadTailSpacing, r.headTailSpacing);
}

void to_json(json& j, const Effects& r) {
    j[g_jAnimation] = r.animation;
    j[g_jSpeed] = r.speed;
    j[g_jSpeedByPixelEnable] = r.speedByPixelEnable;
    j[g_jIsHeadTail] = r.isHeadTail;
    j[g_jHeadTailSpacing] = r.headTailSpacing;
}

void from_json(const json& j, Fold& r) {
    bind::readValue(j, g_jEnable, r.enable);
    // The fold count key maps to the member count. The reader and the writer below must keep this
    // pairing together if either side is renamed.
    bind::readValue(j, g_jFoldCount, r.count);
    bind::readValue(j, g_jFoldWidth, r.foldWidth);
    bind::readValue(j, g_jFoldHeight, r.foldHeight);
    bind::readFresh(j, g_jSourceRect, r.sourceRect);
    bind::readEnumByNumberOrName(j, g_jOrientation, OrientationNames, r.orientation);
    bind::readLenientList(j, g_jLayoutItems, r.layoutItems);
}

void to_json(json& j, const Fold& r) {
    j[g_jEnable] = r.enable;
    j[g_jFoldCount] = r.count;
    j[g_jFoldWidth] = r.foldWidth;
    j[g_jFoldHeight] = r.foldHeight;
    j[g_jSourceRect] = r.sourceRect;
    j[g_jOrientation] = r.orientation;
    j[g_jLayoutItems] = r.layoutItems;
}

void from_json(const json& j, PageSwitchAttributes& r) {
    bind::readFresh(j, g_jInAnimation, r.inAnimation);
    bind::readValue(j, g_jRemainDuration, r.remainDuration);
}

void to_json(json& j, const PageSwitchAttributes& r) {
    j[g_jInAnimation] = r.inAnimation;
    j[g_jRemainDuration] = r.remainDuration;
}

void from_json(const json& j, BackgroundAudio& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jUrl, r.url);
}

}  // namespace lw
