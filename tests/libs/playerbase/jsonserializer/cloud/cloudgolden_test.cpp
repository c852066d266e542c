/*
 * Compares each request family with its fixture. requestGolden loads the fixture by name. header
 * sets the three shared header texts and varies only the token. envelope fills the shared outer
 * fields, so each test sets only its family's body. expectGolden runs the three comparisons.
 * Families whose readers drop or narrow a field do those comparisons by hand and check the loss
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/cloud/clouddownload.h"
#include "playerbase/jsonserializer/cloud/cloudheartbeat.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"
#include "playerbase/jsonserializer/cloud/cloudscreen.h"
#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"
#include "playerbase/jsonserializer/cloud/cloudupload.h"

// One hand-written document per family under tests/fixtures/cloud/requests: the writer
// produces it, the reader reads it into a record that writes it again, and record -> writer ->
// reader keeps the record, except for the losses each family states.

namespace {

using nlohmann::json;
using testsupport::written;

// Fixture names are taken relative to the cloud/requests folder of the fixture root.
json requestGolden(const std::string& name) {
    return testsupport::loadFixture("cloud/requests/" + name);
}

// Works for any header type with token, playerIdentifier and identifier members; only the token
// changes from family to family.
template <class Header>
Header header(const std::string& token) {
    Header h;
    h.token = token;
    h.playerIdentifier = "KP-0001";
    h.identifier = "id-0001";
    return h;
}

// Needs a request with content.url and content.method members. contentType is always 1 and method
// always POST, so only command, id and url vary.
template <class Request>
void envelope(Request& r, std::int64_t command, std::int64_t requestId, const std::string& url) {
    r.app = "nimbex";
    r.command = command;
    r.contentType = 1;
    r.requestId = requestId;
    r.content.url = url;
    r.content.method = "POST";
}

// The writer produces the document; reading it back and writing again gives it again; a
// record written and read back writes the same.
template <class T>
void expectGolden(const std::string& name, const T& expected) {
    // Adds the fixture name to every failure reported inside this call.
    SCOPED_TRACE(name);
    const json document = requestGolden(name);
    EXPECT_EQ(written(expected), document);
    // Reads start from value-initialised records, so a field absent from the document stays at its
    // default instead of a leftover value.
    T read{};
    from_json(document, read);
    EXPECT_EQ(written(read), document);
    T back{};
    from_json(written(expected), back);
    EXPECT_EQ(written(back), written(expected));
}

TEST(CloudGolden, Components) {
    lw::ComponentsRequest r;
    // 2147483647 is INT32_MAX, the largest id the 32-bit components reader keeps, so the round
    // trip holds.
    envelope(r, 17, 2147483647, "/Rest/components");
    r.content.header = header<lw::ComponentsHeader>("tk-components");
    r.content.body.status = {0, -2, 7};
    r.content.body.data.modules.push_back({"plugins/weather.zip", "1.4.2", 204800, true,
                                           "9e107d9d372bb6826bd81d3542a419d6",
                                           "https://cdn.example/weather.zip", "", true});
    // The second module has a non-ASCII path and empty or zero fields, which checks that UTF-8
    // text and default values also write and read back unchanged.
    r.content.body.data.modules.push_back({"插件/字幕.zip", "", 0, false, "", "", "", false});
    expectGolden("components.json", r);

    // The module's spare text is never written, so it does not come back.
    r.content.body.data.modules.front().spareText = "kept in memory only";
    lw::ComponentsRequest back;
    from_json(written(r), back);
    EXPECT_EQ(back.content.body.data.modules.front().spareText, "");
}

TEST(CloudGolden, Heartbeat) {
    lw::HeartBeatRequest r;
    r.app = "nimbex";
    // INT32_MIN and INT32_MAX are the ends of the range the 32-bit heartbeat reader keeps, so both
    // survive.
    r.requestId = INT32_MIN;
    r.command = INT32_MAX;
    r.contentType = 3;
    r.content.url = "/Rest/heartbeat";
    r.content.method = "POST";
    r.content.header = {"tk-heartbeat", "KP-0001", "id-0001", "5.1.0"};
    // The negative code -1 checks that signs survive in the status list.
    r.content.body.statusCode = {200, 0, -1};
    expectGolden("heartbeat.json", r);
}

TEST(CloudGolden, StatusReport) {
    lw::ReportStatusRequest r;
    envelope(r, 21, 4711, "/Rest/reportStatus");
    r.content.header = header<lw::ReportStatusHeader>("tk-status");
    r.content.body.updateList.push_back({"u-1", "linux", "2026-12-12 08:00:00", 2, 0, "5.1.0"});
    // The second update has empty texts and a negative value, so defaults and signs are covered
    // too.
    r.content.body.updateList.push_back({"u-2", "", "", -1, 13, ""});
    expectGolden("statusreport.json", r);
}

TEST(CloudGolden, MediaStatus) {
    lw::MediaStatusRequest r;
    envelope(r, 30, 12, "/Rest/mediaStatus");
    r.content.header = header<lw::MediaStatusHeader>("tk-media");
    r.content.body.type = 2;
    r.content.body.downloading = {11, 12};
    r.content.body.process = {{11, 1048576, 524288}, {12, 0, 0}};
    r.content.body.completed = {1, 2, 3};
    expectGolden("mediastatus.json", r);
}

// Sent only: the request and content readers do nothing, and the header's order id is never
// written.
TEST(CloudGolden, MediaLegalityIsWrittenButNotReadBack) {
    lw::MediaLegalityRequest r;
    envelope(r, 31, 13, "/Rest/mediaLegality");
    r.content.header = header<lw::MediaLegalityHeader>("tk-legality");
    r.content.header.orderId = 42;
    r.content.body.falsifyLocation = 2;
    r.content.body.source = 1;
    r.content.body.programName = "早间节目";
    r.content.body.fileInfos.fileInfos = {{"media/a.mp4", "aa11"}, {"media/b.jpg", "bb22"}};
    const json document = requestGolden("medialegality.json");
    EXPECT_EQ(written(r), document);

    lw::MediaLegalityRequest read;
    from_json(document, read);
    // The request reader leaves the record at its defaults, so it writes the same as an empty
    // request.
    EXPECT_EQ(written(read), written(lw::MediaLegalityRequest{}));

    // Its body and header read back through their own readers; the order id stays behind.
    lw::MediaLegalityData body;
    from_json(document["content"]["body"], body);
    EXPECT_EQ(written(body), written(r.content.body));
    lw::MediaLegalityHeader h;
    from_json(document["content"]["header"], h);
    EXPECT_EQ(h.token, "tk-legality");
    // orderId stays 0: the writer never emits it, so the fixture has no orderId to read.
    EXPECT_EQ(h.orderId, 0);
}

// The sync-play content writes and reads "body" alone: its url and method are lost.
TEST(CloudGolden, SyncPlayLosesUrlAndMethod) {
    lw::ReportSyncPlayStatusRequest r;
    envelope(r, 40, 14, "/Rest/synchronizePlayState");
    r.content.body.source = {1, 2};
    r.content.body.playerIdentifier = "KP-0001";
    r.content.body.data.current_status_info.enable = true;
    // expectGolden still passes, because the fixture holds no url or method for the reader to
    // miss.
    expectGolden("syncplay.json", r);
    lw::ReportSyncPlayStatusRequest back;
    from_json(written(r), back);
    // After a round trip, url and method come back empty even though envelope set them.
    EXPECT_EQ(back.content.url, "");
    EXPECT_EQ(back.content.method, "");
    EXPECT_TRUE(back.content.body.data.current_status_info.enable);
}

TEST(CloudGolden, ScreenStateAndScreenshot) {
    lw::ScreenStateRequest state;
    state.app = "nimbex";
    state.command = 41;
    state.contentType = 1;
    state.requestId = 15;
    // No url or method is set: the screen-state content writes only body and header.
    state.content.header = header<lw::WebSocketCommonHeader>("tk-screen");
    state.content.body.source = {3, 0};
    state.content.body.playerIdentifier = "KP-0001";
    state.content.body.data.current_status_info.state = "CLOSE";
    expectGolden("screenstate.json", state);

    lw::ScreenshotInfoRequest shot;
    // 8589934593 is 2^33+1. The screenshot reader keeps 64 bits, so this id also survives
    // expectGolden.
    envelope(shot, 42, INT64_C(8589934593), "/Rest/screenshotInfo");
    shot.content.header = header<lw::ScreenshotInfoHeader>("tk-shot");
    shot.content.body = {"Lobby",
                         "Asia/Shanghai",
                         "2026-12-12 09:30:00",
                         "Morning",
                         "a.mp4",
                         2,
                         "cloud",
                         "https://oss.example/shots/1.jpg"};
    expectGolden("screenshotinfo.json", shot);
}

TEST(CloudGolden, DownloadAndSignature) {
    // The request id 3000000000 is written whole and read back in 32 bits.
    lw::FileDownloadRequest download;
    envelope(download, 50, INT64_C(3000000000), "/Rest/fileDownload");
    download.content.header = header<lw::FileDownloadHeader>("tk-download");
    download.content.body.downloadList = {{"m-1", 100, 400, 1}, {"m-2", 0, 0, 0}};
    const json document = requestGolden("filedownload.json");
    EXPECT_EQ(written(download), document);
    lw::FileDownloadRequest read;
    from_json(document, read);
    // 3000000000 exceeds INT32_MAX, so the 32-bit reader gives 3000000000 - 4294967296 =
    // -1294967296.
    EXPECT_EQ(read.requestId, INT64_C(3000000000) - INT64_C(4294967296));
    // Restoring the id shows it is the only loss: every other field writes back to the same
    // document.
    read.requestId = download.requestId;
    EXPECT_EQ(written(read), document);

    lw::FileSignatureRequest signature;
    envelope(signature, 51, 16, "/Rest/fileSignature");
    // The file-signature header writes only a token, so no other header field is set.
    signature.content.header.token = "tk-signature";
    signature.content.body = {"media/a.mp4", "media/b.jpg"};
    expectGolden("filesignature.json", signature);
}

TEST(CloudGolden, ObjectStorage) {
    lw::OSSAuthorizationRequest request;
    // 4294967301 is 2^32+5; the OSS-authorization reader keeps all 64 bits, so it comes back
    // whole.
    envelope(request, 60, INT64_C(4294967301), "/Rest/ossAuthorization");
    request.content.header = header<lw::WebSocketCommonHeader>("tk-oss");
    request.content.body.fileName = {"shot-1.jpg", "log-2026-12-12.zip"};
    expectGolden("ossauthorization.json", request);

    lw::OSSAuthorizationResponse reply;
    reply.status = {0};
    reply.data = {"LTAI-ACCESS-ID",
                  "https://bucket.oss.example",
                  "eyJleHBpcmF0aW9uIjoiMjAyNiJ9",
                  "SIGNATURE-VALUE",
                  "1765532400",
                  "eyJjYWxsYmFja1VybCI6Imh0dHAifQ==",
                  "players/KP-0001/",
                  "ok",
                  true,
                  "https://cloud.example/oss/callback"};
    expectGolden("ossauthorizationreply.json", reply);

    lw::UploadOSSInfoResponse grant;
    grant.status = {0, 3};
    grant.data = {"STS-KEY-ID",    "oss-cn.example.com", "player-logs",  3600,
                  "logs/KP-0001/", "cG9saWN5",           "c2lnbmF0dXJl", 5242880};
    expectGolden("uploadossreply.json", grant);
}

TEST(CloudGolden, LogUploadAndTimeZone) {
    lw::UploadInfoLogRequest log;
    log.app = "nimbex";
    log.command = 70;
    log.contentType = 2;
    log.requestId = 17;
    log.content.url = "/Rest/uploadLog";
    log.content.method = "PUT";
    log.content.header = {"text/plain", "player.log", "S-77", 2048, "bytes 0-2047/4096"};
    // The trailing newline checks that escaped characters in the body text survive writing and
    // reading.
    log.content.body.data = "2026-12-12 08:00:00 start\n";
    expectGolden("uploadinfolog.json", log);

    lw::TimeZoneInfoRequest zone;
    // 6442450944 is 2^32+2^31; the time-zone reader keeps 64 bits, so the id does not wrap.
    envelope(zone, 80, INT64_C(6442450944), "/Rest/timeZoneInfo");
    zone.content.header = header<lw::TimeZoneInfoHeader>("tk-zone");
    zone.content.body = {"Asia/Shanghai", "2026-12-12 10:00:00"};
    expectGolden("timezone.json", zone);
}

}  // namespace
