/*
 * Checks the JSON writers and readers for text-style records: the exact keys each writer emits,
 * how each reader merges a document into a record it is given, which nested parts are merged in
 * place and which are rebuilt fresh, which loose inputs are accepted (style names, a single string
 * where a list is expected), and how type errors come out. Most tests start from a populated
 * record such as styledLook, so a kept value can be told apart from a reset one. Table-driven
 * loops attach the row's name or document to every assertion, so a failing row names itself. The
 * failure tests also pin which keys were already assigned when the reader threw.
 */
#include "playerbase/jsonserializer/model/textstyle.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"
#include "support/logcapture.h"
#include "support/textlook.h"

using nlohmann::json;

namespace {

using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;
using Texts = std::vector<std::string>;

using testsupport::kDefaultLookJson;

// The font the TextProperty reader supplies when a document has no "font" key. It differs from the
// font a default TextProperty holds (Arial, size 16), so these values show that the reader put in
// its own font and did not keep the record's.
void expectFontOfLookWithoutFont(const lw::CustomFont& font) {
    EXPECT_EQ(font.family, Texts{"微软雅黑 Light"});
    EXPECT_EQ(font.style, 1);
    EXPECT_EQ(font.size, 12);
    EXPECT_FALSE(font.isUnderline);
}

// Every member here differs from the TextProperty defaults, so any test can tell a kept value from
// a reset one. For example, strokeWidth is 3 against the default 2, and letterSpacing is 7 against
// the default 1.
lw::TextProperty styledLook() {
    lw::TextProperty look;
    look.backgroundColor = "#FF112233";
    look.textColor = "#FF00FF00";
    look.font.family = {"Noto Sans", "Arial"};
    look.font.style = 3;
    look.font.size = 28;
    look.font.isUnderline = true;
    look.colorfulEnable = false;
    look.shadowEnable = true;
    look.shadowRadius = 4;
    look.shadowColor = "#80000000";
    look.shadowDx = -1;
    look.shadowDy = 5;
    look.strokeEnable = true;
    look.strokeWidth = 3;
    look.strokeColor = "#FFFFFF00";
    look.letterSpacing = 7;
    look.effects.type = "gradient";
    look.effects.colors = {"#FFFF0000", "#FF0000FF"};
    look.effects.texture = "wood.png";
    look.effects.TempTexturePath = "/tmp/wood.png";
    return look;
}

// ---- writers -------------------------------------------------------------------------------

TEST(TextStyleWriters, WriteTheKeysOfTheirTables) {
    lw::Text caption;
    caption.enable = true;
    caption.text = "Lobby";

    lw::TextAttribute numbered;
    numbered.key = 4;
    numbered.title.textColor = "#1";
    numbered.pubTime.textColor = "#2";
    numbered.body.textColor = "#3";
    numbered.attributes.textColor = "#4";

    // The full JSON of a default TextProperty. The Text and TextAttribute rows embed it, or a
    // recoloured copy, for each nested look, so a change to the default look's keys shows up in
    // three rows at once.
    const std::string look = kDefaultLookJson;
    const auto lookWithColor = testsupport::defaultLookWithColor;

    struct Case {
        const char* name;
        std::function<json()> write;
        std::string expected;
    };
    // The styled row's expected object has no backgroundColor or letterSpacing, although
    // styledLook sets both. The writer leaves those two keys out, and the read-back test further
    // down depends on that.
    const Case cases[] = {
        {"styled TextProperty", [] { return written(styledLook()); },
         R"({"textColor": "#FF00FF00",
             "font": {"family": ["Noto Sans", "Arial"], "isUnderline": true, "size": 28,
                      "style": 3},
             "colorfulEnable": false,
             "shadowEnable": true, "shadowRadius": 4, "shadowColor": "#80000000",
             "shadowDx": -1, "shadowDy": 5,
             "strokeEnable": true, "strokeWidth": 3, "strokeColor": "#FFFFFF00",
             "effects": {"type": "gradient", "colors": ["#FFFF0000", "#FF0000FF"],
                         "texture": "wood.png", "TempTexturePath": "/tmp/wood.png"}})"},
        {"default TextProperty", [] { return written(lw::TextProperty{}); }, look},
        {"Text", [&] { return written(caption); },
         R"({"enable": true, "text": "Lobby", "textAttributes": )" + look + "}"},
        {"TextAttribute", [&] { return written(numbered); },
         R"({"key": 4, "title": )" + lookWithColor("#1") + R"(, "pubTime": )" +
             lookWithColor("#2") + R"(, "body": )" + lookWithColor("#3") + R"(, "attributes": )" +
             lookWithColor("#4") + "}"},
        {"TwinkleAttributes",
         [] {
             // Aggregate order is enable, then speed, and the writer emits them under those two
             // keys.
             return written(lw::TwinkleAttributes{true, 350});
         },
         R"({"enable": true, "speed": 350})"},
        {"TextOffset",
         [] {
             return written(lw::TextOffset{-3, 12});
         },
         R"({"x": -3, "y": 12})"},
        {"Units",
         [] {
             // Aggregate order is name, zero, singular, plural, matching the four keys in the
             // expected object.
             return written(lw::Units{"day", "0 days", "1 day", "%d days"});
         },
         R"({"name": "day", "zero": "0 days", "singular": "1 day", "plural": "%d days"})"},
    };
    for (const auto& c : cases) {
        // Comparing json values instead of dumped text makes key order and whitespace in the
        // expected literal irrelevant; only the keys and values have to match.
        EXPECT_EQ(c.write(), json::parse(c.expected)) << c.name;
    }
}

