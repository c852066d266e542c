/*
 * Checks the JSON writers and readers for rich text: segments, lines, paragraphs, text attributes,
 * content with display style and background music, the item wrapper, and font tables.
 * sampleContent builds one two-paragraph record that the writer, round-trip and unchanged-record
 * tests share. Reader tests show the rules each record keeps: nested records are read fresh, while
 * paragraph, line and attribute lists are appended and font lists are replaced. Segment and
 * attribute elements given as text are parsed as JSON. A wrong type raises a 302 type error that
 * stops the read at that key.
 */
#include "playerbase/jsonserializer/model/richtext.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"
#include "support/textlook.h"

using nlohmann::json;

namespace {

using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;
using Texts = std::vector<std::string>;

using testsupport::kDefaultLookJson;

// Written form of a default display style; the writer test sets its type to 0 to match
// sampleContent, and the reader tests rely on the same defaults, type 1 and scroll speed -1.
constexpr const char* kDefaultDisplayStyleJson = R"({
    "type": 1, "singleLine": false,
    "pageSwitchAttributes": {"inAnimation": {"type": 0, "duration": 1000}, "remainDuration": 10000},
    "scrollAttributes": {"effects": {"speed": -1, "animation": "MARQUEE_LEFT",
                                     "headTailSpacing": "", "isHeadTail": false,
                                     "speedByPixelEnable": false}},
    "offset": {"x": 0, "y": 0}
})";

// Collects attribute keys in list order, so numbering by position can be compared as one vector.
std::vector<int> keysOf(const std::vector<lw::TextAttribute>& attributes) {
    std::vector<int> keys;
    for (const auto& attribute : attributes) {
        keys.push_back(attribute.key);
    }
    return keys;
}

// A two-paragraph rich text with two looks, as a programme might hold it.
lw::RichTextContent sampleContent() {
    // Only the display style type, paging, music, the two attributes and the two paragraphs differ
    // from defaults; the second paragraph's empty line checks that a line without segments is
    // written as an empty segs array.
    lw::RichTextContent content;
    content.displayStyle.type = 0;
    content.autoPaging = true;
    content.backgroundMusic = {true, 5000};

    lw::TextAttribute plain;
    plain.key = 0;
    lw::TextAttribute red;
    red.key = 7;
    red.attributes.textColor = "#FFFF0000";
    content.textAttributes = {plain, red};

    lw::Paragraph first;
    first.horizontalAlignment = 0;
    first.lineSpacing = 1.5f;
    first.letterSpacing = 2;
    // Segments refer to attributes by key; key 7 differs from its list position 1, so renumbering
    // by position would show up.
    first.lines.push_back({{{0, "Opening "}, {7, "today"}}});
    lw::Paragraph second;
    second.verticalAlignment = 2;
    second.backgroundColor = "#FF000000";
    second.lines.push_back({{{7, "Floor 3"}}});
    second.lines.push_back({});
    content.paragraphs = {first, second};
    return content;
}

// ---- writers -------------------------------------------------------------------------------

