/*
 * Tests for the JSON readers and writers of the lw layout records and for rectToFLayout, which
 * turns a text rectangle into floats. Reading goes through the testsupport helpers: read builds a
 * record from a JSON text, and readFailure reads into a given record and yields a Failure whose id
 * and message let the tests check nlohmann type errors, mostly id 302. The tests establish that
 * readers leave absent keys at their defaults and assign members in declaration order, so a type
 * error keeps what was read before it. Writing tests compare whole objects, and round-trip tests
 * show where reading and writing disagree.
 */
#include "playerbase/jsonserializer/model/layoutrecords.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

using nlohmann::json;
using testing::HasSubstr;

namespace {

using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

// Keys absent from the document keep the defaults "0", "0", "400" and "400"; numbers are refused
// rather than turned into text.
TEST(LayoutRecordsReading, DisplayRectKeepsDefaultsForMissingTexts) {
    const auto rect = read<lw::DisplayRect>(R"({"x": "10%"})");
    EXPECT_EQ(rect.x, "10%");
    EXPECT_EQ(rect.y, "0");
    EXPECT_EQ(rect.width, "400");
    EXPECT_EQ(rect.height, "400");

    lw::DisplayRect numbers;
    // y appears first in the text, but x is read first and throws, so neither member changes.
    const Failure f = readFailure(R"({"y": "5", "x": 10})", numbers);
    EXPECT_EQ(f.id, 302);
    EXPECT_THAT(f.what, HasSubstr("type must be string, but is number"));
    EXPECT_EQ(numbers.x, "0");
    EXPECT_EQ(numbers.y, "0") << "x is read before y";
}

// A fresh Animation has type 0 and duration 1000.
TEST(LayoutRecordsReading, AnimationStartsAtTypeZeroAndOneSecond) {
    EXPECT_EQ(read<lw::Animation>(R"({"type": 2})").duration, 1000);
    EXPECT_EQ(read<lw::Animation>(R"({"type": 2})").type, 2);
    // The number 2.9 is truncated to 2 when stored in the integer duration, and true is stored as
    // 1.
    EXPECT_EQ(read<lw::Animation>(R"({"duration": 2.9})").duration, 2);
    EXPECT_EQ(read<lw::Animation>(R"({"type": true})").type, 1);
    // A document that is an array, not an object, raises nothing and leaves the defaults.
    EXPECT_EQ(read<lw::Animation>("[1, 2]").duration, 1000);

    lw::Animation animation;
    EXPECT_EQ(readFailure(R"({"type": "FADE"})", animation).id, 302);
}

// Layout, SourceRect, SourceRects and Duration hold integers under the JSON key of each member's
// name; numeric text such as "1" is refused.
TEST(LayoutRecordsReading, IntegerRectanglesReadTheirKeys) {
    const auto layout = read<lw::Layout>(R"({"x": 1, "y": 2, "width": 3, "height": 4})");
    EXPECT_EQ(layout.x, 1);
    EXPECT_EQ(layout.y, 2);
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.height, 4);

    const auto source =
        read<lw::SourceRect>(R"({"startX": 5, "startY": 6, "width": 7, "height": 8})");
    EXPECT_EQ(source.startX, 5);
    EXPECT_EQ(source.startY, 6);
    EXPECT_EQ(source.width, 7);
    EXPECT_EQ(source.height, 8);

    // Each edge lands in the member of its name, whatever the declaration order.
    const auto edges = read<lw::SourceRects>(R"({"left": 1, "top": 2, "bottom": 3, "right": 4})");
    EXPECT_EQ(edges.left, 1);
    EXPECT_EQ(edges.top, 2);
    EXPECT_EQ(edges.bottom, 3);
    EXPECT_EQ(edges.right, 4);

    EXPECT_EQ(read<lw::Duration>(R"({"duration": 4500})").duration, 4500);

    lw::Layout wrong;
    EXPECT_THAT(readFailure(R"({"x": "1"})", wrong).what,
                HasSubstr("type must be number, but is string"));
}

// Text values are parsed as leading decimal digits: " 42x" skips the space, stops at the x and
// gives 42, while the number 3.7 is truncated to 3.
TEST(LayoutRecordsReading, SourceTakesNumbersOrDecimalText) {
    const auto source = read<lw::Source>(R"({"type": " 42x", "platform": 3.7})");
    EXPECT_EQ(source.type, 42);
    EXPECT_EQ(source.platform, 3);
    EXPECT_EQ(read<lw::Source>(R"({"type": "3", "platform": 2})").type, 3);
    EXPECT_EQ(read<lw::Source>(R"({"type": "-7"})").type, -7);

    lw::Source letters;
    // Unparsable or overflowing text raises the standard invalid_argument or out_of_range
    // directly, not a JSON error with an id.
    EXPECT_THROW(lw::from_json(json::parse(R"({"type": "abc"})"), letters), std::invalid_argument);
    lw::Source huge;
    EXPECT_THROW(lw::from_json(json::parse(R"({"platform": "99999999999"})"), huge),
                 std::out_of_range);
    lw::Source boolean;
    // null is neither a string nor a number, so it fails as a JSON type error.
    EXPECT_EQ(readFailure(R"({"type": null})", boolean).id, 302);
}