TEST(TextStyleWriters, AddTheirKeysBesideThoseAlreadyInTheObject) {
    // The object starts with an unrelated key and a "key" of another type. The writer must
    // overwrite "key" with 2 and leave "updatePeriod" alone, which shows that it assigns into the
    // given object and does not replace it.
    json j = {{"updatePeriod", 60000}, {"key", "replaced"}};
    lw::TextAttribute attribute;
    attribute.key = 2;

    lw::to_json(j, attribute);

    EXPECT_EQ(j["updatePeriod"], 60000);
    EXPECT_EQ(j["key"], 2);
    EXPECT_TRUE(j.contains("pubTime"));
}

// ---- TextProperty reader -------------------------------------------------------------------

TEST(TextPropertyReader, EmptyObjectKeepsEverythingButGivesTheReadFont) {
    const auto look = read<lw::TextProperty>("{}");

    // An empty object leaves the font as the reader's substitute (style 1, size 12), not the
    // default Arial 16, even though every other member stays fresh.
    expectFontOfLookWithoutFont(look.font);
    // Every written member is still fresh, and so are the two the writer leaves out.
    json expected = json::parse(kDefaultLookJson);
    // Only the font entry of the default-look JSON is patched; every other written key must match
    // a default record exactly.
    expected["font"] = json::parse(
        R"({"family": ["微软雅黑 Light"], "isUnderline": false, "size": 12, "style": 1})");
    EXPECT_EQ(written(look), expected);
    // These two members never appear in the written JSON, so they are checked directly on the
    // record.
    EXPECT_EQ(look.backgroundColor, "#00000000");
    EXPECT_EQ(look.letterSpacing, 1);
}

TEST(TextPropertyReader, ReadsEveryKeyOfItsTable) {
    const auto look = read<lw::TextProperty>(R"({
        "font": {"family": ["Noto Sans"], "style": "BOLD", "size": 30, "isUnderline": true},
        "backgroundColor": "#11111111", "textColor": "#22222222", "colorfulEnable": false,
        "shadowEnable": true, "shadowRadius": 6, "shadowColor": "#33333333",
        "shadowDx": 7, "shadowDy": 8, "strokeEnable": true, "strokeWidth": 9,
        "strokeColor": "#44444444",
        "effects": {"type": "texture", "texture": "t.png", "TempTexturePath": "/t.png",
                    "colors": "#FFFF0000"},
        "letterSpacing": 10})");

    EXPECT_EQ(look.font.family, Texts{"Noto Sans"});
    // The test expects the name "BOLD" to yield 0 here, while ITALIC and BOLD_ITALIC map to 2 and
    // 3 in the style-name test below.
    EXPECT_EQ(look.font.style, 0);
    EXPECT_EQ(look.font.size, 30);
    EXPECT_TRUE(look.font.isUnderline);
    EXPECT_EQ(look.backgroundColor, "#11111111");
    EXPECT_EQ(look.textColor, "#22222222");
    EXPECT_FALSE(look.colorfulEnable);
    EXPECT_TRUE(look.shadowEnable);
    EXPECT_EQ(look.shadowRadius, 6);
    EXPECT_EQ(look.shadowColor, "#33333333");
    EXPECT_EQ(look.shadowDx, 7);
    EXPECT_EQ(look.shadowDy, 8);
    EXPECT_TRUE(look.strokeEnable);
    EXPECT_EQ(look.strokeWidth, 9);
    EXPECT_EQ(look.strokeColor, "#44444444");
    EXPECT_EQ(look.effects.type, "texture");
    EXPECT_EQ(look.effects.texture, "t.png");
    EXPECT_EQ(look.effects.TempTexturePath, "/t.png");
    // A lone string under "colors" is read as a one-element list.
    EXPECT_EQ(look.effects.colors, Texts{"#FFFF0000"});
    EXPECT_EQ(look.letterSpacing, 10);
}

