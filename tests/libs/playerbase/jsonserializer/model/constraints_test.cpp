/*
 * Checks the JSON readers and writers for schedule constraints, geofence conditions, fences,
 * points, validity windows, fixed-point info and custom ID lists. filledConstraint and
 * filledGeofence give records with many members set, so a test can see which members a read
 * changed. Readers leave records alone for non-object input and keep members whose keys are
 * absent. They rebuild nested fences from defaults, and stop at the first type mismatch with
 * nlohmann error 302 while keeping keys already read. Writers emit numbers for the type and rules
 * enumerations, which the reader refuses, and the validity window is written under "crons" but
 * read from "cron".
 */
#include "playerbase/jsonserializer/model/constraints.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

using nlohmann::json;

namespace {

using testsupport::Failure;

using testsupport::read;
using testsupport::readFailure;

// A schedule constraint with every member away from its default.
lw::ScheduleConstraint filledConstraint() {
    lw::ScheduleConstraint c;
    c.id = 9;
    c.type = ScheduleConstraintTypeEnum::SPOTS;
    c.name = "old";
    c.priority = 4;
    c.fenceType = 3;
    c.enable = true;
    c.startTime = "2020-01-01T00:00:00Z";
    c.cron = {"0 0 0 ? * 1 *"};
    c.endTime = "2020-12-31T00:00:00Z";
    c.circleFence.customId = "c";
    c.circleFence.radius = 50.0f;
    c.circleFence.point.longitude = 113.5;
    c.circleFence.point.latitude = 22.5;
    c.polygonFence.customId = "p";
    // Two default points make a non-empty list that readers must replace.
    c.polygonFence.points.resize(2);
    c.administrationFence.customId = "a";
    c.administrationFence.keyword = "Shenzhen";
    c.rules = 2;
    c.duration = 77;
    c.repeatCount = 3;
    c.playByOnce = true;
    return c;
}

// A geofence with several members set, so keeping or resetting a member can be checked; its
// polygon points stay at 0, 0.
lw::GeofenceInfo filledGeofence() {
    lw::GeofenceInfo g;
    g.enable = true;
    g.fenceType = 2;
    g.circleFence.customId = "c";
    g.circleFence.radius = 10.0f;
    g.circleFence.point.longitude = 1.0;
    g.polygonFence.points.resize(3);
    g.administrationFence.keyword = "k";
    return g;
}

// ---- records and their special members

TEST(GeofenceRecords, DefaultsAreZeroAndEmpty) {
    // A fresh GeofenceInfo is all zero and empty, and the writers' default output in later tests
    // depends on this.
    const lw::GeofenceInfo g;
    EXPECT_FALSE(g.enable);
    EXPECT_EQ(g.fenceType, 0);
    EXPECT_EQ(g.circleFence.customId, "");
    EXPECT_EQ(g.circleFence.radius, 0.0f);
    EXPECT_EQ(g.circleFence.point.longitude, 0.0);
    EXPECT_EQ(g.circleFence.point.latitude, 0.0);
    EXPECT_EQ(g.polygonFence.customId, "");
    EXPECT_TRUE(g.polygonFence.points.empty());
    EXPECT_EQ(g.administrationFence.customId, "");
    EXPECT_EQ(g.administrationFence.keyword, "");

    // A fresh ScheduleConstraint has the NORMAL type, written as 0, and zero rules, duration and
    // repeat count.
    const lw::ScheduleConstraint c;
    EXPECT_EQ(c.type, ScheduleConstraintTypeEnum::NORMAL);
    EXPECT_EQ(c.rules, 0);
    EXPECT_EQ(c.duration, 0);
    EXPECT_EQ(c.repeatCount, 0);
}

// ---- readers: common rules

TEST(ConstraintReaders, NonObjectsAndEmptyObjectsChangeNothing) {
    // The list includes an array holding an object, because only a top-level object is read.
    for (const char* doc : {"{}", "[]", "[{\"id\":1}]", "42", "null", "\"text\""}) {
        SCOPED_TRACE(doc);
        lw::ScheduleConstraint c = filledConstraint();
        // Comparing through the writer checks every member at once.
        const json before = c;
        lw::from_json(json::parse(doc), c);
        EXPECT_EQ(json(c), before);

        lw::GeofenceInfo g = filledGeofence();
        const json geofenceBefore = g;
        lw::from_json(json::parse(doc), g);
        EXPECT_EQ(json(g), geofenceBefore);

        // Constraint's braced list is startTime, cron list, endTime.
        lw::Constraint window{"s", {"0 0 0 ? * * *"}, "e"};
        lw::from_json(json::parse(doc), window);
        EXPECT_EQ(window.startTime, "s");
        EXPECT_EQ(window.cron.size(), 1U);
        EXPECT_EQ(window.endTime, "e");
    }
}

TEST(ConstraintReaders, ScheduleConstraintReadsEverySixteenKeys) {
    // Every key is given, plus one the reader must ignore. Type and rules are given as the names
    // "SPOTS" and "TIMES".
    const auto c = read<lw::ScheduleConstraint>(R"({
        "id": 12, "type": "SPOTS", "name": "morning", "priority": 3,
        "startTime": "2024-01-01T08:00:00Z+08:00",
        "cron": ["0/30 * * ? * 2,3,4,5,6 *", "0 0 8 ? * 1 *"],
        "endTime": "2024-12-31T24:00:00Z+08:00",
        "rules": "TIMES", "duration": 15, "repeatCount": 4, "playByOnce": true,
        "fenceType": 1, "enable": true,
        "circleFence": {"customId": "shop-1", "radius": 250.5,
                        "point": {"longitude": 113.94, "latitude": 22.54}},
        "polygonFence": {"customId": "shop-2",
                         "points": [{"longitude": 1.5, "latitude": 2.5},
                                    {"longitude": 3.5, "latitude": 4.5}]},
        "administrationFence": {"customId": "shop-3", "keyword": "Nanshan"},
        "unknown": "ignored"
    })");
    EXPECT_EQ(c.id, 12);
    EXPECT_EQ(c.type, ScheduleConstraintTypeEnum::SPOTS);
    EXPECT_EQ(c.name, "morning");
    EXPECT_EQ(c.priority, 3);
    EXPECT_EQ(c.startTime, "2024-01-01T08:00:00Z+08:00");
    EXPECT_EQ(c.cron, (std::vector<std::string>{"0/30 * * ? * 2,3,4,5,6 *", "0 0 8 ? * 1 *"}));
    EXPECT_EQ(c.endTime, "2024-12-31T24:00:00Z+08:00");
    // "TIMES" maps to rules 1.
    EXPECT_EQ(c.rules, 1);
    EXPECT_EQ(c.duration, 15);
    EXPECT_EQ(c.repeatCount, 4);
    EXPECT_TRUE(c.playByOnce);
    EXPECT_EQ(c.fenceType, 1);
    EXPECT_TRUE(c.enable);
    EXPECT_EQ(c.circleFence.customId, "shop-1");
    // radius is a float, and 250.5 is exact in binary, so it compares equal after narrowing.
    EXPECT_EQ(c.circleFence.radius, 250.5f);
    EXPECT_EQ(c.circleFence.point.longitude, 113.94);
    EXPECT_EQ(c.circleFence.point.latitude, 22.54);
    EXPECT_EQ(c.polygonFence.customId, "shop-2");
    ASSERT_EQ(c.polygonFence.points.size(), 2U);
    EXPECT_EQ(c.polygonFence.points[1].longitude, 3.5);
    EXPECT_EQ(c.polygonFence.points[1].latitude, 4.5);
    EXPECT_EQ(c.administrationFence.customId, "shop-3");
    EXPECT_EQ(c.administrationFence.keyword, "Nanshan");
}

