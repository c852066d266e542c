/*
 * Tests the readers and writers of the control records. Golden fixtures check that each record
 * reads and writes every key. Targeted cases pin the reading rules: values that are not objects
 * change nothing, numbers convert by kind, nested rectangles are read fresh, and a failed read
 * keeps the members read before it. They also pin the writing rules: writers merge into an
 * existing object, except for Page. recordGolden loads the fixture file once; the support helpers
 * read, readFailure and written parse a record, capture a failure's id and message, and serialize
 * a record.
 */
#include "playerbase/jsonserializer/lan/controlrecords.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/model/programrecords.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

// A fixture document of tests/fixtures/control/records.json, one per record.
json recordGolden(const std::string& name) {
    // A function-local static, so the fixture file is parsed on first use only. at() throws
    // out_of_range for an unknown name, which fails the test.
    static const json all = testsupport::loadFixture("control/records.json");
    return all.at(name);
}

// What reading the golden document of `name` into a fresh record and writing it back gives.
template <class T>
json readAndWritten(const std::string& name) {
    // Value-initialised, so anything that comes out of the writer had to come from the document or
    // the record's defaults, never from leftover values.
    T record{};
    lw::from_json(recordGolden(name), record);
    return written(record);
}

// ---------------------------------------------------------------------------------------------
// Golden documents: every key of each table, read into a fresh record and written back.

TEST(ControlRecords, GoldenDocumentsReadAndWriteEveryKey) {
    // Each case names a fixture and the read-then-write function for its record type; the name is
    // also passed to that function.
    struct Case {
        const char* name;
        std::function<json(const std::string&)> readWritten;
    };
    const Case roundTrips[] = {
        {"player", readAndWritten<lw::Player>},
        {"task", readAndWritten<lw::Task>},
        {"page", readAndWritten<lw::Page>},
        {"playerLoc", readAndWritten<lw::PlayerLoc>},
        {"taskLoc", readAndWritten<lw::TaskLoc>},
        {"layerLoc", readAndWritten<lw::LayerLoc>},
        {"pageLoc", readAndWritten<lw::PageLoc>},
        {"containerLoc", readAndWritten<lw::ContainerLoc>},
        {"destroyPlayerInfo", readAndWritten<lw::DestroyPlayerInfo>},
        {"taskData", readAndWritten<lw::TaskData>},
        {"screenShot", readAndWritten<lw::ScreenShot>},
        {"videoPath", readAndWritten<lw::VideoPath>},
        {"screenShotReply", readAndWritten<lw::ScreenShotReply>},
        {"mediaLists", readAndWritten<lw::MediaLists>},
        {"preloadInfo", readAndWritten<lw::PreloadInfo>},
        {"schedulePlayerInfo", readAndWritten<lw::SchedulePlayerInfo>},
        {"orvaneParameter", readAndWritten<lw::OrvaneParameter>},
        {"orvaneQrect", readAndWritten<lw::OrvaneQrect>},
    };
    // Reading the golden document and writing it back must give the same document, so a key
    // dropped or renamed on either side fails here.
    for (const auto& c : roundTrips) {
        EXPECT_EQ(c.readWritten(c.name), recordGolden(c.name)) << c.name;
    }

    // The records whose writer does not give back what their reader takes.
    const Case others[] = {
        {"widgetContainer", readAndWritten<lw::WidgetContainer>},
        {"mediaStatus", readAndWritten<lw::MediaStatus>},
        {"localFolder", readAndWritten<lw::LocalFolder>},
        {"preview", readAndWritten<lw::Preview>},
        {"playlogData", readAndWritten<lw::PlaylogData>},
    };
    // These records are compared with a second fixture, named with the suffix Written, that holds
    // what their writer actually produces from the first.
    for (const auto& c : others) {
        EXPECT_EQ(c.readWritten(c.name), recordGolden(std::string(c.name) + "Written")) << c.name;
    }

    // The medium: the five ids and the widget's own object, one level only, without the play
    // window.
    lw::MediaInfo media;
    // MediaInfo's expected output is built up: its five ids match the containerLoc document, and
    // widget holds the widget's own written form, without the play window times and without an
    // inner widget level.
    lw::from_json(recordGolden("mediaInfo"), media);
    json expected = recordGolden("containerLoc");
    expected["widget"] = written(media.widget);
    EXPECT_EQ(written(media), expected);
    EXPECT_FALSE(written(media).at("widget").contains("mStartTimeMillis"));
    EXPECT_FALSE(written(media).at("widget").contains("widget"));
}

