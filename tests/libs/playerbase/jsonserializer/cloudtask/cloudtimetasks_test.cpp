/*
 * Checks how the time-and-zone and time-configuration cloud task records are read from JSON and
 * written back, using golden task files and small inline documents. A golden file is read with
 * from_json, a few fields are checked, and it is written with written() and compared to the
 * source. It is then read once more to show the round trip holds. The reader tables go through
 * runReadCases. Each case gives a document, the expected error id and message (0 and "" where the
 * read should succeed), a check on the record afterwards and, where given, a setup that fills the
 * record first, so the check shows what a failed or partial read leaves untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudtimetasks.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;
using Keys = std::set<std::string>;

using cloudtest::taskGolden;

// The orderId 1099511627776 is 2^40 and the first utcTimeMillis is above 2^32, so both need 64
// bits. The second task's -1 shows that negative millis survive.
TEST(CloudTimeTasks, GoldenTimeAndZoneRequestRoundTripsInFull) {
    const json document = taskGolden("timeandzone.json");
    lw::TimeAndZoneTaskRequest r;
    from_json(document, r);
    EXPECT_EQ(r.command, 21);
    ASSERT_EQ(r.content.taskArray.size(), 2u);
    EXPECT_EQ(r.content.taskArray[0].data.utcTimeMillis, 1733990400000);
    EXPECT_EQ(r.content.taskArray[0].data.timeZone, "Asia/Shanghai");
    EXPECT_EQ(r.content.taskArray[0].orderId, 1099511627776);
    EXPECT_EQ(r.content.taskArray[1].data.utcTimeMillis, -1);
    // Equality with the whole golden document means the writer emits each key the file holds and
    // no others. The second read and write shows the output reads back to the same document.
    EXPECT_EQ(written(r), document);
    lw::TimeAndZoneTaskRequest back;
    from_json(written(r), back);
    EXPECT_EQ(written(back), document);
}

// The reader takes only the content, so app and requestId keep the values set beforehand. The
// writer then emits nothing but "content".
TEST(CloudTimeTasks, GoldenTimeConfigRequestIsWrittenWithItsContentOnly) {
    const json document = taskGolden("timeconfig.json");
    lw::TimeConfigTaskRequest r;
    r.app = "kept";
    r.requestId = 5;
    from_json(document, r);
    EXPECT_EQ(r.app, "kept");
    EXPECT_EQ(r.requestId, 5);
    EXPECT_EQ(r.content.source.type, 1);
    ASSERT_EQ(r.content.taskArray.size(), 2u);
    EXPECT_TRUE(r.content.taskArray[0].data.enable);
    EXPECT_EQ(r.content.taskArray[0].data.server, "ntp.example.cn");
    EXPECT_EQ(r.content.taskArray[1].orderId, 9);  // given as the item's text

    const json out = written(r);
    EXPECT_EQ(keysOf(out), Keys{"content"});
    // The expected content is shaped to match the writer: source.type is forced to the number 1
    // read above, and the text element is replaced by the object it encodes.
    json content = document["content"];
    content["source"]["type"] = 1;
    content["taskArray"][1] = json::parse(content["taskArray"][1].get<std::string>());
    EXPECT_EQ(out["content"], content);

    // The time-configuration task round-trips through its content.
    lw::TimeConfigTaskRequest back;
    from_json(out, back);
    EXPECT_EQ(written(back), out);
}

// Each case builds a document with a single millis value. The values 2^31, 2^32 and -2147483649
// lie outside 32 bits and must pass through unchanged. Fractions are cut toward zero (1.9 to 1,
// -1.9 to -1), and booleans become 1 or 0.
TEST(CloudTimeTasks, UtcTimeMillisKeepsSixtyFourBits) {
    struct Case {
        const char* value;
        std::int64_t expected;
    };
    for (const Case& c :
         {Case{"1000", 1000}, Case{"1733990400000", 1733990400000}, Case{"4294967296", 4294967296},
          Case{"2147483648", 2147483648}, Case{"-2147483649", -2147483649}, Case{"1.9", 1},
          Case{"-1.9", -1}, Case{"true", 1}, Case{"false", 0}}) {
        SCOPED_TRACE(c.value);
        const json doc =
            json::parse(std::string(R"({"timeZone":"UTC","utcTimeMillis":)") + c.value + "}");
        lw::TimeAndZoneData r;
        from_json(doc, r);
        EXPECT_EQ(r.utcTimeMillis, c.expected);
        EXPECT_EQ(r.timeZone, "UTC");
        // The writer emits the converted integer, not the original text, so "1.9" goes out as 1.
        EXPECT_EQ(written(r)["utcTimeMillis"], c.expected);
    }
}

TEST(CloudTimeTasks, ReaderTable) {
    // When the millis are text, the read fails with 302 after the zone is taken, and utcTimeMillis
    // keeps the 7 set by the setup.
    const std::vector<ReadCase<lw::TimeAndZoneData>> data = {
        {"millis as text after the zone", R"({"timeZone":"Z","utcTimeMillis":"1000"})", 302,
         "type must be number, but is string",
         [](const lw::TimeAndZoneData& r) {
             EXPECT_EQ(r.timeZone, "Z");
             EXPECT_EQ(r.utcTimeMillis, 7);
         },
         [](lw::TimeAndZoneData& r) { r.utcTimeMillis = 7; }},
        {"zone as number", R"({"timeZone":8})", 302, "type must be string, but is number"},
    };
    runReadCases(data);

    // The setup presets the source to {4, 5} and two items, so each case can show what the read
    // replaced.
    const auto filled = [](lw::TimeAndZoneTaskContent& r) {
        r.source = {4, 5};
        r.taskArray.resize(2);
    };
    // The source keeps type 4 even though the document gives 1, so taskArray is read before
    // source. An empty array replaces the two preset items rather than keeping them.
    const std::vector<ReadCase<lw::TimeAndZoneTaskContent>> contents = {
        {"taskArray as object keeps the source", R"({"taskArray":{},"source":{"type":1}})", 302,
         "type must be array, but is object",
         [](const lw::TimeAndZoneTaskContent& r) {
             EXPECT_EQ(r.source.type, 4);
             EXPECT_EQ(r.taskArray.size(), 2u);
         },
         filled},
        {"empty taskArray empties", R"({"taskArray":[]})", 0, "",
         [](const lw::TimeAndZoneTaskContent& r) { EXPECT_TRUE(r.taskArray.empty()); }, filled},
        {"a non-object element gives a default item", R"({"taskArray":[5]})", 0, "",
         [](const lw::TimeAndZoneTaskContent& r) {
             ASSERT_EQ(r.taskArray.size(), 1u);
             // An element that is not an object still yields an item, and the item writes every
             // key at its empty or zero value.
             EXPECT_EQ(
                 written(r.taskArray[0]),
                 json::parse(
                     R"({"type":"","orderId":0,"action":0,"data":{"timeZone":"","utcTimeMillis":0}})"));
         }},
    };
    runReadCases(contents);

    // An empty data object resets enable and server to their defaults instead of keeping the
    // preset true and "old". Giving enable as a number is rejected rather than converted.
    const std::vector<ReadCase<lw::TimeConfigTask>> configTasks = {
        {"empty data switches off", R"({"data":{}})", 0, "",
         [](const lw::TimeConfigTask& r) {
             EXPECT_FALSE(r.data.enable);
             EXPECT_EQ(r.data.server, "");
         },
         [](lw::TimeConfigTask& r) {
             r.data = {true, "old"};
         }},
        {"enable 1", R"({"data":{"enable":1}})", 302, "type must be boolean, but is number"},
        {"orderId true", R"({"orderId":true})", 302, "type must be number, but is boolean"},
    };
    runReadCases(configTasks);

    // command already holds 1 when contentType fails, so command is read first.
    const std::vector<ReadCase<lw::TimeAndZoneTaskRequest>> requests = {
        {"contentType true", R"({"content":{},"app":"a","command":1,"contentType":true})", 302,
         "type must be number, but is boolean",
         [](const lw::TimeAndZoneTaskRequest& r) { EXPECT_EQ(r.command, 1); }},
    };
    runReadCases(requests);
}

// Reading the same content twice gives four tasks from the golden file's two, because this reader
// appends to taskArray. A text element that is not valid JSON fails with the parser's id 101.
TEST(CloudTimeTasks, TimeConfigContentReadTwiceDoublesItsList) {
    const json content = taskGolden("timeconfig.json")["content"];
    lw::TimeConfigTaskContent r;
    from_json(content, r);
    from_json(content, r);
    EXPECT_EQ(r.taskArray.size(), 4u);
    lw::TimeConfigTaskContent bad;
    EXPECT_EQ(testsupport::readFailure(R"({"taskArray":["{"]})", bad).id, 101);
}

// A default TimeConfigTaskRequest writes only "content", while the time-and-zone request writes
// all five top-level keys.
TEST(CloudTimeTasks, WritersWriteTheirKeySets) {
    EXPECT_EQ(keysOf(written(lw::TimeAndZoneTaskRequest{})),
              (Keys{"app", "command", "content", "contentType", "requestId"}));
    EXPECT_EQ(keysOf(written(lw::TimeConfigTaskRequest{})), Keys{"content"});
    EXPECT_EQ(keysOf(written(lw::TimeAndZoneTask{})), (Keys{"action", "data", "orderId", "type"}));
    EXPECT_EQ(keysOf(written(lw::TimeConfigTask{})), (Keys{"action", "data", "orderId", "type"}));
    EXPECT_EQ(written(lw::TimeConfigTaskContent{}),
              json::parse(R"({"source":{"type":0,"platform":0},"taskArray":[]})"));
}

}  // namespace
