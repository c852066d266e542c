/*
 * Checks the JSON writers and readers for the programme records: boot background, programme bar
 * captions, area-update notice, play-log entry, and the USB programme request and answer. Writer
 * tests compare each written record with a parsed expected document, so key order and spacing in
 * the expected texts do not matter. Reader tests start from preset records and check which members
 * a document changes, which it keeps and which it resets. Together they show that readers assign
 * only the keys present and stop at the first wrongly typed key. Failures are checked by the
 * nlohmann exception id and message text, or by the false result of from_string.
 */
#include "playerbase/jsonserializer/model/programrecords.h"

#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"

using nlohmann::json;
using ::testing::HasSubstr;
using testsupport::read;
using testsupport::written;

namespace {

// Builds a bar whose thirteen captions each carry the prefix, in the order of ProgramBarInfo's
// members, so a read that changes one caption shows up against a second call with the same prefix;
// for example allCaptions("old ") gives playBtn "old play", which the bad-key test expects to
// survive.
lw::ProgramBarInfo allCaptions(const std::string& prefix) {
    return {prefix + "prev",    prefix + "prevKey", prefix + "next",   prefix + "nextKey",
            prefix + "esc",     prefix + "escKey",  prefix + "zoomIn", prefix + "zoomOut",
            prefix + "1:1",     prefix + "extend",  prefix + "pause",  prefix + "play",
            prefix + "pauseKey"};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writers

TEST(ProgramRecordsWriter, WritesEveryRecordAsItsKeyTableSays) {
    // Each case pairs a label with a writer call and the expected document; the label is streamed
    // into the failure message so a failing row can be told apart.
    struct Case {
        const char* name;
        std::function<json()> write;
        const char* expected;
    };
    const Case cases[] = {
        {"boot background",
         [] {
             // Sides get distinct values 1 to 4, so a writer that swapped or dropped a side would
             // fail the comparison.
             lw::BootAnimationInfo b;
             b.color = "#12ab34";
             b.rect.left = 1;
             b.rect.top = 2;
             b.rect.right = 3;
             b.rect.bottom = 4;
             return written(b);
         },
         R"({"color": "#12ab34", "rect": {"left": 1, "top": 2, "right": 3, "bottom": 4}})"},
        {"programme bar", [] { return written(allCaptions("")); },
         R"({"previousBtn": "prev", "previousKeyBtn": "prevKey", "nextBtn": "next",
             "nextKeyBtn": "nextKey", "escBtn": "esc", "escKeyBtn": "escKey",
             "zoomInBtn": "zoomIn", "zoomOutBtn": "zoomOut", "oneToOneBtn": "1:1",
             "extendBtn": "extend", "pauseBtn": "pause", "playBtn": "play",
             "pauseKeyBtn": "pauseKey"})"},
        {"empty programme bar", [] { return written(lw::ProgramBarInfo{}); },
         R"({"previousBtn": "", "previousKeyBtn": "", "nextBtn": "", "nextKeyBtn": "",
             "escBtn": "", "escKeyBtn": "", "zoomInBtn": "", "zoomOutBtn": "",
             "oneToOneBtn": "", "extendBtn": "", "pauseBtn": "", "playBtn": "",
             "pauseKeyBtn": ""})"},
        {"play-log entry: all ten keys",
         [] {
             // Every member gets a distinct, non-default value, showing that the writer emits all
             // ten keys, including name, md5, longitude and latitude, which the reader later
             // ignores.
             return written(lw::LogFileInfo{"2024-05-01 10:00:00", "2024-05-01 10:00:15", "7f0c",
                                            15, "intro.mp4", 42, "Shop", "d41d8c", 113.25, 22.5});
         },
         R"({"in": "2024-05-01 10:00:00", "out": "2024-05-01 10:00:15", "uuid": "7f0c",
             "duration": 15, "mediaName": "intro.mp4", "mid": 42, "name": "Shop",
             "md5": "d41d8c", "longitude": 113.25, "latitude": 22.5})"},
        {"media entry",
         [] {
             return written(lw::MediaLists{"001 intro.mp4", "a1b2.mp4", "VIDEO", 1048576});
         },
         R"({"mediaName": "001 intro.mp4", "identifier": "a1b2.mp4", "mediaType": "VIDEO",
             "size": 1048576})"},
        {"fresh USB request", [] { return written(lw::UDeviceProgram{}); },
         R"({"duration": 0, "fillMode": "FULL", "inAnimation": 0, "programPath": "",
             "mediaLists": []})"},
        {"USB request",
         [] {
             // The fresh request above writes fillMode "FULL" and an empty mediaLists array; here
             // every member is changed, so each key is seen to follow its own member.
             lw::UDeviceProgram p;
             p.duration = 10;
             p.fillMode = "ORIGINAL";
             p.inAnimation = 3;
             p.programPath = "/media/usb/program/";
             p.mediaLists = {{"002.jpg", "x.jpg", "PICTURE", 2048}};
             return written(p);
         },
         R"({"duration": 10, "fillMode": "ORIGINAL", "inAnimation": 3,
             "programPath": "/media/usb/program/",
             "mediaLists": [{"mediaName": "002.jpg", "identifier": "x.jpg",
                             "mediaType": "PICTURE", "size": 2048}]})"},
        {"USB answer",
         [] {
             return written(lw::MakeUDeviceProgramResult{true, "usb", "/p/planlist.json", "9e1"});
         },
         R"({"result": true, "programName": "usb", "planListPath": "/p/planlist.json",
             "identifier": "9e1"})"},
    };
    // The comparison is between json values, so object key order in the expected text is
    // irrelevant.
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), json::parse(c.expected)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Boot background and programme bar

