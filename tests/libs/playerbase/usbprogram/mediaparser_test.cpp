/*
 * Checks MediaParser: sort reorders media by a leading three-digit number, and parser reads a JSON
 * request into a UDeviceProgram and then sorts its media. LogCapture collects what each call logs,
 * so the tests can check the count of matching names that sort reports, the media order that
 * parser logs, and the exception text for an unreadable request. The media-building helper sets a
 * stored name and a type on each item, but sort looks only at mediaName.
 */
#include "usbprogram/mediaparser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/logcapture.h"

namespace {

// Every item gets a stored name "stored-" plus its display name, type PICTURE and size 1; only the
// display name takes part in sorting.
std::vector<lw::MediaLists> mediaNamed(const std::vector<std::string>& names) {
    std::vector<lw::MediaLists> media;
    for (const std::string& name : names) {
        media.push_back(lw::MediaLists{name, "stored-" + name, "PICTURE", 1});
    }
    return media;
}

// Reduces a list to its display names, so whole orders can be compared at once.
std::vector<std::string> namesOf(const std::vector<lw::MediaLists>& media) {
    std::vector<std::string> names;
    for (const lw::MediaLists& m : media) {
        names.push_back(m.mediaName);
    }
    return names;
}

// The expected rule: names that match come first, sorted by the number in their first three
// characters, and the others follow in their original relative order. The third case shows this:
// "b.jpg" stays ahead of "a.jpg". The logged count of matches is checked along with the order.
TEST(MediaParser, SortPutsNumberedMediaFirstByNumberAndKeepsTheOthersInOrder) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
        int matches;
    };
    // Traced keys: "123456.jpg" has key 123, so it sorts between 100 and 999. "0001.png" has key 0
    // from "000", so it moves ahead of "001.png", which has key 1.
    const Case cases[] = {
        {{"010 end.jpg", "002.mp4", "001.png"}, {"001.png", "002.mp4", "010 end.jpg"}, 3},
        {{"intro.mp4", "002.jpg", "x", "001.png"}, {"001.png", "002.jpg", "intro.mp4", "x"}, 2},
        {{"b.jpg", "003.jpg", "a.jpg", "001.jpg"}, {"001.jpg", "003.jpg", "b.jpg", "a.jpg"}, 2},
        {{"b.jpg", "a.jpg"}, {"b.jpg", "a.jpg"}, 0},
        {{"005.jpg"}, {"005.jpg"}, 1},
        {{"x"}, {"x"}, 0},
        // Only the first three characters count: "0001" is key 0, "123456" key 123.
        {{"001.png", "0001.png"}, {"0001.png", "001.png"}, 2},
        {{"123456.jpg", "100.jpg", "999.jpg"}, {"100.jpg", "123456.jpg", "999.jpg"}, 3},
    };
    MediaParser parser;
    for (const Case& c : cases) {
        // A fresh capture for each case makes sure the count line checked below comes from this
        // sort alone.
        testsupport::LogCapture log;
        std::vector<lw::MediaLists> media = mediaNamed(c.in);
        parser.sort(media);
        EXPECT_EQ(namesOf(media), c.out) << c.in.front();
        EXPECT_TRUE(log.contains("MediaParser::sort matchFileCounts " + std::to_string(c.matches)))
            << log.text();
    }
}

