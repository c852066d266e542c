/*
 * Checks how the lw media records are written to and read from nlohmann JSON: watermark, hands,
 * dates, analog and digital clocks, count timers, general metadata, pictures, picture groups,
 * video, stream, RSS and weather. The writer tests compare each record's output with a
 * hand-written document whose placeholder tokens are expanded into the default nested looks,
 * scales, scrolling and display style. The reader tests check several things: field values, which
 * names and numbers each enumerated key takes, and the library exceptions raised for wrongly typed
 * values. They also check whether nested records are read fresh or in place, and that lists grow
 * on each read. The testsupport helpers `read`, `written` and `readFailure` carry documents into
 * and out of records.
 */
#include "playerbase/jsonserializer/model/mediarecords.h"

#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::read;
using testsupport::written;

namespace {

// Default looks of the nested records as their writers put them, written out by hand from the
// key tables, so that the golden documents below stay readable.
const std::string kLook = R"({
    "textColor": "#ffffff",
    "font": {"family": ["Arial"], "isUnderline": false, "size": 16, "style": 0},
    "colorfulEnable": true, "shadowEnable": false, "shadowRadius": 0, "shadowColor": "",
    "shadowDx": 2, "shadowDy": 2, "strokeEnable": false, "strokeWidth": 2, "strokeColor": "",
    "effects": {"type": "", "colors": [], "texture": "", "TempTexturePath": ""}})";
// Default scrolling record. It is spliced in for the SCROLL token, both inside kStyleKeys and
// directly in the picture-group document.
const std::string kScroll = R"({"effects": {"speed": -1, "animation": "MARQUEE_LEFT",
    "headTailSpacing": "", "isHeadTail": false, "speedByPixelEnable": false}})";
// A display style's keys without their braces. They can be wrapped as the picture group's
// "displayStyle" object or spread over the RSS top level. The SCROLL token inside it is expanded
// only because STYLE_KEYS is replaced before SCROLL.
const std::string kStyleKeys = R"("type": 1, "singleLine": false,
    "pageSwitchAttributes": {"inAnimation": {"type": 0, "duration": 1000},
                             "remainDuration": 10000},
    "scrollAttributes": SCROLL, "offset": {"x": 0, "y": 0})";
// Default clock scale, whose LOOK token is expanded after SCALE has been replaced. A fresh scale's
// "enable" is written as the empty string, not a boolean.
const std::string kScale =
    R"({"enable": "", "shape": "", "width": 0, "height": 0, "color": "", "textAttributes": LOOK})";

// Replaces every occurrence of `token` in place. Matching is case-sensitive, so keys such as
// "hourScale" or "scrollAttributes" never match "SCALE" or "SCROLL".
void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    // The next search starts just past the inserted text. A replacement that itself contains the
    // token, or shares text with it, is therefore never rescanned and cannot loop.
    for (auto at = text.find(token); at != std::string::npos;
         at = text.find(token, at + by.size())) {
        text.replace(at, token.size(), by);
    }
}