TEST(ProgramRecordsReader, BootBackgroundReadsItsRectangleFresh) {
    // Top, right and bottom are preset to non-zero values to show that a present "rect" is read
    // into a fresh rectangle: after the read they fall back to 0 instead of keeping 7, 8 and 9.
    lw::BootAnimationInfo boot;
    boot.color = "#000000";
    boot.rect.top = 7;
    boot.rect.right = 8;
    boot.rect.bottom = 9;
    lw::from_json(json::parse(R"({"color": "#12ab34", "rect": {"left": 10}})"), boot);
    EXPECT_EQ(boot.color, "#12ab34");
    EXPECT_EQ(boot.rect.left, 10);
    EXPECT_EQ(boot.rect.top, 0);
    EXPECT_EQ(boot.rect.right, 0);
    EXPECT_EQ(boot.rect.bottom, 0);

    // With "rect" absent the whole rectangle is kept, including top set to 5 after the first read,
    // while color is still assigned.
    boot.rect.top = 5;
    lw::from_json(json::parse(R"({"color": "#FFF"})"), boot);
    EXPECT_EQ(boot.color, "#FFF");
    EXPECT_EQ(boot.rect.left, 10);
    EXPECT_EQ(boot.rect.top, 5);
}

TEST(ProgramRecordsReader, BootBackgroundReadsBackWhatItWrote) {
    lw::BootAnimationInfo boot;
    boot.color = "#abc";
    boot.rect.left = 1;
    boot.rect.top = 2;
    boot.rect.right = 1920;
    boot.rect.bottom = 1080;
    // The round trip goes through text: written, dumped, then read into a default record.
    const auto back = read<lw::BootAnimationInfo>(written(boot).dump());
    EXPECT_EQ(back.color, "#abc");
    EXPECT_EQ(back.rect.left, 1);
    EXPECT_EQ(back.rect.top, 2);
    EXPECT_EQ(back.rect.right, 1920);
    EXPECT_EQ(back.rect.bottom, 1080);
}

// Only playBtn is in the document, so the twelve other captions keep their "old " values;
// comparing written forms checks all thirteen at once.
TEST(ProgramRecordsReader, ProgrammeBarChangesOnlyTheCaptionsItHolds) {
    auto expected = allCaptions("old ");
    expected.playBtn = "Play";
    const auto bar = read(R"({"playBtn": "Play"})", allCaptions("old "));
    EXPECT_EQ(written(bar), written(expected));
    // An empty caption is read as it stands; the player leaves its caption for it unchanged.
    EXPECT_EQ(read(R"({"playBtn": ""})", allCaptions("old ")).playBtn, "");

    // A document holding every key replaces every caption.
    const auto all = read(written(allCaptions("new ")).dump(), allCaptions("old "));
    EXPECT_EQ(written(all), written(allCaptions("new ")));
}

TEST(ProgramRecordsReader, ProgrammeBarKeepsTheCaptionsReadBeforeABadKey) {
    // "playBtn" comes after "pauseBtn" and before "pauseKeyBtn" in reading order.
    auto bar = allCaptions("old ");
    // from_string reports the type error by returning false instead of throwing; keys before
    // playBtn in reading order are already assigned, playBtn itself is left, and pauseKeyBtn, read
    // after it, is never reached.
    const bool ok = lw::from_string(
        R"({"previousBtn": "Back", "pauseBtn": "Hold", "playBtn": 5, "pauseKeyBtn": "Space"})",
        bar);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bar.previousBtn, "Back");
    EXPECT_EQ(bar.pauseBtn, "Hold");
    EXPECT_EQ(bar.playBtn, "old play");
    EXPECT_EQ(bar.pauseKeyBtn, "old pauseKey");
}

// ---------------------------------------------------------------------------------------------
// Area-update notice

TEST(ProgramRecordsReader, AreaUpdateNoticeReadsItsNestedMembers) {
    // pageId 4.9 is truncated to 4 and widgetId true reads as 1, so these integer members accept
    // any JSON number or boolean.
    const auto notice = read<lw::MultiType>(R"({"areaUpdate": {"hierarchy": 1, "type": 3,
        "data": {"taskId": 12, "pageId": 4.9, "widgetId": true}}})");
    EXPECT_EQ(notice.hierarchy, 1);
    EXPECT_EQ(notice.type, 3);
    EXPECT_EQ(notice.taskId, 12);
    EXPECT_EQ(notice.pageId, 4);
    EXPECT_EQ(notice.widgetId, 1);

    // hierarchy and the members inside data may be absent; only the areaUpdate and data containers
    // are required.
    EXPECT_EQ(read<lw::MultiType>(R"({"areaUpdate": {"type": 4, "data": {}}})").type, 4);
}

TEST(ProgramRecordsReader, AreaUpdateNoticeWithoutMembersAssignsNothing) {
    // Presets 1 to 5 make any assignment visible; the second document has a non-object "data",
    // which is accepted yet assigns nothing, and the unknown "other" key is ignored.
    const lw::MultiType preset{1, 2, 3, 4, 5};
    for (const char* doc :
         {R"({"areaUpdate": {"data": {}}})", R"({"areaUpdate": {"data": 7, "other": 1}})"}) {
        const auto notice = read(doc, preset);
        EXPECT_EQ(notice.hierarchy, 1) << doc;
        EXPECT_EQ(notice.type, 2) << doc;
        EXPECT_EQ(notice.taskId, 3) << doc;
        EXPECT_EQ(notice.pageId, 4) << doc;
        EXPECT_EQ(notice.widgetId, 5) << doc;
    }
}

// Ids are nlohmann exception ids: 403 for a key missing under at(), 304 for at() on a value that
// is not an object, and 302 for a wrongly typed value.
TEST(ProgramRecordsReader, AreaUpdateNoticeRequiresItsContainers) {
    struct Case {
        const char* doc;
        int id;
        const char* message;
        int typeAfter;  // what "type" holds after the failure (preset 0)
    };
    // The third row shows that hierarchy and type are assigned before "data" is looked up, so type
    // keeps 2 after the throw; in the last row the text type fails before assignment and type
    // stays 0.
    const Case cases[] = {
        {R"({})", 403, "key 'areaUpdate' not found", 0},
        {R"({"update": {}})", 403, "key 'areaUpdate' not found", 0},
        {R"({"areaUpdate": {"hierarchy": 2, "type": 2}})", 403, "key 'data' not found", 2},
        {R"({"areaUpdate": 5})", 304, "cannot use at() with number", 0},
        {R"({"areaUpdate": [1]})", 304, "cannot use at() with array", 0},
        {R"([{"areaUpdate": {}}])", 304, "cannot use at() with array", 0},
        {R"("areaUpdate")", 304, "cannot use at() with string", 0},
        {R"({"areaUpdate": {"type": "3", "data": {}}})", 302, "type must be number, but is string",
         0},
    };
    for (const auto& c : cases) {
        // A fresh record per case, so typeAfter reflects only this document.
        lw::MultiType notice;
        try {
            lw::from_json(json::parse(c.doc), notice);
            ADD_FAILURE() << c.doc << ": no exception";
        } catch (const json::exception& e) {
            EXPECT_EQ(e.id, c.id) << c.doc;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.doc;
        }
        EXPECT_EQ(notice.type, c.typeAfter) << c.doc;
    }
}

// ---------------------------------------------------------------------------------------------
// Play-log entry

TEST(ProgramRecordsReader, PlayLogEntryReadsSixOfItsTenKeys) {
    // name, md5, longitude and latitude are preset to show they survive a document that does hold
    // those keys.
    lw::LogFileInfo entry;
    entry.name = "mine";
    entry.md5 = "abc";
    entry.longitude = 1.5;
    entry.latitude = -2.5;
    lw::from_json(json::parse(R"({"in": "2024-05-01 10:00:00", "out": "2024-05-01 10:00:12",
                                 "uuid": "u-1", "duration": 12.9, "mediaName": "a.mp4",
                                 "mid": 8, "name": "theirs", "md5": "def",
                                 "longitude": 100.0, "latitude": 30.0})"),
                  entry);
    EXPECT_EQ(entry.in, "2024-05-01 10:00:00");
    EXPECT_EQ(entry.out, "2024-05-01 10:00:12");
    EXPECT_EQ(entry.uuid, "u-1");
    // duration 12.9 is truncated to 12.
    EXPECT_EQ(entry.duration, 12);
    EXPECT_EQ(entry.mediaName, "a.mp4");
    EXPECT_EQ(entry.mid, 8);
    // The four keys the reader does not read keep their preset values despite "theirs", "def",
    // 100.0 and 30.0 in the document.
    EXPECT_EQ(entry.name, "mine");
    EXPECT_EQ(entry.md5, "abc");
    EXPECT_DOUBLE_EQ(entry.longitude, 1.5);
    EXPECT_DOUBLE_EQ(entry.latitude, -2.5);

    // A boolean duration reads as 1, like the other integer members.
    EXPECT_EQ(read<lw::LogFileInfo>(R"({"duration": true})").duration, 1);
}

