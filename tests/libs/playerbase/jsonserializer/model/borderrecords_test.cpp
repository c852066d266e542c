/*
 * Tests how the border, music, fold and page-switch records are read from and written to JSON.
 * Top-level keys are read in place, so keys that are absent keep their old values. A present
 * nested record, such as a border's effects or a fold's source rectangle, is replaced by a freshly
 * read copy. Audio's track list and the fold's layout items append, and they take either objects
 * or strings that hold JSON; the border's music list takes only an array and replaces the old
 * list. Some fields are read by name but written as numbers, so those records do not read back
 * their own output. Failures are checked through the id and message that readFailure returns: 302
 * is nlohmann's type error and 101 its parse error.
 */
#include "playerbase/jsonserializer/model/borderrecords.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"

using nlohmann::json;

namespace {

using testsupport::Failure;
using testsupport::readFailure;

lw::AudioList track(int id, const std::string& name) {
    // Duration is id times 100, so track(2, "two") gives path /media/two.mp3, original name
    // two.mp3 and duration 200. The golden texts below spell out these values.
    return {id, name, "/media/" + name + ".mp3", name + ".mp3", id * 100};
}

// A border with every member away from its default.
lw::Border filledBorder() {
    // ReadsEveryKeyAndIgnoresOthers and the writer's golden text both equal this border, so a
    // change here must be made in those JSON texts as well.
    lw::Border b;
    b.foregroundColor = "#FF008000";
    b.backgroundColor = "#FF000000";
    b.width = 12;
    b.borderSource = "/media/border.png";
    b.originalBorderSource = "border.png";
    b.TempBorderBackgroud = "temp";
    b.style = 102;
    b.styleForVantro = 7;
    b.effects.animation = "ANTI_CLOCK_WISE";
    b.effects.isHeadTail = true;
    b.effects.speed = 40;
    b.effects.headTailSpacing = "10";
    b.effects.speedByPixelEnable = true;
    b.AudioListData.audioGroup = "group-1";
    b.AudioListData.playPolicy = "RANDOM";
    b.AudioListData.audioList = {track(1, "one"), track(2, "two")};
    b.AudioListData.DurationTime = 300;
    return b;
}

// ---- borders

TEST(BorderRecords, Defaults) {
    const lw::Border fresh;
    // The written form of a default border lists every key: strings are empty, numbers and flags
    // are zero or false, and both nested records are at their own defaults, with an empty track
    // list.
    EXPECT_EQ(json(fresh), json::parse(R"({
        "width": 0, "style": 0, "styleForVantro": 0, "borderSource": "",
        "originalBorderSource": "", "foregroundColor": "", "backgroundColor": "",
        "TempBorderBackgroud": "",
        "effects": {"speed": 0, "animation": "", "headTailSpacing": "", "isHeadTail": false,
                    "speedByPixelEnable": false},
        "AudioListData": {"audioGroup": "", "playPolicy": "", "audioList": [],
                          "DurationTime": 0}
    })"));
}

TEST(BorderReaders, ReadsEveryKeyAndIgnoresOthers) {
    lw::Border b;
    // The last four keys match no Border member and are skipped without error. Everything else
    // lands member for member, equal to filledBorder.
    lw::from_json(json::parse(R"({
        "width": 12, "style": 102, "styleForVantro": 7,
        "borderSource": "/media/border.png", "originalBorderSource": "border.png",
        "foregroundColor": "#FF008000", "backgroundColor": "#FF000000",
        "TempBorderBackgroud": "temp",
        "effects": {"speed": 40, "animation": "ANTI_CLOCK_WISE", "headTailSpacing": "10",
                    "isHeadTail": true, "speedByPixelEnable": true},
        "AudioListData": {"audioGroup": "group-1", "playPolicy": "RANDOM", "DurationTime": 300,
                          "audioList": [
                              {"id": 1, "name": "one", "dataSource": "/media/one.mp3",
                               "originalDataSource": "one.mp3", "duration": 100},
                              {"id": 2, "name": "two", "dataSource": "/media/two.mp3",
                               "originalDataSource": "two.mp3", "duration": 200}]},
        "aspectRatio": 1, "name": "template", "borderThickness": 3, "cornerRadius": 4
    })"),
                  b);
    EXPECT_EQ(json(b), json(filledBorder()));
}