// A hand-written document in which STYLE_KEYS, SCALE, SCROLL and LOOK stand for the defaults above.
json mediaGolden(std::string text) {
    // The order matters. STYLE_KEYS brings in SCROLL, and SCALE brings in LOOK, so each token must
    // be replaced before the tokens its text contains. Swapping them would leave a literal token
    // behind, and the parse below would fail.
    replaceAll(text, "STYLE_KEYS", kStyleKeys);
    replaceAll(text, "SCALE", kScale);
    replaceAll(text, "SCROLL", kScroll);
    replaceAll(text, "LOOK", kLook);
    // Throws nlohmann's parse error if any token is left or the hand-written text is malformed, so
    // a broken expected document fails loudly instead of comparing unequal.
    return json::parse(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writers

TEST(MediaRecordsWriter, WritesEveryRecordAsItsKeyTableSays) {
    // Each case builds its record inside a lambda. Setup that needs several statements, such as
    // assigning nested members, can then stay next to its expected document.
    struct Case {
        const char* name;
        std::function<json()> write;
        std::string expected;
    };
    const Case cases[] = {
        {"watermark",
         [] {
             // Aggregate order is position then visible, as the expected keys show.
             return written(lw::AiWaterMarkConfig{2, true});
         },
         R"({"position": 2, "visible": true})"},
        {"hand",
         [] {
             return written(lw::Hand{true, "#ff0000", "hand.png"});
         },
         R"({"enable": true, "color": "#ff0000", "drawable": "hand.png"})"},
        {"date",
         [] {
             // The date writer also emits "textAttributes" with the default look, although the
             // test never touches it.
             lw::Date d;
             d.enable = true;
             d.regular = "$yyyy-$MM-$dd\n$E";
             d.weekTemplates = {"Sun", "Mon"};
             return written(d);
         },
         R"({"enable": true, "regular": "$yyyy-$MM-$dd\n$E", "weekTemplates": ["Sun", "Mon"],
             "textAttributes": LOOK})"},
        {"analog clock without its background",
         [] {
             // The background is set here, yet the expected document has no "background" key. The
             // analog clock writer leaves it out, and later tests depend on that.
             lw::AnalogClock c;
             c.zone = "Asia/Shanghai";
             c.gmt = "GMT+08:00";
             c.secondHand.color = "#ff0000";
             c.background = {"#000000", "dial.png"};
             c.text.text = "Lobby";
             return written(c);
         },
         R"({"zone": "Asia/Shanghai", "gmt": "GMT+08:00", "hourScale": SCALE, "minuteScale": SCALE,
             "hourHand": {"enable": false, "color": "", "drawable": ""},
             "minuteHand": {"enable": false, "color": "", "drawable": ""},
             "secondHand": {"enable": false, "color": "#ff0000", "drawable": ""},
             "date": {"enable": false, "regular": "", "weekTemplates": [], "textAttributes": LOOK},
             "text": {"enable": false, "text": "Lobby", "textAttributes": LOOK}})"},
        {"digital clock",
         [] {
             // The digital clock writes "solidText" and its own "textAttributes", each with a full
             // default look.
             lw::DigitalClock c;
             c.zone = "Europe/Berlin";
             c.gmt = "GMT+01:00";
             c.regular = "$HH:$mm:$ss $N";
             c.weekTemplates = {"So"};
             c.suffixTemplates = {"AM", "PM"};
             c.solidText.text = "Now";
             c.isDisplayMilliseconds = true;
             return written(c);
         },
         R"({"zone": "Europe/Berlin", "gmt": "GMT+01:00", "regular": "$HH:$mm:$ss $N",
             "weekTemplates": ["So"], "suffixTemplates": ["AM", "PM"],
             "solidText": {"text": "Now", "textAttributes": LOOK},
             "isDisplayMilliseconds": true, "textAttributes": LOOK})"},
        {"count timer with a target past 32 bits",
         [] {
             // A count timer writes its default solid text and look, plus "isDisplayMilliseconds"
             // as false when unset.
             lw::CountTimer t;
             t.regular = "$d $H:$m:$s";
             t.regularNew = "$d";
             // The four strings fill name, zero, singular and plural in that order. An empty
             // "zero" is still written.
             t.units = {{"day", "0 days", "1 day", "days"}, {"hour", "", "hour", "hours"}};
             // 4102444800000 is far above 2^32 = 4294967296. It is written unchanged, so the
             // member and the JSON number both keep 64-bit range.
             t.targetDateTime = 4102444800000;
             t.countType = "COUNT_DOWN";
             return written(t);
         },
         R"({"regular": "$d $H:$m:$s", "regularNew": "$d",
             "units": [{"name": "day", "zero": "0 days", "singular": "1 day", "plural": "days"},
                       {"name": "hour", "zero": "", "singular": "hour", "plural": "hours"}],
             "solidText": {"text": "", "textAttributes": LOOK}, "targetDateTime": 4102444800000,
             "countType": "COUNT_DOWN", "isDisplayMilliseconds": false, "textAttributes": LOOK})"},
        {"general metadata: kind as number, data as a string",
         [] {
             // modelData is held as text and written as a JSON string, not as a parsed object.
             // subType is written as the number 3.
             return written(lw::GeneralMetadata{3, R"({"a":1})"});
         },
         R"({"subType": 3, "modelData": "{\"a\":1}"})"},
        {"picture without its original path",
         [] {
             lw::PictureData p;
             p.id = 7;
             p.dataSource = "media/a.jpg";
             // originalDataSource is set but does not appear in the expected output. The unset
             // outAnimation is written with its defaults, type 0 and duration 1000.
             p.originalDataSource = "D:/a.jpg";
             p.enable = true;
             p.duration = 5000;
             p.inAnimation = {3, 500};
             return written(p);
         },
         R"({"id": 7, "enable": true, "dataSource": "media/a.jpg", "duration": 5000,
             "inAnimation": {"type": 3, "duration": 500},
             "outAnimation": {"type": 0, "duration": 1000}})"},
        {"picture group: type as number",
         [] {
             lw::PictureGroupMediaData g;
             // A default picture element writes every picture key. The unset display style expands
             // to the full default STYLE_KEYS fragment.
             g.pictureList.resize(1);
             g.pictureList[0].id = 1;
             g.type = 2;
             g.twinkleAttributes = {true, 3};
             return written(g);
         },
         R"({"pictureList": [{"id": 1, "enable": false, "dataSource": "", "duration": 0,
                              "inAnimation": {"type": 0, "duration": 1000},
                              "outAnimation": {"type": 0, "duration": 1000}}],
             "displayStyle": {STYLE_KEYS}, "type": 2, "scrollAttributes": SCROLL,
             "twinkleAttributes": {"enable": true, "speed": 3}})"},
        {"video", [] { return written(lw::VideoMediaData{80}); }, R"({"volume": 80})"},
        {"stream",
         [] {
             // Aggregate order is src, protocol type, media type, volume. The snake_case key names
             // match the member names.
             return written(lw::StreamMediaData{"rtsp://cam/1", "RTSP", "LIVE", 40});
         },
         R"({"src": "rtsp://cam/1", "stream_media_protocol_type": "RTSP",
             "stream_media_type": "LIVE", "volume": 40})"},
        {"rss: text looks and display style spread over the top level",
         [] {
             // There is no "textAttributes" or "displayStyle" key in the output. The looks' key
             // and the four looks, plus every display style key, land directly at the top level.
             lw::RSSMetaData r;
             r.updatePeriod = 60000;
             r.titleEnable = true;
             r.bodyImageEnable = true;
             r.textAttributes.key = 4;
             return written(r);
         },
         R"({"updatePeriod": 60000, "titleEnable": true, "pubTimeEnable": false,
             "bodyEnable": false, "bodyImageEnable": true,
             "key": 4, "title": LOOK, "attributes": LOOK, "body": LOOK, "pubTime": LOOK,
             STYLE_KEYS})"},
        {"simple weather: unit as number",
         [] {
             // temperatureUnit and effects.animation are written as numbers. A speed of 1.5 is
             // exact as a float, so it compares equal to the parsed 1.5.
             lw::SimpleWeather w;
             w.area = {"CN", "Guangdong", "Shenzhen", "Nanshan", "101280601"};
             w.weatherSource = 1;
             w.language = "zh";
             w.cityNewCode = "59493";
             w.windSpeedUnit = "km/h";
             w.windType = "level";
             w.temperatureUnit = 1;
             w.isShowUnit = true;
             w.regular = "$city $temp";
             w.isShowInOneLine = true;
             w.refreshPeriod = 30000;
             w.effects.animation = 2;
             w.effects.speed = 1.5f;
             return written(w);
         },
         R"({"area": {"country": "CN", "province": "Guangdong", "city": "Shenzhen",
                      "county": "Nanshan", "cityCode": "101280601"},
             "weatherSource": 1, "language": "zh", "cityNewCode": "59493",
             "windSpeedUnit": "km/h", "windType": "level", "temperatureUnit": 1,
             "isShowUnit": true, "regular": "$city $temp", "isShowInOneLine": true,
             "refreshPeriod": 30000,
             "effects": {"animation": 2, "speed": 1.5, "speedByPixelEnable": false,
                         "isHeadTail": false, "headTailSpacing": ""},
             "textAttributes": LOOK})"},
    };
    // json equality ignores object key order, so the expected documents may list keys in any
    // order. The case name is printed on a mismatch.
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), mediaGolden(c.expected)) << c.name;
    }
}

