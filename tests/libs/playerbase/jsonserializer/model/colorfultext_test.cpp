/*
 * Checks how the colourful-text family of records (paragraph, scroll, page switch, display style,
 * colourful, solid and real-time media text) is written to JSON and read back. Writers are
 * compared against literal JSON, and readers run through testsupport's read and readFailure, which
 * start from a given record; readFailure reports an id and message, with id 0 when the read
 * succeeds. The tests pin several asymmetries. ColorfulText is written flat but read only from a
 * nested "content" object. Some enumerations are read by name only, others by name or number.
 * Nested records are either rebuilt from defaults or merged in place, depending on the record.
 */
#include "playerbase/jsonserializer/model/colorfultext.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"
#include "support/textlook.h"

using nlohmann::json;

namespace {

using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

using testsupport::kDefaultLookJson;

// Default values of a fresh ScrollEffect: speed -1, animation 2 (written as "MARQUEE_LEFT"), empty
// spacing and both flags off. Used to prove a nested effect was rebuilt rather than merged.
void expectDefaultScrollEffect(const lw::ScrollEffect& effect) {
    EXPECT_EQ(effect.speed, -1);
    EXPECT_EQ(effect.animation, 2);
    EXPECT_EQ(effect.headTailSpacing, "");
    EXPECT_FALSE(effect.isHeadTail);
    EXPECT_FALSE(effect.speedByPixelEnable);
}

// Default page-switch values (animation type 0 lasting 1000, remain 10000), used the same way to
// prove page-switch records are read fresh.
void expectDefaultPageSwitch(const lw::PageSwitchAttributes& pages) {
    EXPECT_EQ(pages.inAnimation.type, 0);
    EXPECT_EQ(pages.inAnimation.duration, 1000);
    EXPECT_EQ(pages.remainDuration, 10000);
}

// A display style with every member away from its default.
lw::DisplayStyle changedDisplayStyle() {
    // The braced lists follow member order: inAnimation is {type, duration}, effects is {speed,
    // animation, headTailSpacing, isHeadTail, speedByPixelEnable} and offset is {x, y}. Animation
    // 5 is the one written as "MARQUEE_UP".
    lw::DisplayStyle style;
    style.type = 2;
    style.singleLine = true;
    style.pageSwitchAttributes.inAnimation = {3, 500};
    style.pageSwitchAttributes.remainDuration = 4000;
    style.scrollAttributes.effects = {120, 5, "10", true, true};
    style.offset = {4, -2};
    return style;
}

// The JSON form of changedDisplayStyle(), used both as the writer's expected output and as reader
// input, so the display style is shown to survive a round trip.
constexpr const char* kChangedDisplayStyleJson = R"({
    "type": 2, "singleLine": true,
    "pageSwitchAttributes": {"inAnimation": {"type": 3, "duration": 500}, "remainDuration": 4000},
    "scrollAttributes": {"effects": {"speed": 120, "animation": "MARQUEE_UP",
                                     "headTailSpacing": "10", "isHeadTail": true,
                                     "speedByPixelEnable": true}},
    "offset": {"x": 4, "y": -2}
})";

// ---- writers -------------------------------------------------------------------------------

constexpr const char* kDefaultScrollJson =
    R"({"effects": {"speed": -1, "animation": "MARQUEE_LEFT", "headTailSpacing": "",
                    "isHeadTail": false, "speedByPixelEnable": false}})";

// Together with kDefaultScrollJson, this is one of the two nested blocks that every default
// DisplayStyle and ColorfulText writes; both are spliced into the larger expected strings below.
constexpr const char* kDefaultPageSwitchJson =
    R"({"inAnimation": {"type": 0, "duration": 1000}, "remainDuration": 10000})";