// Checked from a record filled by hand, since PlaylogData's reader reads nothing and cannot fill
// it from the fixture.
TEST(ControlRecords, WrittenRecordsMatchTheirKeyTables) {
    lw::PlaylogData log;
    log.in = "2024-05-01 10:00:00";
    log.out = "2024-05-01 10:00:15";
    log.duration = 15'000'000'000;
    log.widgetId = 1;
    log.widgetContainerId = 2;
    log.widgetGroupId = 3;
    log.pageId = 4;
    log.taskId = 5;
    log.mediaName = "intro.mp4";
    log.mid = 6;
    EXPECT_EQ(written(log), recordGolden("playlogData"));

    lw::Preview preview;
    preview.isPreview = true;
    preview.programPath = "/p";
    EXPECT_TRUE(written(preview).is_null());  // its writer writes nothing
}

// ---------------------------------------------------------------------------------------------
// Reading rules

TEST(ControlRecords, ValuesThatAreNotObjectsChangeNothing) {
    // Each record gets a non-default member, is read from every document below, and must write the
    // same as before. The non-object values are skipped, "{}" has no keys to read, and the array
    // holding an object shows that readers do not look inside arrays.
    lw::Player player;
    player.playerId = 7;
    player.displayConfiguration.topType = "TOP";
    lw::Task task;
    task.taskId = 8;
    task.displayRect.x = "11";
    lw::Page page;
    page.pageId = 9;
    lw::WidgetContainer container;
    container.layerId = 10;
    lw::MediaStatus status;
    status.state = 11;
    lw::LocalFolder folder{"/keep"};
    lw::PreloadInfo preload;
    preload.name = "keep";
    lw::Preview preview;
    preview.layout.width = 12;
    lw::OrvaneParameter orvane;
    orvane.rect.w = 13;
    lw::ContainerLoc loc{1, 2, 3, 4, 5};
    for (const char* doc : {"{}", "[]", "5", "\"x\"", "null", "true", "[{\"playerId\": 1}]"}) {
        SCOPED_TRACE(doc);
        const json j = json::parse(doc);
        // Takes the record by value, so every document starts from the same prepared state.
        auto check = [&j](auto record) {
            const json before = written(record);
            lw::from_json(j, record);
            EXPECT_EQ(written(record), before);
        };
        check(player);
        check(task);
        check(page);
        check(container);
        check(status);
        check(folder);
        check(preload);
        check(orvane);
        check(loc);
        check(lw::DestroyPlayerInfo{3, 4});
        check(lw::TaskData{5});
        check(lw::ScreenShot{1, 2, "jpg"});
        check(lw::VideoPath{"/v"});
        check(lw::SchedulePlayerInfo{6, "/plan", {}});
        // Preview's writer writes nothing, so its layout is checked directly.
        lw::Preview p = preview;
        lw::from_json(j, p);
        EXPECT_EQ(p.layout.width, 12);
    }
}