// to_json on an existing object only sets its own keys. "extra" survives, and "position" goes from
// 9 to 1.
TEST(MediaRecordsWriter, KeepsKeysAlreadyInTheTarget) {
    json j = {{"extra", 1}, {"position", 9}};
    lw::to_json(j, lw::AiWaterMarkConfig{1, false});
    EXPECT_EQ(j, json::parse(R"({"extra": 1, "position": 1, "visible": false})"));
}

// ---------------------------------------------------------------------------------------------
// Readers: keys, types and errors

TEST(MediaRecordsReader, ReadsAHandWrittenWeatherWidget) {
    // A partial document. Absent area keys and look keys keep their defaults, "temperatureUnit" is
    // taken by name and the effects animation is taken by name.
    const auto w = read<lw::SimpleWeather>(R"({
        "area": {"city": "Shenzhen", "cityCode": "101280601"}, "weatherSource": 2,
        "language": "en", "cityNewCode": "59493", "windSpeedUnit": "m/s", "windType": "speed",
        "temperatureUnit": "Fahrenheit", "isShowUnit": true, "regular": "$temp",
        "isShowInOneLine": true, "refreshPeriod": 60000,
        "effects": {"animation": "MARQUEE_UP", "speed": 2.5},
        "textAttributes": {"textColor": "#00ff00"}})");
    EXPECT_EQ(w.area.city, "Shenzhen");
    EXPECT_EQ(w.area.cityCode, "101280601");
    EXPECT_EQ(w.weatherSource, 2);
    EXPECT_EQ(w.language, "en");
    EXPECT_EQ(w.cityNewCode, "59493");
    EXPECT_EQ(w.windSpeedUnit, "m/s");
    EXPECT_EQ(w.windType, "speed");
    // "Fahrenheit" is read as 1.
    EXPECT_EQ(w.temperatureUnit, 1);
    EXPECT_TRUE(w.isShowUnit);
    EXPECT_EQ(w.regular, "$temp");
    EXPECT_TRUE(w.isShowInOneLine);
    EXPECT_EQ(w.refreshPeriod, 60000);
    // The name "MARQUEE_UP" is read as 2. Elsewhere "MARQUEE_LEFT" is read as 1.
    EXPECT_EQ(w.effects.animation, 2);
    EXPECT_FLOAT_EQ(w.effects.speed, 2.5f);
    EXPECT_EQ(w.textAttributes.textColor, "#00ff00");
}

TEST(MediaRecordsReader, ReadsClocksAndTimers) {
    // Every nested record is given only some of its keys, and each given key must land.
    const auto a = read<lw::AnalogClock>(R"({
        "zone": "America/Argentina/Buenos_Aires", "gmt": "GMT-03:00",
        "hourScale": {"shape": "circle", "width": 4}, "minuteScale": {"height": 2},
        "hourHand": {"enable": true}, "minuteHand": {"color": "#00ff00"},
        "secondHand": {"drawable": "s.png"}, "background": {"color": "#101010"},
        "date": {"enable": true, "regular": "$M/$d", "weekTemplates": ["Sun", "Mon"]},
        "text": {"enable": true, "text": "Hall"}})");
    EXPECT_EQ(a.zone, "America/Argentina/Buenos_Aires");
    EXPECT_EQ(a.gmt, "GMT-03:00");
    EXPECT_EQ(a.hourScale.shape, "circle");
    EXPECT_EQ(a.hourScale.width, 4);
    EXPECT_EQ(a.minuteScale.height, 2);
    EXPECT_TRUE(a.hourHand.enable);
    EXPECT_EQ(a.minuteHand.color, "#00ff00");
    EXPECT_EQ(a.secondHand.drawable, "s.png");
    // The reader does take "background", even though the writer never emits it.
    EXPECT_EQ(a.background.color, "#101010");
    EXPECT_TRUE(a.date.enable);
    EXPECT_EQ(a.date.regular, "$M/$d");
    EXPECT_THAT(a.date.weekTemplates, ElementsAre("Sun", "Mon"));
    EXPECT_TRUE(a.text.enable);
    EXPECT_EQ(a.text.text, "Hall");

    const auto d = read<lw::DigitalClock>(R"({
        "zone": "UTC", "gmt": "GMT+00:00", "regular": "$H:$m", "weekTemplates": ["Sun"],
        "suffixTemplates": ["AM", "PM"], "solidText": {"text": "Time"},
        "textAttributes": {"shadowEnable": true}, "isDisplayMilliseconds": true})");
    EXPECT_EQ(d.zone, "UTC");
    EXPECT_EQ(d.gmt, "GMT+00:00");
    EXPECT_EQ(d.regular, "$H:$m");
    EXPECT_THAT(d.weekTemplates, ElementsAre("Sun"));
    EXPECT_THAT(d.suffixTemplates, ElementsAre("AM", "PM"));
    EXPECT_EQ(d.solidText.text, "Time");
    EXPECT_TRUE(d.textAttributes.shadowEnable);
    EXPECT_TRUE(d.isDisplayMilliseconds);

    // targetDateTime arrives as a float and still reads as the exact integer. A units element may
    // be an object or a string holding JSON text, which is parsed.
    const auto t = read<lw::CountTimer>(R"({
        "regular": "$d days", "regularNew": "$H", "solidText": {"text": "Opening in"},
        "targetDateTime": 4102444800000.0, "countType": "COUNT_UP",
        "textAttributes": {"strokeWidth": 5},
        "units": [{"name": "day", "plural": "days"}, "{\"name\": \"hour\"}"],
        "isDisplayMilliseconds": true})");
    EXPECT_EQ(t.regular, "$d days");
    EXPECT_EQ(t.regularNew, "$H");
    EXPECT_EQ(t.solidText.text, "Opening in");
    EXPECT_EQ(t.targetDateTime, 4102444800000);
    EXPECT_EQ(t.countType, "COUNT_UP");
    EXPECT_EQ(t.textAttributes.strokeWidth, 5);
    ASSERT_EQ(t.units.size(), 2u);
    EXPECT_EQ(t.units[0].name, "day");
    EXPECT_EQ(t.units[0].plural, "days");
    // The second unit came from the string element "{\"name\": \"hour\"}".
    EXPECT_EQ(t.units[1].name, "hour");
    EXPECT_TRUE(t.isDisplayMilliseconds);
}