// Each case pairs a writer call with its expected JSON. Comparing parsed json values makes key
// order and whitespace irrelevant, so only keys, value types and values count.
TEST(ColorfulTextWriters, WriteTheKeysOfTheirTables) {
    const std::string look = kDefaultLookJson;
    const std::string defaultScroll = kDefaultScrollJson;
    const std::string defaultPages = kDefaultPageSwitchJson;
    // A default DisplayStyle writes type 1, singleLine false and a zero offset around the default
    // page-switch and scroll blocks; RtMedia's expected output reuses this string.
    const std::string defaultDisplayStyle = R"({"type": 1, "singleLine": false,
        "pageSwitchAttributes": )" + defaultPages +
                                            R"(, "scrollAttributes": )" + defaultScroll +
                                            R"(, "offset": {"x": 0, "y": 0}})";

    lw::ColorfulText colorful;
    colorful.content = "Welcome";
    colorful.type = 2;
    colorful.twinkleAttributes = {true, 300};
    colorful.offset = {1, 2};
    // ParagraphAttributes lists vertical, horizontal, then lineSpacing, so this is vertical 0 and
    // horizontal 2.
    colorful.paragraphAttributes = {0, 2, 1.5f};

    lw::SolidText solid;
    solid.text = "Temperature";

    lw::RtMedia rt;
    rt.updatePeriod = 5000;
    rt.regular = "Hall $t1";
    rt.temperatureUnit = 1;
    rt.temperatureCompensation = -2;
    rt.solidText.text = "Now";
    rt.layoutStyles.push_back({1, 2, 0, 30});
    // The regular content entry is written under the key "compension", as spelled in the expected
    // JSON below.
    rt.regularContents.push_back({"$t1", "C", 1, 3, {"%1"}});

    // Animation 6 has no name in the writer's table; the case below shows it is written as an
    // empty string instead of failing.
    lw::ScrollEffect outOfTable;
    outOfTable.animation = 6;

    // std::function lets lambdas that capture locals (colorful, solid, rt, outOfTable) and ones
    // that capture nothing share one array.
    struct Case {
        const char* name;
        std::function<json()> write;
        std::string expected;
    };
    const Case cases[] = {
        {"ParagraphAttributes",
         [] {
             // Builds a braced temporary with vertical 2, horizontal 0 and lineSpacing 1.5, so no
             // captured state is needed.
             return written(lw::ParagraphAttributes{2, 0, 1.5f});
         },
         R"({"verticalAlignment": 2, "horizontalAlignment": 0, "lineSpacing": 1.5})"},
        {"ScrollEffect by name", [] { return written(changedDisplayStyle().scrollAttributes); },
         R"({"effects": {"speed": 120, "animation": "MARQUEE_UP", "headTailSpacing": "10",
                         "isHeadTail": true, "speedByPixelEnable": true}})"},
        {"ScrollEffect outside the table", [&] { return written(outOfTable)["animation"]; },
         R"("")"},
        {"default DisplayStyle", [] { return written(lw::DisplayStyle{}); }, defaultDisplayStyle},
        {"DisplayStyle", [] { return written(changedDisplayStyle()); }, kChangedDisplayStyleJson},
        {"ColorfulText, flat with the text under content", [&] { return written(colorful); },
         R"({"content": "Welcome", "type": 2,
             "scrollAttributes": )" +
             defaultScroll + R"(,
             "pageSwitchAttributes": )" +
             defaultPages + R"(,
             "twinkleAttributes": {"enable": true, "speed": 300},
             "offset": {"x": 1, "y": 2},
             "textAttributes": )" +
             look + R"(,
             "paragraphAttributes": {"verticalAlignment": 0, "horizontalAlignment": 2,
                                     "lineSpacing": 1.5}})"},
        {"SolidText", [&] { return written(solid); },
         R"({"text": "Temperature", "textAttributes": )" + look + "}"},
        {"RtMedia, temperature unit as a number", [&] { return written(rt); },
         R"({"updatePeriod": 5000, "regular": "Hall $t1", "temperatureUnit": 1,
             "temperatureCompensation": -2,
             "solidText": {"text": "Now", "textAttributes": )" +
             look + R"(},
             "textAttributes": )" +
             look + R"(, "valueTextAttributes": )" + look + R"(, "unitTextAttributes": )" + look +
             R"(, "displayStyle": )" + defaultDisplayStyle + R"(,
             "layoutStyles": [{"type": 1, "horizontalAlignment": 2, "verticalAlignment": 0,
                               "proportion": 30}],
             "regularContents": [{"key": "$t1", "unit": "C", "type": 1, "compension": 3,
                                  "templates": ["%1"]}]})"},
    };
    // The case name is streamed into the failure message, so a mismatch points at the writer that
    // broke.
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), json::parse(c.expected)) << c.name;
    }
}

