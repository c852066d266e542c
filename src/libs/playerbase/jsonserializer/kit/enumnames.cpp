/*
 * Defines the name tables declared in enumtables.h and the two lookups between a name and its
 * position in a table. An enumerated member stores the index of its name, so the order of each
 * table is the encoding: moving or inserting a name changes what every stored number means.
 * GetEnumIndex maps text to an index and falls back to 0 for an unknown name. GetEnumName maps an
 * index back to text and gives an empty string for any index outside the table.
 */
#include "playerbase/jsonserializer/kit/enumnames.h"

#include <cstdint>

#include "jsonserializer/kit/enumtables.h"

const std::vector<std::string> TopTypeNames{"ALWAYS", "NEVER", "PLAYING"};
// "NORMAL" is index 0 here but index 1 in FontStyleNames; each lookup takes its table explicitly,
// so the same text maps to different numbers depending on the member.
const std::vector<std::string> ConstraintTypeNames{"NORMAL", "SPOTS"};
const std::vector<std::string> FontStyleNames{"BOLD", "NORMAL", "ITALIC", "BOLD_ITALIC"};
const std::vector<std::string> DisplayRatioNames{"FULL",  "ORIGINAL_SIZE", "ORIGINAL_RATIO",
                                                 "R16_9", "R4_3",          "CUSTOM"};
const std::vector<std::string> EffectTypeNames{"NONE", "MARQUEE_LEFT", "MARQUEE_UP",
                                               "MARQUEE_RIGHT", "MARQUEE_DOWN"};
const std::vector<std::string> PackageUpdateModeNames{"UP_DATE", "REPLACE"};
const std::vector<std::string> OrientationNames{"HORIZONTAL", "VERTICAL"};
const std::vector<std::string> HorizontalAlignmentNames{"LEFT", "CENTER", "RIGHT"};
// Nine entries, indices 0 to 8; "SCREENSHOT" is 8.
const std::vector<std::string> TaskTypeNames{"REBOOT",         "UPDATE",          "SCREENPOWER",
                                             "OPEN_SCREEN",    "CLOSE_SCREEN",    "CLEAR_MEDIA",
                                             "OPEN_SYNC_PLAY", "CLOSE_SYNC_PLAY", "SCREENSHOT"};
// Twenty-one entries, "PICTURE" at 0 through "HDMI" at 20; this one table serves both widget types
// and resource file types, so their numbers must stay in step.
const std::vector<std::string> WidgetTypeNames{
    "PICTURE",       "VIDEO",          "AUDIO",     "GIF",          "HTML",
    "PLUGIN_H5",     "RICH_TEXT",      "ARCH_TEXT", "ANALOG_CLOCK", "DIGITAL_CLOCK",
    "SIMPLE_RSS",    "SIMPLE_WEATHER", "BORDER",    "STREAM_VIDEO", "STREAM_MEDIA",
    "COLORFUL_TEXT", "PICTURE_GROUP",  "RT_MEDIA",  "COUNT_TIMER",  "TABLE",
    "HDMI"};
const std::vector<std::string> ScrollEffectNames{"CLOCK_WISE",    "ANTI_CLOCK_WISE", "MARQUEE_LEFT",
                                                 "MARQUEE_RIGHT", "MARQUEE_DOWN",    "MARQUEE_UP"};
const std::vector<std::string> PackageTypeNames{"BUNDLE", "SINGLE"};
const std::vector<std::string> PlayListPickPolicyNames{"ORDER_MODE", "MIX_MODE",
                                                       "ORDER_BY_IDARRAY_MODE"};
const std::vector<std::string> SolutionPickTypeNames{
    "DEFAULT", "TEMPORARILY_REPLACE", "RELATIVE_TEMPORARILY_PLAY", "ABS_TEMPORARILY_PLAY"};
const std::vector<std::string> AudioPlayPolicyNames{"ORDER", "RANDOM"};
const std::vector<std::string> PlayRuleNames{"DURATION", "TIMES", "TIMES_COMPLETE"};
const std::vector<std::string> SceneTypeNames{"PAGE", "PLAYLIST"};
const std::vector<std::string> GeneralMetadataTypeNames{"WEATHER", "ANALOG_CLOCK", "DIGITAL_CLOCK",
                                                        "CALENDAR"};
const std::vector<std::string> DisplayStyleTypeNames{"PAGE_SWITCH", "SCROLL", "STATIC"};
const std::vector<std::string> TemperatureUnitNames{"Celsius", "Fahrenheit"};
const std::vector<std::string> VerticalAlignmentNames{"TOP", "CENTER", "BOTTOM"};
const std::vector<std::string> ContainerPickPolicyNames{
    "ORDER",  "ORDER_N", "ORDER_ONE_ANOTHER_N", "RANDOM_ORDER", "RANDOM_ORDER_N",
    "RANDOM", "RANDOM_N"};

// The comparison is exact and case-sensitive, and a missing name returns 0, which is
// indistinguishable from the first entry: with ConstraintTypeNames, "SPOTS" gives 1 while "spots"
// or "" gives 0. An empty table also gives 0.
int GetEnumIndex(const std::vector<std::string>& names, const std::string& name) {
    // The whole table is walked and the last equal entry wins.
    int index = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

// With PackageTypeNames, 1 gives "SINGLE", while 2 gives an empty string. For -1, the int64 value
// -1 becomes 2^64-1 as uint64, which is not below 2, so it also gives an empty string.
std::string GetEnumName(const std::vector<std::string>& names, int value) {
    // Widened and compared unsigned, so a negative value falls outside every table.
    const auto position = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    if (position < names.size()) {
        return names[position];
    }
    // No table holds an empty name, so feeding this result back to GetEnumIndex yields 0: an
    // out-of-range value read back after writing becomes the first entry.
    return {};
}