TEST(RichTextWriters, WriteTheKeysOfTheirTables) {
    // look is the default text look written out, used for every look except the red attribute's
    // own attributes look.
    const std::string look = kDefaultLookJson;
    const auto lookWithColor = testsupport::defaultLookWithColor;
    const std::string displayStyle = [] {
        json j = json::parse(kDefaultDisplayStyleJson);
        j["type"] = 0;
        return j.dump();
    }();
    // The expected text shows the defaults the writer fills in: the first paragraph gets
    // verticalAlignment 1 and backgroundColor "#000000FF", the second horizontalAlignment 1,
    // lineSpacing 0 and letterSpacing 0.
    const std::string content = R"({
        "displayStyle": )" + displayStyle +
                                R"(,
        "textAttributes": [
            {"key": 0, "title": )" +
                                look + R"(, "pubTime": )" + look + R"(, "body": )" + look +
                                R"(, "attributes": )" + look +
                                R"(},
            {"key": 7, "title": )" +
                                look + R"(, "pubTime": )" + look + R"(, "body": )" + look +
                                R"(, "attributes": )" + lookWithColor("#FFFF0000") + R"(}],
        "autoPaging": true,
        "paragraphs": [
            {"lines": [{"segs": [{"attributeKey": 0, "content": "Opening "},
                                 {"attributeKey": 7, "content": "today"}]}],
             "lineSpacing": 1.5, "letterSpacing": 2, "verticalAlignment": 1,
             "horizontalAlignment": 0, "backgroundColor": "#000000FF"},
            {"lines": [{"segs": [{"attributeKey": 7, "content": "Floor 3"}]}, {"segs": []}],
             "lineSpacing": 0.0, "letterSpacing": 0, "verticalAlignment": 2,
             "horizontalAlignment": 1, "backgroundColor": "#FF000000"}],
        "backgroundMusic": {"isTextSync": true, "duration": 5000}})";

    lw::RichTextInfo info;
    info.itemSource = "rich/1.json";
    info.content = sampleContent();

    lw::ExternalFontInfoMap fonts;
    // Entries are given as name and path pairs and written as key and font objects in the same
    // order.
    fonts.externalFontMap = {{"Noto Sans", "/fonts/noto.ttf"}, {"Serif", "/fonts/serif.otf"}};

    struct Case {
        const char* name;
        std::function<json()> write;
        std::string expected;
    };
    const Case cases[] = {
        {"Seg",
         [] {
             return written(lw::Seg{3, "x"});
         },
         R"({"attributeKey": 3, "content": "x"})"},
        {"empty Line", [] { return written(lw::Line{}); }, R"({"segs": []})"},
        {"default Paragraph", [] { return written(lw::Paragraph{}); },
         R"({"lines": [], "lineSpacing": 0, "letterSpacing": 0, "verticalAlignment": 1,
             "horizontalAlignment": 1, "backgroundColor": "#000000FF"})"},
        {"RichTextContent", [] { return written(sampleContent()); }, content},
        {"RichTextInfo, itemSource only", [&] { return written(info); },
         R"({"itemSource": "rich/1.json", "content": )" + content + "}"},
        {"RichTextBackgroundMusic",
         [] {
             return written(lw::RichTextBackgroundMusic{false, 0});
         },
         R"({"isTextSync": false, "duration": 0})"},
        {"ExternalFontInfoMap", [&] { return written(fonts); },
         R"({"externalFontMap": [{"key": "Noto Sans", "font": "/fonts/noto.ttf"},
                                 {"key": "Serif", "font": "/fonts/serif.otf"}]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), json::parse(c.expected)) << c.name;
    }
}

TEST(RichTextWriters, BackgroundMusicHasExactlyTwoMembersDurationFirst) {
    std::string text;
    ASSERT_TRUE(lw::to_string(lw::RichTextBackgroundMusic{true, 5000}, text));
    // The exact text shows only two keys, in sorted order, with no spaces.
    EXPECT_EQ(text, R"({"duration":5000,"isTextSync":true})");
}

TEST(RichTextWriters, WrittenContentReadsBackToTheSameDocument) {
    std::string text;
    ASSERT_TRUE(lw::to_string(sampleContent(), text));

    lw::RichTextContent back;
    ASSERT_TRUE(lw::from_string(text, back));

    EXPECT_EQ(written(back), written(sampleContent()));
    // Keys 0 and 7 survive the round trip, so written keys are read back rather than renumbered.
    EXPECT_EQ(keysOf(back.textAttributes), (std::vector<int>{0, 7}));
}

// ---- RichTextContent and RichTextInfo readers ----------------------------------------------