// ---- ColorfulText reader -------------------------------------------------------------------

TEST(ColorfulTextReader, ReadsTheRecordInsideTheOuterContent) {
    // The reader takes fields only from an object under "content". Each record starts at content
    // "old" and type 7, so fields that were not touched stay visible.
    struct Case {
        const char* doc;
        std::string content;
        int type;
    };
    // Type accepts names and numbers: "SCROLL" gives 1, "STATIC" 2, and 2.7 truncates to 2. An
    // unknown or differently cased name such as "static" gives 0 rather than keeping 7.
    const Case cases[] = {
        {R"({"content": {"content": "hi", "type": "SCROLL"}})", "hi", 1},
        {R"({"content": {"content": "a", "type": 2}})", "a", 2},
        {R"({"content": {"type": 2.7}})", "old", 2},
        {R"({"content": {"type": "STATIC"}})", "old", 2},
        {R"({"content": {"type": "static"}})", "old", 0},
        // The fields at the top level, as the writer puts them: nothing is read.
        {R"({"content": "hi", "type": 1})", "old", 7},
        {R"({"type": 1})", "old", 7},
        {R"({"content": null})", "old", 7},
    };
    for (const auto& c : cases) {
        lw::ColorfulText text;
        text.content = "old";
        text.type = 7;
        // read returns a record built from the one passed in, so the result is assigned back.
        text = read(c.doc, text);
        EXPECT_EQ(text.content, c.content) << c.doc;
        EXPECT_EQ(text.type, c.type) << c.doc;
    }
}

// The writer puts content and type at the top level, while the reader looks only inside a
// "content" object, so written output read back yields a default record rather than a copy.
TEST(ColorfulTextReader, WritersOwnOutputChangesNothing) {
    lw::ColorfulText source;
    source.content = "Sale";
    source.type = 2;
    source.offset = {9, 9};

    // The top-level "content" here is the string "Sale", not an object, so nothing is read and the
    // default content "", type 0 and offset 0 remain.
    const auto target = read<lw::ColorfulText>(written(source).dump());

    EXPECT_EQ(target.content, "");
    EXPECT_EQ(target.type, 0);
    EXPECT_EQ(target.offset.x, 0);
}

// Every nested record below is first set away from its defaults, so each assertion shows whether
// the reader rebuilt it from defaults or merged the given keys into it.
TEST(ColorfulTextReader, NestedRecordsAreReadFresh) {
    lw::ColorfulText text;
    text.scrollAttributes.effects = {50, 0, "4", true, true};
    text.pageSwitchAttributes = {{5, 5}, 5};
    text.twinkleAttributes = {true, 5};
    text.offset = {5, 5};
    text.textAttributes.textColor = "#5";
    text.textAttributes.strokeWidth = 5;
    text.paragraphAttributes = {0, 0, 5.0f};

    // Each nested object supplies at most one key.
    text = read(R"({"content": {
        "scrollAttributes": {}, "pageSwitchAttributes": {}, "twinkleAttributes": {"speed": 2},
        "offset": {"y": 3}, "textAttributes": {"textColor": "#6"},
        "paragraphAttributes": {"lineSpacing": 1.25}}})",
                text);

    // Empty scroll and page-switch objects reset everything to defaults instead of leaving the
    // earlier values.
    expectDefaultScrollEffect(text.scrollAttributes.effects);
    expectDefaultPageSwitch(text.pageSwitchAttributes);
    // enable was true and is absent from the input, so false here shows twinkleAttributes is a
    // fresh record.
    EXPECT_FALSE(text.twinkleAttributes.enable);
    EXPECT_EQ(text.twinkleAttributes.speed, 2);
    EXPECT_EQ(text.offset.x, 0);
    EXPECT_EQ(text.offset.y, 3);
    EXPECT_EQ(text.textAttributes.textColor, "#6");
    // strokeWidth was 5 and is absent from the input, so 2 shows the text look is also rebuilt
    // from a fresh one, unlike SolidText's look, which is merged in place.
    EXPECT_EQ(text.textAttributes.strokeWidth, 2);
    // Both alignments fall back to 1, the value of a fresh ParagraphAttributes.
    EXPECT_EQ(text.paragraphAttributes.verticalAlignment, 1);
    EXPECT_EQ(text.paragraphAttributes.horizontalAlignment, 1);
    EXPECT_FLOAT_EQ(text.paragraphAttributes.lineSpacing, 1.25f);
}