TEST(MediaRecordsReader, ReadsVideoAndStreamMedia) {
    // A fractional volume of 55.8 is truncated to 55 rather than rounded or refused.
    const auto stream = read<lw::StreamMediaData>(
        R"({"src": "rtmp://live/1", "stream_media_protocol_type": "RTMP",
            "stream_media_type": "CAMERA", "volume": 55.8})");
    EXPECT_EQ(stream.src, "rtmp://live/1");
    EXPECT_EQ(stream.stream_media_protocol_type, "RTMP");
    EXPECT_EQ(stream.stream_media_type, "CAMERA");
    EXPECT_EQ(stream.volume, 55);

    EXPECT_EQ(read<lw::VideoMediaData>(R"({"volume": 30})").volume, 30);
    // "volume" is absent and "src" means nothing to a video record, so the starting volume of 12
    // is kept.
    EXPECT_EQ(read(R"({"src": "x"})", lw::VideoMediaData{12}).volume, 12);
}

// The subType names map to numbers: CALENDAR to 3, DIGITAL_CLOCK to 2, WEATHER to 0, and an
// unknown name to 0. A missing subType keeps the starting 9. modelData of any JSON type is stored
// as its compact dump. A string therefore keeps its quotes, and non-ASCII text stays as UTF-8
// rather than escapes.
TEST(MediaRecordsReader, KeepsModelDataAsCompactJsonText) {
    struct Case {
        const char* doc;
        int subType;
        std::string modelData;
    };
    const Case cases[] = {
        {R"({"subType": "CALENDAR", "modelData": {"a": 1}})", 3, R"({"a":1})"},
        {R"({"subType": "WEATHER", "modelData": "x"})", 0, R"("x")"},
        {R"({"subType": "DIGITAL_CLOCK", "modelData": 12})", 2, "12"},
        {R"({"subType": "NOT_A_KIND", "modelData": ["a", {"b": null}]})", 0, R"(["a",{"b":null}])"},
        {R"({"modelData": {"zone": "东京"}})", 9, R"({"zone":"东京"})"},
    };
    for (const auto& c : cases) {
        // Each read starts from {9, "old"}, so a result that differs proves the key was read.
        const auto m = read<lw::GeneralMetadata>(c.doc, {9, "old"});
        EXPECT_EQ(m.subType, c.subType) << c.doc;
        EXPECT_EQ(m.modelData, c.modelData) << c.doc;
    }
}

// Picture-group "type" takes numbers, truncating 2.7 to 2, or exact names. Case matters: "static"
// is unknown and gives 0, while "STATIC" gives 2.
TEST(MediaRecordsReader, TakesEnumerationsByNameOrNumberAsEachKeyAllows) {
    struct Case {
        const char* doc;
        int expected;
    };
    // Picture-group "type": a number is the value itself, without a range check.
    const Case pictureTypes[] = {
        {R"({"type": 2})", 2}, {R"({"type": 2.7})", 2},      {R"({"type": "STATIC"})", 2},
        {R"({"type": 9})", 9}, {R"({"type": "static"})", 0}, {R"({"type": "SCROLL"})", 1},
    };
    for (const auto& c : pictureTypes) {
        EXPECT_EQ(read<lw::PictureGroupMediaData>(c.doc).type, c.expected) << c.doc;
    }
    // Weather "temperatureUnit": names only; an unknown name gives Celsius.
    const Case units[] = {
        {R"({"temperatureUnit": "Fahrenheit"})", 1},
        {R"({"temperatureUnit": "Celsius"})", 0},
        {R"({"temperatureUnit": "Kelvin"})", 0},
    };
    for (const auto& c : units) {
        lw::SimpleWeather w;
        // Starting from 5 makes a result of 0 show that the unknown "Kelvin" overwrote the member
        // instead of leaving it.
        w.temperatureUnit = 5;
        EXPECT_EQ(read(c.doc, w).temperatureUnit, c.expected) << c.doc;
    }
}