TEST(RichTextContentReader, TextAttributesWithoutKeyAreNumberedByPosition) {
    struct Case {
        const char* value;
        std::vector<int> keys;
    };
    // A missing key takes the element's index in the list read: in the second row the first two
    // elements become 0 and 1 while the third keeps its own 0; text elements are parsed as JSON;
    // an object value is walked in sorted key order, so "a" is element 0 and "b" element 1; a
    // number element gives an attribute numbered by its index.
    const Case cases[] = {
        {R"([{"title": {}}, {"key": 7}])", {0, 7}},
        {R"([{}, {}, {"key": 0}])", {0, 1, 0}},
        {R"(["{\"key\": 4}", "{}"])", {4, 1}},
        {R"({"b": {}, "a": {"key": 9}})", {9, 1}},
        {R"([5])", {0}},
    };
    for (const auto& c : cases) {
        const auto content =
            read<lw::RichTextContent>(std::string(R"({"textAttributes": )") + c.value + "}");
        EXPECT_EQ(keysOf(content.textAttributes), c.keys) << c.value;
    }
}

TEST(RichTextContentReader, ListsAreAppendedAndNestedRecordsReadFresh) {
    lw::RichTextContent content = sampleContent();
    // Speed 40 shows that a present displayStyle is read fresh, back to -1, rather than merged.
    content.displayStyle.scrollAttributes.effects.speed = 40;

    content = read(R"({"backgroundMusic": {"isTextSync": true}, "displayStyle": {},
                       "textAttributes": [{}], "paragraphs": [{}]})",
                   content);

    EXPECT_TRUE(content.backgroundMusic.isTextSync);
    EXPECT_EQ(content.backgroundMusic.duration, 0);  // fresh, not the earlier 5000
    EXPECT_EQ(content.displayStyle.type, 1);
    EXPECT_EQ(content.displayStyle.scrollAttributes.effects.speed, -1);
    EXPECT_TRUE(content.autoPaging);  // absent: kept
    // The new attribute is numbered by its place in the list read, after the two held.
    EXPECT_EQ(keysOf(content.textAttributes), (std::vector<int>{0, 7, 0}));
    // Paragraphs append the same way: two held plus one read gives three, and the new one has the
    // paragraph defaults.
    ASSERT_EQ(content.paragraphs.size(), 3u);
    EXPECT_EQ(content.paragraphs[2].backgroundColor, "#000000FF");
    // A fresh look of a text attribute is at the text-look defaults before being read.
    EXPECT_EQ(content.textAttributes[2].attributes.textColor, "#ffffff");
}

TEST(RichTextContentReader, EmptyBackgroundMusicIsOffWithNoDuration) {
    lw::RichTextContent content;
    // A present but empty backgroundMusic resets both members, so true and 7 become false and 0.
    content.backgroundMusic = {true, 7};

    content = read(R"({"backgroundMusic": {}})", content);

    EXPECT_FALSE(content.backgroundMusic.isTextSync);
    EXPECT_EQ(content.backgroundMusic.duration, 0);
}

TEST(RichTextInfoReader, CapitalItemSourceWinsAndContentIsFresh) {
    struct Case {
        const char* doc;
        std::string itemSource;
    };
    // When both spellings are present the capitalised "ItemSource" wins; with neither the held
    // value stays.
    const Case cases[] = {
        {R"({"itemSource": "a", "ItemSource": "b"})", "b"},
        {R"({"itemSource": "a"})", "a"},
        {R"({"ItemSource": "b"})", "b"},
        {R"({})", "old"},
    };
    for (const auto& c : cases) {
        lw::RichTextInfo info;
        info.itemSource = "old";
        EXPECT_EQ(read(c.doc, info).itemSource, c.itemSource) << c.doc;
    }

    lw::RichTextInfo info;
    info.content = sampleContent();
    // content is read fresh, so the held paragraphs and attributes are dropped even though the
    // document names neither.
    info = read(R"({"content": {"autoPaging": false}})", info);
    EXPECT_TRUE(info.content.paragraphs.empty());
    EXPECT_TRUE(info.content.textAttributes.empty());
    EXPECT_EQ(info.content.displayStyle.type, 1);
}