// ---- paragraph, scroll and display-style readers ------------------------------------------

TEST(ParagraphAttributesReader, AlignmentsTakeNumbersAndNames) {
    // Alignment accepts numbers, truncated, and exact upper-case names; a missing key keeps the
    // default 1.
    struct Case {
        const char* doc;
        int vertical;
        int horizontal;
    };
    // Traced: "RIGHT" and 2 both give horizontal 2, and "LEFT" gives 0. "BOTTOM" gives vertical 2,
    // 0.5 truncates to 0, and lower-case "bottom" is not a known name, so vertical becomes 0.
    const Case cases[] = {
        {R"({"horizontalAlignment": 2})", 1, 2},
        {R"({"horizontalAlignment": "RIGHT"})", 1, 2},
        {R"({"horizontalAlignment": "LEFT"})", 1, 0},
        {R"({"verticalAlignment": "BOTTOM"})", 2, 1},
        {R"({"verticalAlignment": 0.5})", 0, 1},
        {R"({"verticalAlignment": "bottom"})", 0, 1},
        {R"({})", 1, 1},
    };
    for (const auto& c : cases) {
        const auto paragraph = read<lw::ParagraphAttributes>(c.doc);
        EXPECT_EQ(paragraph.verticalAlignment, c.vertical) << c.doc;
        EXPECT_EQ(paragraph.horizontalAlignment, c.horizontal) << c.doc;
    }
}

// Animation is read only from a name ("MARQUEE_UP" gives 5), and headTailSpacing stays a string; a
// number for either fails with 302 in the failure test below.
TEST(ScrollEffectReader, AnimationByNameOnlyAndSpacingAsText) {
    const auto effect = read<lw::ScrollEffect>(
        R"({"speed": 8, "animation": "MARQUEE_UP", "headTailSpacing": "10", "isHeadTail": true,
            "speedByPixelEnable": true})");
    EXPECT_EQ(effect.speed, 8);
    EXPECT_EQ(effect.animation, 5);
    EXPECT_EQ(effect.headTailSpacing, "10");
    EXPECT_TRUE(effect.isHeadTail);
    EXPECT_TRUE(effect.speedByPixelEnable);

    // An unknown name such as "SPIN" sets animation to 0, not back to the default 2.
    EXPECT_EQ(read<lw::ScrollEffect>(R"({"animation": "SPIN"})").animation, 0);
}

// Starts from non-default effects, so the defaults asserted below can only come from a freshly
// built ScrollEffect.
TEST(ScrollAttributesReader, EffectIsReadFresh) {
    lw::ScrollAttributes scroll;
    scroll.effects = {50, 5, "3", false, true};

    // Only isHeadTail is given; the other four members are asserted at their defaults.
    scroll = read(R"({"effects": {"isHeadTail": true}})", scroll);

    EXPECT_TRUE(scroll.effects.isHeadTail);
    EXPECT_EQ(scroll.effects.speed, -1);
    EXPECT_EQ(scroll.effects.animation, 2);
    EXPECT_EQ(scroll.effects.headTailSpacing, "");
    EXPECT_FALSE(scroll.effects.speedByPixelEnable);
}

// Numbers are taken as they are, with no check that a name exists, so 7 survives. 0.9 truncates to
// 0, unknown names give 0, and an absent key keeps the default 1.
TEST(DisplayStyleReader, TypeTakesNumbersWithoutRangeCheckAndNames) {
    struct Case {
        const char* doc;
        int type;
    };
    const Case cases[] = {
        {R"({"type": 7})", 7},   {R"({"type": "SCROLL"})", 1}, {R"({"type": "STATIC"})", 2},
        {R"({"type": 0.9})", 0}, {R"({"type": "FADE"})", 0},   {R"({})", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read<lw::DisplayStyle>(c.doc).type, c.type) << c.doc;
    }
}