TEST(ConstraintReaders, WrongTypesRaiseTypeError302AndKeepEarlierKeys) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // "id" is the first key read and "administrationFence" the last.
    const Case cases[] = {
        {R"({"id": 5, "name": 3})", "type must be string, but is number"},
        {R"({"id": 5, "type": 1})", "type must be string, but is number"},
        {R"({"id": 5, "rules": 2})", "type must be string, but is number"},
        {R"({"id": 5, "cron": "0 0 0 ? * * *"})", "type must be array, but is string"},
        {R"({"id": 5, "cron": ["ok", 3]})", "type must be string, but is number"},
        {R"({"id": 5, "playByOnce": 1})", "type must be boolean, but is number"},
        {R"({"id": 5, "fenceType": null})", "type must be number, but is null"},
        {R"({"id": 5, "repeatCount": "4"})", "type must be number, but is string"},
        {R"({"id": 5, "polygonFence": {"points": {"a": {}}}})",
         "type must be array, but is object"},
        {R"({"id": 5, "circleFence": {"point": {"latitude": true}}})",
         "type must be number, but is boolean"},
    };
    // Each document also gets an administrationFence keyword, which the reader reaches last; a
    // read that went on past the failing key would overwrite the filled keyword.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        json doc = json::parse(c.doc);
        doc["administrationFence"] = json::parse(R"({"keyword": "later"})");
        lw::ScheduleConstraint record = filledConstraint();
        // readFailure keeps the record passed by reference, so the partial state can be checked
        // below.
        const Failure failure = readFailure(doc.dump(), record);
        EXPECT_EQ(failure.id, 302);
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << failure.what;
        EXPECT_EQ(record.id, 5);                                    // read before the failure
        EXPECT_EQ(record.administrationFence.keyword, "Shenzhen");  // never reached
    }
}