// Every Area and Background member is text, so a numeric cityCode is refused; an absent drawable
// stays empty.
TEST(LayoutRecordsReading, AreaAndBackgroundAreTexts) {
    const auto area = read<lw::Area>(
        R"({"country": "CN", "province": "GD", "city": "SZ", "county": "NS", "cityCode": "440305"})");
    EXPECT_EQ(area.country, "CN");
    EXPECT_EQ(area.province, "GD");
    EXPECT_EQ(area.city, "SZ");
    EXPECT_EQ(area.county, "NS");
    EXPECT_EQ(area.cityCode, "440305");

    const auto background = read<lw::Background>(R"({"color": "#ff000000"})");
    EXPECT_EQ(background.color, "#ff000000");
    EXPECT_EQ(background.drawable, "");

    lw::Area wrong;
    EXPECT_EQ(readFailure(R"({"cityCode": 440305})", wrong).id, 302);
}

// A boolean enable is stored as the text "true" or "false", the strings "true" and "false" are
// kept as they are, and an absent key gives the empty default.
TEST(LayoutRecordsReading, ScaleEnableIsHeldAsText) {
    struct Case {
        const char* doc;
        const char* enable;
    };
    const Case cases[] = {
        {R"({"enable": true})", "true"},     {R"({"enable": false})", "false"},
        {R"({"enable": "true"})", "true"},  // as the writer writes it
        {R"({"enable": "false"})", "false"}, {R"({})", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read<lw::Scale>(c.doc).enable, c.enable) << c.doc;
    }

    // Any other string, a number or null falls through to the boolean read and fails, leaving the
    // earlier "true" untouched.
    for (const char* doc : {R"({"enable": "yes"})", R"({"enable": 1})", R"({"enable": null})"}) {
        lw::Scale scale;
        scale.enable = "true";
        const Failure f = readFailure(doc, scale);
        EXPECT_EQ(f.id, 302) << doc;
        EXPECT_THAT(f.what, HasSubstr("type must be boolean")) << doc;
        EXPECT_EQ(scale.enable, "true") << doc;
    }
}

// The nested textAttributes record is read into a fresh object and then replaced wholesale. The
// preset shadowDx 9 and textColor "#000000" are therefore lost, coming back as the defaults 2 and
// "#ffffff", even though the document names only shadowColor.
TEST(LayoutRecordsReading, ScaleReadsTextAttributesFresh) {
    lw::Scale scale;
    scale.textAttributes.shadowDx = 9;
    scale.textAttributes.textColor = "#000000";
    lw::from_json(json::parse(R"({"shape": "circle", "width": 4, "height": 12,
        "color": "#ffff0000", "textAttributes": {"shadowColor": "#11223344"}})"),
                  scale);
    EXPECT_EQ(scale.shape, "circle");
    EXPECT_EQ(scale.width, 4);
    EXPECT_EQ(scale.height, 12);
    EXPECT_EQ(scale.color, "#ffff0000");
    EXPECT_EQ(scale.textAttributes.shadowColor, "#11223344");
    EXPECT_EQ(scale.textAttributes.shadowDx, 2);
    EXPECT_EQ(scale.textAttributes.textColor, "#ffffff");
}

// Alignments are read from names only: TOP, CENTER and BOTTOM give 0, 1 and 2 vertically, and
// RIGHT gives 2 horizontally.
TEST(LayoutRecordsReading, LayoutStylesReadAlignmentsByName) {
    struct Case {
        const char* doc;
        int horizontal;
        int vertical;
    };
    // Read into fresh styles, which start vertically centred.
    const Case cases[] = {
        {R"({})", 0, 1},
        {R"({"verticalAlignment": ""})", 0, 1},
        {R"({"verticalAlignment": "TOP"})", 0, 0},
        {R"({"verticalAlignment": "BOTTOM"})", 0, 2},
        {R"({"verticalAlignment": "bottom"})", 0, 0},
        {R"({"horizontalAlignment": ""})", 0, 1},
        {R"({"horizontalAlignment": "RIGHT"})", 2, 1},
        {R"({"horizontalAlignment": "CENTER", "verticalAlignment": "CENTER"})", 1, 1},
    };
    for (const Case& c : cases) {
        const auto styles = read<lw::LayoutStyles>(c.doc);
        EXPECT_EQ(styles.horizontalAlignment, c.horizontal) << c.doc;
        EXPECT_EQ(styles.verticalAlignment, c.vertical) << c.doc;
    }

    const auto styles = read<lw::LayoutStyles>(R"({"type": 3, "proportion": 40})");
    EXPECT_EQ(styles.type, 3);
    EXPECT_EQ(styles.proportion, 40);

    // Numeric alignments are refused with a type error, although the writer emits them as numbers.
    for (const char* doc : {R"({"horizontalAlignment": 1})", R"({"verticalAlignment": 2})"}) {
        lw::LayoutStyles numbers;
        const Failure f = readFailure(doc, numbers);
        EXPECT_EQ(f.id, 302) << doc;
        EXPECT_THAT(f.what, HasSubstr("type must be string, but is number")) << doc;
    }
}