// Nested scroll, page-switch and offset objects are rebuilt from defaults, while absent top-level
// keys (type, singleLine) keep changedDisplayStyle's values.
TEST(DisplayStyleReader, NestedRecordsAreReadFresh) {
    const auto style = read(
        R"({"scrollAttributes": {}, "pageSwitchAttributes": {"remainDuration": 1},
            "offset": {"x": 8}})",
        changedDisplayStyle());

    expectDefaultScrollEffect(style.scrollAttributes.effects);
    EXPECT_EQ(style.pageSwitchAttributes.inAnimation.type, 0);
    EXPECT_EQ(style.pageSwitchAttributes.inAnimation.duration, 1000);
    // remainDuration is the only page-switch key given, so inAnimation returns to type 0 and
    // duration 1000.
    EXPECT_EQ(style.pageSwitchAttributes.remainDuration, 1);
    EXPECT_EQ(style.offset.x, 8);
    EXPECT_EQ(style.offset.y, 0);
    EXPECT_EQ(style.type, 2);  // absent: kept
    EXPECT_TRUE(style.singleLine);
}

// Unlike ColorfulText, the display style's writer and reader agree: reading the written JSON and
// writing it again reproduces it, animation name included.
TEST(DisplayStyleReader, WrittenStyleReadsBack) {
    const auto style = read<lw::DisplayStyle>(kChangedDisplayStyleJson);

    EXPECT_EQ(written(style), json::parse(kChangedDisplayStyleJson));
}

// ---- SolidText and RtMedia readers ---------------------------------------------------------

TEST(SolidTextReader, StyleIsReadInPlace) {
    // Two reads go into the same record. The second gives only shadowDx, and the colour and stroke
    // width from the first must survive.
    lw::SolidText solid;
    solid = read(R"({"text": "A", "textAttributes": {"textColor": "#FF0000", "strokeWidth": 4}})",
                 solid);
    // text is simply replaced, while textAttributes is merged in place.
    solid = read(R"({"text": "B", "textAttributes": {"shadowDx": 6}})", solid);

    EXPECT_EQ(solid.text, "B");
    EXPECT_EQ(solid.textAttributes.textColor, "#FF0000");
    EXPECT_EQ(solid.textAttributes.strokeWidth, 4);
    EXPECT_EQ(solid.textAttributes.shadowDx, 6);
}

// Each record starts with temperatureUnit 5, so a rejected value can be told apart from one that
// was read.
TEST(RtMediaReader, TemperatureUnitIsReadByNameOnly) {
    struct Case {
        const char* doc;
        int unit;
        int failure;
    };
    // Only exact names map: "Fahrenheit" to 1 and "Celsius" to 0, while "fahrenheit" gives 0. A
    // number fails with 302 and leaves 5, even though the writer emits a number.
    const Case cases[] = {
        {R"({"temperatureUnit": "Fahrenheit"})", 1, 0},
        {R"({"temperatureUnit": "Celsius"})", 0, 0},
        {R"({"temperatureUnit": "fahrenheit"})", 0, 0},
        {R"({"temperatureUnit": 1})", 5, 302},
    };
    for (const auto& c : cases) {
        lw::RtMedia media;
        media.temperatureUnit = 5;
        // readFailure reads into media by reference, so its state after a failure can still be
        // checked; failure id 0 means the read succeeded.
        EXPECT_EQ(readFailure(c.doc, media).id, c.failure) << c.doc;
        EXPECT_EQ(media.temperatureUnit, c.unit) << c.doc;
    }
}