TEST(ConstraintReaders, TypeAndRulesAreReadByName) {
    struct Case {
        const char* doc;
        ScheduleConstraintTypeEnum type;
        int rules;
    };
    // Names are matched exactly: "TIMES_COMPLETE" gives 2 and "TIMES" gives 1. Lower-case, unknown
    // and empty names give NORMAL, and "DURATION" gives rules 0, rather than keeping the filled
    // SPOTS and 2.
    const Case cases[] = {
        {R"({"type": "SPOTS", "rules": "TIMES_COMPLETE"})", ScheduleConstraintTypeEnum::SPOTS, 2},
        {R"({"type": "spots", "rules": "times"})", ScheduleConstraintTypeEnum::NORMAL, 0},
        {R"({"type": "NORMAL", "rules": "DURATION"})", ScheduleConstraintTypeEnum::NORMAL, 0},
        {R"({"type": "", "rules": "TIMES"})", ScheduleConstraintTypeEnum::NORMAL, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        lw::ScheduleConstraint record = filledConstraint();
        lw::from_json(json::parse(c.doc), record);
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.rules, c.rules);
    }
}

// Duration never fails the read. Numbers truncate toward zero, and text yields its leading integer
// after spaces and a sign, or 0 when there is none.
TEST(ConstraintReaders, DurationTakesNumbersAndLeadingDigitsAndIgnoresTheRest) {
    struct Case {
        const char* value;
        int expected;  // the record starts at 77
    };
    // Traced: " -12abc" gives -12 and "30s" gives 30. Booleans, null, arrays, objects and numbers
    // outside the int range such as 4294967296.5 leave the filled 77, while 2147483647, the
    // largest int, is still taken.
    const Case cases[] = {
        {"30", 30},      {"\"30\"", 30},       {"30.9", 30},   {"-30.9", -30},
        {"\"30s\"", 30}, {"\" -12abc\"", -12}, {"\"abc\"", 0}, {"\"\"", 0},
        {"true", 77},    {"false", 77},        {"null", 77},   {"[30]", 77},
        {"{}", 77},      {"4294967296.5", 77}, {"1e300", 77},  {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        lw::ScheduleConstraint record = filledConstraint();
        // "id" is added so the test can show the read continued normally alongside "duration".
        const Failure failure =
            readFailure(std::string(R"({"duration": )") + c.value + R"(, "id": 1})", record);
        // No duration value makes the read fail; id 0 means no failure was reported.
        EXPECT_EQ(failure.id, 0) << failure.what;
        EXPECT_EQ(record.duration, c.expected);
        EXPECT_EQ(record.id, 1);  // reading went on past "duration"
    }
}

TEST(ConstraintReaders, FenceTypeTextIsAWholeNumberAndIsLogged) {
    struct Case {
        const char* value;
        int expected;
        const char* logged;  // nullptr: nothing logged
    };
    // For text, the whole string must be a number: "2a" gives 0 like "x", and each text value is
    // logged with the value it produced. Numbers are taken directly and true gives 1; neither is
    // logged.
    const Case cases[] = {
        {"\"2\"", 2, "currnt fenceType is 2"},
        {"\"x\"", 0, "currnt fenceType is 0"},
        {"\"2a\"", 0, "currnt fenceType is 0"},
        {"3", 3, nullptr},
        {"true", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // LogCapture collects log output during this scope, so the message can be searched.
        testsupport::LogCapture log;
        lw::ScheduleConstraint record = filledConstraint();
        lw::from_json(json::parse(std::string(R"({"fenceType": )") + c.value + "}"), record);
        EXPECT_EQ(record.fenceType, c.expected);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
        } else {
            // When the value is not text, no log line mentions fenceType at all.
            EXPECT_FALSE(log.contains("fenceType")) << log.text();
        }
    }

    // A geofence condition has no text form.
    lw::GeofenceInfo g;
    // GeofenceInfo's fenceType accepts only numbers, so text fails with 302 instead of being
    // parsed.
    const Failure failure = readFailure(R"({"fenceType": "2"})", g);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be number, but is string"), std::string::npos);
}

// Each fence object is rebuilt from defaults and then filled with the keys given, so the filled
// radius, point, points and keyword are all lost.
TEST(ConstraintReaders, NestedFencesAreReadFresh) {
    lw::ScheduleConstraint c = filledConstraint();
    lw::from_json(json::parse(R"({
        "circleFence": {"customId": "only-id"},
        "polygonFence": {"customId": "no-points"},
        "administrationFence": {}
    })"),
                  c);
    EXPECT_EQ(c.circleFence.customId, "only-id");
    EXPECT_EQ(c.circleFence.radius, 0.0f);
    EXPECT_EQ(c.circleFence.point.longitude, 0.0);
    EXPECT_EQ(c.circleFence.point.latitude, 0.0);
    EXPECT_EQ(c.polygonFence.customId, "no-points");
    EXPECT_TRUE(c.polygonFence.points.empty());
    EXPECT_EQ(c.administrationFence.customId, "");
    EXPECT_EQ(c.administrationFence.keyword, "");

    // The same in a geofence condition, and a fence given as a non-object is a default fence.
    lw::GeofenceInfo g = filledGeofence();
    // "polygonFence": 5 is not an object, yet it still replaces the filled fence with a default
    // one; administrationFence is absent and keeps "k".
    lw::from_json(json::parse(R"({"circleFence": {"point": {"longitude": 7}}, "polygonFence": 5})"),
                  g);
    EXPECT_EQ(g.circleFence.customId, "");
    EXPECT_EQ(g.circleFence.radius, 0.0f);
    EXPECT_EQ(g.circleFence.point.longitude, 7.0);
    EXPECT_TRUE(g.polygonFence.points.empty());
    EXPECT_EQ(g.administrationFence.keyword, "k");  // absent: kept
}