// Reading appends to templates rather than replacing them. A string element is kept as it is,
// while the object and number elements are stored as their compact JSON text, so {"b": 1} becomes
// {"b":1} and 7 becomes "7".
TEST(LayoutRecordsReading, RegularContentsAppendTemplates) {
    lw::RegularContents contents;
    const json doc = json::parse(R"({"key": "pm25", "unit": "ug", "type": 2,
        "compension": -3, "templates": ["a", {"b": 1}, 7]})");
    lw::from_json(doc, contents);
    EXPECT_EQ(contents.key, "pm25");
    EXPECT_EQ(contents.unit, "ug");
    EXPECT_EQ(contents.type, 2);
    EXPECT_EQ(contents.compension, -3);
    EXPECT_EQ(contents.templates, (std::vector<std::string>{"a", R"({"b":1})", "7"}));

    lw::from_json(doc, contents);
    // The three templates from the first read plus three more make six.
    EXPECT_EQ(contents.templates.size(), 6u) << "a second read appends";

    // A single string is appended as one template (7 in all), while an absent or null templates
    // key adds nothing, so the size stays 7.
    lw::from_json(json::parse(R"({"templates": "one"})"), contents);
    EXPECT_EQ(contents.templates.back(), "one");
    lw::from_json(json::parse("{}"), contents);
    lw::from_json(json::parse(R"({"templates": null})"), contents);
    EXPECT_EQ(contents.templates.size(), 7u);

    lw::RegularContents wrong;
    // A boolean element is refused with a type error, unlike the object and number elements.
    EXPECT_EQ(readFailure(R"({"templates": [true]})", wrong).id, 302);
}