// An integer member takes a boolean as 1 or 0, truncates a float toward zero and keeps the low 32
// bits of a large integer (4294967297 gives 1), but refuses a string. A flag accepts only a
// boolean, and a text only a string, so null is refused too.
TEST(ControlRecords, IntegersFlagsAndTextsConvertByKind) {
    EXPECT_EQ(read<lw::PlayerLoc>(R"({"playerId": true})").playerId, 1);
    EXPECT_EQ(read<lw::PlayerLoc>(R"({"playerId": false})").playerId, 0);
    EXPECT_EQ(read<lw::PlayerLoc>(R"({"playerId": 2.9})").playerId, 2);
    EXPECT_EQ(read<lw::PlayerLoc>(R"({"playerId": -2.9})").playerId, -2);
    EXPECT_EQ(read<lw::PlayerLoc>(R"({"playerId": 4294967297})").playerId, 1);

    // 302 with the library's texts.
    struct Case {
        const char* name;
        std::function<Failure()> read;
        const char* message;
    };
    // Each case reads into a fresh record and must fail with the library's exact type_error text,
    // so any log of the message carries the library's wording.
    const Case cases[] = {
        {"text id",
         [] {
             lw::PlayerLoc r;
             return readFailure(R"({"playerId": "3"})", r);
         },
         "[json.exception.type_error.302] type must be number, but is string"},
        {"number flag",
         [] {
             lw::PreloadInfo r;
             return readFailure(R"({"isSync": 1})", r);
         },
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {"flag as play time",
         [] {
             lw::MediaInfo r;
             return readFailure(R"({"widget": {"mStartTimeMillis": true, "widget": {}}})", r);
         },
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {"number text",
         [] {
             lw::ScreenShot r;
             return readFailure(R"({"type": 5})", r);
         },
         "[json.exception.type_error.302] type must be string, but is number"},
        {"null text",
         [] {
             lw::Page r;
             return readFailure(R"({"topType": null})", r);
         },
         "[json.exception.type_error.302] type must be string, but is null"},
    };
    for (const auto& c : cases) {
        const Failure f = c.read();
        EXPECT_EQ(f.id, 302) << c.name;
        EXPECT_EQ(f.what, c.message) << c.name;
    }
}

TEST(ControlRecords, AFailedReadKeepsWhatWasReadBeforeIt) {
    // Members are assigned one by one and reading stops at the first failure. taskId and isSync
    // are kept; isLocal, a string, throws 302; planlistPath, read after it, keeps "/old".
    lw::PreloadInfo preload;
    preload.planlistPath = "/old";
    EXPECT_EQ(readFailure(R"({"taskId": 4, "isSync": true, "isLocal": "yes",
                              "planlistPath": "/new"})",
                          preload)
                  .id,
              302);
    EXPECT_EQ(preload.taskId, 4);
    EXPECT_TRUE(preload.isSync);
    EXPECT_FALSE(preload.isLocal);
    EXPECT_EQ(preload.planlistPath, "/old");
}

TEST(ControlRecords, NestedRectanglesAndAttributesAreReadFresh) {
    // displayRect, displayConfiguration and Preview's layout are replaced by defaults and then
    // read. Keys missing from the document therefore revert to their defaults, such as width "400"
    // and topType "PLAYING", and a non-object displayRect resets the whole rectangle.
    lw::Task task;
    task.displayRect = {"1", "2", "3", "4"};
    lw::from_json(json::parse(R"({"displayRect": {"x": "10"}})"), task);
    EXPECT_EQ(task.displayRect.x, "10");
    EXPECT_EQ(task.displayRect.y, "0");
    EXPECT_EQ(task.displayRect.width, "400");
    EXPECT_EQ(task.displayRect.height, "400");

    task.displayRect = {"1", "2", "3", "4"};
    lw::from_json(json::parse(R"({"displayRect": 5})"), task);
    EXPECT_EQ(written(task.displayRect), written(lw::DisplayRect{}));

    lw::Player player;
    player.displayConfiguration.isFullScreen = true;
    player.displayConfiguration.topType = "TOP";
    lw::from_json(json::parse(R"({"displayConfiguration": {"isPreview": true}})"), player);
    EXPECT_FALSE(player.displayConfiguration.isFullScreen);
    EXPECT_EQ(player.displayConfiguration.topType, "PLAYING");
    EXPECT_TRUE(player.displayConfiguration.isPreview);

    lw::Preview preview;
    preview.layout = {1, 2, 3, 4};
    lw::from_json(json::parse(R"({"layout": {"width": 1920}})"), preview);
    EXPECT_EQ(written(preview.layout), json::parse(R"({"x":0,"y":0,"width":1920,"height":0})"));

    // The Orvane rectangle is read in place.
    lw::OrvaneParameter orvane;
    orvane.rect = {1, 2, 3, 4};
    lw::from_json(json::parse(R"({"rect": {"w": 30}})"), orvane);
    EXPECT_EQ(written(orvane.rect), json::parse(R"({"x":1,"y":2,"w":30,"h":4})"));
    // Unlike the rectangles above, a non-object rect is skipped and keeps the w read just before.
    lw::from_json(json::parse(R"({"rect": 5})"), orvane);
    EXPECT_EQ(orvane.rect.w, 30);
}