TEST(ConstraintReaders, PointListsReplaceTheOldListInOrder) {
    lw::PolygonFence fence;
    fence.points.resize(5);
    // The five old points are discarded and four are read in order. Objects give their keys, the
    // missing latitude becomes 0, and a string or number becomes a default point.
    lw::from_json(json::parse(R"({"points": [
        {"longitude": 1, "latitude": 2},
        {"longitude": 3},
        "{\"longitude\": 9, \"latitude\": 9}",
        7
    ]})"),
                  fence);
    ASSERT_EQ(fence.points.size(), 4U);
    EXPECT_EQ(fence.points[0].longitude, 1.0);
    EXPECT_EQ(fence.points[0].latitude, 2.0);
    EXPECT_EQ(fence.points[1].longitude, 3.0);
    EXPECT_EQ(fence.points[1].latitude, 0.0);
    // Elements that are not objects hold no keys, even a text holding an object.
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(fence.points[i].longitude, 0.0);
        EXPECT_EQ(fence.points[i].latitude, 0.0);
    }
}

// A geofence list given as an object fails with 302 and leaves the one existing element; a valid
// array then replaces the list rather than appending to it.
TEST(ConstraintReaders, GeofenceListsMustBeArrays) {
    lw::FixedPointInfo info;
    info.geofenceConstraints.resize(1);
    Failure failure = readFailure(R"({"geofenceConstraints": {"a": {"enable": true}}})", info);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos);
    EXPECT_EQ(info.geofenceConstraints.size(), 1U);

    // The second element is not an object, so it becomes a default GeofenceInfo, as checked
    // through the writer.
    lw::from_json(json::parse(R"({"geofenceConstraints": [
        {"enable": true, "fenceType": 3, "administrationFence": {"keyword": "Futian"}},
        "not an object"
    ]})"),
                  info);
    ASSERT_EQ(info.geofenceConstraints.size(), 2U);
    EXPECT_TRUE(info.geofenceConstraints[0].enable);
    EXPECT_EQ(info.geofenceConstraints[0].fenceType, 3);
    EXPECT_EQ(info.geofenceConstraints[0].administrationFence.keyword, "Futian");
    EXPECT_EQ(json(info.geofenceConstraints[1]), json(lw::GeofenceInfo{}));

    lw::CustomIDInfo ids;
    ids.canPlayList = {"old"};
    // canPlayList is replaced, not appended to.
    lw::from_json(json::parse(R"({"canPlayList": ["dev-1", "dev-2"]})"), ids);
    EXPECT_EQ(ids.canPlayList, (std::vector<std::string>{"dev-1", "dev-2"}));
    // A bad element fails the whole list: the earlier "dev-1" and "dev-2" stay, and "dev-3" is not
    // kept.
    failure = readFailure(R"({"canPlayList": ["dev-3", 4]})", ids);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
    EXPECT_EQ(ids.canPlayList, (std::vector<std::string>{"dev-1", "dev-2"}));
}

