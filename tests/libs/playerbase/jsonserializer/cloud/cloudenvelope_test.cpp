/*
 * Exercises the rules every cloud envelope reader and writer follows, mostly through the
 * components request. Each ReadCase row gives a name, a JSON text, the expected nlohmann error id
 * (0 for success, 302 for a wrong value type), a message fragment, an optional check and an
 * optional fill applied first. The fill sets every field to a non-default value, so a row can tell
 * a kept field from a reset one. The rows show that reading is partial: keys are stored one by
 * one, and a failing key stops the read but leaves earlier keys stored. An absent nested object
 * keeps the old value, while a present one is rebuilt from defaults. Writers are checked for
 * merging into existing objects, for exact key sets and for request ids that do not survive a
 * 32-bit reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/cloud/clouddownload.h"
#include "playerbase/jsonserializer/cloud/cloudenvelope.h"
#include "playerbase/jsonserializer/cloud/cloudheartbeat.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"
#include "playerbase/jsonserializer/cloud/cloudscreen.h"
#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"
#include "playerbase/jsonserializer/cloud/cloudupload.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using Keys = std::set<std::string>;

// The envelope rules, shown on the components request (every envelope family reads through
// the same steps).
TEST(CloudEnvelope, RequestReaderTable) {
    // Every field gets a non-default value, such as contentType 9 and status {4}, so each row can
    // see which fields the read reset and which it left alone.
    const auto filled = [](lw::ComponentsRequest& r) {
        r.app = "old";
        r.contentType = 9;
        r.content.url = "u";
        r.content.method = "m";
        r.content.header.token = "t";
        r.content.header.identifier = "i";
        r.content.body.status = {4};
    };
    const std::vector<ReadCase<lw::ComponentsRequest>> cases = {
        {"without content the content stays", R"({"app": "a"})", 0, "",
         [](const lw::ComponentsRequest& r) {
             EXPECT_EQ(r.app, "a");
             // No content key is given, so the filled url and status survive; only app changes.
             EXPECT_EQ(r.content.url, "u");
             EXPECT_EQ(r.content.body.status, std::list<int>{4});
         },
         filled},
        {"a null content resets it", R"({"content": null})", 0, "",
         [](const lw::ComponentsRequest& r) {
             // A null content replaces the whole content with a default one, down to the header
             // texts and the body list.
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.method, "");
             EXPECT_EQ(r.content.header.token, "");
             EXPECT_TRUE(r.content.body.status.empty());
         },
         filled},
        {"a text content resets it", R"({"content": "text"})", 0, "",
         [](const lw::ComponentsRequest& r) {
             // A string where the content object is expected is treated like null, not as a type
             // error: the read succeeds with id 0 and empties the content.
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.header.identifier, "");
         },
         filled},
        {"a header with only a token", R"({"content": {"header": {"token": "t2"}}})", 0, "",
         [](const lw::ComponentsRequest& r) {
             EXPECT_EQ(r.content.header.token, "t2");
             EXPECT_EQ(r.content.header.identifier, "");
             EXPECT_EQ(r.content.header.playerIdentifier, "");
             // Sending any content rebuilds it from defaults, so url and method fall back to empty
             // even though only header.token was given.
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.method, "");
         },
         filled},
        {"command true is refused after app", R"({"app": "a", "command": true, "contentType": 1})",
         302, "type must be number, but is boolean",
         [](const lw::ComponentsRequest& r) {
             EXPECT_EQ(r.app, "a");
             // app is stored before command fails on a boolean, and contentType comes after the
             // failure, so it keeps the filled 9.
             EXPECT_EQ(r.contentType, 9);
         },
         filled},
        {"contentType true is refused", R"({"contentType": true})", 302,
         "type must be number, but is boolean"},
        {"contentType as text", R"({"contentType": "3"})", 302,
         "type must be number, but is string"},
        {"requestId true reads 1", R"({"requestId": true})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"contentType 7.9 reads 7", R"({"contentType": 7.9})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.contentType, 7); }},
        {"requestId 2^32+1 reads 1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^31 reads -2^31", R"({"requestId": 2147483648})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.requestId, INT64_C(-2147483648)); }},
        {"requestId -2.9 reads -2", R"({"requestId": -2.9})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.requestId, -2); }},
        {"command 2^32+1 reads 1, -1 stays -1", R"({"command": 4294967297, "requestId": -1})", 0,
         "",
         [](const lw::ComponentsRequest& r) {
             // 4294967297 is 2^32+1, and keeping its low 32 bits gives 1; the -1 given for
             // requestId keeps its sign.
             EXPECT_EQ(r.command, 1);
             EXPECT_EQ(r.requestId, -1);
         }},
        {"command -1 widens with its sign", R"({"command": -1})", 0, "",
         [](const lw::ComponentsRequest& r) { EXPECT_EQ(r.command, -1); }},
        {"app as number", R"({"app": 1})", 302, "type must be string, but is number"},
        {"a failing content keeps the old one, app and command read",
         R"({"app": "a", "command": 2, "content": {"header": {"token": 5}}, "contentType": 3})",
         302, "type must be string, but is number",
         [](const lw::ComponentsRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.command, 2);
             EXPECT_EQ(r.content.header.token, "t");
             EXPECT_EQ(r.content.url, "u");
             // app and command are stored before the content fails. The failing content never
             // replaces the filled one, so token t and url u stay, and contentType, which comes
             // after content, stays 9.
             EXPECT_EQ(r.contentType, 9);
         },
         filled},
    };
    runReadCases(cases);
}

TEST(CloudEnvelope, ContentReaderTable) {
    // The fill uses distinct old values for url, method, token, identifier and status, so each row
    // can tell which member was assigned.
    const auto filled = [](lw::ComponentsContent& c) {
        c.url = "old-url";
        c.method = "old";
        c.header.token = "t";
        c.header.identifier = "i";
        c.body.status = {7};
    };
    const std::vector<ReadCase<lw::ComponentsContent>> cases = {
        {"a null url is refused after the others",
         R"({"body": {"status": [1]}, "header": {"token": "n"}, "method": "m", "url": null})", 302,
         "type must be string, but is null",
         [](const lw::ComponentsContent& c) {
             EXPECT_EQ(c.body.status, std::list<int>{1});
             EXPECT_EQ(c.header.token, "n");
             EXPECT_EQ(c.method, "m");
             // body, header and method are stored before url fails on null, so only url keeps
             // old-url. The content reader assigns its members one at a time rather than all at
             // once.
             EXPECT_EQ(c.url, "old-url");
         },
         filled},
        {"a number token keeps the header, the body is replaced",
         R"({"body": {"status": [2]}, "header": {"token": 5, "identifier": "x"}})", 302,
         "type must be string, but is number",
         [](const lw::ComponentsContent& c) {
             EXPECT_EQ(c.body.status, std::list<int>{2});
             EXPECT_EQ(c.header.token, "t");
             // The header is read whole and fails on the numeric token, so the filled header with
             // t and i survives. The body was already replaced with [2].
             EXPECT_EQ(c.header.identifier, "i");
         },
         filled},
        {"a header without token empties it", R"({"header": {"identifier": "j"}})", 0, "",
         [](const lw::ComponentsContent& c) {
             EXPECT_EQ(c.header.token, "");
             EXPECT_EQ(c.header.identifier, "j");
             // A header without a token is rebuilt from defaults, so token becomes empty; url is
             // absent and keeps old-url.
             EXPECT_EQ(c.url, "old-url");
         },
         filled},
        {"the base header and body pointer stay untouched",
         R"({"body": {}, "header": {"token": "n"}, "url": "u", "method": "m"})", 0, "",
         [](const lw::ComponentsContent& c) {
             EXPECT_EQ(c.BaseRequestContent::header.token, "");
             // ComponentsContent hides the base class's header and body members, and its reader
             // writes only its own. The base header therefore stays empty and the base body
             // pointer stays null.
             EXPECT_EQ(c.BaseRequestContent::body, nullptr);
             EXPECT_TRUE(c.body.status.empty());
         },
         filled},
    };
    runReadCases(cases);
}

TEST(CloudEnvelope, NonObjectsChangeNoRecord) {
    // Each record is given non-default values, so a non-object document that reset anything would
    // show a change.
    lw::ComponentsRequest request;
    request.app = "a";
    request.requestId = 5;
    request.content.url = "u";
    cloudtest::expectNonObjectsChangeNothing(request);
    cloudtest::expectNonObjectsChangeNothing(request.content);
    lw::HeartBeatRequest heartbeat;
    heartbeat.content.header.version = "v";
    cloudtest::expectNonObjectsChangeNothing(heartbeat);
    lw::RequestResultData result{3, "d"};
    cloudtest::expectNonObjectsChangeNothing(result);
    lw::Update update;
    update.id = "u";
    update.status = 2;
    cloudtest::expectNonObjectsChangeNothing(update);
}

TEST(CloudEnvelope, StatusCodeAppendsItsTexts) {
    const std::vector<ReadCase<lw::StatusCode>> cases = {
        {"texts, numbers and objects", R"({"statusCode": ["OK", 5, {"k": 1}]})", 0, "",
         [](const lw::StatusCode& r) {
             // The old entry stays first. Strings are appended as they are, the number 5 as its
             // decimal text, and the object as its compact dump.
             EXPECT_EQ(r.statusCode, (std::vector<std::string>{"old", "OK", "5", R"({"k":1})"}));
         },
         [](lw::StatusCode& r) { r.statusCode = {"old"}; }},
        {"a null element appends nothing", R"({"statusCode": ["OK", null]})", 302,
         "type must be string, but is null",
         [](const lw::StatusCode& r) { EXPECT_TRUE(r.statusCode.empty()); }},
        {"a single text", R"({"statusCode": "OK"})", 0, "",
         [](const lw::StatusCode& r) { EXPECT_EQ(r.statusCode, std::vector<std::string>{"OK"}); }},
        {"a boolean value", R"({"statusCode": true})", 302, "type must be string, but is boolean"},
        {"null appends nothing", R"({"statusCode": null})", 0, "",
         [](const lw::StatusCode& r) { EXPECT_TRUE(r.statusCode.empty()); }},
    };
    runReadCases(cases);

    lw::StatusCode twice;
    // Reading does not clear the vector first, so two reads of the same one-element array leave
    // two entries, and the writer emits both.
    from_json(json::parse(R"({"statusCode": ["OK"]})"), twice);
    from_json(json::parse(R"({"statusCode": ["OK"]})"), twice);
    EXPECT_EQ(twice.statusCode.size(), 2u);
    EXPECT_EQ(written(twice), json::parse(R"({"statusCode": ["OK", "OK"]})"));
}

TEST(CloudEnvelope, SmallRepliesReadAndWrite) {
    // result only takes numbers: a string fails with 302 and keeps the filled 4, detail alone
    // leaves result at 4, and true reads as 1.
    const std::vector<ReadCase<lw::RequestResultData>> results = {
        {"result as text keeps result", R"({"result": "1"})", 302,
         "type must be number, but is string",
         [](const lw::RequestResultData& r) { EXPECT_EQ(r.result, 4); },
         [](lw::RequestResultData& r) { r.result = 4; }},
        {"detail alone", R"({"detail": "x"})", 0, "",
         [](const lw::RequestResultData& r) {
             EXPECT_EQ(r.detail, "x");
             EXPECT_EQ(r.result, 4);
         },
         [](lw::RequestResultData& r) { r.result = 4; }},
        {"result true reads 1", R"({"result": true, "detail": "d"})", 0, "",
         [](const lw::RequestResultData& r) { EXPECT_EQ(r.result, 1); }},
    };
    runReadCases(results);
    lw::ReturnData same;
    // ReturnData is read by the same rules: a string result fails with 302 and a valid pair is
    // accepted.
    EXPECT_EQ(testsupport::readFailure(R"({"result": "1"})", same).id, 302);
    EXPECT_EQ(testsupport::read(R"({"result": 2, "detail": "d"})", same).detail, "d");
    EXPECT_EQ(written(lw::ReturnData{-3, "x"}), json::parse(R"({"detail": "x", "result": -3})"));
    // The writer emits both keys even when result is 0 and detail is empty.
    EXPECT_EQ(written(lw::RequestResultData{0, ""}), json::parse(R"({"detail": "", "result": 0})"));

    lw::ErrorDescription error;
    // testsupport::read returns the record after reading; assigning it back keeps "bad" in error
    // for the failure and write checks below.
    error = testsupport::read(R"({"errorDescription": "bad"})", error);
    EXPECT_EQ(error.errorDescription, "bad");
    EXPECT_EQ(testsupport::readFailure(R"({"errorDescription": 1})", error).id, 302);
    EXPECT_EQ(written(error), json::parse(R"({"errorDescription": "bad"})"));
}

// Every header of the common layout writes its three texts; the media-legality header reads
// "orderId" too and never writes it; the spots-status header reads nothing.
TEST(CloudEnvelope, HeaderWritersAndTheirDepartures) {
    // The one object every header of the common layout should write when its three texts are set
    // to i, p and t.
    const json three = json::parse(R"({"identifier": "i", "playerIdentifier": "p", "token": "t"})");
    // Generic lambda: any header type with token, playerIdentifier and identifier members can be
    // passed by value and checked against the same object.
    const auto check = [&three](auto header) {
        header.token = "t";
        header.playerIdentifier = "p";
        header.identifier = "i";
        EXPECT_EQ(written(header), three);
    };
    check(lw::ComponentsHeader{});
    check(lw::ConfInfoHeader{});
    check(lw::FileDownloadHeader{});
    check(lw::ImmediatelyJobInfoHeader{});
    check(lw::MediaLegalityHeader{});
    check(lw::MediaStatusHeader{});
    check(lw::OnlineHeader{});
    check(lw::ProgramStatusHeader{});
    check(lw::ReportComponentHeader{});
    check(lw::ReportStatusHeader{});
    check(lw::ScreenshotInfoHeader{});
    check(lw::SpotsStatusHeader{});
    check(lw::TaskExecutionInfoHeader{});
    check(lw::TimeZoneInfoHeader{});
    check(lw::UploadInfoHeader{});
    check(lw::VersionHeader{});
    check(lw::WebSocketCommonHeader{});
    check(lw::WindowHeader{});

    lw::MediaLegalityHeader legality;
    legality.orderId = 99;
    legality.token = "t";
    legality.playerIdentifier = "p";
    legality.identifier = "i";
    // orderId is set to 99, yet the written object still equals the three texts, because the
    // writer leaves orderId out.
    EXPECT_EQ(written(legality), three);

    const std::vector<ReadCase<lw::MediaLegalityHeader>> cases = {
        {"three texts and an order id",
         R"({"identifier": "i", "playerIdentifier": "p", "token": "t", "orderId": 7})", 0, "",
         [](const lw::MediaLegalityHeader& h) {
             EXPECT_EQ(h.identifier, "i");
             EXPECT_EQ(h.playerIdentifier, "p");
             EXPECT_EQ(h.token, "t");
             EXPECT_EQ(h.orderId, 7);
         }},
        {"orderId true reads 1", R"({"orderId": true})", 0, "",
         [](const lw::MediaLegalityHeader& h) { EXPECT_EQ(h.orderId, 1); }},
        {"orderId as text after the texts", R"({"token": "t", "orderId": "7"})", 302,
         "type must be number, but is string",
         [](const lw::MediaLegalityHeader& h) {
             EXPECT_EQ(h.token, "t");
             // token is stored before orderId fails as text, so orderId keeps the filled 3.
             EXPECT_EQ(h.orderId, 3);
         },
         [](lw::MediaLegalityHeader& h) { h.orderId = 3; }},
    };
    runReadCases(cases);

    lw::SpotsStatusHeader spots;
    spots.token = "keep";
    // The spots-status reader ignores its input. A numeric token that fails in other headers gives
    // id 0 here, token keeps "keep" and identifier stays empty.
    EXPECT_EQ(testsupport::readFailure(R"({"token": 5, "identifier": "x"})", spots).id, 0);
    EXPECT_EQ(spots.token, "keep");
    EXPECT_EQ(spots.identifier, "");
}

TEST(CloudEnvelope, WritersMergeIntoObjectsAndRefuseOtherTargets) {
    lw::ComponentsRequest request;
    json target = json::parse(R"({"x": 1, "app": "replaced"})");
    // to_json writes into the existing object rather than replacing it.
    to_json(target, request);
    EXPECT_EQ(target["x"], 1);
    // The unrelated key x survives, while app is overwritten with the empty default.
    EXPECT_EQ(target["app"], "");

    // On a string target, the writer's first operator[] throws nlohmann type_error 305, and the
    // message names the string argument.
    const testsupport::Failure onText = cloudtest::writeFailure(json("text"), request);
    EXPECT_EQ(onText.id, 305);
    EXPECT_TRUE(onText.what.ends_with("cannot use operator[] with a string argument with string"))
        << onText.what;
    // An array target is refused the same way, here for Update.
    EXPECT_EQ(cloudtest::writeFailure(json::array(), lw::Update{}).id, 305);

    // An empty request: every key, with empty texts and zeros.
    EXPECT_EQ(written(lw::ComponentsRequest{}), json::parse(R"({
        "app": "", "command": 0, "contentType": 0, "requestId": 0,
        "content": {"url": "", "method": "",
                    "header": {"identifier": "", "playerIdentifier": "", "token": ""},
                    "body": {"data": {"modules": []}, "status": []}}})"));
}

// One row per level: the exact keys a writer produces.
TEST(CloudEnvelope, ExactKeySetsPerLevel) {
    lw::ReportSyncPlayStatusRequest syncPlay;
    // url and method are set on purpose; the key sets below show that these writers leave them
    // out.
    syncPlay.content.url = "u";
    syncPlay.content.method = "m";
    lw::ScreenStateContent screenState;
    screenState.url = "u";
    screenState.method = "m";
    struct Case {
        const char* name;
        json value;
        Keys keys;
    };
    // The request is written once, and its nested content and header are compared as separate
    // levels.
    const json request = written(lw::ComponentsRequest{});
    const std::vector<Case> cases = {
        {"envelope request", request, {"app", "command", "content", "contentType", "requestId"}},
        {"envelope content", request["content"], {"body", "header", "method", "url"}},
        {"envelope header",
         request["content"]["header"],
         {"identifier", "playerIdentifier", "token"}},
        {"heartbeat request",
         written(lw::HeartBeatRequest{}),
         {"app", "command", "content", "contentType", "requestId"}},
        {"heartbeat content",
         written(lw::HeartBeatRequestContent{}),
         {"body", "header", "method", "url"}},
        {"heartbeat header",
         written(lw::HeartBeatHeader{}),
         {"identifier", "playerIdentifier", "token", "version"}},
        {"sync-play content", written(syncPlay)["content"], {"body"}},
        {"screen-state content", written(screenState), {"body", "header"}},
        {"OSS-upload content", written(lw::UploadOSSInfoContent{}), {"header", "method", "url"}},
        {"log-upload header",
         written(lw::UploadInfoLogHeader{}),
         {"contentLength", "contentType", "fileName", "range", "sessionID"}},
        {"file-signature header", written(lw::FileSignatureContent{})["header"], {"token"}},
        {"file-signature reply content",
         written(lw::FileSignatureResponseContent{}),
         {"data", "status"}},
        {"module",
         written(lw::Module{}),
         {"is_free", "isUnZip", "md5", "path", "size", "url", "version"}},
        {"screen power status", written(lw::ScreenPowerStatus{}), {"source", "state", "type"}},
        {"sync-play source", written(lw::ReportSyncPlayStatusBodySource{}), {"platform", "type"}},
        {"media legality header",
         written(lw::MediaLegalityHeader{}),
         {"identifier", "playerIdentifier", "token"}},
    };
    for (const Case& c : cases) {
        // On a mismatch the message prints the row name and the full dumped value.
        EXPECT_EQ(keysOf(c.value), c.keys) << c.name << ": " << c.value.dump();
    }
}

// Writers write all 64 bits; the 32-bit readers keep the low 32 bits, so a request id of 2^31
// or more does not come back, while the three 64-bit readers keep it.
TEST(CloudEnvelope, RequestIdsOf2To31AndMoreDoNotSurviveA32BitReader) {
    // big is 2^31, one past INT32_MAX; bigger is 2^32+5, whose low 32 bits are 5.
    const std::int64_t big = INT64_C(2147483648);
    const std::int64_t bigger = INT64_C(4294967301);
    // Sets the id, writes the request, reads it into a default record of the same type and returns
    // the id read back. Along the way it checks that the written id is the full 64-bit value.
    const auto roundTrip = [](auto request, std::int64_t id) {
        request.requestId = id;
        request.command = 3;
        decltype(request) back;
        from_json(written(request), back);
        EXPECT_EQ(written(request)["requestId"], id);
        return back.requestId;
    };
    // Read as a signed 32-bit value, 2^31 becomes -2^31, so the result is -big.
    EXPECT_EQ(roundTrip(lw::ComponentsRequest{}, big), -big);
    EXPECT_EQ(roundTrip(lw::ComponentsRequest{}, bigger), 5);
    EXPECT_EQ(roundTrip(lw::MediaStatusRequest{}, big), -big);
    EXPECT_EQ(roundTrip(lw::UploadInfoRequest{}, big), -big);
    EXPECT_EQ(roundTrip(lw::UploadOSSInfoRequest{}, bigger), 5);
    EXPECT_EQ(roundTrip(lw::FileSignatureRequest{}, big), -big);
    // 2^31-1 is the largest id a 32-bit reader returns unchanged.
    EXPECT_EQ(roundTrip(lw::ComponentsRequest{}, big - 1), big - 1);
    // The OSS-authorization, screenshot and time-zone readers keep all 64 bits, so bigger comes
    // back whole.
    EXPECT_EQ(roundTrip(lw::OSSAuthorizationRequest{}, bigger), bigger);
    EXPECT_EQ(roundTrip(lw::ScreenshotInfoRequest{}, bigger), bigger);
    EXPECT_EQ(roundTrip(lw::TimeZoneInfoRequest{}, bigger), bigger);

    lw::HeartBeatRequest heartbeat;
    heartbeat.requestId = 2147483647;
    EXPECT_EQ(written(heartbeat)["requestId"], 2147483647);
    lw::HeartBeatRequest back;
    // The heartbeat reader also keeps only 32 bits: 2147483648 reads as -2147483648, while
    // 2147483647 writes unchanged.
    EXPECT_EQ(testsupport::read(R"({"requestId": 2147483648})", back).requestId, -2147483648);
}

}  // namespace