// Id 302 is nlohmann's type_error and id 101 its parse_error. The message is matched as a
// substring because what() carries a prefix with the id.
TEST(MediaRecordsReader, RaisesTheLibraryErrorForAWronglyTypedValue) {
    struct Case {
        const char* name;
        std::function<void(const json&)> read;
        const char* doc;
        int id;
        const char* message;
    };
    // Each call copies its record into a mutable lambda, so every case reads into its own fresh
    // object and nothing leaks between cases.
    auto reader = [](auto record) {
        return [record](const json& j) mutable { lw::from_json(j, record); };
    };
    const Case cases[] = {
        {"watermark position", reader(lw::AiWaterMarkConfig{}), R"({"position": "1"})", 302,
         "type must be number, but is string"},
        {"watermark visible", reader(lw::AiWaterMarkConfig{}), R"({"visible": 1})", 302,
         "type must be boolean, but is number"},
        {"hand color", reader(lw::Hand{}), R"({"color": 5})", 302,
         "type must be string, but is number"},
        {"subType by number", reader(lw::GeneralMetadata{}), R"({"subType": 3})", 302,
         "type must be string, but is number"},
        {"picture-group type as boolean", reader(lw::PictureGroupMediaData{}), R"({"type": true})",
         302, "type must be string, but is boolean"},
        {"unit by number", reader(lw::SimpleWeather{}), R"({"temperatureUnit": 1})", 302,
         "type must be string, but is number"},
        {"week name not text", reader(lw::Date{}), R"({"weekTemplates": [true]})", 302,
         "type must be string, but is boolean"},
        {"suffix list null element", reader(lw::DigitalClock{}),
         R"({"suffixTemplates": ["AM", null]})", 302, "type must be string, but is null"},
        {"target as boolean", reader(lw::CountTimer{}), R"({"targetDateTime": true})", 302,
         "type must be number, but is boolean"},
        {"unit element not JSON", reader(lw::CountTimer{}), R"({"units": ["{name"]})", 101,
         "parse error"},
        {"picture element not JSON", reader(lw::PictureGroupMediaData{}),
         R"({"pictureList": ["not json"]})", 101, "parse error"},
        {"picture id as text", reader(lw::PictureData{}), R"({"id": "7"})", 302,
         "type must be number, but is string"},
        {"rss period as text", reader(lw::RSSMetaData{}), R"({"updatePeriod": "60000"})", 302,
         "type must be number, but is string"},
        {"rss flag as number", reader(lw::RSSMetaData{}), R"({"bodyEnable": 0})", 302,
         "type must be boolean, but is number"},
        {"stream volume as text", reader(lw::StreamMediaData{}), R"({"volume": "8"})", 302,
         "type must be number, but is string"},
        {"video volume as null", reader(lw::VideoMediaData{}), R"({"volume": null})", 302,
         "type must be number, but is null"},
        {"nested look", reader(lw::DigitalClock{}), R"({"textAttributes": {"textColor": 1}})", 302,
         "type must be string, but is number"},
    };
    // Each case must throw a json::exception. A read that returns normally is recorded as a
    // failure under the case name.
    for (const auto& c : cases) {
        try {
            c.read(json::parse(c.doc));
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const json::exception& e) {
            EXPECT_EQ(e.id, c.id) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        }
    }
}

// nlohmann objects iterate keys alphabetically, which would put refreshPeriod and regular before
// temperatureUnit. They are unchanged, so the reader takes keys in its own fixed order: language
// lands, then the numeric temperatureUnit throws before regular and refreshPeriod.
TEST(MediaRecordsReader, KeepsWhatWasReadBeforeAFailingKey) {
    lw::SimpleWeather w;
    w.regular = "old";
    w.refreshPeriod = 7;
    EXPECT_THROW(lw::from_json(json::parse(R"({"language": "fr", "temperatureUnit": 0,
                                               "regular": "new", "refreshPeriod": 1})"),
                               w),
                 json::type_error);
    EXPECT_EQ(w.language, "fr");
    EXPECT_EQ(w.regular, "old");
    EXPECT_EQ(w.refreshPeriod, 7);
}

TEST(MediaRecordsReader, IntegersTakeBooleansAndTruncateFloats) {
    lw::SimpleWeather w;
    lw::from_json(json::parse(R"({"refreshPeriod": true, "weatherSource": -2.9})"), w);
    EXPECT_EQ(w.refreshPeriod, 1);
    EXPECT_EQ(w.weatherSource, -2);
}

// An empty object and the non-objects array, number, null and string must all leave every record
// as it was, without raising.
TEST(MediaRecordsReader, LeavesEveryMemberWhenTheValueHoldsNoKeys) {
    lw::DigitalClock clock;
    clock.zone = "UTC";
    clock.weekTemplates = {"Sun"};
    clock.solidText.text = "x";
    lw::CountTimer timer;
    timer.targetDateTime = 5;
    timer.units.resize(1);
    lw::PictureGroupMediaData group;
    group.pictureList.resize(2);
    group.type = 2;
    lw::SimpleWeather weather;
    weather.area.city = "Oslo";
    weather.effects.speed = 3.0f;
    lw::GeneralMetadata meta{2, "{}"};

    lw::AnalogClock analog;
    analog.zone = "UTC";
    // A scale's enable is held as text.
    analog.hourScale.enable = "true";
    analog.date.weekTemplates = {"Sun"};
    lw::RSSMetaData rss;
    rss.updatePeriod = 60000;
    rss.textAttributes.key = 3;
    lw::PictureData picture;
    picture.id = 4;
    picture.inAnimation = {2, 300};
    const lw::StreamMediaData stream{"rtsp://cam/1", "RTSP", "LIVE", 40};

    // Whether reading `j` into a copy of `record` leaves everything its writer shows.
    auto unchanged = [](const auto& record, const json& j) {
        // The comparison goes through the writer. Members the writer omits, such as the analog
        // background or a picture's originalDataSource, are not covered here.
        auto copy = record;
        lw::from_json(j, copy);
        return written(copy) == written(record);
    };
    // Every record type is paired with each of the five value kinds.
    for (const char* doc : {"{}", "[]", "5", "null", R"("text")"}) {
        const json j = json::parse(doc);
        EXPECT_TRUE(unchanged(clock, j)) << doc;
        EXPECT_TRUE(unchanged(timer, j)) << doc;
        EXPECT_TRUE(unchanged(group, j)) << doc;
        EXPECT_TRUE(unchanged(weather, j)) << doc;
        EXPECT_TRUE(unchanged(meta, j)) << doc;
        EXPECT_TRUE(unchanged(analog, j)) << doc;
        EXPECT_TRUE(unchanged(rss, j)) << doc;
        EXPECT_TRUE(unchanged(picture, j)) << doc;
        EXPECT_TRUE(unchanged(stream, j)) << doc;
        EXPECT_TRUE(unchanged(lw::VideoMediaData{70}, j)) << doc;
        EXPECT_TRUE(unchanged(lw::Hand{true, "#1", "h.png"}, j)) << doc;
        EXPECT_TRUE(unchanged(lw::AiWaterMarkConfig{3, true}, j)) << doc;
    }
}

