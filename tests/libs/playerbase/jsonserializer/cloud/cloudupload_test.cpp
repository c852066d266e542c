/*
 * Tests the JSON readers and writers of the upload, log, over-the-air and runtime-report records,
 * mostly through cloudtest::runReadCases tables. In those tables a start function pre-fills a
 * record, so a row can show whether a read keeps, replaces or clears a field. The tests pin number
 * conversions (true to 1, fractions truncated, command and requestId reduced to their low 32
 * bits), the error id 302 and its text for wrong types, and what survives a failing key. They also
 * pin the exact keys and defaults each writer emits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudupload.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudUpload, UploadInformationReplyReaderTable) {
    // Fills every status and data field so the rows below can tell kept values from reset ones.
    const auto filled = [](lw::UploadInfoResponseContent& c) {
        c.status = {1, 2, 3};
        c.data = {"s", "h", true};
    };
    const std::vector<ReadCase<lw::UploadInfoResponseContent>> contents = {
        {"status numbers and a boolean", R"({"status": [0, true, 2.7]})", 0, "",
         [](const lw::UploadInfoResponseContent& c) {
             // In the status list true reads as 1 and 2.7 is truncated to 2.
             EXPECT_EQ(c.status, (std::vector<int>{0, 1, 2}));
         }},
        {"an empty status empties", R"({"status": []})", 0, "",
         [](const lw::UploadInfoResponseContent& c) { EXPECT_TRUE(c.status.empty()); }, filled},
        {"no status keeps it, no data keeps it", R"({})", 0, "",
         [](const lw::UploadInfoResponseContent& c) {
             // An empty object keeps both the three-element status and the data's sessionID.
             EXPECT_EQ(c.status.size(), 3u);
             EXPECT_EQ(c.data.sessionID, "s");
         },
         filled},
        {"status as object", R"({"status": {}})", 302, "type must be array, but is object"},
        {"a text status element", R"({"status": ["1"]})", 302,
         "type must be number, but is string"},
        {"data without host empties it", R"({"data": {"sessionID": "n"}})", 0, "",
         [](const lw::UploadInfoResponseContent& c) {
             // A data object holding only sessionID resets uploadHost to empty and isUpload to
             // false, so data is replaced as a whole rather than merged key by key.
             EXPECT_EQ(c.data.uploadHost, "");
             EXPECT_FALSE(c.data.isUpload);
         },
         filled},
    };
    runReadCases(contents);

    lw::UploadInfoResponseData data;
    // isUpload given as a number fails the read, yet sessionID and uploadHost are already stored
    // in the record.
    EXPECT_EQ(
        testsupport::readFailure(R"({"sessionID": "s", "uploadHost": "h", "isUpload": 1})", data)
            .what.ends_with("type must be boolean, but is number"),
        true);
    EXPECT_EQ(data.sessionID, "s");
    EXPECT_EQ(data.uploadHost, "h");

    lw::UploadInfoResponse reply;
    reply.content.data.sessionID = "old";
    reply.content.status = {4};
    // When the nested data fails, the reply's content stays exactly as before, with sessionID
    // "old" and status 4, even though a status came earlier in the document.
    EXPECT_EQ(
        testsupport::readFailure(
            R"({"content": {"status": [1], "data": {"sessionID": "s", "isUpload": 1}}})", reply)
            .id,
        302);
    EXPECT_EQ(reply.content.data.sessionID, "old");
    EXPECT_EQ(reply.content.status, std::vector<int>{4});
    // A content without data resets data to its defaults, so sessionID becomes empty.
    from_json(json::parse(R"({"content": {"status": [2]}})"), reply);
    EXPECT_EQ(reply.content.data.sessionID, "");
    // A status outside content is passed over, leaving the status read by the previous call.
    from_json(json::parse(R"({"status": [5]})"), reply);
    EXPECT_EQ(reply.content.status, std::vector<int>{2});
}

TEST(CloudUpload, UploadRequestsReaderTable) {
    // Command keeps only its low 32 bits, so 4294967298 reads as 2, and -1 stays -1. A boolean
    // command is refused, while a boolean requestId reads as 1 and 7.9 is truncated to 7. The
    // envelope's contentType must be a number, unlike the log header's text contentType in the
    // next table.
    const std::vector<ReadCase<lw::UploadInfoRequest>> requests = {
        {"command 2^32+2", R"({"command": 4294967298})", 0, "",
         [](const lw::UploadInfoRequest& r) { EXPECT_EQ(r.command, 2); }},
        {"command -1", R"({"command": -1})", 0, "",
         [](const lw::UploadInfoRequest& r) {
             EXPECT_EQ(r.command, -1);
             // The negative command is also written back as -1.
             EXPECT_EQ(written(r)["command"], -1);
         }},
        {"command true", R"({"command": true})", 302, "type must be number, but is boolean"},
        {"requestId true and 7.9", R"({"requestId": true})", 0, "",
         [](const lw::UploadInfoRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 7.9", R"({"requestId": 7.9})", 0, "",
         [](const lw::UploadInfoRequest& r) { EXPECT_EQ(r.requestId, 7); }},
        {"the envelope's contentType as text", R"({"contentType": "json"})", 302,
         "type must be number, but is string"},
        {"body keys", R"({"content": {"body": {"logType": true, "date": "2026-12-12"}}})", 0, "",
         [](const lw::UploadInfoRequest& r) {
             // logType accepts a boolean, stored as 1.
             EXPECT_EQ(r.content.body.logType, 1);
             EXPECT_EQ(r.content.body.date, "2026-12-12");
         }},
    };
    runReadCases(requests);

    // A body that is not an object, such as 5, is passed over without error and keeps its data
    // empty. A body that fails after the header leaves the header's fileName stored.
    const std::vector<ReadCase<lw::UploadInfoLogContent>> logs = {
        {"the log header's contentType as number", R"({"header": {"contentType": 1}})", 302,
         "type must be string, but is number"},
        {"header before body",
         R"({"header": {"contentType": "text/plain", "contentLength": 12, "range": "0-11"}, "body": 5})",
         0, "",
         [](const lw::UploadInfoLogContent& c) {
             EXPECT_EQ(c.header.contentType, "text/plain");
             EXPECT_EQ(c.header.contentLength, 12);
             EXPECT_EQ(c.body.data, "");
         }},
        {"a failing body after the header", R"({"header": {"fileName": "f"}, "body": {"data": 1}})",
         302, "type must be string, but is number",
         [](const lw::UploadInfoLogContent& c) { EXPECT_EQ(c.header.fileName, "f"); }},
    };
    runReadCases(logs);
}

TEST(CloudUpload, RuntimeAndOtaReaderTable) {
    // Data is replaced as a whole, so the url-only row resets the pre-filled size and md5. size
    // reads 2.5 as 2 but refuses text and booleans. A number in code fails the read and leaves
    // message empty.
    const std::vector<ReadCase<lw::OTAInfoResponse>> ota = {
        {"data with only a url", R"({"data": {"url": "http://u"}})", 0, "",
         [](const lw::OTAInfoResponse& r) {
             EXPECT_EQ(r.data.url, "http://u");
             EXPECT_EQ(r.data.size, 0);
             EXPECT_EQ(r.data.md5, "");
         },
         [](lw::OTAInfoResponse& r) {
             r.data.size = 5;
             r.data.md5 = "m";
         }},
        {"size as text", R"({"data": {"size": "1"}})", 302, "type must be number, but is string"},
        {"size 2.5", R"({"data": {"size": 2.5}})", 0, "",
         [](const lw::OTAInfoResponse& r) { EXPECT_EQ(r.data.size, 2); }},
        {"size true", R"({"data": {"size": true}})", 302, "type must be number, but is boolean"},
        {"code as number is read first", R"({"code": 200, "message": "m"})", 302,
         "type must be string, but is number",
         [](const lw::OTAInfoResponse& r) { EXPECT_EQ(r.message, ""); }},
        {"a failing data keeps the old one after the code",
         R"({"code": "200", "data": {"md5": 5}})", 302, "type must be string, but is number",
         [](const lw::OTAInfoResponse& r) {
             // code is stored before data fails, and the failing data leaves the pre-filled md5 in
             // place, unlike the successful url-only read that resets it.
             EXPECT_EQ(r.code, "200");
             EXPECT_EQ(r.data.md5, "m");
         },
         [](lw::OTAInfoResponse& r) { r.data.md5 = "m"; }},
        {"a 64-bit id", R"({"id": 8589934592})", 0, "",
         [](const lw::OTAInfoResponse& r) { EXPECT_EQ(r.id, INT64_C(8589934592)); }},
    };
    // The id row expects 8589934592, which is 2^33, to be kept in full, so id holds more than 32
    // bits.
    runReadCases(ota);

    // requestId reads true as 1 and keeps only the low 32 bits of 4294967297, giving 1. A boolean
    // command is refused.
    const std::vector<ReadCase<lw::ReportRuntimeUploadRequest>> runtime = {
        {"requestId true", R"({"requestId": true})", 0, "",
         [](const lw::ReportRuntimeUploadRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^32+1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::ReportRuntimeUploadRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"command true", R"({"command": true})", 302, "type must be number, but is boolean"},
        {"an empty content", R"({"content": {}})", 0, "",
         [](const lw::ReportRuntimeUploadRequest& r) {
             // An empty content resets the pre-filled url, body path and header token, and the
             // base class's body member compares equal to nullptr.
             EXPECT_EQ(r.content.url, "");
             EXPECT_EQ(r.content.body.temp_path, "");
             EXPECT_EQ(r.content.header.token, "");
             EXPECT_EQ(r.content.BaseRequestContent::body, nullptr);
         },
         [](lw::ReportRuntimeUploadRequest& r) {
             r.content.url = "u";
             r.content.body.temp_path = "/tmp/x";
             r.content.header.token = "t";
         }},
    };
    runReadCases(runtime);

    const std::vector<ReadCase<lw::ReportRuntimeUploadResponse>> replies = {
        {"status numbers without data", R"({"content": {"status": [0, true, 2.7]}})", 0, "",
         [](const lw::ReportRuntimeUploadResponse& r) {
             // A content without data resets data from "old" to empty, while status converts true
             // to 1 and 2.7 to 2.
             EXPECT_EQ(r.content.status, (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(r.content.data, "");
         },
         [](lw::ReportRuntimeUploadResponse& r) { r.content.data = "old"; }},
        {"no content keeps it", R"({"status": [1]})", 0, "",
         [](const lw::ReportRuntimeUploadResponse& r) {
             // With no content key both pre-filled values stay and the top-level status is
             // ignored.
             EXPECT_EQ(r.content.data, "old");
             EXPECT_EQ(r.content.status, std::vector<int>{7});
         },
         [](lw::ReportRuntimeUploadResponse& r) {
             r.content.data = "old";
             r.content.status = {7};
         }},
    };
    runReadCases(replies);
}

TEST(CloudUpload, WritersTable) {
    const json log = written(lw::UploadInfoLogRequest{});
    // A default log request writes four content keys, a header of five defaulted keys and a body
    // holding only empty data.
    EXPECT_EQ(cloudtest::keysOf(log["content"]),
              (std::set<std::string>{"body", "header", "method", "url"}));
    EXPECT_EQ(log["content"]["header"], json::parse(R"({"contentLength": 0, "contentType": "",
        "fileName": "", "range": "", "sessionID": ""})"));
    EXPECT_EQ(log["content"]["body"], json::parse(R"({"data": ""})"));

    const json info = written(lw::UploadInfoRequest{});
    EXPECT_EQ(info["content"]["body"], json::parse(R"({"date": "", "logType": 0})"));
    // The info request's body writes date and logType with their defaults, and its header writes
    // three keys.
    EXPECT_EQ(info["content"]["header"].size(), 3u);

    lw::LogContent content;
    content.log_start_date = "2026-12-01";
    content.log_end_date = "2026-12-02";
    // The two dates are written under hyphenated keys, and the empty identifiers and the empty
    // schema array are still written.
    EXPECT_EQ(written(content), json::parse(R"({"log-start-date": "2026-12-01",
        "log-end-date": "2026-12-02", "identifier": "", "playerIdentifier": "", "schema": []})"));
    lw::Schema entry{"10:00:00", "10:00:05", 5, 1, 2, 3, "片头.mp4", 4};
    // The expected object maps the aggregate's values in order to in, out, duration, window-id,
    // taskId, pageId, media-name and mid, mixing hyphenated and camel-case keys.
    EXPECT_EQ(written(entry), json::parse(R"({"in": "10:00:00", "out": "10:00:05", "duration": 5,
        "window-id": 1, "taskId": 2, "pageId": 3, "media-name": "片头.mp4", "mid": 4})"));

    // OTAInfor nests its version and module under params, while OTAProgress writes its four texts
    // flat.
    EXPECT_EQ(written(lw::OTAInfor{"o1", {"2.0", "core"}}),
              json::parse(R"({"id": "o1", "params": {"version": "2.0", "module": "core"}})"));
    EXPECT_EQ(written(lw::OTAProgress{"o1", "50", "half", "core"}),
              json::parse(R"({"id": "o1", "step": "50", "desc": "half", "module": "core"})"));
    EXPECT_EQ(written(lw::ReportRuntimeUploadBody{"d", "/tmp/p"}),
              json::parse(R"({"date": "d", "temp_path": "/tmp/p"})"));
}

}  // namespace
