/*
 * Tests the cloud download and file signature readers and writers with the same ReadCase tables: a
 * JSON text, the expected nlohmann error id and message, a check on the record afterwards and an
 * optional setup. The download list accepts several shapes. The signature readers read their
 * members in a fixed order, so a failing member shows which ones were read before it. The request
 * id cases show how large and fractional numbers are narrowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/clouddownload.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

// Entry ids are collected in list order.
std::vector<std::string> idsOf(const lw::FileDownloadBody& body) {
    std::vector<std::string> ids;
    for (const auto& entry : body.downloadList) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(CloudDownload, DownloadListReaderTable) {
    // downloadList takes an array of objects or of texts holding one, a single text, an object
    // whose entries come in sorted key order, or null for none. A boolean element fails the string
    // check and a text that is not JSON fails to parse. A number element gives a default entry.
    const std::vector<ReadCase<lw::FileDownloadBody>> cases = {
        {"an object, then a text holding one",
         R"({"downloadList": [{"id": "a", "download": 5, "total": 9, "status": 1}, "{\"id\": \"b\"}"]})",
         0, "",
         [](const lw::FileDownloadBody& b) {
             EXPECT_EQ(idsOf(b), (std::vector<std::string>{"a", "b"}));
             EXPECT_EQ(b.downloadList.front().total, 9);
         }},
        {"a single text", R"({"downloadList": "{\"id\": \"s\"}"})", 0, "",
         [](const lw::FileDownloadBody& b) { EXPECT_EQ(idsOf(b), std::vector<std::string>{"s"}); }},
        {"an object of entries in key order",
         R"({"downloadList": {"y": {"id": "y"}, "x": {"id": "x"}}})", 0, "",
         [](const lw::FileDownloadBody& b) {
             EXPECT_EQ(idsOf(b), (std::vector<std::string>{"x", "y"}));
         }},
        {"null gives none", R"({"downloadList": null})", 0, "",
         [](const lw::FileDownloadBody& b) { EXPECT_TRUE(b.downloadList.empty()); }},
        {"a boolean element", R"({"downloadList": [true]})", 302,
         "type must be string, but is boolean"},
        {"a text that is not JSON", R"({"downloadList": ["not json"]})", 101, ""},
        {"a number element gives an empty entry", R"({"downloadList": [5]})", 0, "",
         [](const lw::FileDownloadBody& b) { EXPECT_EQ(idsOf(b), std::vector<std::string>{""}); }},
        {"a number id", R"({"downloadList": [{"id": 1}]})", 302,
         "type must be string, but is number"},
    };
    runReadCases(cases);
}

TEST(CloudDownload, ContentAndRequestReaderTable) {
    // Empty body and header objects reset both, so the set-up entry goes and the token and
    // identifier end empty.
    const std::vector<ReadCase<lw::FileDownloadContent>> contents = {
        {"empty body and header objects", R"({"body": {}, "header": {}})", 0, "",
         [](const lw::FileDownloadContent& c) {
             EXPECT_TRUE(c.body.downloadList.empty());
             EXPECT_EQ(c.header.token, "");
             EXPECT_EQ(c.header.identifier, "");
         },
         [](lw::FileDownloadContent& c) {
             c.body.downloadList.push_back({"old"});
             c.header = {"t", "p", "i"};
         }},
    };
    runReadCases(contents);

    // A null content resets it to a fresh one. requestId keeps only the low 32 bits as a signed
    // value. 4294967297 is 2^32 + 1 and gives 1, and 2147483648 is 2^31 and wraps to -2^31. 3.9
    // truncates to 3 and true gives 1. command and contentType, by contrast, reject a boolean.
    const std::vector<ReadCase<lw::FileDownloadRequest>> requests = {
        {"a null content is a fresh one", R"({"content": null})", 0, "",
         [](const lw::FileDownloadRequest& r) {
             EXPECT_EQ(r.content.url, "");
             EXPECT_TRUE(r.content.body.downloadList.empty());
         },
         [](lw::FileDownloadRequest& r) {
             r.content.url = "u";
             r.content.body.downloadList.push_back({"old"});
         }},
        {"requestId true", R"({"requestId": true})", 0, "",
         [](const lw::FileDownloadRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^32+1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::FileDownloadRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"requestId 2^31", R"({"requestId": 2147483648})", 0, "",
         [](const lw::FileDownloadRequest& r) { EXPECT_EQ(r.requestId, INT64_C(-2147483648)); }},
        {"requestId 3.9", R"({"requestId": 3.9})", 0, "",
         [](const lw::FileDownloadRequest& r) { EXPECT_EQ(r.requestId, 3); }},
        {"command true", R"({"command": true})", 302, "type must be number, but is boolean"},
        {"contentType true", R"({"contentType": true})", 302,
         "type must be number, but is boolean"},
    };
    runReadCases(requests);
}

TEST(CloudDownload, SignatureReaderTable) {
    // The body is the bare array of texts, assigned only once every element has been read, so a
    // number element leaves the set-up "old" in place. url and header are read before body and
    // stay read when it fails.
    const std::vector<ReadCase<lw::FileSignatureContent>> contents = {
        {"the body is the bare array",
         R"({"body": ["a", "b"], "header": {"token": "t", "identifier": "x"}})", 0, "",
         [](const lw::FileSignatureContent& c) {
             EXPECT_EQ(c.body, (std::list<std::string>{"a", "b"}));
             EXPECT_EQ(c.header.token, "t");
         }},
        {"a number text keeps the body", R"({"body": ["a", 1]})", 302,
         "type must be string, but is number",
         [](const lw::FileSignatureContent& c) {
             EXPECT_EQ(c.body, std::list<std::string>{"old"});
         },
         [](lw::FileSignatureContent& c) { c.body = {"old"}; }},
        {"body is read last", R"({"url": "/s", "header": {"token": "t"}, "body": 5})", 302,
         "type must be array, but is number",
         [](const lw::FileSignatureContent& c) {
             EXPECT_EQ(c.url, "/s");
             EXPECT_EQ(c.header.token, "t");
         }},
    };
    runReadCases(contents);

    // Status elements convert to int: true gives 1 and 2.7 truncates to 2.
    const std::vector<ReadCase<lw::FileSignatureResponseContent>> replies = {
        {"status numbers", R"({"status": [0, true, 2.7], "data": ["s"]})", 0, "",
         [](const lw::FileSignatureResponseContent& c) {
             EXPECT_EQ(c.status, (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(c.data, std::vector<std::string>{"s"});
         }},
        {"status as object", R"({"status": {}})", 302, "type must be array, but is object"},
    };
    runReadCases(replies);

    // Content and request id come first, then app, command and content type.
    const std::vector<ReadCase<lw::FileSignatureRequest>> requests = {
        {"command true after content, request id and app",
         R"({"app": "a", "command": true, "content": {"body": ["x"]}, "contentType": 4, "requestId": 7})",
         302, "type must be number, but is boolean",
         [](const lw::FileSignatureRequest& r) {
             EXPECT_EQ(r.content.body, std::list<std::string>{"x"});
             EXPECT_EQ(r.requestId, 7);
             EXPECT_EQ(r.app, "a");
             // contentType comes after the failing command, so it keeps its default of 0.
             EXPECT_EQ(r.contentType, 0);
         }},
    };
    runReadCases(requests);
    // The response reads its content, request id and app without error.
    lw::FileSignatureResponse response;
    const lw::FileSignatureResponse readResponse =
        testsupport::read(R"({"content": {"data": ["d"]}, "requestId": 2, "app": "a"})", response);
    EXPECT_EQ(readResponse.content.data, std::vector<std::string>{"d"});
    EXPECT_EQ(readResponse.requestId, 2);

    lw::FileSignatureBody body;
    EXPECT_EQ(testsupport::read(R"({"data": ["a"]})", body).data, std::list<std::string>{"a"});
    // readFailure returns the error's id and message; a text where the data array belongs is a
    // type error.
    EXPECT_EQ(testsupport::readFailure(R"({"data": "a"})", body).id, 302);
    lw::FileNames names;
    // A non-string file name fails on the element's type, and a null list fails as a non-array.
    EXPECT_EQ(testsupport::readFailure(R"({"fileName": [1]})", names).what.ends_with("number"),
              true);
    EXPECT_EQ(testsupport::readFailure(R"({"fileName": null})", names)
                  .what.ends_with("type must be array, but is null"),
              true);
}

TEST(CloudDownload, WritersTable) {
    lw::FileSignatureContent signature;
    signature.body = {"a.mp4", "b.jpg"};
    signature.header.token = "t";
    const json content = written(signature);
    EXPECT_EQ(content["body"], json::parse(R"(["a.mp4", "b.jpg"])"));
    // Only the token key appears in the written header for this record.
    EXPECT_EQ(content["header"], json::parse(R"({"token": "t"})"));
    // An empty body list is still written as an empty array.
    EXPECT_EQ(written(lw::FileSignatureContent{})["body"], json::array());
    EXPECT_EQ(written(lw::FileDownloadBody{}), json::parse(R"({"downloadList": []})"));
    // The first member is data and the second is status.
    EXPECT_EQ(written(lw::FileSignatureResponseContent{{"x"}, {1}}),
              json::parse(R"({"data": ["x"], "status": [1]})"));
    EXPECT_EQ(written(lw::FileSignatureBody{{"x"}}), json::parse(R"({"data": ["x"]})"));
    // The four members map to id, download, total and status, in that order.
    EXPECT_EQ(written(lw::Download{"i", 1, 2, 3}),
              json::parse(R"({"id": "i", "download": 1, "total": 2, "status": 3})"));
}

}  // namespace
