/*
 * Checks the one-key self-check request reader and writer. The stored golden message is read, with
 * requestId and orderId at the 32-bit limits, and must write back identical, both directly and
 * after a second read. A table of read cases covers three things: booleans and fractions read as
 * integers, a type mismatch stops the read with nlohmann's type error 302, and an absent or
 * partial object either resets or keeps members. The last two tests pin the full key set of an
 * empty request and the masking of upload secrets when a text read fails.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudselfcheck.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/logcapture.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

// Loads the stored message afresh on each call, so a test that edits its copy never affects
// another test.
json golden() {
    return testsupport::loadFixture("cloud/tasks/selfcheck.json");
}

TEST(CloudSelfCheck, GoldenTaskRoundTripsInFull) {
    const json document = golden();
    lw::OneKeySelfCheckInfo r;
    from_json(document, r);
    EXPECT_EQ(r.requestId, 2147483647);
    EXPECT_EQ(r.command, 40);
    ASSERT_EQ(r.content.taskArray.size(), 1u);
    const lw::OneKeySelfCheckTaskArray& item = r.content.taskArray.front();
    EXPECT_EQ(item.orderId, -2147483648);
    EXPECT_EQ(item.data.filename, "selfcheck-KP-0001.zip");
    EXPECT_EQ(item.data.ossUploadInfo.expire, 1765530000);
    EXPECT_EQ(item.data.ossUploadInfo.accessid, "LTAI-SELFCHECK-ID");
    // Equality with the whole input fails on any key the writer adds, drops or renames; the second
    // read and write below checks that the writer's output is itself readable.
    EXPECT_EQ(written(r), document);
    lw::OneKeySelfCheckInfo back;
    from_json(written(r), back);
    EXPECT_EQ(written(back), document);
}

TEST(CloudSelfCheck, ReaderTable) {
    // Each case gives a name, input text, expected exception id (0 when the read succeeds),
    // expected message, a check run on the record afterwards and an optional setup run before the
    // read.
    const std::vector<ReadCase<lw::OneKeySelfCheckInfo>> requests = {
        {"command true", R"({"command":true,"requestId":7})", 0, "",
         [](const lw::OneKeySelfCheckInfo& r) {
             // A boolean command reads as 1, and the write shows requestId read as 7.
             EXPECT_EQ(r.command, 1);
             EXPECT_EQ(written(r)["requestId"], 7);
         }},
        {"taskArray object after source", R"({"content":{"source":{"type":3},"taskArray":{}}})",
         302, "type must be array, but is object",
         [](const lw::OneKeySelfCheckInfo& r) { EXPECT_EQ(r.content.source.type, 9); },
         [](lw::OneKeySelfCheckInfo& r) { r.content.source.type = 9; }},
    };
    // At request level the failing content leaves source.type at the setup's 9, while the content
    // reader below keeps the 3 it read before reaching taskArray.
    runReadCases(requests);

    const std::vector<ReadCase<lw::OneKeySelfCheckContent>> contents = {
        {"taskArray object after source", R"({"source":{"type":3},"taskArray":{}})", 302,
         "type must be array, but is object",
         [](const lw::OneKeySelfCheckContent& r) {
             EXPECT_EQ(r.source.type, 3);
             // The failed taskArray read leaves the one element the setup created.
             EXPECT_EQ(r.taskArray.size(), 1u);
         },
         [](lw::OneKeySelfCheckContent& r) { r.taskArray.resize(1); }},
    };
    runReadCases(contents);

    // Fills upload information and filename so each case below can show whether its read reset
    // them or kept them.
    const auto uploaded = [](lw::OneKeySelfCheckTaskArray& r) {
        r.data.ossUploadInfo.expire = 99;
        r.data.ossUploadInfo.host = "h";
        r.data.filename = "old";
    };
    // orderId 12.7 truncates to 12; a "fileName" key differs only in case and is ignored, so the
    // data read leaves filename empty.
    const std::vector<ReadCase<lw::OneKeySelfCheckTaskArray>> items = {
        {"orderId 12.7", R"({"orderId":12.7})", 0, "",
         [](const lw::OneKeySelfCheckTaskArray& r) { EXPECT_EQ(r.orderId, 12); }},
        {"data without upload information empties it", R"({"data":{"filename":"f"}})", 0, "",
         [](const lw::OneKeySelfCheckTaskArray& r) {
             // A data object without ossUploadInfo resets expire and host to their defaults
             // instead of keeping the setup's values.
             EXPECT_EQ(r.data.ossUploadInfo.expire, 0);
             EXPECT_EQ(r.data.ossUploadInfo.host, "");
             EXPECT_EQ(r.data.filename, "f");
         },
         uploaded},
        {"fileName is not filename", R"({"data":{"fileName":"f"}})", 0, "",
         [](const lw::OneKeySelfCheckTaskArray& r) { EXPECT_EQ(r.data.filename, ""); }, uploaded},
        {"expire of digits", R"({"type":"T","data":{"ossUploadInfo":{"expire":"1765530000"}}})",
         302, "type must be number, but is string",
         [](const lw::OneKeySelfCheckTaskArray& r) {
             EXPECT_EQ(r.type, "T");
             // type, read before the failure, holds "T", while the setup's upload information
             // survives the failed data read.
             EXPECT_EQ(r.data.ossUploadInfo.expire, 99);
         },
         uploaded},
    };
    runReadCases(items);
}

TEST(CloudSelfCheck, EmptyRequestIsWrittenWithEveryKey) {
    // A default request writes every key, with zeros, empty strings and an empty taskArray, rather
    // than omitting defaults.
    EXPECT_EQ(written(lw::OneKeySelfCheckInfo{}),
              json::parse(R"({"app":"","requestId":0,"contentType":0,"command":0,
                  "content":{"source":{"type":0,"platform":0},"taskArray":[]}})"));
}

TEST(CloudSelfCheck, FailedReadLogsTheUploadSecretsMasked) {
    json document = golden();
    // A string where the task's action number belongs makes the text read fail while the document
    // still carries the upload credentials.
    document["content"]["taskArray"][0]["action"] = "not a number";
    testsupport::LogCapture log;
    lw::OneKeySelfCheckInfo r;
    // from_string reports the failure by returning false; the exception only reaches the log.
    EXPECT_FALSE(lw::from_string(document.dump(), r));
    EXPECT_TRUE(log.contains("from_string: exception:")) << log.text();
    // The accessid key appears in the log with its value replaced by asterisks.
    EXPECT_TRUE(log.contains(R"("accessid":"***")")) << log.text();
    // The document is logged as its first bytes and its length: the signature, further on, is
    // not in the line at all.
    EXPECT_TRUE(log.contains("... (" + std::to_string(document.dump().size()) + " bytes)"))
        << log.text();
    // Neither the access id nor the signature text may appear anywhere in the captured log.
    EXPECT_FALSE(log.contains("LTAI-SELFCHECK-ID")) << log.text();
    EXPECT_FALSE(log.contains("SELFCHECK-SIGNATURE")) << log.text();
}

}  // namespace
