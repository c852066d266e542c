/*
 * Covers the spots records: update, end, information, cancel, plan refresh and the status report.
 * Shared helpers build expected records, and the golden test compares each one with its stored
 * document in both directions. Reader tables show three rules: integer members take booleans and
 * truncate fractions, information time and plan refresh numbers keep only their low 32 bits, and a
 * string where a number belongs stops the read but keeps members read earlier. Plan refresh is
 * only read and the status report is only written; the other direction leaves its target as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudspots.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using cloudtest::taskGolden;

// Sets the members the update, end and information records share, so each expected record starts
// alike before overriding its own values.
template <class Spots>
void spotParameters(Spots& r) {
    r.source = {1, 2};
    r.spotsType = "URGENT";
    r.normalProgramStatus = "PAUSE";
    r.delayTime = 5;
    r.playTime = 30;
}

lw::SpotsSolutionUpdate expectedUpdate() {
    lw::SpotsSolutionUpdate r;
    spotParameters(r);
    r.plan = {"spot.json", "https://cdn.example/spots/spot.json", "ab12", "紧急通知"};
    return r;
}

lw::SpotsSolutionEnd expectedEnd() {
    lw::SpotsSolutionEnd r;
    spotParameters(r);
    // End overrides status, delay and play time so its golden message is distinct from the
    // update's.
    r.normalProgramStatus = "RESUME";
    r.delayTime = 0;
    r.playTime = 120;
    r.confirmedInfos = {"S-1", "春季", "https://cdn.example/spring/planlist.json",
                        "https://cdn.example/spring/thumb.jpg", true};
    return r;
}

lw::SpotsSolutionInfoResponse expectedInfo() {
    lw::SpotsSolutionInfoResponse r;
    spotParameters(r);
    r.startTime = "2026-12-12 10:00:00";
    r.endTime = "2026-12-12 10:00:30";
    r.status = 1;
    r.name = "紧急通知";
    r.md5 = "ab12";
    r.currentTime = 1765530000;
    r.timeZone = "Asia/Shanghai";
    return r;
}

TEST(CloudSpots, SpotParameterTable) {
    // Each case gives a name, input, exception id (0 for success), message, a check after the read
    // and an optional setup before it.
    const std::vector<ReadCase<lw::SpotsSolutionUpdate>> cases = {
        {"delayTime true and playTime 30.7", R"({"delayTime": true, "playTime": 30.7})", 0, "",
         [](const lw::SpotsSolutionUpdate& r) {
             // true reads as 1 and 30.7 truncates to 30.
             EXPECT_EQ(r.delayTime, 1);
             EXPECT_EQ(r.playTime, 30);
         }},
        {"delayTime as digits is refused after playTime", R"({"playTime": 9, "delayTime": "5"})",
         302, "type must be number, but is string",
         [](const lw::SpotsSolutionUpdate& r) {
             // playTime is read before delayTime, so it keeps 9 while delayTime stays at its
             // default 0.
             EXPECT_EQ(r.playTime, 9);
             EXPECT_EQ(r.delayTime, 0);
         }},
        {"a plan without url ends with none", R"({"plan": {"fileName": "n.json"}})", 0, "",
         [](const lw::SpotsSolutionUpdate& r) {
             // A present plan object replaces the whole plan: keys it lacks return to defaults
             // even though the setup filled them.
             EXPECT_EQ(r.plan.url, "");
             EXPECT_EQ(r.plan.md5, "");
             EXPECT_EQ(r.plan.fileName, "n.json");
         },
         [](lw::SpotsSolutionUpdate& r) { r = expectedUpdate(); }},
        {"no plan keeps the plan", R"({"spotsType": "NORMAL"})", 0, "",
         [](const lw::SpotsSolutionUpdate& r) {
             // With no plan key the setup's plan is kept; only spotsType changes.
             EXPECT_EQ(r.plan.url, "https://cdn.example/spots/spot.json");
             EXPECT_EQ(r.spotsType, "NORMAL");
         },
         [](lw::SpotsSolutionUpdate& r) { r = expectedUpdate(); }},
        {"source text through the source reader", R"({"source": {"type": "7", "platform": 1}})", 0,
         "",
         [](const lw::SpotsSolutionUpdate& r) {
             // The source reader converts the numeric string "7", unlike the delayTime reader,
             // which refuses "5".
             EXPECT_EQ(r.source.type, 7);
             EXPECT_EQ(r.source.platform, 1);
         }},
    };
    runReadCases(cases);
    cloudtest::expectNonObjectsChangeNothing(expectedUpdate());
    cloudtest::expectNonObjectsChangeNothing(expectedEnd());
}

TEST(CloudSpots, InformationTimeIsReadIn32Bits) {
    // currentTime passes through a 32-bit integer when read: 2^32 + 5 wraps to 5, 2^31 to
    // INT32_MIN, and true reads as 1.
    const std::vector<ReadCase<lw::SpotsSolutionInfoResponse>> cases = {
        {"2^32 + 5 reads 5", R"({"currentTime": 4294967301})", 0, "",
         [](const lw::SpotsSolutionInfoResponse& r) { EXPECT_EQ(r.currentTime, 5); }},
        {"2^31 reads -2^31", R"({"currentTime": 2147483648})", 0, "",
         [](const lw::SpotsSolutionInfoResponse& r) { EXPECT_EQ(r.currentTime, INT32_MIN); }},
        {"true reads 1", R"({"currentTime": true})", 0, "",
         [](const lw::SpotsSolutionInfoResponse& r) { EXPECT_EQ(r.currentTime, 1); }},
        {"text is refused before the zone", R"({"md5": "m", "currentTime": "1", "timeZone": "z"})",
         302, "type must be number, but is string",
         [](const lw::SpotsSolutionInfoResponse& r) {
             // md5 is read before currentTime and keeps "m"; timeZone comes after the failure and
             // stays empty.
             EXPECT_EQ(r.md5, "m");
             EXPECT_EQ(r.timeZone, "");
         }},
    };
    runReadCases(cases);

    // A member beyond 32 bits is written whole, and so does not read back.
    lw::SpotsSolutionInfoResponse wide;
    wide.currentTime = INT64_C(1765530000000);
    const json out = written(wide);
    EXPECT_EQ(out["currentTime"], json(INT64_C(1765530000000)));
    lw::SpotsSolutionInfoResponse back;
    from_json(out, back);
    EXPECT_NE(back.currentTime, wide.currentTime);
    // The expected read value is the low 32 bits reinterpreted as signed, computed with the same
    // mask and cast.
    EXPECT_EQ(back.currentTime, static_cast<std::int32_t>(INT64_C(1765530000000) & 0xffffffff));
}

TEST(CloudSpots, PlanRefreshIsReadOnly) {
    // 4294967297 is 2^32 + 1, so requestId keeps 1; contentType refuses a boolean although
    // requestId and command accept one.
    const std::vector<ReadCase<lw::SpotsPlanRefreshData>> cases = {
        {"requestId true reads 1", R"({"requestId": true})", 0, "",
         [](const lw::SpotsPlanRefreshData& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId keeps 32 bits", R"({"requestId": 4294967297})", 0, "",
         [](const lw::SpotsPlanRefreshData& r) { EXPECT_EQ(r.requestId, 1); }},
        {"command true reads 1", R"({"command": true})", 0, "",
         [](const lw::SpotsPlanRefreshData& r) { EXPECT_EQ(r.command, 1); }},
        {"contentType true is refused after requestId",
         R"({"requestId": 3, "contentType": true, "command": 4})", 302,
         "type must be number, but is boolean",
         [](const lw::SpotsPlanRefreshData& r) {
             // requestId is read before contentType and keeps 3; command, read after it, stays 0.
             EXPECT_EQ(r.requestId, 3);
             EXPECT_EQ(r.command, 0);
         }},
    };
    runReadCases(cases);

    lw::SpotsPlanRefreshData read;
    from_json(taskGolden("spotsplanrefresh.json"), read);
    EXPECT_EQ(read.app, "nimbex");
    EXPECT_EQ(read.command, 180);
    EXPECT_EQ(read.requestId, 19);
    EXPECT_EQ(read.content.source.platform, 2);
    EXPECT_EQ(read.content.spotsType, "URGENT");
    EXPECT_EQ(read.content.normalProgramStatus, "PAUSE");
    EXPECT_EQ(read.content.delayTime, 5);
    EXPECT_EQ(read.content.playTime, 30);
    EXPECT_EQ(read.content.plan.programName, "紧急通知");
    EXPECT_EQ(read.content.plan.url, "https://cdn.example/spots/spot.json");
    EXPECT_FALSE(read.content.plan.isSupportMd5Checkout);
    // Its writers leave the value as it was passed in.
    EXPECT_TRUE(written(read).is_null());
    // The content writer is given a pre-filled value and must neither add keys nor replace the
    // existing one.
    json kept = {{"other", 1}};
    to_json(kept, read.content);
    EXPECT_EQ(kept, json::parse(R"({"other": 1})"));
}

TEST(CloudSpots, StatusResponseIdentifiers) {
    // Two identifiers let each case show whether the list was replaced, kept or emptied.
    const auto holdsTwo = [](lw::SpotsStatusResponseContent& r) { r.identifier = {8, 9}; };
    const std::vector<ReadCase<lw::SpotsStatusResponseContent>> cases = {
        {"numbers and a flag", R"({"identifier": [3, true, 2.5]})", 0, "",
         [](const lw::SpotsStatusResponseContent& r) {
             // Elements convert one by one: true to 1 and 2.5 to 2.
             EXPECT_EQ(r.identifier, (std::vector<std::int32_t>{3, 1, 2}));
         },
         holdsTwo},
        {"a text is refused", R"({"identifier": "3"})", 302, "type must be array, but is string",
         [](const lw::SpotsStatusResponseContent& r) {
             // A string in place of the array fails before the list changes, so both setup values
             // stay.
             EXPECT_EQ(r.identifier, (std::vector<std::int32_t>{8, 9}));
         },
         holdsTwo},
        {"a text element is refused", R"({"identifier": [1, "2"]})", 302,
         "type must be number, but is string",
         [](const lw::SpotsStatusResponseContent& r) { EXPECT_EQ(r.identifier.size(), 2u); },
         holdsTwo},
        {"[] empties", R"({"identifier": []})", 0, "",
         [](const lw::SpotsStatusResponseContent& r) { EXPECT_TRUE(r.identifier.empty()); },
         holdsTwo},
        {"absent keeps", R"({})", 0, "",
         [](const lw::SpotsStatusResponseContent& r) { EXPECT_EQ(r.identifier.size(), 2u); },
         holdsTwo},
    };
    // The list also keeps both setup values when a later element fails, although "1" read fine
    // before it; [] empties the list and an absent key keeps it.
    runReadCases(cases);

    lw::SpotsStatusResponseContent read;
    from_json(taskGolden("spotsstatusresponse.json"), read);
    EXPECT_EQ(read.identifier, (std::vector<std::int32_t>{3, 1, 2}));
}

// Builds the status report whose written form must equal the stored spotsstatus.json key for key.
lw::SpotsStatusRequest expectedStatus() {
    lw::SpotsStatusRequest r;
    r.app = "nimbex";
    r.command = 181;
    r.contentType = 1;
    r.requestId = 20;
    r.content.url = "/Rest/spotsStatus";
    r.content.method = "POST";
    r.content.header.token = "tk-spots";
    r.content.header.playerIdentifier = "KP-0001";
    r.content.header.identifier = "id-0001";
    lw::SpotsStatusBody& b = r.content.body;
    b.source = {1, 2};
    b.spotsType = "URGENT";
    b.delayTime = 5;
    b.playTime = 30;
    b.startTime = "2026-12-12 10:00:00";
    b.endTime = "2026-12-12 10:00:30";
    b.status = 1;
    b.time = "2026-12-12 10:00:05";
    b.timeZone = "Asia/Shanghai";
    b.name = "紧急通知";
    b.md5 = "ab12";
    return r;
}

TEST(CloudSpots, StatusReportIsWrittenOnly) {
    EXPECT_EQ(written(expectedStatus()), taskGolden("spotsstatus.json"));

    // Even a default body writes all eleven keys, nested source included.
    EXPECT_EQ(keysOf(written(lw::SpotsStatusBody{})),
              (std::set<std::string>{"delayTime", "endTime", "md5", "name", "playTime", "source",
                                     "spotsType", "startTime", "status", "time", "timeZone"}));
    EXPECT_EQ(keysOf(written(lw::SpotsStatusContent{})),
              (std::set<std::string>{"body", "header", "method", "url"}));
    EXPECT_EQ(keysOf(written(lw::SpotsStatusContent{})["header"]),
              (std::set<std::string>{"identifier", "playerIdentifier", "token"}));

    // Its readers leave the record as it was.
    lw::SpotsStatusRequest read = expectedStatus();
    // Different app, url and name values change nothing, as shown by comparing the written record
    // with the expected one after the read.
    from_json(json::parse(R"({"app": "x", "content": {"url": "/x", "body": {"name": "x"}}})"),
              read);
    EXPECT_EQ(written(read), written(expectedStatus()));
    // The content and body readers alone also leave the record unchanged.
    from_json(json::parse(R"({"url": "/x", "body": {}})"), read.content);
    from_json(json::parse(R"({"name": "x"})"), read.content.body);
    EXPECT_EQ(written(read), written(expectedStatus()));
}

// The spots update, end, information and cancel records are read from their pushed message
// and write it back whole.
template <class T>
void expectRoundTrip(const std::string& name, const T& expected) {
    SCOPED_TRACE(name);
    const json document = taskGolden(name);
    T read{};
    from_json(document, read);
    // Comparing with the expected record checks each member was read; comparing with the document
    // checks that the writer adds and loses nothing.
    EXPECT_EQ(written(read), written(expected));
    EXPECT_EQ(written(read), document);
    T back{};
    // Reading the written expected record back checks that the reader accepts everything the
    // writer emits.
    from_json(written(expected), back);
    EXPECT_EQ(written(back), written(expected));
}

TEST(CloudSpots, GoldenMessagesRoundTrip) {
    expectRoundTrip("spotsupdate.json", expectedUpdate());
    expectRoundTrip("spotsend.json", expectedEnd());
    expectRoundTrip("spotsinfo.json", expectedInfo());
    // Cancel is built from two strings, its identifier and plan list address.
    expectRoundTrip("spotscancel.json",
                    lw::SpotsCancelResponse{"S-1", "https://cdn.example/spring/planlist.json"});

    // The end always carries "confirmedInfos", through the confirmed programme's writer.
    const json end = written(lw::SpotsSolutionEnd{});
    ASSERT_TRUE(end.contains("confirmedInfos"));
    // A default end still writes all five keys of the confirmed programme.
    EXPECT_EQ(keysOf(end["confirmedInfos"]),
              (std::set<std::string>{"identifier", "isSupportMd5Checkout", "name", "planListUrl",
                                     "thumbnailUrl"}));
}

}  // namespace
