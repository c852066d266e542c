#pragma once

// The metadata of the clock, count-timer, weather, RSS and picture widgets, the generic
// metadata wrapper and the AI-watermark setting of a plan file. A widget carries these records
// as the JSON text of its "metadata"; the scene reads the same keys from that text.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/colorfultext.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/jsonserializer/model/textstyle.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The AI-watermark of a plan file: shown in a corner while an AI-generated medium plays.
struct AiWaterMarkConfig {
    int position = 0;  // 0 top left, 1 top right, 2 bottom right, 3 bottom left
    bool visible = false;
};

// One hand of an analog clock.
struct Hand {
    bool enable = false;
    std::string color;     // "#AARRGGBB" or "#RRGGBB"
    std::string drawable;  // a picture for the hand
};

// The date line of an analog clock.
struct Date {
    bool enable = false;
    // Date letters d, M, y, a line feed, then the weekday E; each letter marked with "$".
    std::string regular;
    std::vector<std::string> weekTemplates;  // weekday names, Sunday first
    TextProperty textAttributes;
};

struct AnalogClock {
    std::string zone;  // tz-database identifier, e.g. "America/Argentina/Buenos_Aires"
    std::string gmt;   // "GMT+08:00": the scene reads the part after the first three letters
    Scale hourScale;
    Scale minuteScale;
    Hand hourHand;
    Hand minuteHand;
    Hand secondHand;
    Background background;
    Date date;
    Text text;
};

struct DigitalClock {
    std::string zone;
    std::string gmt;
    // Lines separated by line feeds; y, M, d, E, h, H, m, s and the half-day N marked with "$".
    std::string regular;
    std::vector<std::string> weekTemplates;    // weekday names, Sunday first
    std::vector<std::string> suffixTemplates;  // N before noon, then from noon on
    SolidText solidText;
    bool isDisplayMilliseconds = false;
    TextProperty textAttributes;
};

// A count-down or count-up timer.
struct CountTimer {
    std::string regular;       // "$d", "$H", "$m", "$s" for days, hours, minutes, seconds
    std::string regularNew;    // a second pattern of the same form
    std::vector<Units> units;  // day, hour, minute, second
    SolidText solidText;
    std::int64_t targetDateTime = 0;
    std::string countType;  // "COUNT_DOWN" counts down, anything else up
    bool isDisplayMilliseconds = false;
    TextProperty textAttributes;
};

// One of the metadata records above, wrapped with its kind.
struct GeneralMetadata {
    int subType = 0;        // index into GeneralMetadataTypeNames
    std::string modelData;  // the wrapped record as compact JSON text
};

// One picture of a picture group.
struct PictureData {
    int id = 0;
    std::string dataSource;          // media path as resolved for playing
    std::string originalDataSource;  // media path as the programme names it
    bool enable = false;
    int duration = 0;  // milliseconds
    Animation inAnimation;
    Animation outAnimation;
};

// A group of pictures shown page by page, scrolling or still.
struct PictureGroupMediaData {
    std::vector<PictureData> pictureList;
    DisplayStyle displayStyle;
    ScrollAttributes scrollAttributes;
    int type = 0;  // index into DisplayStyleTypeNames
    TwinkleAttributes twinkleAttributes;
};

struct VideoMediaData {
    int volume = 0;
};

struct StreamMediaData {
    std::string src;
    std::string stream_media_protocol_type;
    std::string stream_media_type;
    int volume = 0;
};

// An RSS widget; the feed's address is the widget's data source.
struct RSSMetaData {
    int updatePeriod = 0;  // milliseconds
    bool titleEnable = false;
    bool pubTimeEnable = false;
    bool bodyEnable = false;
    bool bodyImageEnable = false;
    TextAttribute textAttributes;
    DisplayStyle displayStyle;
};

// A weather widget, naming its place by city codes.
struct SimpleWeather {
    Area area;  // its cityCode is the fallback when cityNewCode is empty
    int weatherSource = 0;
    std::string language;
    std::string cityNewCode;
    std::string windSpeedUnit;
    std::string windType;
    int temperatureUnit = 0;  // index into TemperatureUnitNames
    bool isShowUnit = false;
    std::string regular;  // "$"-placeholders for the weather values, lines by line feeds
    bool isShowInOneLine = false;
    int refreshPeriod = 0;  // milliseconds
    Effects effects;
    TextProperty textAttributes;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AiWaterMarkConfig& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AiWaterMarkConfig& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Hand& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Hand& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Date& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Date& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AnalogClock& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AnalogClock& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DigitalClock& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DigitalClock& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CountTimer& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CountTimer& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GeneralMetadata& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GeneralMetadata& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PictureData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PictureData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PictureGroupMediaData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PictureGroupMediaData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VideoMediaData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VideoMediaData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, StreamMediaData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const StreamMediaData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RSSMetaData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RSSMetaData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SimpleWeather& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SimpleWeather& r);

}  // namespace lw