TEST(ConstraintReaders, PointCoordinatesAreNumbersOnly) {
    // An immediately invoked lambda keeps the failing record local; only its failure is kept.
    const Failure failure = [] {
        lw::FixedPoint p;
        return readFailure(R"({"longitude": true})", p);
    }();
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be number, but is boolean"), std::string::npos);

    // The integer 113 is accepted for a double coordinate.
    const auto p = read<lw::FixedPoint>(R"({"longitude": 113, "latitude": -22.75})");
    EXPECT_EQ(p.longitude, 113.0);
    EXPECT_EQ(p.latitude, -22.75);
}

// Only "cron" is read. "crons", the key the writer uses, is ignored, so a written window does not
// restore its cron list.
TEST(ConstraintReaders, ValidityWindowReadsCronButNotCrons) {
    struct Case {
        const char* doc;
        std::vector<std::string> cron;
    };
    // Even when both keys are given, the empty "cron" wins and "crons" adds nothing.
    const Case cases[] = {
        {R"({"crons": ["0 0 0 ? * 1 *"]})", {}},
        {R"({"cron": ["0 0 0 ? * 1,2,3,4,5,6,7 *"]})", {"0 0 0 ? * 1,2,3,4,5,6,7 *"}},
        {R"({"cron": [], "crons": ["0 0 0 ? * 1 *"]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(read<lw::Constraint>(c.doc).cron, c.cron);
    }

    const auto window = read<lw::Constraint>(
        R"({"startTime": "1970-01-01T00:00:00Z+08:00", "endTime": "4012-01-01T24:00:00Z+08:00"})");
    EXPECT_EQ(window.startTime, "1970-01-01T00:00:00Z+08:00");
    EXPECT_EQ(window.endTime, "4012-01-01T24:00:00Z+08:00");

    lw::Constraint kept;
    // cron must be an array; startTime, read before it, stays assigned after the failure.
    const Failure failure = readFailure(R"({"startTime": "s", "cron": "0 0 0 ? * * *"})", kept);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is string"), std::string::npos);
    EXPECT_EQ(kept.startTime, "s");
}

// ---- writers

TEST(ConstraintWriters, ScheduleConstraintWritesNumbersForItsEnumerations) {
    // Type SPOTS is written as 1 and rules as 2, not as the names the reader wants; float and
    // double members are written as plain numbers.
    const json golden = json::parse(R"({
        "id": 9, "type": 1, "name": "old", "priority": 4,
        "startTime": "2020-01-01T00:00:00Z", "cron": ["0 0 0 ? * 1 *"],
        "endTime": "2020-12-31T00:00:00Z", "rules": 2, "duration": 77, "repeatCount": 3,
        "playByOnce": true, "fenceType": 3, "enable": true,
        "circleFence": {"customId": "c", "radius": 50.0,
                        "point": {"longitude": 113.5, "latitude": 22.5}},
        "polygonFence": {"customId": "p", "points": [{"longitude": 0.0, "latitude": 0.0},
                                                     {"longitude": 0.0, "latitude": 0.0}]},
        "administrationFence": {"customId": "a", "keyword": "Shenzhen"}
    })");
    // json values are compared, so key order in the golden text does not matter.
    EXPECT_EQ(json(filledConstraint()), golden);

    // A default record still writes every key, with empty strings, empty lists and zeroes.
    const json defaults = json::parse(R"({
        "id": 0, "type": 0, "name": "", "priority": 0, "startTime": "", "cron": [],
        "endTime": "", "rules": 0, "duration": 0, "repeatCount": 0, "playByOnce": false,
        "fenceType": 0, "enable": false,
        "circleFence": {"customId": "", "radius": 0.0, "point": {"longitude": 0.0, "latitude": 0.0}},
        "polygonFence": {"customId": "", "points": []},
        "administrationFence": {"customId": "", "keyword": ""}
    })");
    EXPECT_EQ(json(lw::ScheduleConstraint{}), defaults);
}