TEST(BorderReaders, NestedRecordsAreReadFresh) {
    struct Case {
        const char* doc;
        json effects;        // what the border's effect holds afterwards
        json audioListData;  // and its music
    };
    const json filledEffects = json(filledBorder().effects);
    const json filledMusic = json(filledBorder().AudioListData);
    const json emptyEffects = json(lw::EffectsofBorder{});
    const json emptyMusic = json(lw::AudioListData{});
    json speedOnly = emptyEffects;
    speedOnly["speed"] = 3;
    json groupOnly = emptyMusic;
    groupOnly["audioGroup"] = "g";

    // When "effects" or "AudioListData" is present, the whole nested record is read from a
    // default, so {"speed": 3} leaves every other effect member at its default. An "effects" that
    // is not an object also yields defaults and raises nothing. When the nested key is absent, the
    // filled record stays as it was.
    const Case cases[] = {
        {R"({"style": 2})", filledEffects, filledMusic},
        {R"({"effects": {}})", emptyEffects, filledMusic},
        {R"({"effects": {"speed": 3}})", speedOnly, filledMusic},
        {R"({"effects": "not an object"})", emptyEffects, filledMusic},
        {R"({"AudioListData": {"audioGroup": "g"}})", filledEffects, groupOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        lw::Border b = filledBorder();
        lw::from_json(json::parse(c.doc), b);
        EXPECT_EQ(json(b.effects), c.effects);
        EXPECT_EQ(json(b.AudioListData), c.audioListData);
        EXPECT_EQ(b.foregroundColor, "#FF008000");  // keys absent from the border keep theirs
    }

    // Read into a default border, "style" alone gives that style and defaults elsewhere.
    lw::Border styleOnly;
    // Only the nested members are read fresh; the border itself is read in place. Read into a
    // default border, the other keys therefore stay at their defaults.
    lw::from_json(json::parse(R"({"style": 2})"), styleOnly);
    json expected = json(lw::Border{});
    expected["style"] = 2;
    EXPECT_EQ(json(styleOnly), expected);
}

TEST(BorderReaders, WrongTypesRaiseTypeError302AndKeepEarlierKeys) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // "width" is the first key read and "AudioListData" the last.
    const Case cases[] = {
        {R"({"width": 1, "style": "1"})", "type must be number, but is string"},
        {R"({"width": 1, "styleForVantro": "NONE"})", "type must be number, but is string"},
        {R"({"width": 1, "borderSource": 5})", "type must be string, but is number"},
        {R"({"width": 1, "effects": {"isHeadTail": 1}})", "type must be boolean, but is number"},
        {R"({"width": 1, "effects": {"animation": 2}})", "type must be string, but is number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        json doc = json::parse(c.doc);
        // A valid music key that would change the group is added to every case. Its unchanged
        // "group-1" shows that reading stops at the thrown type error instead of skipping the bad
        // key and going on.
        doc["AudioListData"] = json::parse(R"({"audioGroup": "later"})");
        lw::Border b = filledBorder();
        const Failure failure = readFailure(doc.dump(), b);
        EXPECT_EQ(failure.id, 302);
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << failure.what;
        EXPECT_EQ(b.width, 1);
        EXPECT_EQ(b.AudioListData.audioGroup, "group-1");
    }
}

TEST(BorderReaders, BorderEffectKeepsItsAnimationAsTextAndTruncatesSpeed) {
    lw::EffectsofBorder e;
    // The border's effect keeps the animation as plain text and drops the fraction of a float
    // speed, so 2.9 gives 2 and 1.5 gives 1. Effects, the weather text record, does the opposite
    // on both counts.
    lw::from_json(json::parse(R"({"animation": "MARQUEE_UP", "speed": 2.9})"), e);
    EXPECT_EQ(e.animation, "MARQUEE_UP");
    EXPECT_EQ(e.speed, 2);
    lw::from_json(json::parse(R"({"speed": 1.5, "isHeadTail": true})"), e);
    EXPECT_EQ(e.speed, 1);
    EXPECT_EQ(e.animation, "MARQUEE_UP");  // a direct read is in place
    EXPECT_TRUE(e.isHeadTail);
}

TEST(BorderWriters, BorderWritesEveryMemberAndReadsBack) {
    const json golden = json::parse(R"({
        "width": 12, "style": 102, "styleForVantro": 7,
        "borderSource": "/media/border.png", "originalBorderSource": "border.png",
        "foregroundColor": "#FF008000", "backgroundColor": "#FF000000",
        "TempBorderBackgroud": "temp",
        "effects": {"speed": 40, "animation": "ANTI_CLOCK_WISE", "headTailSpacing": "10",
                    "isHeadTail": true, "speedByPixelEnable": true},
        "AudioListData": {"audioGroup": "group-1", "playPolicy": "RANDOM", "DurationTime": 300,
                          "audioList": [
                              {"id": 1, "name": "one", "dataSource": "/media/one.mp3",
                               "originalDataSource": "one.mp3", "duration": 100},
                              {"id": 2, "name": "two", "dataSource": "/media/two.mp3",
                               "originalDataSource": "two.mp3", "duration": 200}]}
    })");
    std::string text;
    // to_string returns success as a bool and fills text. Reading that text into a default border
    // gives the golden object again, so Border round-trips.
    ASSERT_TRUE(lw::to_string(filledBorder(), text));
    EXPECT_EQ(json::parse(text), golden);

    lw::Border back;
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(json(back), golden);
}

