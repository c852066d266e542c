/*
 * Tests reading and writing of the screen-related cloud messages: sync-play status, screen state,
 * screen power, screenshot replies and requests, and the one-flag switches. Most checks are tables
 * of ReadCase entries handed to runReadCases. Each entry gives a name, the JSON text, the expected
 * nlohmann error id (0 for success, 302 for a type error) and message, a check on the object after
 * reading, and sometimes a lambda that fills the object first. The filled values show which fields
 * a read keeps and which it resets. The tables show three things: an absent key leaves its field
 * alone, a present but empty sub-object resets it, and a type error stops reading with the earlier
 * fields already set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudscreen.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudScreen, SyncPlayAndScreenStateReaderTable) {
    // Preset for the cases that pass it: a field that still holds one of these values after
    // reading was not touched by the read.
    const auto enabled = [](lw::ReportSyncPlayStatusBody& b) {
        b.data.current_status_info.enable = true;
        b.playerIdentifier = "p";
        b.source = {3, 4};
    };
    const std::vector<ReadCase<lw::ReportSyncPlayStatusBody>> syncPlay = {
        {"an empty data object", R"({"data": {}})", 0, "",
         [](const lw::ReportSyncPlayStatusBody& b) {
             // The empty data object still resets enable to false, while playerIdentifier, absent
             // from the document, keeps its preset "p".
             EXPECT_FALSE(b.data.current_status_info.enable);
             EXPECT_EQ(b.playerIdentifier, "p");
         },
         enabled},
        {"a status without enable", R"({"data": {"current_status_info": {}}})", 0, "",
         [](const lw::ReportSyncPlayStatusBody& b) {
             EXPECT_FALSE(b.data.current_status_info.enable);
         },
         enabled},
        {"enable as number", R"({"data": {"current_status_info": {"enable": 1}}})", 302,
         "type must be boolean, but is number",
         [](const lw::ReportSyncPlayStatusBody& b) {
             // A number where a boolean is required fails with 302 and leaves the preset true in
             // place, so nothing partial is written to enable.
             EXPECT_TRUE(b.data.current_status_info.enable);
         },
         enabled},
        {"only the player identifier", R"({"playerIdentifier": "q"})", 0, "",
         [](const lw::ReportSyncPlayStatusBody& b) {
             EXPECT_EQ(b.playerIdentifier, "q");
             // Only playerIdentifier changes; data and source keep their presets because their
             // keys are absent.
             EXPECT_TRUE(b.data.current_status_info.enable);
             EXPECT_EQ(b.source.type, 3);
         },
         enabled},
        {"an empty source resets it", R"({"source": {}})", 0, "",
         [](const lw::ReportSyncPlayStatusBody& b) {
             // An empty source object resets both fields to 0 instead of keeping the preset 3 and
             // 4.
             EXPECT_EQ(b.source.type, 0);
             EXPECT_EQ(b.source.platform, 0);
         },
         enabled},
        {"a numeric text type is refused", R"({"source": {"type": "3"}})", 302,
         "type must be number, but is string",
         [](const lw::ReportSyncPlayStatusBody& b) { EXPECT_EQ(b.source.type, 3); }, enabled},
        {"platform true reads 1", R"({"source": {"platform": true}})", 0, "",
         [](const lw::ReportSyncPlayStatusBody& b) { EXPECT_EQ(b.source.platform, 1); }},
    };
    // The last sync-play case has no preset, so it checks the conversion of true to 1 on a default
    // body.
    runReadCases(syncPlay);

    // For ScreenStateBody, a present current_status_info without state empties the preset "OPEN",
    // and a numeric state is refused with 302.
    const std::vector<ReadCase<lw::ScreenStateBody>> screen = {
        {"a status without state empties it", R"({"data": {"current_status_info": {}}})", 0, "",
         [](const lw::ScreenStateBody& b) { EXPECT_EQ(b.data.current_status_info.state, ""); },
         [](lw::ScreenStateBody& b) { b.data.current_status_info.state = "OPEN"; }},
        {"a state",
         R"({"data": {"current_status_info": {"state": "CLOSE"}}, "source": {"type": 2}})", 0, "",
         [](const lw::ScreenStateBody& b) {
             EXPECT_EQ(b.data.current_status_info.state, "CLOSE");
             // The source is read in the same pass as data, so both are checked after one read.
             EXPECT_EQ(b.source.type, 2);
         }},
        {"state as number", R"({"data": {"current_status_info": {"state": 1}}})", 302,
         "type must be string, but is number"},
    };
    runReadCases(screen);

    // UpDateSource read on its own refuses numeric text for type, yet a boolean platform reads 1
    // and a fractional type 2.5 is taken without error.
    lw::UpDateSource update;
    EXPECT_EQ(testsupport::readFailure(R"({"type": "3"})", update).id, 302);
    EXPECT_EQ(testsupport::read(R"({"platform": true, "type": 2.5})", update).platform, 1);
}

// Unlike the other source readers, ScreenPowerStatus accepts numeric text in source.type and turns
// "3" into 3.
TEST(CloudScreen, ScreenPowerStatusTakesNumericTextInItsSource) {
    lw::ScreenPowerStatus power;
    const lw::ScreenPowerStatus read = testsupport::read(
        R"({"source": {"type": "3", "platform": 2}, "state": "OPEN", "type": "POWER"})", power);
    EXPECT_EQ(read.source.type, 3);
    EXPECT_EQ(read.source.platform, 2);
    EXPECT_EQ(read.state, "OPEN");
    EXPECT_EQ(read.type, "POWER");
    // The written form gives type as the number 3, not as the text it was read from.
    EXPECT_EQ(written(read), json::parse(R"({"source": {"platform": 2, "type": 3}, "state": "OPEN",
        "type": "POWER"})"));
    lw::ScreenPowerStatus kept = read;
    // Text that is not a number throws std::invalid_argument out of from_json rather than a json
    // error, and the type read earlier stays 3.
    EXPECT_THROW(from_json(json::parse(R"({"source": {"type": "x"}})"), kept),
                 std::invalid_argument);
    EXPECT_EQ(kept.source.type, 3);
}

TEST(CloudScreen, RequestsAndContentsReaderTable) {
    const std::vector<ReadCase<lw::ReportSyncPlayStatusRequest>> syncPlay = {
        {"url and method of the content are not read",
         R"({"content": {"url": "/u", "method": "POST", "body": {"playerIdentifier": "p"}}})", 0,
         "",
         [](const lw::ReportSyncPlayStatusRequest& r) {
             // Both the preset "old" and the document's "/u" are lost: after a request read, url
             // and method are empty, while the body is still read.
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.method, "");
             EXPECT_EQ(r.content.body.playerIdentifier, "p");
         },
         [](lw::ReportSyncPlayStatusRequest& r) { r.content.url = "old"; }},
    };
    runReadCases(syncPlay);
    lw::ReportSyncPlayStatusContent direct;
    direct.url = "/kept";
    direct.method = "PUT";
    // A header of 5, which is not an object, and an empty body do not make the content read fail.
    from_json(json::parse(R"({"url": "/u", "method": "POST", "header": 5, "body": {}})"), direct);
    // Read directly, the content reader leaves url and method untouched, so their earlier values
    // survive.
    EXPECT_EQ(direct.url, "/kept");
    EXPECT_EQ(direct.method, "PUT");

    // ScreenStateRequest ignores url and method in the same way but does read the header's token.
    const std::vector<ReadCase<lw::ScreenStateRequest>> screen = {
        {"url and method are not read, the header is",
         R"({"content": {"url": "/u", "method": "POST", "header": {"token": "t"}}})", 0, "",
         [](const lw::ScreenStateRequest& r) {
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.method, "");
             EXPECT_EQ(r.content.header.token, "t");
         }},
    };
    runReadCases(screen);

    lw::ScreenStateBodyDataInfo state{"OPEN"};
    // A document without a state key keeps "OPEN"; reading does not reset absent fields here.
    EXPECT_EQ(testsupport::read(R"({"other": 1})", state).state, "OPEN");
    lw::ManualScreenData manual;
    EXPECT_EQ(testsupport::read(R"({"state": "CLOSE"})", manual).state, "CLOSE");
    // A boolean state is a type error, 302.
    EXPECT_EQ(testsupport::readFailure(R"({"state": false})", manual).id, 302);

    // The helper checks that documents which are not objects leave the value as given. The body is
    // given playerIdentifier "p" first, so a reset would show.
    cloudtest::expectNonObjectsChangeNothing(lw::ScreenStateRequest{});
    lw::ReportSyncPlayStatusBody body;
    body.playerIdentifier = "p";
    cloudtest::expectNonObjectsChangeNothing(body);
}

// Each switch type reads enable as a boolean. An absent enable keeps a preset true, and a number
// fails with 302.
TEST(CloudScreen, OneFlagSwitchesReadTheirFlag) {
    lw::AccelarateEnable accelerate;
    EXPECT_TRUE(testsupport::read(R"({"enable": true})", accelerate).enable);
    lw::Gps gps{true};
    EXPECT_TRUE(testsupport::read(R"({"other": false})", gps).enable);
    lw::SyncPlayData syncPlay;
    const testsupport::Failure failure = testsupport::readFailure(R"({"enable": 1})", syncPlay);
    EXPECT_EQ(failure.id, 302);
    // Only the end of the message is compared, so any text in front of nlohmann's wording does not
    // matter.
    EXPECT_TRUE(failure.what.ends_with("type must be boolean, but is number"));
}

TEST(CloudScreen, ScreenshotReaderTable) {
    // status is read before data: a text status fails and leaves data at "old". A data value of 5,
    // which is not an object, still empties ossDir.
    const std::vector<ReadCase<lw::ScreenShotResponse>> answers = {
        {"an empty data object empties the folder", R"({"data": {}})", 0, "",
         [](const lw::ScreenShotResponse& r) { EXPECT_EQ(r.data.ossDir, ""); },
         [](lw::ScreenShotResponse& r) { r.data.ossDir = "old"; }},
        {"status as text leaves data unread", R"({"status": "0", "data": {"ossDir": "n"}})", 302,
         "type must be number, but is string",
         [](const lw::ScreenShotResponse& r) { EXPECT_EQ(r.data.ossDir, "old"); },
         [](lw::ScreenShotResponse& r) { r.data.ossDir = "old"; }},
        {"a number data empties the folder", R"({"data": 5, "status": 1})", 0, "",
         [](const lw::ScreenShotResponse& r) {
             EXPECT_EQ(r.data.ossDir, "");
             // status is read even though data, which is not an object, gave nothing.
             EXPECT_EQ(r.status, 1);
         },
         [](lw::ScreenShotResponse& r) { r.data.ossDir = "old"; }},
    };
    runReadCases(answers);

    // playerTime is read before programSource, so a number in playerTime stops the read and
    // programSource stays 0; true in programSource reads 1.
    const std::vector<ReadCase<lw::ScreenshotInfoBody>> bodies = {
        {"a number time stops before the source", R"({"playerTime": 5, "programSource": 1})", 302,
         "type must be string, but is number",
         [](const lw::ScreenshotInfoBody& b) { EXPECT_EQ(b.programSource, 0); }},
        {"source true reads 1", R"({"programSource": true})", 0, "",
         [](const lw::ScreenshotInfoBody& b) { EXPECT_EQ(b.programSource, 1); }},
    };
    runReadCases(bodies);

    lw::ScreenshotInfoContent content;
    content.body.playerName = "old";
    // Reading the content starts the body afresh: playerName, absent from the document, drops from
    // "old" to "".
    from_json(json::parse(R"({"body": {"programSource": 3}})"), content);
    EXPECT_EQ(content.body.programSource, 3);
    EXPECT_EQ(content.body.playerName, "");

    // requestId holds 64 bits: 4294967297 is 2^32 + 1 and is kept whole. 2.5 is cut to 2. A
    // boolean fails only after app, command, content and contentType have been read, leaving
    // requestId 0.
    const std::vector<ReadCase<lw::ScreenshotInfoRequest>> requests = {
        {"requestId keeps 64 bits", R"({"requestId": 4294967297})", 0, "",
         [](const lw::ScreenshotInfoRequest& r) { EXPECT_EQ(r.requestId, INT64_C(4294967297)); }},
        {"requestId 2.5 reads 2", R"({"requestId": 2.5})", 0, "",
         [](const lw::ScreenshotInfoRequest& r) { EXPECT_EQ(r.requestId, 2); }},
        {"requestId true after the others",
         R"({"app": "a", "command": 1, "content": {"url": "/s"}, "contentType": 2, "requestId": true})",
         302, "type must be number, but is boolean",
         [](const lw::ScreenshotInfoRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.command, 1);
             EXPECT_EQ(r.content.url, "/s");
             EXPECT_EQ(r.contentType, 2);
             EXPECT_EQ(r.requestId, 0);
         }},
    };
    runReadCases(requests);
}

// Writers: the sync-play content writes only body, with no url, method or header, and the
// screen-state content writes body and header.
TEST(CloudScreen, WritersTable) {
    lw::ReportSyncPlayStatusRequest syncPlay;
    syncPlay.content.url = "/Rest/synchronizePlayState";
    syncPlay.content.method = "POST";
    syncPlay.content.body.source = {1, 2};
    const json request = written(syncPlay);
    // keysOf yields the set of an object's keys, so the check fails if any key is added or
    // missing.
    EXPECT_EQ(cloudtest::keysOf(request["content"]), std::set<std::string>{"body"});
    EXPECT_EQ(request["content"]["body"]["source"], json::parse(R"({"type": 1, "platform": 2})"));
    EXPECT_EQ(written(lw::ScreenStateBodySource{5, 6}),
              json::parse(R"({"type": 5, "platform": 6})"));

    lw::ScreenStateRequest screen;
    screen.content.url = "/u";
    screen.content.method = "POST";
    screen.content.body.data.current_status_info.state = "OPEN";
    const json screenRequest = written(screen);
    EXPECT_EQ(cloudtest::keysOf(screenRequest["content"]),
              (std::set<std::string>{"body", "header"}));
    EXPECT_EQ(screenRequest["content"]["body"]["data"],
              json::parse(R"({"current_status_info": {"state": "OPEN"}})"));

    const json shot = written(lw::ScreenshotInfoBody{});
    // Even a default body writes all eight keys with their defaults rather than leaving any out.
    EXPECT_EQ(shot.size(), 8u);
    EXPECT_EQ(shot["programSource"], 0);
    EXPECT_EQ(shot["playerTime"], "");
    // Unlike the request contents above, the screenshot content also writes url and method.
    EXPECT_EQ(cloudtest::keysOf(written(lw::ScreenshotInfoContent{})),
              (std::set<std::string>{"body", "header", "method", "url"}));
}

}  // namespace