// WidgetContainer reads its layer only from the key layer but writes it as layerId, so its own
// output does not read back. MediaStatus never reads widgetId and keeps the layer key under that
// same name in both directions.
TEST(ControlRecords, LayerKeysOfRegionsAndMediaStatus) {
    lw::WidgetContainer container;
    container.layerId = 1;
    lw::from_json(json::parse(R"({"layerId": 3})"), container);
    EXPECT_EQ(container.layerId, 1);
    lw::from_json(json::parse(R"({"layer": 3})"), container);
    EXPECT_EQ(container.layerId, 3);
    EXPECT_EQ(written(container).at("layerId"), 3);
    EXPECT_FALSE(written(container).contains("layer"));

    lw::MediaStatus status;
    status.widgetId = 8;
    lw::from_json(json::parse(R"({"widgetId": 99, "layer": 2})"), status);
    EXPECT_EQ(status.widgetId, 8);
    EXPECT_EQ(written(status).at("widgetId"), 8);
    EXPECT_EQ(written(status).at("layer"), 2);
}

// MediaInfo reads the five ids first, then requires widget.widget. A missing outer or inner widget
// gives out_of_range 403, and a widget that is not an object gives type_error 304; in each case
// the ids are already assigned.
TEST(ControlRecords, MediaInfoNeedsTheWidgetAtBothLevels) {
    struct Case {
        const char* doc;
        int id;
        const char* message;
    };
    const Case cases[] = {
        {R"({"playerId": 1, "taskId": 2, "layerId": 3, "pageId": 4, "containerId": 5})", 403,
         "[json.exception.out_of_range.403] key 'widget' not found"},
        {R"({"playerId": 1, "taskId": 2, "layerId": 3, "pageId": 4, "containerId": 5,
             "widget": {"mStartTimeMillis": 9}})",
         403, "[json.exception.out_of_range.403] key 'widget' not found"},
        {R"({"playerId": 1, "taskId": 2, "layerId": 3, "pageId": 4, "containerId": 5,
             "widget": 7})",
         304, "[json.exception.type_error.304] cannot use at() with number"},
    };
    for (const auto& c : cases) {
        lw::MediaInfo media;
        const Failure f = readFailure(c.doc, media);
        EXPECT_EQ(f.id, c.id) << c.doc;
        EXPECT_EQ(f.what, c.message) << c.doc;
        // The five ids are read first.
        EXPECT_EQ(written(lw::ContainerLoc{media.playerId, media.taskId, media.layerId,
                                           media.pageId, media.containerId}),
                  json::parse(R"({"playerId":1,"taskId":2,"layerId":3,"pageId":4,
                                  "containerId":5})"));
    }
    // Unlike most records, MediaInfo does not skip a non-object document: at() on an array throws
    // 304.
    lw::MediaInfo media;
    EXPECT_EQ(readFailure("[1, 2]", media).what,
              "[json.exception.type_error.304] cannot use at() with array");

    // What the writer writes lacks the inner level.
    lw::MediaInfo writtenOnce;
    writtenOnce.widget.id = 3;
    lw::MediaInfo back;
    const Failure f = readFailure(written(writtenOnce).dump(), back);
    EXPECT_EQ(f.id, 403);
}