// Each name is placed after "zzz", which never matches, so the name moves to the front only if it
// matches. For example, "001.mp4 " stays second because a trailing space means the extension is
// not last.
TEST(MediaParser, ANameMatchesOnlyWithThreeAsciiDigitsFirstAndAnExtensionLast) {
    struct Case {
        std::string name;
        bool matches;
    };
    // "001_.7z" and "001 a b.jpg" show that any characters may come between the digits and the
    // final extension, while "001.jp-g" shows that the extension itself may not hold a hyphen.
    const Case cases[] = {
        {"001.MP4", true},
        {"001.tar.gz", true},
        {"001_.7z", true},
        {"001 a b.jpg", true},
        {"001", false},
        {"01.jpg", false},
        {"001.mp4 ", false},
        {"001.jp-g", false},
        {"001.", false},
        {"a001.jpg", false},
        // Arabic-Indic digits are not ASCII digits, and "." does not cross a line break.
        {"١٢٣.jpg", false},
        {"001\nx.jpg", false},
    };
    MediaParser parser;
    for (const Case& c : cases) {
        // A matching name moves ahead of the non-matching one listed before it.
        std::vector<lw::MediaLists> media = mediaNamed({"zzz", c.name});
        parser.sort(media);
        EXPECT_EQ(media.front().mediaName == c.name, c.matches) << c.name;
    }
}

// With nothing to sort, not even the count of matches is logged; the captured text must stay
// empty.
TEST(MediaParser, SortLeavesAnEmptyListAloneWithoutLogging) {
    testsupport::LogCapture log;
    std::vector<lw::MediaLists> media;
    MediaParser().sort(media);
    EXPECT_TRUE(media.empty());
    EXPECT_EQ(log.text(), "");
}

// The request lists "002 b.jpg" first; after parser, "001 视频.mp4" is at index 0, so parser sorts
// the list it reads, including names that are not ASCII.
TEST(MediaParser, ParserReadsTheRequestAndLogsTheMediaInPlayOrder) {
    testsupport::LogCapture log;
    lw::UDeviceProgram program;
    MediaParser().parser(QString::fromUtf8(R"({"duration": 5000, "fillMode": "FIT",
        "programPath": "/media/u/prog/", "mediaLists": [
        {"mediaName": "002 b.jpg", "identifier": "bb.jpg", "mediaType": "PICTURE", "size": 2},
        {"mediaName": "001 视频.mp4", "identifier": "aa.mp4", "mediaType": "VIDEO", "size": 1}]})"),
                         program);

    EXPECT_EQ(program.duration, 5000);
    EXPECT_EQ(program.fillMode, "FIT");
    EXPECT_EQ(program.programPath, "/media/u/prog/");
    ASSERT_EQ(program.mediaLists.size(), 2u);
    EXPECT_EQ(program.mediaLists[0].identifier, "aa.mp4");
    EXPECT_EQ(program.mediaLists[0].mediaName, "001 视频.mp4");
    EXPECT_EQ(program.mediaLists[1].identifier, "bb.jpg");

    const std::string text = log.text();
    EXPECT_NE(text.find("mediaLists.size(): 2"), std::string::npos) << text;
    const auto first = text.find("order media: 001 视频.mp4");
    const auto second = text.find("order media: 002 b.jpg");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    // The log must name the media in play order, with the 001 entry before the 002 entry.
    EXPECT_LT(first, second);
}

// A lone "{" fails to parse: the exception is logged, the program stays empty, and the size line
// never appears, so parsing stops before the media are counted.
TEST(MediaParser, AnUnreadableRequestIsOnlyLoggedAndLeavesNoMedia) {
    testsupport::LogCapture log;
    lw::UDeviceProgram program;
    MediaParser().parser(QStringLiteral("{"), program);
    EXPECT_TRUE(program.mediaLists.empty());
    EXPECT_TRUE(log.contains("from_string: exception: ")) << log.text();
    EXPECT_FALSE(log.contains("mediaLists.size()")) << log.text();
}

// The size line is logged for an empty array, but no matchFileCounts line appears, which is the
// same as sort leaving an empty list alone.
TEST(MediaParser, AnEmptyMediaArrayIsCountedButNotSorted) {
    testsupport::LogCapture log;
    lw::UDeviceProgram program;
    MediaParser().parser(QStringLiteral(R"({"programPath": "/p/", "mediaLists": []})"), program);
    EXPECT_TRUE(program.mediaLists.empty());
    EXPECT_TRUE(log.contains("mediaLists.size(): 0")) << log.text();
    EXPECT_FALSE(log.contains("matchFileCounts")) << log.text();
}

}  // namespace