// Writers emit every member, defaults included, with alignments, integers and templates in their
// stored form.
TEST(LayoutRecordsWriting, RecordsWriteEveryKey) {
    lw::Scale scale;
    scale.enable = "true";
    scale.shape = "line";
    scale.width = 2;
    scale.height = 8;
    scale.color = "#ff00ff00";
    json scaleJson = written(scale);
    ASSERT_TRUE(scaleJson["textAttributes"].is_object());
    EXPECT_EQ(scaleJson["textAttributes"]["textColor"], "#ffffff");
    // Scale writes textAttributes as a nested object, checked above and removed here so that only
    // the flat keys are compared.
    scaleJson.erase("textAttributes");

    lw::RegularContents contents;
    contents.key = "temp";
    contents.unit = "C";
    contents.type = 1;
    contents.compension = 2;
    contents.templates = {"{value}", "x"};

    struct Case {
        const char* label;
        json actual;
        const char* expected;
    };
    const Case cases[] = {
        {"DisplayRect", written(lw::DisplayRect{}),
         R"({"x": "0", "y": "0", "width": "400", "height": "400"})"},
        {"Animation", written(lw::Animation{}), R"({"type": 0, "duration": 1000})"},
        {"Duration", written(lw::Duration{250}), R"({"duration": 250})"},
        {"Layout", written(lw::Layout{1, 2, 3, 4}), R"({"x": 1, "y": 2, "width": 3, "height": 4})"},
        {"SourceRect", written(lw::SourceRect{1, 2, 3, 4}),
         R"({"startX": 1, "startY": 2, "width": 3, "height": 4})"},
        {"SourceRects", written(lw::SourceRects{.bottom = 1, .left = 2, .right = 3, .top = 4}),
         R"({"left": 2, "top": 4, "bottom": 1, "right": 3})"},
        {"Source", written(lw::Source{3, 2}), R"({"type": 3, "platform": 2})"},
        {"Area", written(lw::Area{"CN", "GD", "SZ", "NS", "440305"}),
         R"({"country": "CN", "province": "GD", "city": "SZ", "county": "NS", "cityCode": "440305"})"},
        {"Background", written(lw::Background{"#ff000000", "bg.png"}),
         R"({"color": "#ff000000", "drawable": "bg.png"})"},
        {"Scale", scaleJson,
         R"({"enable": "true", "shape": "line", "width": 2, "height": 8, "color": "#ff00ff00"})"},
        {"LayoutStyles", written(lw::LayoutStyles{4, 2, 1, 30}),
         R"({"type": 4, "horizontalAlignment": 2, "verticalAlignment": 1, "proportion": 30})"},
        {"RegularContents", written(contents),
         R"({"key": "temp", "unit": "C", "type": 1, "compension": 2, "templates": ["{value}", "x"]})"},
        {"RegularContents empty", written(lw::RegularContents{}),
         R"({"key": "", "unit": "", "type": 0, "compension": 0, "templates": []})"},
    };
    // Comparing parsed objects ignores key order, because nlohmann::json objects compare by
    // content.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, json::parse(c.expected)) << c.label;
    }
}

// An enable read from a boolean is written as the text "true", and that text reads back unchanged.
TEST(LayoutRecordsRoundTrip, WrittenRecordsReadBack) {
    lw::Scale scale;
    lw::from_json(json::parse(R"({"enable": true, "shape": "dot", "width": 3})"), scale);
    lw::Scale back;
    lw::from_json(written(scale), back);
    EXPECT_EQ(back.enable, "true");
    EXPECT_EQ(written(back), written(scale));

    const lw::Source source{5, -6};
    lw::Source sourceBack;
    lw::from_json(written(source), sourceBack);
    EXPECT_EQ(written(sourceBack), written(source));

    const lw::DisplayRect rect{"1", "2%", "3", "4%"};
    lw::DisplayRect rectBack;
    lw::from_json(written(rect), rectBack);
    EXPECT_EQ(written(rectBack), written(rect));
}

// Written alignments are numbers, and the reader takes only names. Reading the output of
// LayoutStyles{1, 2, 0, 3} therefore fails at horizontalAlignment, after type has already become
// 1.
TEST(LayoutRecordsRoundTrip, WrittenLayoutStylesAreRefusedAtTheAlignment) {
    lw::LayoutStyles back;
    const Failure f = readFailure(written(lw::LayoutStyles{1, 2, 0, 3}).dump().c_str(), back);
    EXPECT_EQ(f.id, 302);
    EXPECT_THAT(f.what, HasSubstr("type must be string, but is number"));
    EXPECT_EQ(back.type, 1) << "keys before the alignment are assigned";
}

// Because reading appends, reading a record's own output back into it duplicates every template.
TEST(LayoutRecordsRoundTrip, RegularContentsTemplatesDoubleWhenReadIntoTheSameRecord) {
    lw::RegularContents contents;
    contents.templates = {"a"};
    lw::from_json(written(contents), contents);
    EXPECT_EQ(contents.templates, (std::vector<std::string>{"a", "a"}));
}

// A value ending in % is parsed as a float and divided by 100, so "50%" gives 0.5 and "12.5%"
// gives 0.125.
TEST(RectToFLayout, PercentIntegerAndEmpty) {
    lw::FLayout out{9.0f, 7.0f, 9.0f, 9.0f};
    // Other text is parsed as an integer, so "0.5" stops at the dot and gives 0, while an empty
    // field leaves its output, y 7.0, unchanged.
    lw::rectToFLayout({"50%", "", "1920", "0.5"}, out);
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, 7.0f);
    EXPECT_FLOAT_EQ(out.width, 1920.0f);
    EXPECT_FLOAT_EQ(out.height, 0.0f);

    lw::rectToFLayout({"100%", "12.5%", "-3", "0"}, out);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 0.125f);
    EXPECT_FLOAT_EQ(out.width, -3.0f);
}

// Fields are converted in the order x, y, width, height. When y fails, x already holds 10 and the
// later fields keep their old values.
TEST(RectToFLayout, BadTextRaisesAndKeepsEarlierValues) {
    lw::FLayout out{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_THROW(lw::rectToFLayout({"10", "abc", "5", "5"}, out), std::invalid_argument);
    EXPECT_FLOAT_EQ(out.x, 10.0f);
    EXPECT_FLOAT_EQ(out.y, 2.0f);
    EXPECT_FLOAT_EQ(out.width, 3.0f);

    struct Case {
        lw::DisplayRect rect;
        std::string message;
    };
    // Plain text goes through stoi and percent text through stof, so the expected messages are
    // those of the standard library's stoi and stof errors.
    const Case cases[] = {
        {{"99999999999", "", "", ""}, "stoi argument out of range"},
        {{"px", "", "", ""}, "invalid stoi argument"},
        {{"%", "", "", ""}, "invalid stof argument"},
        {{"1e99%", "", "", ""}, "stof argument out of range"},
    };
    for (const auto& c : cases) {
        try {
            lw::rectToFLayout(c.rect, out);
            // This is reached only if no exception was raised; the x text labels the failing case.
            ADD_FAILURE() << c.rect.x;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), c.message);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