// ---- paragraphs, lines and segments --------------------------------------------------------

TEST(ParagraphReader, EmptyObjectGivesTheParagraphDefaults) {
    const auto paragraph = read<lw::Paragraph>("{}");

    EXPECT_EQ(paragraph.verticalAlignment, 1);
    EXPECT_EQ(paragraph.horizontalAlignment, 1);
    EXPECT_EQ(paragraph.backgroundColor, "#000000FF");
    EXPECT_FLOAT_EQ(paragraph.lineSpacing, 0.0f);
    EXPECT_EQ(paragraph.letterSpacing, 0);
    EXPECT_TRUE(paragraph.lines.empty());
}

TEST(ParagraphReader, AlignmentsTakeNumbersAndNames) {
    struct Case {
        const char* doc;
        int vertical;
        int horizontal;
    };
    // Numbers are truncated, so 2.5 reads as 2; names map as the rows show, RIGHT to 2 and TOP to
    // 0; the alignment not in the document keeps its default 1.
    const Case cases[] = {
        {R"({"horizontalAlignment": 0})", 1, 0},      {R"({"horizontalAlignment": "RIGHT"})", 1, 2},
        {R"({"verticalAlignment": 2.5})", 2, 1},      {R"({"verticalAlignment": "TOP"})", 0, 1},
        {R"({"verticalAlignment": "MIDDLE"})", 0, 1},
    };
    for (const auto& c : cases) {
        const auto paragraph = read<lw::Paragraph>(c.doc);
        EXPECT_EQ(paragraph.verticalAlignment, c.vertical) << c.doc;
        EXPECT_EQ(paragraph.horizontalAlignment, c.horizontal) << c.doc;
    }
}

TEST(ParagraphReader, LinesReadTwiceAreAppended) {
    const char* doc = R"({"lines": [{"segs": [{"content": "a"}]}, {}], "lineSpacing": 1.2,
                          "letterSpacing": 3, "backgroundColor": "#FF00FF00"})";

    // The second read starts from the first one's result: its two lines are appended to the two
    // held, while the scalar members are just assigned again.
    const auto paragraph = read(doc, read<lw::Paragraph>(doc));

    ASSERT_EQ(paragraph.lines.size(), 4u);
    EXPECT_EQ(paragraph.lines[2].segs.at(0).content, "a");
    EXPECT_TRUE(paragraph.lines[3].segs.empty());
    EXPECT_FLOAT_EQ(paragraph.lineSpacing, 1.2f);
    EXPECT_EQ(paragraph.letterSpacing, 3);
    EXPECT_EQ(paragraph.backgroundColor, "#FF00FF00");
}

TEST(LineReader, SegmentsAreReadLeniently) {
    struct Case {
        const char* value;
        std::vector<std::pair<int, std::string>> segs;
    };
    // A segs text is parsed as JSON: text holding an object gives one segment, and text holding an
    // array gives one default segment, like the bare number element; null gives no segments.
    const Case cases[] = {
        {R"([{"attributeKey": 1, "content": "a"}, {"attributeKey": 2, "content": "b"}])",
         {{1, "a"}, {2, "b"}}},
        {R"(["{\"attributeKey\": 1, \"content\": \"a\"}", "{\"content\": \"b\"}"])",
         {{1, "a"}, {0, "b"}}},
        {R"("{\"attributeKey\": 4, \"content\": \"c\"}")", {{4, "c"}}},
        {R"([12])", {{0, ""}}},
        {R"("[1, 2]")", {{0, ""}}},
        {R"(null)", {}},
    };
    for (const auto& c : cases) {
        const auto line = read<lw::Line>(std::string(R"({"segs": )") + c.value + "}");
        std::vector<std::pair<int, std::string>> segs;
        for (const auto& seg : line.segs) {
            segs.emplace_back(seg.attributeKey, seg.content);
        }
        EXPECT_EQ(segs, c.segs) << c.value;
    }
}