// ---------------------------------------------------------------------------------------------
// Readers: nested records fresh or in place, lists appended

TEST(MediaRecordsReader, AnalogClockReadsEveryNestedRecordFresh) {
    // Each nested analog record present in the document is read into a fresh default. Members set
    // beforehand but absent from the document are reset.
    lw::AnalogClock clock;
    clock.hourHand = {true, "#000000", "old.png"};
    clock.hourScale.shape = "square";
    clock.hourScale.textAttributes.textColor = "#123456";
    clock.background = {"#111111", "dial.png"};
    clock.date.weekTemplates = {"Sun"};
    clock.date.textAttributes.textColor = "#abcdef";
    clock.text.textAttributes.strokeWidth = 9;

    lw::from_json(json::parse(R"({"hourHand": {"color": "#ffffff"}, "hourScale": {"width": 3},
                                 "background": {"color": "#222222"},
                                 "date": {"weekTemplates": ["Mon"]}, "text": {"text": "t"}})"),
                  clock);
    // The hour hand's enable and drawable fall back to false and "" because only "color" was
    // given.
    EXPECT_FALSE(clock.hourHand.enable);
    EXPECT_EQ(clock.hourHand.color, "#ffffff");
    EXPECT_EQ(clock.hourHand.drawable, "");
    EXPECT_EQ(clock.hourScale.shape, "");
    EXPECT_EQ(clock.hourScale.width, 3);
    // The scale's look is back to the default white, although only "width" was given.
    EXPECT_EQ(clock.hourScale.textAttributes.textColor, "#ffffff");
    EXPECT_EQ(clock.background.color, "#222222");
    EXPECT_EQ(clock.background.drawable, "");
    // The date's week names replace the old list, and its look starts again from the defaults.
    EXPECT_THAT(clock.date.weekTemplates, ElementsAre("Mon"));
    EXPECT_EQ(clock.date.textAttributes.textColor, "#ffffff");
    // The text record's look is back to the default stroke width of 2.
    EXPECT_EQ(clock.text.textAttributes.strokeWidth, 2);
}

// For the digital clock and timer, solidText and textAttributes are read into the existing
// records. Keys absent from the document keep their earlier values.
TEST(MediaRecordsReader, DigitalClockAndTimerReadTheirTextsInPlace) {
    lw::DigitalClock clock;
    clock.solidText.textAttributes.textColor = "#ff0000";
    clock.textAttributes.strokeWidth = 7;
    lw::from_json(json::parse(R"({"solidText": {"text": "x"}, "textAttributes": {}})"), clock);
    EXPECT_EQ(clock.solidText.text, "x");
    EXPECT_EQ(clock.solidText.textAttributes.textColor, "#ff0000");
    EXPECT_EQ(clock.textAttributes.strokeWidth, 7);

    lw::CountTimer timer;
    timer.solidText.text = "keep";
    timer.textAttributes.shadowColor = "#0000ff";
    lw::from_json(json::parse(R"({"solidText": {}, "textAttributes": {"shadowDx": 4}})"), timer);
    EXPECT_EQ(timer.solidText.text, "keep");
    EXPECT_EQ(timer.textAttributes.shadowColor, "#0000ff");
    EXPECT_EQ(timer.textAttributes.shadowDx, 4);
}

// Text lists and record lists append what they read. The same document read twice therefore
// doubles each list.
TEST(MediaRecordsReader, TextListsAndRecordListsGrowOnEveryRead) {
    const json doc = json::parse(R"({"weekTemplates": ["Mon"], "suffixTemplates": ["AM"]})");
    lw::DigitalClock clock;
    lw::from_json(doc, clock);
    lw::from_json(doc, clock);
    EXPECT_THAT(clock.weekTemplates, ElementsAre("Mon", "Mon"));
    EXPECT_THAT(clock.suffixTemplates, ElementsAre("AM", "AM"));

    lw::Date date;
    date.weekTemplates = {"Sun"};
    // An object's values are appended in its key order. nlohmann sorts keys, so "a" gives Mon
    // before "b" gives Tue, after the existing Sun.
    lw::from_json(json::parse(R"({"weekTemplates": {"b": "Tue", "a": "Mon"}})"), date);
    EXPECT_THAT(date.weekTemplates, ElementsAre("Sun", "Mon", "Tue"));

    lw::CountTimer timer;
    timer.units = {{"day", "", "", ""}};
    // An empty array appends nothing, so the existing unit stays.
    lw::from_json(json::parse(R"({"units": []})"), timer);
    ASSERT_EQ(timer.units.size(), 1u);
    lw::from_json(json::parse(R"({"units": [{"name": "hour"}, {"name": "minute"}]})"), timer);
    ASSERT_EQ(timer.units.size(), 3u);
    EXPECT_EQ(timer.units[1].name, "hour");
    EXPECT_EQ(timer.units[2].name, "minute");

    lw::PictureGroupMediaData group;
    const json pictures = json::parse(R"({"pictureList": [{"id": 1}]})");
    lw::from_json(pictures, group);
    lw::from_json(pictures, group);
    ASSERT_EQ(group.pictureList.size(), 2u);
    EXPECT_EQ(group.pictureList[1].id, 1);
}