// ---- music

TEST(AudioReaders, AudioListIsLenientAndAppends) {
    struct Case {
        const char* doc;
        std::vector<int> ids;  // of the tracks after reading into an audio holding track 9
    };
    // Each element may be an object or a string of JSON. When the list is an object, its member
    // values become the tracks in nlohmann's sorted key order, so "a" then "b" gives ids 3 then 4.
    // A null, an empty array or object, or a missing key adds nothing, and track 9 always stays
    // first.
    const Case cases[] = {
        {R"({"audioList": [{"id": 1}, "{\"id\": 2}"]})", {9, 1, 2}},
        {R"({"audioList": {"b": {"id": 4}, "a": {"id": 3}}})", {9, 3, 4}},  // member values
        {R"({"audioList": {}})", {9}},
        {R"({"audioList": []})", {9}},
        {R"({"audioList": null})", {9}},
        // An object's member values are the tracks: the number 5, read alone, holds no keys.
        {R"({"audioList": {"id": 5}})", {9, 0}},
        {R"({})", {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        lw::Audio audio;
        audio.audioList = {track(9, "nine")};
        const Failure failure = readFailure(c.doc, audio);
        std::vector<int> ids;
        for (const auto& t : audio.audioList) {
            ids.push_back(t.id);
        }
        EXPECT_EQ(failure.id, 0) << failure.what;
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(AudioReaders, TrackWithoutIdOrDurationIsZeroed) {
    lw::Audio audio;
    lw::from_json(json::parse(R"({"audioList": [{"name": "bell", "dataSource": "/m/bell.mp3",
                                                 "originalDataSource": "bell.mp3"}]})"),
                  audio);
    ASSERT_EQ(audio.audioList.size(), 1U);
    // Keys that are absent in a track come out as 0, while the three strings that are given are
    // kept as written.
    EXPECT_EQ(json(audio.audioList[0]), json::parse(R"({"id": 0, "name": "bell",
        "dataSource": "/m/bell.mp3", "originalDataSource": "bell.mp3", "duration": 0})"));
}