// Nested records are set before the read, so each assertion below shows they were merged rather
// than replaced.
TEST(RtMediaReader, ScalarsAndNestedRecordsInPlace) {
    lw::RtMedia media;
    media.displayStyle.type = 0;
    media.displayStyle.scrollAttributes.effects.speed = 9;
    media.valueTextAttributes.textColor = "#value";
    media.solidText.textAttributes.textColor = "#solid";

    // Only some keys of each nested record are given.
    media = read(R"({"updatePeriod": 2000, "regular": "Hall $t1\nRoof $t2",
                     "temperatureCompensation": -3,
                     "solidText": {"text": "Now"},
                     "textAttributes": {"textColor": "#name"},
                     "valueTextAttributes": {"strokeWidth": 6},
                     "unitTextAttributes": {"textColor": "#unit"},
                     "displayStyle": {"singleLine": true}})",
                 media);

    EXPECT_EQ(media.updatePeriod, 2000);
    EXPECT_EQ(media.regular, "Hall $t1\nRoof $t2");
    EXPECT_EQ(media.temperatureCompensation, -3);
    EXPECT_EQ(media.solidText.text, "Now");
    // solidText gets the new text but keeps its earlier colour, so it is merged in place.
    EXPECT_EQ(media.solidText.textAttributes.textColor, "#solid");
    EXPECT_EQ(media.textAttributes.textColor, "#name");
    EXPECT_EQ(media.valueTextAttributes.textColor, "#value");
    EXPECT_EQ(media.valueTextAttributes.strokeWidth, 6);
    EXPECT_EQ(media.unitTextAttributes.textColor, "#unit");
    // Only singleLine is given for displayStyle, and it is merged in place: type 0 and scroll
    // speed 9 survive.
    EXPECT_EQ(media.displayStyle.type, 0);
    EXPECT_EQ(media.displayStyle.scrollAttributes.effects.speed, 9);
    EXPECT_TRUE(media.displayStyle.singleLine);
}

// layoutStyles accepts an array of objects, an array of strings holding JSON, a single such
// string, or an object whose values are used. Each parsed style is appended after the ones already
// there.
TEST(RtMediaReader, LayoutStylesAndRegularContentsAreLenientAndAppended) {
    struct Case {
        const char* value;
        std::vector<int> proportions;
    };
    // In the object case, nlohmann::json keeps object keys sorted, so "a" comes before "b" and the
    // proportions appear as 1, 2.
    const Case cases[] = {
        {R"([{"proportion": 1}, {"proportion": 2}])", {1, 2}},
        {R"(["{\"proportion\": 1}", "{\"proportion\": 2}"])", {1, 2}},
        {R"("{\"proportion\": 3}")", {3}},
        {R"({"b": {"proportion": 2}, "a": {"proportion": 1}})", {1, 2}},
        {R"([])", {}},
        {R"(null)", {}},
    };
    for (const auto& c : cases) {
        lw::RtMedia media;
        // A pre-existing style with proportion 99 must still be first afterwards, which proves new
        // styles are appended rather than replacing the list.
        media.layoutStyles.push_back({});
        media.layoutStyles.front().proportion = 99;
        // The empty array and null cases append nothing.
        const std::string doc = std::string(R"({"layoutStyles": )") + c.value + "}";
        media = read(doc, media);

        std::vector<int> proportions;
        for (const auto& style : media.layoutStyles) {
            proportions.push_back(style.proportion);
        }
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.proportions.begin(), c.proportions.end());
        EXPECT_EQ(proportions, expected) << c.value;
    }

    // Both lists in one document: an empty object becomes a fresh style, and regularContents mixes
    // an object with a JSON string, just as layoutStyles does.
    const auto media = read<lw::RtMedia>(
        R"({"layoutStyles": [{}], "regularContents": [{"key": "$t1"}, "{\"key\": \"$t2\"}"]})");
    ASSERT_EQ(media.layoutStyles.size(), 1u);
    EXPECT_EQ(media.layoutStyles[0].verticalAlignment, 1);  // a fresh style is centred
    EXPECT_EQ(media.layoutStyles[0].horizontalAlignment, 0);
    ASSERT_EQ(media.regularContents.size(), 2u);
    EXPECT_EQ(media.regularContents[1].key, "$t2");
}

// Elements are parsed one at a time. The first is appended, then "not json" raises nlohmann parse
// error 101, so the third is never reached.
TEST(RtMediaReader, ElementThatIsNotJsonRaisesAParseErrorAfterEarlierElements) {
    lw::RtMedia media;

    const Failure failure =
        readFailure(R"({"regularContents": [{"key": "$t1"}, "not json", {"key": "$t3"}]})", media);

    EXPECT_EQ(failure.id, 101);
    ASSERT_EQ(media.regularContents.size(), 1u);
    EXPECT_EQ(media.regularContents[0].key, "$t1");
}