TEST(ConstraintWriters, WrittenScheduleConstraintIsRefusedAtType) {
    std::string text;
    // to_string returns true on success and fills text.
    ASSERT_TRUE(lw::to_string(filledConstraint(), text));
    lw::ScheduleConstraint back;
    testsupport::LogCapture log;
    // from_string returns false and logs the nlohmann message rather than letting it escape,
    // because the written type is a number.
    EXPECT_FALSE(lw::from_string(text, back));
    EXPECT_TRUE(log.contains("type must be string, but is number")) << log.text();
    // Keys read before "type" are kept, and later ones such as name stay empty.
    EXPECT_EQ(back.id, 9);  // "id" comes before "type"
    EXPECT_EQ(back.name, "");

    // With the enumerations turned back into names, everything else reads back, repeatCount
    // included.
    json named = json::parse(text);
    // Putting back the names for 1 and 2 is enough for the read to reproduce the original record
    // through the writer.
    named["type"] = "SPOTS";
    named["rules"] = "TIMES_COMPLETE";
    lw::ScheduleConstraint again;
    lw::from_json(named, again);
    EXPECT_EQ(json(again), json(filledConstraint()));
}

TEST(ConstraintWriters, ValidityWindowWritesCronsAndLosesThemOnReading) {
    // The braced list sets startTime, cron and endTime.
    const lw::Constraint window{
        "1970-01-01T00:00:00Z+08:00", {"0 0 0 ? * 1,2,3,4,5,6,7 *"}, "4012-01-01T24:00:00Z+08:00"};
    const json golden = json::parse(R"({
        "startTime": "1970-01-01T00:00:00Z+08:00",
        "crons": ["0 0 0 ? * 1,2,3,4,5,6,7 *"],
        "endTime": "4012-01-01T24:00:00Z+08:00"
    })");
    // The window writes its list under "crons" only.
    const json written = window;
    EXPECT_EQ(written, golden);
    EXPECT_FALSE(written.contains("cron"));

    lw::Constraint back;
    back.cron = {"before"};
    // Reading its own output restores the times but not the cron list, so "before" survives.
    lw::from_json(written, back);
    EXPECT_EQ(back.startTime, window.startTime);
    EXPECT_EQ(back.endTime, window.endTime);
    EXPECT_EQ(back.cron, (std::vector<std::string>{"before"}));  // "crons" is not read
}