TEST(LineReader, SegmentTextThatIsNotJsonRaisesAParseError) {
    lw::Line line;

    // The second element is text that is not JSON and raises parse error 101; the first segment
    // was already appended and stays.
    const Failure failure = readFailure(R"({"segs": [{"content": "kept"}, "oops"]})", line);

    EXPECT_EQ(failure.id, 101);
    ASSERT_EQ(line.segs.size(), 1u);
    EXPECT_EQ(line.segs[0].content, "kept");
}

TEST(SegReader, AttributeKeyIsAnInteger) {
    // 3.9 truncates to 3.
    EXPECT_EQ(read<lw::Seg>(R"({"attributeKey": 3.9})").attributeKey, 3);

    lw::Seg seg;
    // Text "3" raises 302, and content, which comes after attributeKey in reading order, is never
    // read.
    const Failure failure = readFailure(R"({"attributeKey": "3", "content": "x"})", seg);
    EXPECT_EQ(failure.id, 302);
    EXPECT_EQ(seg.content, "");  // read after the failing key
}

// ---- fonts ---------------------------------------------------------------------------------

TEST(ExternalFontInfoMapReader, TableMustBeAnArrayAndReplacesTheList) {
    const lw::ExternalFontInfoMap held{{{"Old", "/old.ttf"}}};
    struct Case {
        const char* doc;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // A present table replaces the held list; text elements are not parsed here, unlike segments,
    // so they give empty entries; an absent table keeps the held entry.
    const Case cases[] = {
        {R"({"externalFontMap": [{"key": "Noto", "font": "/n.ttf"}, {"key": "Serif"}]})",
         {{"Noto", "/n.ttf"}, {"Serif", ""}}},
        {R"({"externalFontMap": []})", {}},
        {R"({"externalFontMap": ["{\"key\": \"Noto\"}", 3]})", {{"", ""}, {"", ""}}},
        {R"({})", {{"Old", "/old.ttf"}}},
    };
    for (const auto& c : cases) {
        const auto table = read(c.doc, held);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : table.externalFontMap) {
            entries.emplace_back(entry.key, entry.font);
        }
        EXPECT_EQ(entries, c.entries) << c.doc;
    }

    lw::ExternalFontInfoMap table = held;
    // A table that is not an array raises 302 and leaves the held one-entry list.
    const Failure failure = readFailure(R"({"externalFontMap": {}})", table);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos);
    EXPECT_EQ(table.externalFontMap.size(), 1u);
}

TEST(ExternalFontInfoMapReader, ReadsThroughTheTextWrapper) {
    lw::ExternalFontInfoMap table;
    // from_string reads UTF-8 keys; for the text table below it returns false instead of throwing.
    ASSERT_TRUE(lw::from_string(
        R"({"externalFontMap":[{"key":"思源黑体","font":"C:/fonts/SourceHan.otf"}]})", table));

    ASSERT_EQ(table.externalFontMap.size(), 1u);
    EXPECT_EQ(table.externalFontMap[0].key, "思源黑体");
    EXPECT_EQ(table.externalFontMap[0].font, "C:/fonts/SourceHan.otf");
    EXPECT_FALSE(lw::from_string(R"({"externalFontMap":"x"})", table));
}

TEST(FontInfoReader, StyleAndFileAreArraysOfTextsThatReplaceTheLists) {
    lw::FontInfo font;
    font.style = {"Old"};
    // style and file are replaced whole, so the held "Old" style is gone.
    font = read(R"({"name": "Noto", "style": ["Regular", "Bold"], "file": ["a.ttf"]})", font);
    EXPECT_EQ(font.name, "Noto");
    EXPECT_EQ(font.style, (Texts{"Regular", "Bold"}));
    EXPECT_EQ(font.file, Texts{"a.ttf"});

    struct Case {
        const char* doc;
        const char* message;
    };
    // Each row is a 302 type error: style must be an array, file elements must be texts, and name
    // may not be null.
    const Case cases[] = {
        {R"({"style": "Regular"})", "type must be array, but is string"},
        {R"({"file": [1]})", "type must be string, but is number"},
        {R"({"name": null})", "type must be string, but is null"},
    };
    for (const auto& c : cases) {
        lw::FontInfo info;
        const Failure failure = readFailure(c.doc, info);
        EXPECT_EQ(failure.id, 302) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << failure.what;
    }
}