TEST(TextPropertyReader, FontIsReadInPlaceAndEffectsFresh) {
    lw::TextProperty look = styledLook();

    // The font is merged into the existing font, but the effects are rebuilt from a fresh
    // ColorfulTextEffect, so styledLook's colours and texture are gone after this read.
    look = read(R"({"font": {"size": 40}, "effects": {"type": "gradient2"}})", look);

    // The font keeps what the nested object does not name.
    EXPECT_EQ(look.font.family, (Texts{"Noto Sans", "Arial"}));
    EXPECT_EQ(look.font.style, 3);
    EXPECT_TRUE(look.font.isUnderline);
    EXPECT_EQ(look.font.size, 40);
    // The effect starts empty.
    EXPECT_EQ(look.effects.type, "gradient2");
    EXPECT_TRUE(look.effects.colors.empty());
    EXPECT_TRUE(look.effects.texture.empty());
    // Keys that are absent keep the record's values.
    EXPECT_EQ(look.textColor, "#FF00FF00");
    EXPECT_EQ(look.letterSpacing, 7);
}

TEST(TextPropertyReader, AbsentFontReplacesAnEarlierFontWhole) {
    // Without a "font" key, the earlier font (Noto Sans and Arial, size 28) is not kept. The
    // reader's substitute replaces it whole, unlike the in-place merge that happens when "font" is
    // present.
    const auto look = read(R"({"textColor": "#1"})", styledLook());

    expectFontOfLookWithoutFont(look.font);
    EXPECT_EQ(look.textColor, "#1");
}

TEST(TextPropertyReader, WrittenLookReadBackLosesBackgroundAndLetterSpacing) {
    lw::TextProperty target;
    target.backgroundColor = "#target";
    target.letterSpacing = 99;

    // A round trip through the writer. Because the writer omits backgroundColor and letterSpacing,
    // those two keep the target's values, while every written key overwrites the target's value.
    target = read(written(styledLook()).dump(), target);

    EXPECT_EQ(target.backgroundColor, "#target");
    EXPECT_EQ(target.letterSpacing, 99);
    EXPECT_EQ(target.textColor, "#FF00FF00");
    EXPECT_EQ(target.font.family, (Texts{"Noto Sans", "Arial"}));
    EXPECT_EQ(target.effects.colors, (Texts{"#FFFF0000", "#FF0000FF"}));
}

// ---- CustomFont and ColorfulTextEffect readers ---------------------------------------------

TEST(CustomFontReader, StyleTakesNumbersAndNamesOfFontStyleNames) {
    struct Case {
        const char* doc;
        int style;
    };
    // Each row starts from style 5, so an absent key shows up as 5. Numbers are truncated (2.9
    // gives 2) and out-of-table numbers such as 9 are kept. Names match case-sensitively, so
    // "italic" and the unknown "HEAVY" both give 0.
    const Case cases[] = {
        {R"({"style": 2})", 2},        {R"({"style": 2.9})", 2},
        {R"({"style": "ITALIC"})", 2}, {R"({"style": "BOLD_ITALIC"})", 3},
        {R"({"style": "italic"})", 0}, {R"({"style": "HEAVY"})", 0},
        {R"({"style": 9})", 9},        {R"({"size": 20})", 5},  // absent: kept
    };
    for (const auto& c : cases) {
        lw::CustomFont font;
        font.style = 5;
        EXPECT_EQ(read(c.doc, font).style, c.style) << c.doc;
    }

    lw::CustomFont outOfTable;
    outOfTable.style = 9;
    // A style outside the name table is still written back as its plain number.
    EXPECT_EQ(written(outOfTable)["style"], 9);
}

TEST(CustomFontReader, FamilyIsReplacedOnlyByANonEmptyList) {
    struct Case {
        const char* doc;
        Texts family;
    };
    // A missing key, null or an empty list keeps the old family. A single string becomes a
    // one-element list. An object contributes its values in key order (a before z), which gives A
    // then Z.
    const Case cases[] = {
        {R"({})", {"Old", "Older"}},
        {R"({"family": null})", {"Old", "Older"}},
        {R"({"family": []})", {"Old", "Older"}},
        {R"({"family": "Noto Sans"})", {"Noto Sans"}},
        {R"({"family": ["A", "B"]})", {"A", "B"}},
        {R"({"family": {"z": "Z", "a": "A"}})", {"A", "Z"}},
    };
    for (const auto& c : cases) {
        lw::CustomFont font;
        font.family = {"Old", "Older"};
        EXPECT_EQ(read(c.doc, font).family, c.family) << c.doc;
    }
}

TEST(ColorfulTextEffectReader, ColorsAreReadLenientlyAndAppended) {
    struct Case {
        const char* doc;
        Texts colors;
    };
    // Unlike family, colors are appended to what the effect already holds: a string adds one
    // entry, an array adds each element in order, and null or a missing key adds nothing. Inside a
    // TextProperty read this never shows, because the effects start fresh there.
    const Case cases[] = {
        {R"({"colors": "#FFFF0000"})", {"#old", "#FFFF0000"}},
        {R"({"colors": ["#1", "#2"]})", {"#old", "#1", "#2"}},
        {R"({"colors": null})", {"#old"}},
        {R"({"type": "gradient"})", {"#old"}},
    };
    for (const auto& c : cases) {
        lw::ColorfulTextEffect effect;
        effect.colors = {"#old"};
        EXPECT_EQ(read(c.doc, effect).colors, c.colors) << c.doc;
    }
}

// ---- small records -------------------------------------------------------------------------

TEST(TextReader, StyleIsReadFresh) {
    lw::Text caption;
    caption.textAttributes = styledLook();

    caption =
        read(R"({"enable": true, "text": "Lobby", "textAttributes": {"strokeWidth": 5}})", caption);

    EXPECT_TRUE(caption.enable);
    EXPECT_EQ(caption.text, "Lobby");
    EXPECT_EQ(caption.textAttributes.strokeWidth, 5);
    EXPECT_EQ(caption.textAttributes.textColor, "#ffffff");
    EXPECT_EQ(caption.textAttributes.letterSpacing, 1);
    expectFontOfLookWithoutFont(caption.textAttributes.font);
}

TEST(TextAttributeReader, ReadsKeyAndFourFreshLooks) {
    lw::TextAttribute attribute;
    attribute.title = styledLook();
    attribute.body = styledLook();

    // Each look the document names is read into a fresh TextProperty; body is not named, so it
    // keeps its earlier styled value.
    attribute = read(R"({"key": 6, "title": {"textColor": "#1"}, "attributes": {},
                         "pubTime": {"textColor": "#3"}})",
                     attribute);

    EXPECT_EQ(attribute.key, 6);
    EXPECT_EQ(attribute.title.textColor, "#1");
    EXPECT_EQ(attribute.title.strokeWidth, 2);  // fresh, not the earlier 3
    EXPECT_EQ(attribute.attributes.textColor, "#ffffff");
    EXPECT_EQ(attribute.pubTime.textColor, "#3");
    EXPECT_EQ(attribute.body.textColor, "#FF00FF00");  // absent: kept

    // A second read that names only body resets body and leaves the looks read earlier untouched.
    attribute = read(R"({"body": {"shadowRadius": 4}})", attribute);
    EXPECT_EQ(attribute.body.shadowRadius, 4);
    EXPECT_EQ(attribute.body.textColor, "#ffffff");
    EXPECT_EQ(attribute.title.textColor, "#1");
}

TEST(SmallTextRecordReaders, ReadTheirKeys) {
    // Integer members read from a floating-point value truncate toward zero, so 2.9 gives 2.
    const auto offset = read<lw::TextOffset>(R"({"x": -4, "y": 2.9})");
    EXPECT_EQ(offset.x, -4);
    EXPECT_EQ(offset.y, 2);

    const auto units =
        read<lw::Units>(R"({"name": "hour", "zero": "0 h", "singular": "1 h", "plural": "%d h"})");
    EXPECT_EQ((Texts{units.name, units.zero, units.singular, units.plural}),
              (Texts{"hour", "0 h", "1 h", "%d h"}));

    // Only speed is given, so enable keeps the true it started with.
    const auto partial = read(R"({"speed": 3})", lw::TwinkleAttributes{true, 1});
    EXPECT_TRUE(partial.enable);
    EXPECT_EQ(partial.speed, 3);
}

TEST(TwinkleAttributesReader, LogsTheValueAtDebugAndPrintsNothing) {
    testsupport::LogCapture log;
    // Stdout is captured to show that the reader's debug output goes only to the log sink and
    // prints nothing.
    testing::internal::CaptureStdout();

    const auto twinkle = read<lw::TwinkleAttributes>(R"({ "speed" : 5, "enable" : true })");

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The log holds the compact dump of the document, with keys sorted and spaces removed, not the
    // input text as written.
    EXPECT_TRUE(log.contains(R"({"enable":true,"speed":5})")) << log.text();
    EXPECT_TRUE(twinkle.enable);
    EXPECT_EQ(twinkle.speed, 5);
}

// ---- failures ------------------------------------------------------------------------------

TEST(TextStyleReaders, WrongTypesRaiseTypeError302) {
    // Wraps each record and document in a deferred read, so every row runs only when the loop
    // below calls it.
    const auto failing = [](auto record, const char* doc) {
        return testsupport::failingRead(std::move(record), doc);
    };
    // Style accepts numbers or strings, so null and true are reported against the string type.
    // Every row is expected to fail with nlohmann's type_error 302.
    const testsupport::FailureCase cases[] = {
        {"text", failing(lw::TextProperty{}, R"({"textColor": 5})"),
         "type must be string, but is number"},
        {"integer", failing(lw::TextProperty{}, R"({"shadowRadius": "3"})"),
         "type must be number, but is string"},
        {"boolean", failing(lw::TextProperty{}, R"({"colorfulEnable": 1})"),
         "type must be boolean, but is number"},
        {"font style", failing(lw::CustomFont{}, R"({"style": null})"),
         "type must be string, but is null"},
        {"font style boolean", failing(lw::CustomFont{}, R"({"style": true})"),
         "type must be string, but is boolean"},
        {"family element", failing(lw::CustomFont{}, R"({"family": ["A", null]})"),
         "type must be string, but is null"},
        {"family boolean", failing(lw::CustomFont{}, R"({"family": true})"),
         "type must be string, but is boolean"},
        {"colors element", failing(lw::ColorfulTextEffect{}, R"({"colors": [["#1"]]})"),
         "type must be string, but is array"},
        {"text enable", failing(lw::Text{}, R"({"enable": "yes"})"),
         "type must be boolean, but is string"},
        {"attribute key", failing(lw::TextAttribute{}, R"({"key": "1"})"),
         "type must be number, but is string"},
        {"twinkle speed", failing(lw::TwinkleAttributes{}, R"({"speed": null})"),
         "type must be number, but is null"},
        {"offset", failing(lw::TextOffset{}, R"({"x": {}})"), "type must be number, but is object"},
        {"units", failing(lw::Units{}, R"({"plural": 2})"), "type must be string, but is number"},
    };
    for (const auto& c : cases) {
        const Failure failure = c.read();
        EXPECT_EQ(failure.id, 302) << c.name;
        // Only a substring is matched, because the full what() text begins with the library's
        // exception prefix and id.
        EXPECT_NE(failure.what.find(c.message), std::string::npos)
            << c.name << ": " << failure.what;
    }
}

TEST(TextStyleReaders, KeysReadBeforeAFailureStayAssigned) {
    lw::Text caption;
    // The reader assigns keys one at a time: enable is set before text throws on the number 5, and
    // the textAttributes key after it is never read.
    EXPECT_EQ(readFailure(R"({"enable": true, "text": 5, "textAttributes": {}})", caption).id, 302);
    EXPECT_TRUE(caption.enable);
    EXPECT_EQ(caption.textAttributes.font.family, Texts{"Arial"});  // never reached

    lw::Units units;
    // name and zero are assigned before singular throws on its boolean, and plural is never
    // reached.
    EXPECT_EQ(readFailure(R"({"name": "day", "zero": "none", "singular": false})", units).id, 302);
    EXPECT_EQ(units.name, "day");
    EXPECT_EQ(units.zero, "none");
}

TEST(TextStyleReaders, ValuesThatAreNotObjectsLeaveRecordsUnchanged) {
    // Each document that is not an object is skipped without an error and without touching the
    // record.
    for (const char* doc : {"null", "[]", R"("text")", "7"}) {
        const auto offset = read(doc, lw::TextOffset{5, 6});
        EXPECT_EQ(offset.x, 5) << doc;
        // key is the fourth aggregate member here and is set to 3, so an unchanged key proves
        // nothing was read.
        const auto attribute = read(doc, lw::TextAttribute{{}, {}, {}, 3, {}});
        EXPECT_EQ(attribute.key, 3) << doc;
    }
}

}  // namespace