TEST(ProgramRecordsReader, PlayLogEntryWrittenAndReadBack) {
    const lw::LogFileInfo source{"2024-05-01 10:00:00",
                                 "2024-05-01 10:00:15",
                                 "7f0c",
                                 15,
                                 "intro.mp4",
                                 42,
                                 "Shop",
                                 "d41d8c",
                                 113.25,
                                 22.5};
    std::string text;
    ASSERT_TRUE(lw::to_string(source, text));

    // back presets the four unread members to values unlike source's, so the checks below show
    // that the round trip carries only six keys.
    lw::LogFileInfo back{"", "", "", 0, "", 0, "kept", "kept-md5", 9.0, 8.0};
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(back.in, source.in);
    EXPECT_EQ(back.out, source.out);
    EXPECT_EQ(back.uuid, source.uuid);
    EXPECT_EQ(back.duration, 15);
    EXPECT_EQ(back.mediaName, source.mediaName);
    EXPECT_EQ(back.mid, 42);
    EXPECT_EQ(back.name, "kept");
    EXPECT_EQ(back.md5, "kept-md5");
    EXPECT_DOUBLE_EQ(back.longitude, 9.0);
    EXPECT_DOUBLE_EQ(back.latitude, 8.0);
}

// ---------------------------------------------------------------------------------------------
// USB programme request and answer