TEST(RichTextReaders, ValuesWithoutKeysLeaveRecordsUnchanged) {
    lw::RichTextInfo info;
    info.itemSource = "kept";
    info.content = sampleContent();
    const lw::ExternalFontInfoMap fonts{{{"Noto", "/n.ttf"}}};

    // Each document is an empty object or not an object; every reader, from the item wrapper down
    // to a font, leaves its record as it was.
    for (const char* doc : {"{}", "[]", "5", "null", R"("text")"}) {
        EXPECT_EQ(written(read(doc, info)), written(info)) << doc;
        EXPECT_EQ(written(read(doc, sampleContent())), written(sampleContent())) << doc;
        EXPECT_EQ(written(read(doc, sampleContent().paragraphs[0])),
                  written(sampleContent().paragraphs[0]))
            << doc;
        EXPECT_EQ(written(read(doc, lw::Seg{3, "kept"})), written(lw::Seg{3, "kept"})) << doc;
        EXPECT_EQ(written(read(doc, fonts)), written(fonts)) << doc;
        const auto font = read(doc, lw::FontInfo{"kept", {"Bold"}, {"a.ttf"}});
        EXPECT_EQ(font.name, "kept") << doc;
        EXPECT_EQ(font.style, Texts{"Bold"}) << doc;
        EXPECT_EQ(font.file, Texts{"a.ttf"}) << doc;
    }
}

// ---- failures ------------------------------------------------------------------------------

TEST(RichTextReaders, WrongTypesRaiseTypeError302) {
    const auto failing = [](auto record, const char* doc) {
        return testsupport::failingRead(std::move(record), doc);
    };
    // Every row names a record and a document expected to fail; alignment accepts numbers or
    // names, so false fails with the string message, and null or array list elements fail as
    // texts.
    const testsupport::FailureCase cases[] = {
        {"autoPaging", failing(lw::RichTextContent{}, R"({"autoPaging": "yes"})"),
         "type must be boolean, but is string"},
        {"music duration",
         failing(lw::RichTextContent{}, R"({"backgroundMusic": {"duration": "1"}})"),
         "type must be number, but is string"},
        {"attribute element", failing(lw::RichTextContent{}, R"({"textAttributes": [null]})"),
         "type must be string, but is null"},
        {"paragraph element", failing(lw::RichTextContent{}, R"({"paragraphs": [[]]})"),
         "type must be string, but is array"},
        {"alignment", failing(lw::Paragraph{}, R"({"horizontalAlignment": false})"),
         "type must be string, but is boolean"},
        {"paragraph colour", failing(lw::Paragraph{}, R"({"backgroundColor": 0})"),
         "type must be string, but is number"},
        {"letter spacing", failing(lw::Paragraph{}, R"({"letterSpacing": null})"),
         "type must be number, but is null"},
        {"item source", failing(lw::RichTextInfo{}, R"({"ItemSource": 1})"),
         "type must be string, but is number"},
        {"font key", failing(lw::ExternalFontInfo{}, R"({"key": true})"),
         "type must be string, but is boolean"},
    };
    for (const auto& c : cases) {
        const Failure failure = c.read();
        EXPECT_EQ(failure.id, 302) << c.name;
        EXPECT_NE(failure.what.find(c.message), std::string::npos)
            << c.name << ": " << failure.what;
    }
}

}  // namespace
