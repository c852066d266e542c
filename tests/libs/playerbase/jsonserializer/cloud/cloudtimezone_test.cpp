/*
 * Tests the time-zone records' JSON readers and writers with tables run by
 * cloudtest::runReadCases. Each row reads a document into a record that its start function may
 * pre-fill, then checks the error id, the tail of the error text and the record. The request
 * tables cover the body and its envelope, and the reply tables cover the status list and the
 * nested all-time-zones content. The last test compares the writers of related records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudTimeZone, RequestReaderTable) {
    const std::vector<ReadCase<lw::TimeZoneInfoBody>> bodies = {
        {"both texts", R"({"timeZone": "Asia/Shanghai", "currentTime": "2026-12-12 10:00:00"})", 0,
         "",
         [](const lw::TimeZoneInfoBody& b) {
             EXPECT_EQ(b.timeZone, "Asia/Shanghai");
             EXPECT_EQ(b.currentTime, "2026-12-12 10:00:00");
             // Writing the read body gives back the same object, so both texts survive a read
             // followed by a write unchanged.
             EXPECT_EQ(
                 written(b),
                 json::parse(
                     R"({"timeZone": "Asia/Shanghai", "currentTime": "2026-12-12 10:00:00"})"));
         }},
        {"only the time keeps the zone", R"({"currentTime": "t"})", 0, "",
         [](const lw::TimeZoneInfoBody& b) { EXPECT_EQ(b.timeZone, "Europe/Paris"); },
         [](lw::TimeZoneInfoBody& b) { b.timeZone = "Europe/Paris"; }},
    };
    runReadCases(bodies);

    // The command keeps only its low 32 bits: 4294967297 is 2^32 + 1 and reads as 1, while -1
    // stays -1. The last row fails with id 302 on requestId, yet app, command and the nested body
    // time zone are already stored.
    const std::vector<ReadCase<lw::TimeZoneInfoRequest>> requests = {
        {"command 2^32+1", R"({"command": 4294967297})", 0, "",
         [](const lw::TimeZoneInfoRequest& r) { EXPECT_EQ(r.command, 1); }},
        {"command -1", R"({"command": -1})", 0, "",
         [](const lw::TimeZoneInfoRequest& r) { EXPECT_EQ(r.command, -1); }},
        {"requestId true after the others",
         R"({"app": "a", "command": 2, "content": {"body": {"timeZone": "z"}}, "requestId": true})",
         302, "type must be number, but is boolean",
         [](const lw::TimeZoneInfoRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.command, 2);
             EXPECT_EQ(r.content.body.timeZone, "z");
         }},
    };
    runReadCases(requests);
}

TEST(CloudTimeZone, ReplyReaderTable) {
    const std::vector<ReadCase<lw::TimeZoneResponse>> replies = {
        {"numbers", R"({"status": [1, 2.7]})", 0, "",
         [](const lw::TimeZoneResponse& r) {
             // In the int status list 2.7 is truncated to 2.
             EXPECT_EQ(r.status, (std::vector<int>{1, 2}));
         }},
        {"not an array", R"({"status": 1})", 302, "type must be array, but is number"},
        {"a boolean", R"({"status": [true]})", 302, "type must be number, but is boolean"},
        {"an empty array empties", R"({"status": []})", 0, "",
         [](const lw::TimeZoneResponse& r) { EXPECT_TRUE(r.status.empty()); },
         [](lw::TimeZoneResponse& r) {
             // Pre-filling two values shows that an empty array replaces the list instead of being
             // passed over.
             r.status = {1, 2};
         }},
    };
    runReadCases(replies);

    lw::TimeZoneAllResponse all;
    all.content.status = {3};
    all.content.data.timeZone = "z";
    // A status outside content is passed over, so content.status keeps 3.
    from_json(json::parse(R"({"status": [1]})"), all);
    EXPECT_EQ(all.content.status, std::vector<int>{3});
    // A content that is text rather than an object resets the whole content to its defaults,
    // emptying the status list and the data's time zone, and raises no error.
    from_json(json::parse(R"({"content": "text"})"), all);
    EXPECT_TRUE(all.content.status.empty());
    EXPECT_EQ(all.content.data.timeZone, "");
    from_json(json::parse(R"({"content": {"data": {"timeZone": "Asia/Tokyo"}, "status": [0]}})"),
              all);
    EXPECT_EQ(all.content.data.timeZone, "Asia/Tokyo");
}

TEST(CloudTimeZone, TaskDataSharesTheBodyWriter) {
    // The task data writes the same object as a body built from the same zone and time. A default
    // request's content writes exactly these four keys.
    EXPECT_EQ(written(lw::TimeAndZoneStatusTaskData{"z", "t"}),
              written(lw::TimeZoneInfoBody{"z", "t"}));
    EXPECT_EQ(cloudtest::keysOf(written(lw::TimeZoneInfoRequest{})["content"]),
              (std::set<std::string>{"body", "header", "method", "url"}));
}

}  // namespace