TEST(ProgramRecordsReader, UsbRequestReadsItsMediaListAsAPlainArray) {
    // The media list holds an object, a number and a text that looks like an object; all three
    // become entries, so the list length follows the array length.
    const auto request = read<lw::UDeviceProgram>(R"({
        "duration": 8, "fillMode": "ORIGINAL", "inAnimation": 2,
        "programPath": "/media/usb/program/",
        "mediaLists": [{"mediaName": "001 intro.mp4", "identifier": "k1.mp4",
                        "mediaType": "VIDEO", "size": 2048.7},
                       1, "{\"mediaName\": \"x\"}"]})");
    EXPECT_EQ(request.duration, 8);
    EXPECT_EQ(request.fillMode, "ORIGINAL");
    EXPECT_EQ(request.inAnimation, 2);
    EXPECT_EQ(request.programPath, "/media/usb/program/");
    ASSERT_EQ(request.mediaLists.size(), 3u);
    EXPECT_EQ(request.mediaLists[0].mediaName, "001 intro.mp4");
    EXPECT_EQ(request.mediaLists[0].identifier, "k1.mp4");
    EXPECT_EQ(request.mediaLists[0].mediaType, "VIDEO");
    // size 2048.7 truncates to 2048.
    EXPECT_EQ(request.mediaLists[0].size, 2048);
    // Elements that are not objects hold no keys, even a text holding an object.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(request.mediaLists[i].mediaName, "") << i;
        EXPECT_EQ(request.mediaLists[i].size, 0) << i;
    }
}