TEST(AudioReaders, PlayPolicyIsReadByNameOnly) {
    struct Case {
        const char* doc;
        int expected;  // -1: type error
    };
    // Only the exact name RANDOM maps to 1. Any other string, even the lower-case "random", gives
    // 0. A number raises 302 and leaves the earlier policy of 1 in place.
    const Case cases[] = {
        {R"({"playPolicy": "RANDOM"})", 1},
        {R"({"playPolicy": "ORDER"})", 0},
        {R"({"playPolicy": "random"})", 0},
        {R"({"playPolicy": 1})", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        lw::Audio audio;
        audio.playPolicy = 1;
        const Failure failure = readFailure(c.doc, audio);
        if (c.expected < 0) {
            EXPECT_EQ(failure.id, 302);
            EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
            EXPECT_EQ(audio.playPolicy, 1);
        } else {
            EXPECT_EQ(failure.id, 0);
            EXPECT_EQ(audio.playPolicy, c.expected);
        }
    }

    // "audioList" is read before "playPolicy": its tracks stay when the policy fails.
    lw::Audio partial;
    // Key order in the text does not matter: the reader fetches audioList first even though
    // playPolicy is written first here.
    const Failure failure = readFailure(R"({"playPolicy": 1, "audioList": [{"id": 3}]})", partial);
    EXPECT_EQ(failure.id, 302);
    ASSERT_EQ(partial.audioList.size(), 1U);
    EXPECT_EQ(partial.audioList[0].id, 3);
}

TEST(AudioReaders, BadTrackTextsRaiseTheirErrors) {
    lw::Audio audio;
    // A string element is parsed as JSON, so malformed text raises parse error 101. An element
    // that is neither an object nor a string is read as a string and raises 302. Neither failure
    // adds a track.
    Failure failure = readFailure(R"({"audioList": ["{not json"]})", audio);
    EXPECT_EQ(failure.id, 101);  // parse error
    failure = readFailure(R"({"audioList": [true]})", audio);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is boolean"), std::string::npos);
    EXPECT_TRUE(audio.audioList.empty());
}

TEST(AudioReaders, BorderMusicListIsStrictAndReplaces) {
    lw::AudioListData music = filledBorder().AudioListData;
    // AudioListData's list accepts only an array. audioGroup is read first, so it already holds g2
    // when the object-shaped list raises, and the two old tracks remain.
    const Failure failure =
        readFailure(R"({"audioGroup": "g2", "audioList": {"a": {"id": 1}}})", music);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos);
    EXPECT_EQ(music.audioGroup, "g2");
    EXPECT_EQ(music.audioList.size(), 2U);

    // Here a valid array replaces the whole list. The object that has only id and name gets
    // duration 0, and DurationTime, which is absent, keeps 300.
    lw::from_json(json::parse(R"({"playPolicy": "RANDOM",
                                  "audioList": [{"id": 5, "name": "five"}, "{\"id\": 6}"]})"),
                  music);
    EXPECT_EQ(music.playPolicy, "RANDOM");  // kept as text
    ASSERT_EQ(music.audioList.size(), 2U);  // replaced, not appended
    EXPECT_EQ(music.audioList[0].id, 5);
    EXPECT_EQ(music.audioList[0].name, "five");
    EXPECT_EQ(music.audioList[0].duration, 0);
    EXPECT_EQ(json(music.audioList[1]), json(lw::AudioList{}));  // a text is not an object here
    EXPECT_EQ(music.DurationTime, 300);
}

TEST(AudioWriters, AudioWritesItsPolicyAsANumberAndDoesNotReadBack) {
    lw::Audio audio;
    audio.playPolicy = 1;
    audio.audioList = {track(1, "one")};
    const json golden = json::parse(R"({"playPolicy": 1, "audioList": [
        {"id": 1, "name": "one", "dataSource": "/media/one.mp3",
         "originalDataSource": "one.mp3", "duration": 100}]})");
    std::string text;
    ASSERT_TRUE(lw::to_string(audio, text));
    EXPECT_EQ(json::parse(text), golden);

    lw::Audio back;
    // The writer emits playPolicy as the number 1, but the reader accepts only names. from_string
    // therefore returns false, after audioList has already been appended.
    EXPECT_FALSE(lw::from_string(text, back));
    EXPECT_EQ(back.audioList.size(), 1U);  // read before the refused "playPolicy"
    EXPECT_EQ(back.playPolicy, 0);

    // The default audio is written with policy 0 and an empty track list.
    EXPECT_EQ(json(lw::Audio{}), json::parse(R"({"playPolicy": 0, "audioList": []})"));
}

TEST(AudioReaders, BackgroundAudio) {
    lw::BackgroundAudio music;
    // BackgroundAudio reads in place: a key missing from each text keeps its earlier value, and a
    // string given for the boolean raises 302.
    lw::from_json(json::parse(R"({"url": "bgm.json"})"), music);
    EXPECT_FALSE(music.enable);
    EXPECT_EQ(music.url, "bgm.json");
    lw::from_json(json::parse(R"({"enable": true})"), music);
    EXPECT_TRUE(music.enable);
    EXPECT_EQ(music.url, "bgm.json");
    const Failure failure = readFailure(R"({"enable": "true"})", music);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be boolean, but is string"), std::string::npos);
}

// ---- weather text effect

TEST(EffectsReaders, AnimationByNameAndFloatSpeed) {
    lw::Effects e;
    lw::from_json(json::parse(R"({"animation": "MARQUEE_UP", "speed": 2.9,
                                  "speedByPixelEnable": true, "isHeadTail": true,
                                  "headTailSpacing": "20"})"),
                  e);
    // Effects maps the animation name to a number, with MARQUEE_UP as 2, and keeps speed as a
    // float.
    EXPECT_EQ(e.animation, 2);
    EXPECT_FLOAT_EQ(e.speed, 2.9f);
    EXPECT_TRUE(e.speedByPixelEnable);
    EXPECT_TRUE(e.isHeadTail);
    EXPECT_EQ(e.headTailSpacing, "20");

    lw::from_json(json::parse(R"({"animation": "CLOCK_WISE", "speed": 1.5})"), e);
    EXPECT_EQ(e.animation, 0);  // not a name of this table
    EXPECT_EQ(e.speed, 1.5f);

    const Failure failure = readFailure(R"({"animation": 2})", e);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
}