// Each record is compared through its writer before and after reading a document without keys: an
// empty object, an array, a number, null or a string.
TEST(ColorfulTextReaders, ValuesWithoutKeysLeaveRecordsUnchanged) {
    lw::ColorfulText colorful;
    colorful.content = "kept";
    colorful.type = 2;
    lw::SolidText solid;
    solid.text = "kept";
    solid.textAttributes.textColor = "#kept";
    lw::RtMedia media;
    media.regular = "kept";
    media.temperatureUnit = 1;
    media.layoutStyles.resize(1);
    media.displayStyle = changedDisplayStyle();

    // None of these documents is an object with keys, so every reader must leave its record
    // exactly as it was written before.
    for (const char* doc : {"{}", "[]", "5", "null", R"("text")"}) {
        EXPECT_EQ(written(read(doc, colorful)), written(colorful)) << doc;
        EXPECT_EQ(written(read(doc, changedDisplayStyle())), written(changedDisplayStyle())) << doc;
        EXPECT_EQ(written(read(doc, lw::ParagraphAttributes{0, 2, 3.0f})),
                  written(lw::ParagraphAttributes{0, 2, 3.0f}))
            << doc;
        EXPECT_EQ(written(read(doc, solid)), written(solid)) << doc;
        EXPECT_EQ(written(read(doc, media)), written(media)) << doc;
    }
}

// ---- failures ------------------------------------------------------------------------------

TEST(ColorfulTextReaders, WrongTypesRaiseTypeError302) {
    // A generic lambda, so records of different types can be passed. failingRead returns a
    // deferred read that the loop runs and that reports an id and message.
    const auto failing = [](auto record, const char* doc) {
        return testsupport::failingRead(std::move(record), doc);
    };
    // Numbers given where names are required report "must be string". So do a boolean display type
    // and a boolean layout element, since those accept text besides numbers or objects.
    const testsupport::FailureCase cases[] = {
        {"animation as number", failing(lw::ScrollEffect{}, R"({"animation": 3})"),
         "type must be string, but is number"},
        {"spacing as number", failing(lw::ScrollEffect{}, R"({"headTailSpacing": 10})"),
         "type must be string, but is number"},
        {"speed as text", failing(lw::ScrollEffect{}, R"({"speed": "3"})"),
         "type must be number, but is string"},
        {"display type", failing(lw::DisplayStyle{}, R"({"type": true})"),
         "type must be string, but is boolean"},
        {"singleLine", failing(lw::DisplayStyle{}, R"({"singleLine": 1})"),
         "type must be boolean, but is number"},
        {"alignment", failing(lw::ParagraphAttributes{}, R"({"horizontalAlignment": null})"),
         "type must be string, but is null"},
        {"line spacing", failing(lw::ParagraphAttributes{}, R"({"lineSpacing": "1"})"),
         "type must be number, but is string"},
        {"colourful inner text", failing(lw::ColorfulText{}, R"({"content": {"content": 1}})"),
         "type must be string, but is number"},
        {"colourful type", failing(lw::ColorfulText{}, R"({"content": {"type": {}}})"),
         "type must be string, but is object"},
        {"solid text", failing(lw::SolidText{}, R"({"text": []})"),
         "type must be string, but is array"},
        {"update period", failing(lw::RtMedia{}, R"({"updatePeriod": "5"})"),
         "type must be number, but is string"},
        {"layout style element", failing(lw::RtMedia{}, R"({"layoutStyles": [true]})"),
         "type must be string, but is boolean"},
    };
    // Each failure must be nlohmann type error 302, and its message must contain the expected
    // fragment; the full text is printed when it does not.
    for (const auto& c : cases) {
        const Failure failure = c.read();
        EXPECT_EQ(failure.id, 302) << c.name;
        EXPECT_NE(failure.what.find(c.message), std::string::npos)
            << c.name << ": " << failure.what;
    }
}

// Keys are read one after another and assignments are not rolled back: content and type are
// assigned before offset.x, given as a string, raises 302.
TEST(ColorfulTextReaders, KeysReadBeforeAFailureStayAssigned) {
    lw::ColorfulText text;
    EXPECT_EQ(
        readFailure(R"({"content": {"content": "x", "type": 1, "offset": {"x": "1"}}})", text).id,
        302);
    EXPECT_EQ(text.content, "x");
    EXPECT_EQ(text.type, 1);
}

}  // namespace