TEST(ProgramRecordsReader, UsbRequestReplacesItsMediaListOnlyWhole) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Each document fails with type error 302; duration, read before mediaLists, is already 5, but
    // the held list is untouched, so the list is replaced only once every element reads and a
    // failure part-way keeps the old one-entry list.
    const Case cases[] = {
        {R"({"duration": 5, "mediaLists": {}})", "type must be array, but is object"},
        {R"({"duration": 5, "mediaLists": "[]"})", "type must be array, but is string"},
        {R"({"duration": 5, "mediaLists": [{"mediaName": "a"}, {"size": "big"}]})",
         "type must be number, but is string"},
    };
    for (const auto& c : cases) {
        lw::UDeviceProgram request;
        request.mediaLists = {{"old", "", "", 1}};
        try {
            lw::from_json(json::parse(c.doc), request);
            ADD_FAILURE() << c.doc << ": no exception";
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.id, 302) << c.doc;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.doc;
        }
        EXPECT_EQ(request.duration, 5) << c.doc;
        ASSERT_EQ(request.mediaLists.size(), 1u) << c.doc;
        EXPECT_EQ(request.mediaLists[0].mediaName, "old") << c.doc;
    }

    // An empty array is a valid whole list and clears the held entry.
    lw::UDeviceProgram request;
    request.mediaLists = {{"old", "", "", 1}};
    lw::from_json(json::parse(R"({"mediaLists": []})"), request);
    EXPECT_TRUE(request.mediaLists.empty());
}

TEST(ProgramRecordsReader, UsbRequestWrittenAndReadBackReproducesEveryMember) {
    lw::UDeviceProgram source;
    source.duration = 15;
    source.fillMode = "STRETCH";
    source.inAnimation = 4;
    // The non-ASCII path checks that UTF-8 text survives the to_string and from_string round trip.
    source.programPath = "/media/usb/节目/";
    source.mediaLists = {{"001 a.mp4", "id-a", "VIDEO", 10}, {"b.jpg", "id-b", "PICTURE", 20}};
    std::string text;
    ASSERT_TRUE(lw::to_string(source, text));

    lw::UDeviceProgram back;
    ASSERT_TRUE(lw::from_string(text, back));
    // Comparing written forms covers every member, including both media entries and their order.
    EXPECT_EQ(written(back), written(source));
    EXPECT_EQ(back.programPath, "/media/usb/节目/");
}