// Each picture element starts from a default PictureData. A string element is parsed as JSON text
// first.
TEST(MediaRecordsReader, PictureListElementsStartFresh) {
    const auto group = read<lw::PictureGroupMediaData>(
        R"({"pictureList": [{"dataSource": "a.jpg", "inAnimation": {"type": 2}},
                            "{\"id\": 4, \"enable\": true, \"duration\": 3000}"]})");
    ASSERT_EQ(group.pictureList.size(), 2u);
    const auto& first = group.pictureList[0];
    EXPECT_EQ(first.id, 0);
    EXPECT_FALSE(first.enable);
    EXPECT_EQ(first.duration, 0);
    EXPECT_EQ(first.dataSource, "a.jpg");
    EXPECT_EQ(first.originalDataSource, "");
    EXPECT_EQ(first.inAnimation.type, 2);
    // Only the animation's type was given, so its duration is the default 1000.
    EXPECT_EQ(first.inAnimation.duration, 1000);
    EXPECT_EQ(first.outAnimation.type, 0);
    EXPECT_EQ(first.outAnimation.duration, 1000);
    const auto& second = group.pictureList[1];
    EXPECT_EQ(second.id, 4);
    EXPECT_TRUE(second.enable);
    EXPECT_EQ(second.duration, 3000);
}

// Both animations are read fresh. A non-object value such as 1 yields a default animation instead
// of keeping the old {6, 300}.
TEST(MediaRecordsReader, PictureReadsAnimationsFreshAndItsOriginalPath) {
    lw::PictureData p;
    p.inAnimation = {5, 200};
    p.outAnimation = {6, 300};
    lw::from_json(json::parse(R"({"inAnimation": {"duration": 50}, "outAnimation": 1,
                                 "originalDataSource": "D:/a.jpg"})"),
                  p);
    EXPECT_EQ(p.inAnimation.type, 0);
    EXPECT_EQ(p.inAnimation.duration, 50);
    EXPECT_EQ(p.outAnimation.type, 0);
    EXPECT_EQ(p.outAnimation.duration, 1000);
    // originalDataSource is read even though the writer never writes it.
    EXPECT_EQ(p.originalDataSource, "D:/a.jpg");
}

// For the picture group, displayStyle and twinkleAttributes are read fresh, while an empty
// scrollAttributes object is read in place.
TEST(MediaRecordsReader, PictureGroupReadsScrollingInPlaceAndTheRestFresh) {
    lw::PictureGroupMediaData group;
    group.displayStyle.type = 0;
    group.displayStyle.singleLine = true;
    group.scrollAttributes.effects.speed = 8;
    group.twinkleAttributes = {true, 5};
    lw::from_json(json::parse(R"({"displayStyle": {"singleLine": false},
                                 "scrollAttributes": {},
                                 "twinkleAttributes": {"speed": 2}})"),
                  group);
    EXPECT_EQ(group.displayStyle.type, 1);  // a fresh display style scrolls
    EXPECT_FALSE(group.displayStyle.singleLine);
    // The empty scrolling object leaves the speed of 8.
    EXPECT_EQ(group.scrollAttributes.effects.speed, 8);
    // Reading twinkleAttributes fresh clears the earlier enable of true.
    EXPECT_FALSE(group.twinkleAttributes.enable);
    EXPECT_EQ(group.twinkleAttributes.speed, 2);
}

// area, effects and textAttributes are read in place, so only the given keys change.
TEST(MediaRecordsReader, WeatherReadsAreaEffectsAndLookInPlace) {
    lw::SimpleWeather w;
    w.area = {"NO", "Oslo", "Oslo", "", "3143244"};
    w.effects.speed = 4.0f;
    w.effects.headTailSpacing = "10";
    w.textAttributes.textColor = "#ff00ff";
    lw::from_json(json::parse(R"({"area": {"county": "Frogner"},
                                 "effects": {"animation": "MARQUEE_LEFT"},
                                 "textAttributes": {"strokeEnable": true}})"),
                  w);
    EXPECT_EQ(w.area.country, "NO");
    EXPECT_EQ(w.area.cityCode, "3143244");
    EXPECT_EQ(w.area.county, "Frogner");
    // "MARQUEE_LEFT" is read as 1.
    EXPECT_EQ(w.effects.animation, 1);
    EXPECT_FLOAT_EQ(w.effects.speed, 4.0f);
    EXPECT_EQ(w.effects.headTailSpacing, "10");
    EXPECT_EQ(w.textAttributes.textColor, "#ff00ff");
    EXPECT_TRUE(w.textAttributes.strokeEnable);
}

// RSS reads a nested "textAttributes" object in place, but a nested "displayStyle" object fresh.
// These are not the top-level keys its writer produces.
TEST(MediaRecordsReader, RssReadsTextLooksInPlaceWhenPresentAndDisplayStyleFresh) {
    lw::RSSMetaData rss;
    rss.textAttributes.key = 7;
    rss.textAttributes.title.textColor = "#111111";
    rss.displayStyle.type = 0;
    rss.displayStyle.singleLine = true;

    lw::from_json(json::parse(R"({"updatePeriod": 120000, "titleEnable": true,
                                 "pubTimeEnable": true, "bodyEnable": true,
                                 "bodyImageEnable": true,
                                 "textAttributes": {"body": {"textColor": "#222222"}},
                                 "displayStyle": {"type": "STATIC"}})"),
                  rss);
    EXPECT_EQ(rss.updatePeriod, 120000);
    EXPECT_TRUE(rss.titleEnable);
    EXPECT_TRUE(rss.pubTimeEnable);
    EXPECT_TRUE(rss.bodyEnable);
    EXPECT_TRUE(rss.bodyImageEnable);
    EXPECT_EQ(rss.textAttributes.key, 7);
    EXPECT_EQ(rss.textAttributes.title.textColor, "#111111");
    EXPECT_EQ(rss.textAttributes.body.textColor, "#222222");
    // "STATIC" is read as 2. singleLine is reset to false because the display style was read
    // fresh.
    EXPECT_EQ(rss.displayStyle.type, 2);
    EXPECT_FALSE(rss.displayStyle.singleLine);

    // Without "textAttributes" the looks stay as they are; nothing is raised.
    lw::from_json(json::parse(R"({"updatePeriod": 60000})"), rss);
    EXPECT_EQ(rss.updatePeriod, 60000);
    EXPECT_EQ(rss.textAttributes.title.textColor, "#111111");
}