TEST(ConstraintWriters, FixedPointInfoAndCustomIdsWriteAndReadBack) {
    lw::FixedPointInfo info;
    info.geofenceConstraints.push_back(filledGeofence());
    info.geofenceConstraints.back().polygonFence.points[1].latitude = -3.25;
    info.geofenceConstraints.push_back(lw::GeofenceInfo{});

    // Two geofences, one filled and one default, are written in order; the second point's latitude
    // was changed to -3.25 before writing.
    const json golden = json::parse(R"({"geofenceConstraints": [
        {"enable": true, "fenceType": 2,
         "circleFence": {"customId": "c", "radius": 10.0,
                         "point": {"longitude": 1.0, "latitude": 0.0}},
         "polygonFence": {"customId": "",
                          "points": [{"longitude": 0.0, "latitude": 0.0},
                                     {"longitude": 0.0, "latitude": -3.25},
                                     {"longitude": 0.0, "latitude": 0.0}]},
         "administrationFence": {"customId": "", "keyword": "k"}},
        {"enable": false, "fenceType": 0,
         "circleFence": {"customId": "", "radius": 0.0,
                         "point": {"longitude": 0.0, "latitude": 0.0}},
         "polygonFence": {"customId": "", "points": []},
         "administrationFence": {"customId": "", "keyword": ""}}
    ]})");
    std::string text;
    // to_string and from_string round-trip the whole list, including the nested point lists.
    ASSERT_TRUE(lw::to_string(info, text));
    EXPECT_EQ(json::parse(text), golden);

    lw::FixedPointInfo back;
    ASSERT_TRUE(lw::from_string(text, back));
    EXPECT_EQ(json(back), golden);

    lw::CustomIDInfo ids;
    // Includes non-ASCII text to check how it is written.
    ids.canPlayList = {"dev-1", "设备-2"};
    ASSERT_TRUE(lw::to_string(ids, text));
    EXPECT_EQ(text, R"({"canPlayList":["dev-1","设备-2"]})");
    lw::CustomIDInfo idsBack;
    ASSERT_TRUE(lw::from_string(text, idsBack));
    EXPECT_EQ(idsBack.canPlayList, ids.canPlayList);
}

TEST(ConstraintWriters, PointWritesNumbersWithFullPrecision) {
    lw::FixedPoint p;
    p.longitude = 113.943214;
    p.latitude = 22.540503;
    std::string text;
    ASSERT_TRUE(lw::to_string(p, text));
    // Keys come out sorted, latitude before longitude. Each double prints with the shortest digits
    // that reproduce it, so all six decimal places survive.
    EXPECT_EQ(text, R"({"latitude":22.540503,"longitude":113.943214})");
}

}  // namespace