TEST(ProgramRecordsReader, UsbAnswerTakesOnlyABooleanResult) {
    struct Case {
        const char* doc;
        bool throws;
        bool result;
    };
    // A non-boolean result raises 302 without changing the preset true, even for 1 or the text
    // "true"; an absent result keeps the preset.
    const Case cases[] = {
        {R"({"result": true})", false, true},     {R"({"result": false})", false, false},
        {R"({"programName": "p"})", false, true},  // absent: stays as preset
        {R"({"result": 1})", true, true},         {R"({"result": "true"})", true, true},
        {R"({"result": null})", true, true},
    };
    for (const auto& c : cases) {
        lw::MakeUDeviceProgramResult answer;
        // Presetting true lets the false row show that a read happened and the throwing rows show
        // that nothing was assigned.
        answer.result = true;
        if (c.throws) {
            try {
                lw::from_json(json::parse(c.doc), answer);
                ADD_FAILURE() << c.doc << ": no exception";
            } catch (const json::type_error& e) {
                EXPECT_EQ(e.id, 302) << c.doc;
                EXPECT_THAT(e.what(), HasSubstr("type must be boolean, but is ")) << c.doc;
            }
        } else {
            lw::from_json(json::parse(c.doc), answer);
        }
        EXPECT_EQ(answer.result, c.result) << c.doc;
    }
}

TEST(ProgramRecordsReader, UsbAnswerWrittenAndReadBack) {
    // All four members are non-default, so the round trip checks each one.
    const lw::MakeUDeviceProgramResult source{true, "usb-program", "/media/usb/p/planlist.json",
                                              "0cc175b9c0f1b6a831c399e269772661"};
    std::string text;
    ASSERT_TRUE(lw::to_string(source, text));
    lw::MakeUDeviceProgramResult back;
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_TRUE(back.result);
    EXPECT_EQ(back.programName, source.programName);
    EXPECT_EQ(back.planListPath, source.planListPath);
    EXPECT_EQ(back.identifier, source.identifier);
}

TEST(ProgramRecordsReader, WronglyTypedTextsRaiseTheLibraryError) {
    struct Case {
        const char* name;
        std::function<void(const json&)> read;
        const char* doc;
        const char* message;
    };
    // reader captures a copy of a default record in a mutable lambda, so records of different
    // types fit one std::function signature and each case reads into its own record.
    auto reader = [](auto record) {
        return [record](const json& j) mutable { lw::from_json(j, record); };
    };
    const Case cases[] = {
        {"boot colour", reader(lw::BootAnimationInfo{}), R"({"color": 255})",
         "type must be string, but is number"},
        {"boot rect side", reader(lw::BootAnimationInfo{}), R"({"rect": {"top": "1"}})",
         "type must be number, but is string"},
        {"play-log in", reader(lw::LogFileInfo{}), R"({"in": null})",
         "type must be string, but is null"},
        {"play-log mid", reader(lw::LogFileInfo{}), R"({"mid": "8"})",
         "type must be number, but is string"},
        {"media type", reader(lw::MediaLists{}), R"({"mediaType": 1})",
         "type must be string, but is number"},
        {"request path", reader(lw::UDeviceProgram{}), R"({"programPath": ["a"]})",
         "type must be string, but is array"},
        {"answer identifier", reader(lw::MakeUDeviceProgramResult{}), R"({"identifier": {}})",
         "type must be string, but is object"},
    };
    for (const auto& c : cases) {
        try {
            c.read(json::parse(c.doc));
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.id, 302) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        }
    }
}

TEST(ProgramRecordsReader, ValuesWithoutKeysLeaveTheRecordsAsTheyWere) {
    // Each value is either an empty object or not an object at all; none holds a key, so every
    // reader must leave its record unchanged rather than throw.
    for (const char* doc : {"{}", "[]", "3", "null"}) {
        const json j = json::parse(doc);
        auto bar = allCaptions("x");
        lw::from_json(j, bar);
        EXPECT_EQ(written(bar), written(allCaptions("x"))) << doc;

        lw::LogFileInfo entry{"a", "b", "c", 1, "d", 2, "e", "f", 3.0, 4.0};
        // The written form is taken before the read, so all ten members are compared, including
        // the four the reader never reads.
        const json before = written(entry);
        lw::from_json(j, entry);
        EXPECT_EQ(written(entry), before) << doc;

        lw::UDeviceProgram request;
        // A non-default fillMode and one media entry make a reset of either visible.
        request.fillMode = "ORIGINAL";
        request.mediaLists.resize(1);
        const json requestBefore = written(request);
        lw::from_json(j, request);
        EXPECT_EQ(written(request), requestBefore) << doc;
    }
}
