/*
 * These tests cover the scene's helper object. jsonToXml turns paragraph JSON and a table of
 * character formats into pages of HTML for a given width and height, and answers "null" for input
 * it cannot use. Other checks cover the font-family mapping used in that HTML and the helper's
 * smaller queries. Several of those queries read process-wide state: the stored language, static
 * texts set on the class, the global player configuration and the font table. The fixture's
 * TearDown resets all of these so that no test sees another test's settings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimeZone>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/fontfamilymap.h"
#include "base/globalplayercfg.h"
#include "playerbase/settings/playersettings.h"
#include "scene/qmlcallqtcommon.h"
#include "scene/richtextpaginator.h"
#include "support/guiapp.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;

// One character format in an installed font, so that lines measure the same everywhere.
json format(int size, const std::string& style = "NORMAL",
            const json& family = json::array({"DejaVu Sans"})) {
    // The font family is an array; a later test shows that only its first entry is written, after
    // mapping.
    return {
        {"backgroundColor", "#00000000"},
        {"shadowColor", ""},
        {"textColor", "#ff0000"},
        {"shadowEnable", false},
        {"shadowDy", 2},
        {"font", {{"size", size}, {"style", style}, {"isUnderline", false}, {"family", family}}}};
}

// One paragraph whose lines each hold one segment of format `key`.
json paragraph(const std::vector<std::string>& lines, float lineSpacing = 0, int key = 1) {
    // Key 1 by default matches the only format in the fixture's attribute table, so lines built
    // with another key have no format.
    json segmentLines = json::array();
    for (const std::string& content : lines) {
        segmentLines.push_back(
            {{"segs", json::array({{{"attributeKey", key}, {"content", content}}})}});
    }
    return {{"verticalAlignment", "CENTER"},
            {"horizontalAlignment", "LEFT"},
            {"backgroundColor", "#00000000"},
            {"lineSpacing", lineSpacing},
            {"letterSpacing", 0},
            {"lines", segmentLines}};
}

// The pages of a conversion as texts; a "null" answer gives no page.
std::vector<std::string> pagesOf(const json& paragraphs, const json& attributes, int width,
                                 int height) {
    // The answer is either the text "null" or a JSON array of page objects, each carrying its HTML
    // under "htmltext". "null" gives an empty vector, while a page with empty HTML gives an empty
    // string, and a test below relies on telling these apart.
    const QString result =
        QmlCallQtCommon().jsonToXml(QString::fromStdString(paragraphs.dump()),
                                    QString::fromStdString(attributes.dump()), width, height);
    std::vector<std::string> pages;
    if (result == "null") {
        return pages;
    }
    for (const json& page : json::parse(result.toStdString())) {
        pages.push_back(page.at("htmltext").get<std::string>());
    }
    return pages;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search restarts one character after each hit, so overlapping matches count: "aaa" holds
    // "aa" twice.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The height one row of DejaVu Sans at `size` pixels takes in a page: a quarter of the size
// plus the font's line spacing.
float rowHeight(int size) {
    // This returns size/4 in integer arithmetic plus the font's line spacing, measured with 1
    // pixel of absolute letter spacing; at size 20 that is 5 plus the line spacing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return static_cast<float>(size / 4 + QFontMetrics(font).lineSpacing());
}

class JsonToXmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }
    // Every paragraph below that uses key 1 gets a 20-pixel font.
    const json attributes = {{"1", format(20)}};
};

TEST_F(JsonToXmlTest, LineHeightFollowsTheParagraphsLineSpacing) {
    struct Case {
        float lineSpacing;
        const char* style;
    };
    // The cases fit a factor of 1 + spacing/30 rounded to two places: 15 gives 1.5, 30 gives 2,
    // and 10 gives 1.333, written as 1.33. A negative spacing such as −4 still writes 1.
    const Case cases[] = {{0, "line-height:1;"},
                          {15, "line-height:1.5;"},
                          {30, "line-height:2;"},
                          {-4, "line-height:1;"},
                          {10, "line-height:1.33;"}};
    for (const Case& c : cases) {
        const auto pages =
            pagesOf(json::array({paragraph({"Text"}, c.lineSpacing)}), attributes, 1000, 1000);
        ASSERT_EQ(pages.size(), 1u) << c.lineSpacing;
        EXPECT_NE(pages[0].find(c.style), std::string::npos) << pages[0];
    }
}

TEST_F(JsonToXmlTest, ALineWithoutSegmentsIsSkipped) {
    json text = json::array({paragraph({"kept"})});
    // An empty line is inserted before the real one, so it is the first line the conversion meets.
    text[0]["lines"].insert(text[0]["lines"].begin(), json::object({{"segs", json::array()}}));
    const auto pages = pagesOf(text, attributes, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    // A single paragraph tag shows that the empty line produced no paragraph of its own.
    EXPECT_EQ(countOf(pages[0], "<p "), 1);
    EXPECT_NE(pages[0].find(">kept<"), std::string::npos);
}

TEST_F(JsonToXmlTest, ALineWithoutFormatIsBoldWhiteOnTransparentArial16) {
    // Key 9 is missing from the format table, so the line falls back to the defaults written out
    // in full below.
    const auto pages = pagesOf(json::array({paragraph({"Hello"}, 0, 9)}), attributes, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              "<p style=\"margin:0;line-height:1;letter-spacing:0px\" align=\"LEFT\"><span "
              "style=\"background-color:#00000000; color:#ffffff;font-family:Arial;"
              "font-size:16px\"><b>Hello</b></span></p>");
}

TEST_F(JsonToXmlTest, ShortLinesShareOnePageInOrder) {
    const auto pages =
        pagesOf(json::array({paragraph({"one", "two", "three"})}), attributes, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    // Each line becomes its own paragraph, kept in source order, and takes the family and size of
    // format 1.
    EXPECT_EQ(countOf(page, "<p "), 3);
    EXPECT_LT(page.find(">one<"), page.find(">two<"));
    EXPECT_LT(page.find(">two<"), page.find(">three<"));
    EXPECT_NE(page.find("font-family:DejaVu Sans;font-size:20px"), std::string::npos);
}

TEST_F(JsonToXmlTest, ALineExactlyAsTallAsTheFreeHeightStaysOneMoreStartsANewPage) {
    // The height is the first row truncated to an int, plus the second row as a float, with the
    // sum truncated again. At exactly that height both lines fit; one pixel less pushes the second
    // line onto a new page.
    const int twoLines =
        static_cast<int>(static_cast<float>(static_cast<int>(rowHeight(20))) + rowHeight(20));
    const json text = json::array({paragraph({"first", "second"})});

    const auto together = pagesOf(text, attributes, 1000, twoLines);
    ASSERT_EQ(together.size(), 1u);
    EXPECT_EQ(countOf(together[0], "<p "), 2);

    const auto apart = pagesOf(text, attributes, 1000, twoLines - 1);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(countOf(apart[0], "<p "), 1);
    EXPECT_NE(apart[0].find(">first<"), std::string::npos);
    EXPECT_NE(apart[1].find(">second<"), std::string::npos);
}

TEST_F(JsonToXmlTest, AFirstRowTallerThanThePageLeavesAnEmptyFirstPage) {
    // Five pixels is less than one row, so the first page is answered as empty HTML and the line
    // moves to page two.
    const auto pages = pagesOf(json::array({paragraph({"tall"})}), attributes, 1000, 5);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], "");
    EXPECT_NE(pages[1].find(">tall<"), std::string::npos);
}

TEST_F(JsonToXmlTest, ALineCrossingThePageEndIsSplitAtTheLastCharacterThatFits) {
    std::string content;
    // The content is 40 repeats of "a&b ", 160 characters in all. At 300 pixels wide it needs
    // several rows, but the page has room for one.
    for (int i = 0; i < 40; ++i) {
        content += "a&b ";
    }
    // One row free on a narrow page: the line needs several rows, so it is split.
    const int oneRow = static_cast<int>(rowHeight(20)) + 1;
    const auto pages = pagesOf(json::array({paragraph({content})}), attributes, 300, oneRow);
    ASSERT_EQ(pages.size(), 2u);

    // This takes the span text from after the font-size style up to the first closing span, and
    // turns each "&amp;" back into "&" so that it can be compared with the raw content.
    auto textOf = [](const std::string& page) {
        const std::string open = "font-size:20px\">";
        const std::size_t from = page.find(open) + open.size();
        std::string text = page.substr(from, page.find("</span>") - from);
        for (std::size_t at = text.find("&amp;"); at != std::string::npos;
             at = text.find("&amp;")) {
            text.replace(at, 5, "&");
        }
        return text;
    };
    const std::string taken = textOf(pages[0]);
    const std::string rest = textOf(pages[1]);
    EXPECT_FALSE(taken.empty());
    EXPECT_FALSE(rest.empty());
    // Joining the two parts must give back the content exactly, so the split neither drops nor
    // repeats a character.
    EXPECT_EQ(taken + rest, content);
    EXPECT_EQ(pages[0].find("a&b"), std::string::npos);  // written escaped
}

TEST_F(JsonToXmlTest, SegmentTextIsWrittenAsTextNotMarkup) {
    const auto pages =
        pagesOf(json::array({paragraph({"<img src=x> & \"quotes\""})}), attributes, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    // The angle brackets, the ampersand and the quotes all come out as entities, so the segment
    // cannot open a tag.
    EXPECT_NE(pages[0].find("&lt;img src=x&gt; &amp; &quot;quotes&quot;"), std::string::npos);
    EXPECT_EQ(pages[0].find("<img"), std::string::npos);
}

TEST_F(JsonToXmlTest, UnusableInputAnswersNull) {
    struct Case {
        const char* name;
        std::string paragraphs;
        std::string attributes;
        int width;
    };
    // Every case below changes one thing in these valid inputs.
    const std::string good = json::array({paragraph({"x"})}).dump();
    const std::string goodAttributes = json{{"1", format(20)}}.dump();
    json hugeSize = {{"1", format(20)}};
    // 1e300 is far beyond an int; the conversion must refuse it, not cast it.
    hugeSize["1"]["font"]["size"] = 1e300;
    json hugeSpacing = paragraph({"x"});
    hugeSpacing["letterSpacing"] = -1e300;
    const Case cases[] = {
        {"no paragraph", "[]", goodAttributes, 100},
        {"width 0", good, goodAttributes, 0},
        {"negative width", good, goodAttributes, -5},
        {"paragraphs not JSON", "[{", goodAttributes, 100},
        {"attributes not JSON", good, "{", 100},
        {"format 2 missing", good, json{{"1", format(20)}, {"3", format(20)}}.dump(), 100},
        {"paragraph key missing", R"([{"lines":[]}])", goodAttributes, 100},
        {"content of the wrong type",
         json::array({{{"verticalAlignment", "TOP"},
                       {"horizontalAlignment", "LEFT"},
                       {"backgroundColor", ""},
                       {"lineSpacing", 0},
                       {"letterSpacing", 0},
                       {"lines", {{{"segs", {{{"attributeKey", 1}, {"content", 5}}}}}}}}})
             .dump(),
         goodAttributes, 100},
        // Numbers beyond an int are refused, not cast.
        {"a font size beyond an int", good, hugeSize.dump(), 100},
        {"letter spacing beyond an int", json::array({hugeSpacing}).dump(), goodAttributes, 100},
    };
    // The capture is held for the whole loop, around every failing conversion.
    testsupport::LogCapture logs;
    for (const Case& c : cases) {
        // Only the width varies here; the height stays at 100 in every case.
        EXPECT_EQ(QmlCallQtCommon().jsonToXml(QString::fromStdString(c.paragraphs),
                                              QString::fromStdString(c.attributes), c.width, 100),
                  "null")
            << c.name;
    }
}

TEST(RichTextPaginatorTest, FontNamesOfTheProgrammeToolsBecomeFamilies) {
    struct Case {
        QString name;
        QString family;
    };
    // Some names map to another family, including one with a trailing " Light" that is dropped. An
    // empty name gives a default family, and any other name passes unchanged; "simsun" shows that
    // the match is case-sensitive.
    const Case cases[] = {{"宋体", "SimSun"},          {"微软雅黑 Light", "Microsoft YaHei"},
                          {"等线", "DengXian"},        {"FZKTJW", "FZKai-Z03S"},
                          {"", "Alibaba PuHuiTi 2.0"}, {"DejaVu Sans", "DejaVu Sans"},
                          {"simsun", "simsun"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RichTextPaginator::htmlFontFamily(c.name), c.family) << c.name.toStdString();
    }
}

TEST_F(JsonToXmlTest, TheFirstFamilyOfAFormatIsWrittenMapped) {
    // Only the first family is mapped and written, and style "ITALIC" wraps the text in `<i>`.
    const json mapped = {{"1", format(20, "ITALIC", json::array({"宋体", "Arial"}))}};
    const auto pages = pagesOf(json::array({paragraph({"x"})}), mapped, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("font-family:SimSun;"), std::string::npos);
    EXPECT_NE(pages[0].find("><i>x</i></span>"), std::string::npos);
}

// A format's colours are "#RRGGBB", "#AARRGGBB" or colour names and an alignment one of its
// names; any other value is dropped with a log line. The font family is written as it is, or
// escaped when it holds what would end the value. The engine shows each page as its text and
// finds no picture in it.
TEST_F(JsonToXmlTest, AFormatsValuesAreWrittenOnlyInTheirOwnForm) {
    struct Case {
        const char* name;
        const char* key;  // "textColor", "backgroundColor", "family" or "horizontalAlignment"
        std::string value;
        std::string written;  // empty: the value is dropped
    };
    const Case cases[] = {
        {"colour", "textColor", "#00ff00", "color:#00ff00;"},
        {"colour with alpha", "textColor", "#80ff0000", "color:#80ff0000;"},
        {"colour name", "textColor", "LightGoldenRodYellow", "color:LightGoldenRodYellow;"},
        {"transparent background", "backgroundColor", "#00000000", "background-color:#00000000; "},
        {"markup after a colour", "textColor", "#ff0000\"><img src=\"x.png\">", ""},
        {"a declaration after a colour", "textColor", "red;background-image:url(x.png)", ""},
        {"a word that is no colour", "textColor", "expression", ""},
        {"three digits", "backgroundColor", "#f00", ""},
        {"family", "family", "DejaVu Sans", "font-family:DejaVu Sans;"},
        {"family breaking out", "family", "a'\"><img src=x.png>;color:red\\",
         "font-family:'a\\'&quot;&gt;&lt;img src=x.png&gt;;color:red\\\\';"},
        {"alignment", "horizontalAlignment", "RIGHT", "align=\"RIGHT\">"},
        {"markup after an alignment", "horizontalAlignment", "LEFT\" onclick=\"x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh inputs. The key decides where the value goes: into the
        // font's family array, into the paragraph for an alignment, or onto the format for the two
        // colours.
        json formats = {{"1", format(20)}};
        json text = json::array({paragraph({"x"})});
        if (std::string(c.key) == "family") {
            formats["1"]["font"]["family"] = json::array({c.value});
        } else if (std::string(c.key) == "horizontalAlignment") {
            text[0][c.key] = c.value;
        } else {
            formats["1"][c.key] = c.value;
        }
        // A capture per case makes the log check apply to this value only.
        testsupport::LogCapture logs;
        const auto pages = pagesOf(text, formats, 1000, 1000);
        ASSERT_EQ(pages.size(), 1u);
        if (c.written.empty()) {
            // A dropped value must appear nowhere in the page, and a line beginning "rich text:
            // the " must be logged.
            EXPECT_EQ(pages[0].find(c.value), std::string::npos) << pages[0];
            EXPECT_TRUE(logs.contains("rich text: the ")) << logs.text();
        } else {
            EXPECT_NE(pages[0].find(c.written), std::string::npos) << pages[0];
        }
        // Whether a value was written, escaped or dropped, the engine must read the page back as
        // just "x" with no image fragment, so no value can add markup.
        QTextDocument document;
        document.setHtml(QString::fromStdString(pages[0]));
        EXPECT_EQ(document.toPlainText(), "x") << pages[0];
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                EXPECT_FALSE(it.fragment().charFormat().isImageFormat()) << pages[0];
            }
        }
    }
}

class QmlCallQtCommonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }
    // Each of these resets one piece of process-wide state that a test here changes: the class's
    // static menu text, the stored language, the global configuration and the font table.
    void TearDown() override {
        QmlCallQtCommon::setRightMenuContent("");
        PlayerSettings::getInstance().setLanguage("");
        GlobalPlayerCfg::instance().reset();
        FontFamilyMap::instance().clear();
    }
    QmlCallQtCommon helper;
};

TEST_F(QmlCallQtCommonTest, RightClickTextFollowsTheLanguageUnlessOneIsStored) {
    struct Case {
        QString language;
        QString word;
    };
    // Upper-case codes pick a word, and "KP" shares the "KR" word. Lower-case "fr" and an empty
    // language both fall back to "Hide", so the lookup is case-sensitive.
    const Case cases[] = {{"zh-CN", "隐藏"}, {"ES", "Ocultar"}, {"KR", "숨기기"}, {"JP", "非表示"},
                          {"FR", "Cacher"},  {"KP", "숨기기"},  {"fr", "Hide"},   {"", "Hide"}};
    for (const Case& c : cases) {
        PlayerSettings::getInstance().setLanguage(c.language);
        EXPECT_EQ(helper.initMouseRightContext(), c.word) << c.language.toStdString();
    }
    PlayerSettings::getInstance().setLanguage("FR");
    // A stored menu text wins over the language. Storing "" brings back the word for the current
    // language.
    QmlCallQtCommon::setRightMenuContent("Verbergen");
    EXPECT_EQ(helper.initMouseRightContext(), "Verbergen");
    QmlCallQtCommon::setRightMenuContent("");
    EXPECT_EQ(helper.initMouseRightContext(), "Cacher");
}

TEST_F(QmlCallQtCommonTest, TheLastFolderInSortedOrderHoldingTheFileWins) {
    QTemporaryDir root;
    const QString a = root.filePath("a");
    const QString b = root.filePath("b");
    const QString c = root.filePath("c");
    for (const QString& folder : {a, b, c}) {
        QDir().mkpath(folder);
    }
    for (const QString& folder : {a, b}) {
        QFile file(folder + "/pic.png");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The result is the last folder, in sorted order, that holds the file. {b, a, b} and {a, b, a}
    // both give b. {c, a} gives a because c lacks the file, and no match gives "".
    EXPECT_EQ(helper.getFilePathByAllmediaPath("pic.png", {b, a, b}), b);
    EXPECT_EQ(helper.getFilePathByAllmediaPath("pic.png", {a, b, a}), b);
    EXPECT_EQ(helper.getFilePathByAllmediaPath("pic.png", {c, a}), a);
    EXPECT_EQ(helper.getFilePathByAllmediaPath("pic.png", {c}), "");
    EXPECT_EQ(helper.getFilePathByAllmediaPath("missing.png", {a, b}), "");
}

TEST_F(QmlCallQtCommonTest, TheOldBuenosAiresNameIsAskedUnderItsLinkAndUnknownZonesAnswerForUtc) {
    testsupport::LogCapture logs;
    // The expected answer is worked out under the link name "America/Buenos_Aires". The helper
    // must give the same answer for the longer name, without logging an invalid zone.
    const bool expected = QDateTime::currentDateTimeUtc()
                              .toTimeZone(QTimeZone("America/Buenos_Aires"))
                              .isDaylightTime();
    EXPECT_EQ(helper.isDstZone("America/Argentina/Buenos_Aires"), expected);
    EXPECT_FALSE(logs.contains("zone is invalid"));

    // An unknown zone answers false and logs its name.
    EXPECT_FALSE(helper.isDstZone("Nowhere/Atlantis"));
    EXPECT_TRUE(logs.contains("DigitalClock zone is invalid,Nowhere/Atlantis"));
}

TEST_F(QmlCallQtCommonTest, UuidsAreFreshAndWithoutBraces) {
    // The pattern requires a lower-case version-4 form: a 4 opening the third group and one of 8,
    // 9, a or b opening the fourth, with no braces.
    const QRegularExpression form(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const QString first = helper.createUuid();
    const QString second = helper.createUuid();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST_F(QmlCallQtCommonTest, FontNamesComeFromTheProcessFontTable) {
    FontFamilyMap::instance().insert("brand.ttf", "Brand Sans");
    EXPECT_EQ(helper.getFontName("brand.ttf"), "Brand Sans");
    // A file missing from the table gets the default family name.
    EXPECT_EQ(helper.getFontName("other.ttf"), "Alibaba PuHuiTi 2.0");
}

TEST_F(QmlCallQtCommonTest, ConfigurationAnswersComeFromTheGlobalPlayerConfiguration) {
    auto& cfg = GlobalPlayerCfg::instance();
    // These are the answers before anything is set.
    EXPECT_FALSE(helper.isSync());
    EXPECT_EQ(helper.getMachineType(), "rk312x");
    cfg.setSyncPlay(true);
    cfg.setIsOverLength(true);
    cfg.setMachineType("rk3368");
    // The window offset is the x and y of the configured rectangle; its width and height play no
    // part.
    cfg.setRect({120, 40, 800, 600});
    EXPECT_TRUE(helper.isSync());
    EXPECT_TRUE(helper.isOverLength());
    EXPECT_EQ(helper.getMachineType(), "rk3368");
    EXPECT_EQ(helper.getWindowOffset(), QPoint(120, 40));
}

TEST_F(QmlCallQtCommonTest, FightTimeIdIsTheTextSetLast) {
    // The id is static on the class, so a setter call on no instance still reaches this helper,
    // and the last text set wins.
    QmlCallQtCommon::setFightTimeId("plan-a");
    QmlCallQtCommon::setFightTimeId("plan-b");
    EXPECT_EQ(helper.getFightTimeId(), "plan-b");
}

}  // namespace