// The play window times come from the outer widget object and the widget's fields from the inner
// one. Both are read into the existing widget, so a member the document lacks, such as name, keeps
// its value. Exactly one log line is written: compact text with sorted keys behind "str==".
TEST(ControlRecords, MediaInfoReadsThePlayWindowAndTheWidgetInPlace) {
    lw::MediaInfo media;
    media.widget.name = "kept";
    media.widget.duration = 1;
    testsupport::LogCapture log;
    lw::from_json(recordGolden("mediaInfo"), media);
    EXPECT_EQ(media.widget.mStartTimeMillis, 1714550400000);
    EXPECT_EQ(media.widget.mEndTimeMillis, 1714550415000);
    EXPECT_EQ(media.widget.id, 42);
    EXPECT_EQ(media.widget.duration, 15000);
    EXPECT_EQ(media.widget.name, "kept");
    EXPECT_THAT(log.messages(),
                ::testing::ElementsAre(R"(str=={"duration":15000,"id":42,"type":"VIDEO"})"));
}

TEST(ControlRecords, LocalFolderIsReadFromTheTextUnderDetail) {
    // The path comes only from the JSON text held as a string under detail, and a top-level path
    // is ignored. An empty text, a non-object or an object without path leaves the old path. When
    // detail is present, one log line quotes it.
    struct Case {
        const char* doc;
        const char* path;
    };
    const Case cases[] = {
        {R"({"detail": "{\"path\": \"D:/media\"}"})", "D:/media"},
        {R"({"detail": ""})", "/before"},
        {R"({"path": "/top"})", "/before"},
        {R"({"detail": "[1]"})", "/before"},
        {R"({"detail": "{\"other\": 1}", "path": "/top"})", "/before"},
    };
    for (const auto& c : cases) {
        lw::LocalFolder folder{"/before"};
        testsupport::LogCapture log;
        lw::from_json(json::parse(c.doc), folder);
        EXPECT_EQ(folder.path, c.path) << c.doc;
        const json j = json::parse(c.doc);
        if (j.contains("detail")) {
            EXPECT_THAT(log.messages(), ::testing::ElementsAre("from_json::LocalFolder:detail:" +
                                                               j.at("detail").get<std::string>()));
        }
    }
    lw::LocalFolder folder;
    // A detail text that does not parse fails with the parser's 101; a detail that is not a string
    // fails with 302.
    EXPECT_EQ(readFailure(R"({"detail": "not json"})", folder).id, 101);
    EXPECT_EQ(readFailure(R"({"detail": 5})", folder).what,
              "[json.exception.type_error.302] type must be string, but is number");
}

TEST(ControlRecords, ThePlayLogReaderReadsNothing) {
    // PlaylogData's reader is empty, so even a full document changes neither the kept name nor the
    // zero duration.
    lw::PlaylogData log;
    log.mediaName = "kept";
    lw::from_json(recordGolden("playlogData"), log);
    EXPECT_EQ(log.mediaName, "kept");
    EXPECT_EQ(log.duration, 0);
}

// ---------------------------------------------------------------------------------------------
// Writing rules

TEST(ControlRecords, WritersMergeIntoTheTargetExceptThePage) {
    // Writers assign their keys into the existing object and keep its other members. Page's writer
    // instead replaces the whole target with its seven keys, so an array target becomes an object.
    // Any other writer given an array throws the library's 305 from operator[] with a string key.
    json target = json::parse(R"({"other": 1, "playerId": 99})");
    to_json(target, lw::PlayerLoc{5});
    EXPECT_EQ(target, json::parse(R"({"other": 1, "playerId": 5})"));

    json pageTarget = json::parse(R"({"other": 1})");
    lw::Page page;
    page.pageId = 3;
    to_json(pageTarget, page);
    EXPECT_EQ(pageTarget.size(), 7u);
    EXPECT_FALSE(pageTarget.contains("other"));
    json arrayTarget = json::array();
    to_json(arrayTarget, page);
    EXPECT_EQ(arrayTarget.at("pageId"), 3);

    json array = json::array();
    try {
        to_json(array, lw::TaskData{1});
        FAIL() << "written into an array";
    } catch (const json::type_error& e) {
        EXPECT_EQ(e.id, 305);
        EXPECT_STREQ(e.what(),
                     "[json.exception.type_error.305] cannot use operator[] with a string "
                     "argument with array");
    }
}

}  // namespace
