/*
 * Checks the JSON readers and writers of the OSS play-log configuration, authorisation and
 * upload-grant records. Each ReadCase row gives a case name, a document, the error id the read
 * should raise, and the end of that error's message. The id is 0 for no error and 302 for the JSON
 * library's type error. A row may also carry a check on the record afterwards and a step that
 * fills the record before the read; runReadCases runs the rows. Direct readFailure calls cover
 * records read on their own, and the last test compares written records with literal JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudOss, PlayLogConfigurationReaderTable) {
    // Sets both flags away from their defaults and sets a marker status, so rows that start from
    // it show which parts a read resets and which it leaves.
    const auto bothSet = [](lw::OSSConfigurationPlayLogResponse& r) {
        r.data.playLog = {true, false};
        r.status = {5};
    };
    const std::vector<ReadCase<lw::OSSConfigurationPlayLogResponse>> cases = {
        {"an empty data object", R"({"data": {}})", 0, "",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             // An empty data object resets the play log to its defaults instead of keeping the
             // prefilled true and false.
             EXPECT_FALSE(r.data.playLog.isSupportLogServiceOSS);
             EXPECT_TRUE(r.data.playLog.allowUpload);
         },
         bothSet},
        {"an empty play log", R"({"data": {"playLog": {}}})", 0, "",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             EXPECT_FALSE(r.data.playLog.isSupportLogServiceOSS);
             EXPECT_TRUE(r.data.playLog.allowUpload);
         },
         bothSet},
        {"a null play log", R"({"data": {"playLog": null}})", 0, "",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             // A null play log is treated like an empty one: allowUpload returns to its default of
             // true.
             EXPECT_TRUE(r.data.playLog.allowUpload);
         },
         bothSet},
        {"only the service flag", R"({"data": {"playLog": {"isSupportLogServiceOSS": true}}})", 0,
         "",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             // A missing allowUpload still reads as true, the default.
             EXPECT_TRUE(r.data.playLog.isSupportLogServiceOSS);
             EXPECT_TRUE(r.data.playLog.allowUpload);
         }},
        {"status elements are numbers only", R"({"status": [0, true, 2.7]})", 302,
         "type must be number, but is boolean",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             // The failing status leaves the prefilled {5}; the list is not partly filled with the
             // 0 read before the boolean.
             EXPECT_EQ(r.status, std::vector<int>{5});
         },
         bothSet},
        {"status numbers", R"({"status": [0, 2.7]})", 0, "",
         [](const lw::OSSConfigurationPlayLogResponse& r) {
             // Fractions are truncated: 2.7 is stored as 2.
             EXPECT_EQ(r.status, (std::vector<int>{0, 2}));
         }},
    };
    runReadCases(cases);

    // Read on its own, a failing allowUpload leaves both flags as they started, so the document's
    // false for isSupportLogServiceOSS is never applied.
    lw::OSSConfigurationPlayLog log{true, false};
    const testsupport::Failure failure = testsupport::readFailure(R"({"allowUpload": 1,
        "isSupportLogServiceOSS": false})",
                                                                  log);
    EXPECT_TRUE(failure.what.ends_with("type must be boolean, but is number"));
    EXPECT_TRUE(log.isSupportLogServiceOSS);
    EXPECT_FALSE(log.allowUpload);
    // allowUpload defaults to true, which is why the empty-data rows expect true.
    EXPECT_TRUE(lw::OSSConfigurationPlayLog{}.allowUpload);
}

TEST(CloudOss, AuthorisationReaderTable) {
    // Prefills callback, access id and status so rows can tell replaced data from kept data.
    const auto granted = [](lw::OSSAuthorizationResponse& r) {
        r.data.ossCallbackUrl = "http://cb";
        r.data.accessid = "old";
        r.status = {9};
    };
    const std::vector<ReadCase<lw::OSSAuthorizationResponse>> replies = {
        {"data without callback url", R"({"data": {"accessid": "k"}})", 0, "",
         [](const lw::OSSAuthorizationResponse& r) {
             EXPECT_EQ(r.data.ossCallbackUrl, "");
             EXPECT_EQ(r.data.accessid, "k");
         },
         granted},
        {"a number expiry inside the reply keeps data, status read",
         R"({"status": [1], "data": {"accessid": "k", "expire": 600}})", 302,
         "type must be string, but is number",
         [](const lw::OSSAuthorizationResponse& r) {
             // The number expire fails inside data: status [1] is already taken, while data keeps
             // its old access id rather than the k read before the failure.
             EXPECT_EQ(r.status, std::vector<int>{1});
             EXPECT_EQ(r.data.accessid, "old");
         },
         granted},
        {"status with a boolean", R"({"status": [0, true, 2.7]})", 0, "",
         [](const lw::OSSAuthorizationResponse& r) {
             // Unlike the play-log reply, this status list takes true as 1 and truncates 2.7 to 2.
             EXPECT_EQ(r.status, (std::vector<int>{0, 1, 2}));
         }},
        {"file format status as number", R"({"data": {"fileFormatStatus": 1}})", 302,
         "type must be boolean, but is number"},
    };
    runReadCases(replies);

    // Read on its own, the info keeps the keys applied before the failing expire (accessid,
    // callback, dir), while host, which comes after it, stays empty.
    lw::OSSAuthorizationInfo info;
    EXPECT_EQ(
        testsupport::readFailure(
            R"({"accessid": "k", "callback": "c", "dir": "d", "expire": 600, "host": "h"})", info)
            .id,
        302);
    EXPECT_EQ(info.accessid, "k");
    EXPECT_EQ(info.callback, "c");
    EXPECT_EQ(info.dir, "d");
    EXPECT_EQ(info.host, "");

    // requestId is held in 64 bits, and fileName must be an array of strings; null is rejected
    // rather than treated as empty.
    const std::vector<ReadCase<lw::OSSAuthorizationRequest>> requests = {
        {"requestId true", R"({"requestId": true})", 302, "type must be number, but is boolean"},
        {"requestId keeps 64 bits", R"({"requestId": 4294967297})", 0, "",
         [](const lw::OSSAuthorizationRequest& r) { EXPECT_EQ(r.requestId, INT64_C(4294967297)); }},
        {"an empty body", R"({"content": {"body": {}}})", 0, "",
         [](const lw::OSSAuthorizationRequest& r) { EXPECT_TRUE(r.content.body.fileName.empty()); },
         [](lw::OSSAuthorizationRequest& r) { r.content.body.fileName = {"a"}; }},
        {"a number file name", R"({"content": {"body": {"fileName": [1]}}})", 302,
         "type must be string, but is number"},
        {"a null file name list", R"({"content": {"body": {"fileName": null}}})", 302,
         "type must be array, but is null"},
    };
    runReadCases(requests);

    // url is applied before logList fails on the number 1.
    lw::PlayLogPathInfo path;
    EXPECT_EQ(testsupport::readFailure(R"({"url": "u", "logList": [1]})", path).id, 302);
    EXPECT_EQ(path.url, "u");
    EXPECT_EQ(testsupport::read(R"({"logList": ["a.log"]})", path).logList,
              std::vector<std::string>{"a.log"});
}

TEST(CloudOss, UploadGrantReaderTable) {
    // Prefills policy, dir and status so rows show whether a read keeps or replaces them.
    const auto granted = [](lw::UploadOSSInfoResponse& r) {
        r.data.policy = "old-policy";
        r.data.dir = "old-dir";
        r.status = {9};
    };
    const std::vector<ReadCase<lw::UploadOSSInfoResponse>> replies = {
        {"status numbers", R"({"status": [1, 2.9]})", 0, "",
         [](const lw::UploadOSSInfoResponse& r) {
             // 2.9 truncates to 2.
             EXPECT_EQ(r.status, (std::vector<int>{1, 2}));
         }},
        {"a boolean status after the grant", R"({"data": {"dir": "d"}, "status": [1, true]})", 302,
         "type must be number, but is boolean",
         [](const lw::UploadOSSInfoResponse& r) {
             // data is read before status: dir already holds d when the boolean status fails, and
             // status keeps the prefilled {9}.
             EXPECT_EQ(r.data.dir, "d");
             EXPECT_EQ(r.status, std::vector<int>{9});
         },
         granted},
        {"expire 600, booleans as numbers", R"({"data": {"expire": 600, "shardingSize": true}})", 0,
         "",
         [](const lw::UploadOSSInfoResponse& r) {
             // Here expire is a number, and a boolean shardingSize reads as 1.
             EXPECT_EQ(r.data.expire, 600);
             EXPECT_EQ(r.data.shardingSize, 1);
         }},
        {"expire true", R"({"data": {"expire": true}})", 0, "",
         [](const lw::UploadOSSInfoResponse& r) { EXPECT_EQ(r.data.expire, 1); }},
        {"data without policy empties it", R"({"data": {"dir": "d"}})", 0, "",
         [](const lw::UploadOSSInfoResponse& r) { EXPECT_EQ(r.data.policy, ""); }, granted},
        {"no data keeps the grant", R"({"status": []})", 0, "",
         [](const lw::UploadOSSInfoResponse& r) {
             // Without a data key the old grant stays, and an empty status list empties status.
             EXPECT_EQ(r.data.policy, "old-policy");
             EXPECT_TRUE(r.status.empty());
         },
         granted},
    };
    runReadCases(replies);

    // In this form expire must be a string, so the number 600 fails after accessid k has been
    // applied.
    lw::UploadOssInfo form;
    const testsupport::Failure failure =
        testsupport::readFailure(R"({"accessid": "k", "expire": 600})", form);
    EXPECT_TRUE(failure.what.ends_with("type must be string, but is number")) << failure.what;
    EXPECT_EQ(form.accessid, "k");

    // command keeps 32 bits: 4294967298 is 2^32 + 2, so only 2 remains. A boolean command fails,
    // while a boolean requestId reads as 1.
    const std::vector<ReadCase<lw::UploadOSSInfoRequest>> requests = {
        {"command 2^32+2", R"({"command": 4294967298})", 0, "",
         [](const lw::UploadOSSInfoRequest& r) { EXPECT_EQ(r.command, 2); }},
        {"command true", R"({"command": true})", 302, "type must be number, but is boolean"},
        {"requestId true", R"({"requestId": true})", 0, "",
         [](const lw::UploadOSSInfoRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"a body in the content is ignored",
         R"({"content": {"body": 5, "header": {"token": "t"}, "url": "/o"}})", 0, "",
         [](const lw::UploadOSSInfoRequest& r) {
             // A body of 5 would fail any typed read; the row passes because body is skipped,
             // while header token and url are read.
             EXPECT_EQ(r.content.header.token, "t");
             EXPECT_EQ(r.content.url, "/o");
         }},
    };
    runReadCases(requests);
}

// Writers emit every field, including empty and zero ones, under the keys the readers use.
TEST(CloudOss, WritersTable) {
    lw::OSSAuthorizationContent content;
    content.body.fileName = {"a.png", "b.png"};
    EXPECT_EQ(written(content)["body"], json::parse(R"({"fileName": ["a.png", "b.png"]})"));

    lw::OSSAuthorizationResponse reply;
    reply.status = {0};
    reply.data.expire = "1700000000";
    reply.data.status = "ok";
    const json replyJson = written(reply);
    EXPECT_EQ(replyJson["status"], json::parse("[0]"));
    EXPECT_EQ(replyJson["data"]["expire"], "1700000000");
    EXPECT_EQ(replyJson["data"]["status"], "ok");
    // All ten data fields are written although only expire and status were set.
    EXPECT_EQ(replyJson["data"].size(), 10u);

    lw::OSSConfigurationPlayLogResponse playLog;
    playLog.data.playLog = {false, false};
    EXPECT_EQ(written(playLog), json::parse(R"({"status": [],
        "data": {"playLog": {"isSupportLogServiceOSS": false, "allowUpload": false}}})"));

    // A default record writes every member with its zero or empty value.
    EXPECT_EQ(written(lw::UploadOSSInfoResponse{}), json::parse(R"({"status": [], "data": {
        "accessKeyId": "", "endpoint": "", "bucketName": "", "expire": 0, "dir": "", "policy": "",
        "signature": "", "shardingSize": 0}})"));
    EXPECT_EQ(written(lw::UploadOssInfo{}),
              json::parse(R"({"accessid": "", "host": "", "policy": "",
        "signature": "", "expire": "", "callback": "", "dir": ""})"));
    EXPECT_EQ(written(lw::PlayLogPathInfo{"u", {"a"}}),
              json::parse(R"({"url": "u", "logList": ["a"]})"));
}

}  // namespace