// Only the flat keys round-trip. The writer's top-level "key" and "type" are not read into the
// looks or the display style.
TEST(MediaRecordsReader, RssWriterOutputReadsBack) {
    lw::RSSMetaData source;
    source.updatePeriod = 90000;
    source.bodyEnable = true;
    source.textAttributes.key = 3;
    json j;
    lw::to_json(j, source);

    lw::RSSMetaData target;
    target.textAttributes.key = 8;
    target.displayStyle.type = 0;
    lw::from_json(j, target);
    EXPECT_EQ(target.updatePeriod, 90000);
    EXPECT_TRUE(target.bodyEnable);
    // The looks were spread over the top level, so the target keeps its own.
    EXPECT_EQ(target.textAttributes.key, 8);
    EXPECT_EQ(target.displayStyle.type, 0);
}

TEST(MediaRecordsReader, WrittenRecordsReadBackWhereTheFormsAgree) {
    lw::CountTimer timer;
    timer.targetDateTime = 4102444800123;
    timer.units = {{"day", "no days", "a day", "days"}};
    timer.solidText.text = "Left";
    // The 64-bit target survives a dump and parse as an integer. A unit's singular and the solid
    // text come back as well.
    const auto timerBack = read<lw::CountTimer>(written(timer).dump());
    EXPECT_EQ(timerBack.targetDateTime, 4102444800123);
    ASSERT_EQ(timerBack.units.size(), 1u);
    EXPECT_EQ(timerBack.units[0].singular, "a day");
    EXPECT_EQ(timerBack.solidText.text, "Left");

    lw::PictureData picture;
    picture.id = 3;
    picture.originalDataSource = "D:/mine.jpg";
    picture.inAnimation = {1, 250};
    lw::PictureData target;
    target.originalDataSource = "E:/theirs.jpg";
    // The writer omits originalDataSource, so the target keeps its own path.
    lw::from_json(written(picture), target);
    EXPECT_EQ(target.id, 3);
    EXPECT_EQ(target.inAnimation.duration, 250);
    EXPECT_EQ(target.originalDataSource, "E:/theirs.jpg");
}

TEST(MediaRecordsReader, AnalogClockReadFromADocumentReadsBackButForItsBackground) {
    // A scale's "enable" arrives as a boolean and is held, and written, as its text.
    const auto clock = read<lw::AnalogClock>(R"({
        "zone": "Asia/Tokyo", "gmt": "GMT+09:00",
        "hourScale": {"enable": true, "shape": "line", "width": 3, "height": 12,
                      "color": "#ffffff", "textAttributes": {"textColor": "#eeeeee"}},
        "minuteScale": {"enable": false},
        "hourHand": {"enable": true, "color": "#ff0000"}, "secondHand": {"drawable": "s.png"},
        "background": {"color": "#000000", "drawable": "dial.png"},
        "date": {"enable": true, "regular": "$M/$d\n$E", "weekTemplates": ["Sun", "Mon"]},
        "text": {"enable": true, "text": "Tokyo"}})");
    // Written back, each scale's enable is its text "true" or "false", not a JSON boolean.
    EXPECT_EQ(written(clock)["hourScale"]["enable"], "true");
    EXPECT_EQ(written(clock)["minuteScale"]["enable"], "false");

    lw::AnalogClock target;
    target.background = {"#444444", "theirs.png"};
    // The scales' "true" and "false" text reads back into a fresh clock, and everything written
    // then matches.
    lw::from_json(written(clock), target);

    EXPECT_EQ(written(target), written(clock));
    // The background was never written, so the target's own stays.
    EXPECT_EQ(target.background.color, "#444444");
    EXPECT_EQ(target.background.drawable, "theirs.png");
}

TEST(MediaRecordsReader, AnalogClockWithFreshScalesDoesNotReadBack) {
    // A fresh scale's "enable" is empty; it is written as "", which the scale reader refuses.
    lw::AnalogClock clock;
    clock.zone = "UTC";
    lw::AnalogClock target;

    // readFailure reads the text into the given target and returns the exception's id and message,
    // leaving target partly read.
    const auto failure = testsupport::readFailure(written(clock).dump(), target);

    EXPECT_EQ(failure.id, 302);
    EXPECT_THAT(failure.what, HasSubstr("type must be boolean, but is string"));
    // Shows the reader's order: zone is taken before the first scale throws.
    EXPECT_EQ(target.zone, "UTC");  // read before the first scale
}

// The writers emit subType and temperatureUnit as numbers, but the readers take names only.
// Reading a writer's own output therefore throws type_error.
TEST(MediaRecordsReader, NumberFormsOfTheWritersAreRefusedByNameOnlyReaders) {
    lw::GeneralMetadata meta;
    EXPECT_THROW(lw::from_json(written(lw::GeneralMetadata{1, "{}"}), meta), json::type_error);
    lw::SimpleWeather weather;
    EXPECT_THROW(lw::from_json(written(lw::SimpleWeather{}), weather), json::type_error);
}