TEST(EffectsWriters, WritesAnimationAsANumberSoItDoesNotReadBack) {
    lw::Effects e;
    e.animation = 4;
    e.speed = 1.5f;
    e.isHeadTail = true;
    e.headTailSpacing = "8";
    const json golden = json::parse(R"({"animation": 4, "speed": 1.5, "speedByPixelEnable": false,
                                        "isHeadTail": true, "headTailSpacing": "8"})");
    // Animation is written as the number 4 and speed as a float. Reading the written object back
    // therefore fails with 302 on the animation key.
    const json written = e;
    EXPECT_EQ(written, golden);
    EXPECT_TRUE(written["speed"].is_number_float());

    lw::Effects back;
    EXPECT_EQ(readFailure(written.dump(), back).id, 302);
}

// ---- folds

TEST(FoldReaders, FreshFoldAndEveryKey) {
    // A fresh fold counts 1, not 0. Its other numbers are zero and its layout list is empty.
    const lw::Fold fresh;
    EXPECT_FALSE(fresh.enable);
    EXPECT_EQ(fresh.count, 1);
    EXPECT_EQ(fresh.foldWidth, 0);
    EXPECT_EQ(fresh.orientation, 0);
    EXPECT_TRUE(fresh.layoutItems.empty());

    lw::Fold f;
    f.sourceRect.height = 99;
    // sourceRect is replaced by a freshly read rectangle, so the height of 99 set beforehand
    // becomes 0 because the text has no height. The name VERTICAL reads as orientation 1.
    lw::from_json(json::parse(R"({
        "enable": true, "count": 3, "foldWidth": 640, "foldHeight": 120,
        "sourceRect": {"startX": 10, "startY": 20, "width": 1920},
        "orientation": "VERTICAL",
        "layoutItems": [{"x": 0, "y": 0, "width": 640, "height": 120},
                        {"x": 0, "y": 120, "width": 640, "height": 120}]
    })"),
                  f);
    EXPECT_TRUE(f.enable);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.foldWidth, 640);
    EXPECT_EQ(f.foldHeight, 120);
    EXPECT_EQ(f.sourceRect.startX, 10);
    EXPECT_EQ(f.sourceRect.startY, 20);
    EXPECT_EQ(f.sourceRect.width, 1920);
    EXPECT_EQ(f.sourceRect.height, 0);  // fresh rectangle
    EXPECT_EQ(f.orientation, 1);
    ASSERT_EQ(f.layoutItems.size(), 2U);
    EXPECT_EQ(f.layoutItems[1].y, 120);
    EXPECT_EQ(f.layoutItems[1].height, 120);
}

TEST(FoldReaders, OrientationByNumberOrName) {
    struct Case {
        const char* value;
        int expected;  // -1: type error
    };
    // A numeric orientation drops its fraction (1.9 gives 1) and is not range-checked (7 stays 7).
    // The exact names VERTICAL and HORIZONTAL give 1 and 0, and any other string gives 0. A
    // boolean or null raises 302 with a must-be-string message and leaves the earlier 5.
    const Case cases[] = {
        {"1", 1}, {"\"VERTICAL\"", 1}, {"\"HORIZONTAL\"", 0}, {"\"vertical\"", 0},
        {"7", 7}, {"1.9", 1},          {"true", -1},          {"null", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        lw::Fold f;
        f.orientation = 5;
        const Failure failure = readFailure(std::string(R"({"orientation": )") + c.value + "}", f);
        if (c.expected < 0) {
            EXPECT_EQ(failure.id, 302);
            EXPECT_NE(failure.what.find("type must be string"), std::string::npos);
            EXPECT_EQ(f.orientation, 5);
        } else {
            EXPECT_EQ(failure.id, 0) << failure.what;
            EXPECT_EQ(f.orientation, c.expected);
        }
    }
}

TEST(FoldReaders, LayoutItemsAreLenientAndAppend) {
    // The first item is a string of JSON and the second an object. Both are appended after the
    // item already held, which keeps its width of 77, and each new item is read from zeros.
    const auto doc = json::parse(R"({"layoutItems": [
        "{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 4}",
        {"x": 5}
    ]})");
    lw::Fold f;
    f.layoutItems.resize(1);
    f.layoutItems[0].width = 77;
    lw::from_json(doc, f);
    ASSERT_EQ(f.layoutItems.size(), 3U);
    EXPECT_EQ(json(f.layoutItems[0]), json::parse(R"({"x":0,"y":0,"width":77,"height":0})"));
    EXPECT_EQ(json(f.layoutItems[1]), json::parse(R"({"x":1,"y":2,"width":3,"height":4})"));
    EXPECT_EQ(json(f.layoutItems[2]), json::parse(R"({"x":5,"y":0,"width":0,"height":0})"));

    lw::from_json(doc, f);  // read twice: held twice
    EXPECT_EQ(f.layoutItems.size(), 5U);

    lw::Fold bad;
    EXPECT_EQ(readFailure(R"({"layoutItems": ["{\"x\": 1,"]})", bad).id, 101);
    // count is read before layoutItems, so it takes 2. The nested array element raises 302 before
    // any item is added.
    const Failure failure = readFailure(R"({"count": 2, "layoutItems": [[1]]})", bad);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is array"), std::string::npos);
    EXPECT_EQ(bad.count, 2);
    EXPECT_TRUE(bad.layoutItems.empty());
}

TEST(FoldWriters, WritesOrientationAsANumberAndReadsBackIntoAFreshFold) {
    lw::Fold f;
    f.enable = true;
    f.count = 2;
    f.foldWidth = 960;
    f.foldHeight = 540;
    f.sourceRect = {0, 0, 1920, 540};
    f.orientation = 1;
    f.layoutItems = {{0, 0, 960, 540}, {0, 540, 960, 540}};
    const json golden = json::parse(R"({
        "enable": true, "count": 2, "foldWidth": 960, "foldHeight": 540,
        "sourceRect": {"startX": 0, "startY": 0, "width": 1920, "height": 540},
        "orientation": 1,
        "layoutItems": [{"x": 0, "y": 0, "width": 960, "height": 540},
                        {"x": 0, "y": 540, "width": 960, "height": 540}]
    })");
    std::string text;
    // Orientation is written as a number, which the reader accepts, so this fold reads back equal
    // to the golden object. Reading the same text again appends its two items a second time.
    ASSERT_TRUE(lw::to_string(f, text));
    EXPECT_EQ(json::parse(text), golden);

    lw::Fold back;
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(json(back), golden);
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(back.layoutItems.size(), 4U);  // into a used fold the pieces append
}

// ---- page switching

TEST(PageSwitchAttributes, FreshAnimationAndRemainDuration) {
    const lw::PageSwitchAttributes fresh;
    // A fresh record has an in-animation of type 0 lasting 1000 and a remainDuration of 10000.
    EXPECT_EQ(json(fresh), json::parse(R"({"inAnimation": {"type": 0, "duration": 1000},
                                           "remainDuration": 10000})"));

    lw::PageSwitchAttributes p;
    p.inAnimation.duration = 500;
    p.remainDuration = 3000;
    // Reading only the animation's type resets the duration of 500 set above, while
    // remainDuration, which is absent, stays 3000.
    lw::from_json(json::parse(R"({"inAnimation": {"type": 2}})"), p);
    EXPECT_EQ(p.inAnimation.type, 2);
    EXPECT_EQ(p.inAnimation.duration, 1000);  // fresh animation
    EXPECT_EQ(p.remainDuration, 3000);

    // A float remainDuration drops its fraction (8000.7 gives 8000). The string that follows
    // raises 302 and leaves 8000.
    lw::from_json(json::parse(R"({"remainDuration": 8000.7})"), p);
    EXPECT_EQ(p.remainDuration, 8000);
    const Failure failure = readFailure(R"({"remainDuration": "8000"})", p);
    EXPECT_EQ(failure.id, 302);

    std::string text;
    ASSERT_TRUE(lw::to_string(p, text));
    // The exact text shows nlohmann's compact output with keys sorted within each object, nested
    // ones included.
    EXPECT_EQ(text, R"({"inAnimation":{"duration":1000,"type":2},"remainDuration":8000})");
    lw::PageSwitchAttributes back;
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(json(back), json(p));
}

}  // namespace
