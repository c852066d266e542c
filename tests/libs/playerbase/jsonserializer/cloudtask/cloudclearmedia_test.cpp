/*
 * Tests reading and writing clear-media task requests: a content with a source and a task list,
 * and tasks with a type, an action, an order id and a data object holding a scope. Each ReadCase
 * gives a name, a document, an expected JSON error id (0 for none) and its text, a check, and
 * optionally a function that fills the target before the read. runReadCases runs them, so the
 * cases show which fields a failing or partial read keeps. WrittenKeys pins the written key sets.
 * The golden test compares a fixture with a record built by hand and reads the written form back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudclearmedia.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

// Builds a task whose scope sits in its data object, letting tables state every field in one call.
lw::ClearMediaTask task(const std::string& type, std::int32_t action, std::int64_t orderId,
                        std::int32_t scope) {
    lw::ClearMediaTask t;
    t.type = type;
    t.action = action;
    t.orderId = orderId;
    t.data.scope = scope;
    return t;
}

TEST(CloudClearMedia, ReaderTable) {
    // Values unlike anything in the documents, so the checks can tell kept fields from read ones.
    const auto heldBefore = [](lw::ClearMediaTaskContent& c) {
        c.source = {7, 8};
        c.taskArray = {task("OLD", 1, 1, 1)};
    };
    const std::vector<ReadCase<lw::ClearMediaTaskContent>> contents = {
        {"a text list fails before the source is read",
         R"({"source": {"type": 1, "platform": 2}, "taskArray": "x"})", 302,
         "type must be array, but is string",
         [](const lw::ClearMediaTaskContent& c) {
             // The document's source of 1 and 2 never arrives. taskArray is read before source,
             // and its failure leaves both the source and the held one-task list as they were.
             EXPECT_EQ(c.source.type, 7);
             EXPECT_EQ(c.source.platform, 8);
             EXPECT_EQ(c.taskArray.size(), 1u);
         },
         heldBefore},
        {"the list is replaced", R"({"taskArray": [{"data": {"scope": 3}}]})", 0, "",
         [](const lw::ClearMediaTaskContent& c) {
             // One held task and one read task give one, not two: a list inside the content is
             // replaced. The new element starts at default, so its type is empty.
             ASSERT_EQ(c.taskArray.size(), 1u);
             EXPECT_EQ(c.taskArray[0].data.scope, 3);
             EXPECT_EQ(c.taskArray[0].type, "");
             EXPECT_EQ(c.source.type, 7);
         },
         heldBefore},
    };
    runReadCases(contents);

    // A scope of 6 and an order id of 5 show whether the data object and the order id survive a
    // read.
    const auto heldTask = [](lw::ClearMediaTask& t) { t = task("OLD", 4, 5, 6); };
    // Scope converts leniently: true becomes 1 and 2.9 is truncated to 2. A data object is read
    // fresh, so {} resets scope to 0, while a missing "data" keeps 6.
    const std::vector<ReadCase<lw::ClearMediaTask>> tasks = {
        {"scope true reads 1", R"({"data": {"scope": true}})", 0, "",
         [](const lw::ClearMediaTask& t) { EXPECT_EQ(t.data.scope, 1); }},
        {"scope 2.9 reads 2", R"({"data": {"scope": 2.9}})", 0, "",
         [](const lw::ClearMediaTask& t) { EXPECT_EQ(t.data.scope, 2); }},
        {"orderId true is refused after the type", R"({"type": "T", "orderId": true})", 302,
         "type must be number, but is boolean",
         [](const lw::ClearMediaTask& t) {
             // type is read before orderId. The rejected boolean leaves the held order id 5.
             EXPECT_EQ(t.type, "T");
             EXPECT_EQ(t.orderId, 5);
         },
         heldTask},
        {"no data keeps the scope", R"({"action": 1})", 0, "",
         [](const lw::ClearMediaTask& t) { EXPECT_EQ(t.data.scope, 6); }, heldTask},
        {"data without scope ends with 0", R"({"data": {}})", 0, "",
         [](const lw::ClearMediaTask& t) { EXPECT_EQ(t.data.scope, 0); }, heldTask},
        {"orderId beyond 32 bits", R"({"orderId": 1099511627776})", 0, "",
         [](const lw::ClearMediaTask& t) {
             // 1099511627776 is 2^40, which fits only in the 64-bit order id, and it is written
             // back unchanged.
             EXPECT_EQ(t.orderId, INT64_C(1099511627776));
             EXPECT_EQ(written(t)["orderId"], json(INT64_C(1099511627776)));
         }},
    };
    runReadCases(tasks);

    // command holds 64 bits: 4294967297 is 2^32 + 1 and is kept whole. Unlike scope, contentType
    // refuses a boolean.
    const std::vector<ReadCase<lw::ClearMediaTaskRequest>> requests = {
        {"command keeps 64 bits", R"({"command": 4294967297})", 0, "",
         [](const lw::ClearMediaTaskRequest& r) { EXPECT_EQ(r.command, INT64_C(4294967297)); }},
        {"contentType true is refused", R"({"contentType": true})", 302,
         "type must be number, but is boolean"},
    };
    runReadCases(requests);
    cloudtest::expectNonObjectsChangeNothing(task("T", 1, 2, 3));
}

TEST(CloudClearMedia, WrittenKeys) {
    // A default request still writes all five keys, and its content writes an empty array rather
    // than leaving taskArray out.
    const json request = written(lw::ClearMediaTaskRequest{});
    EXPECT_EQ(keysOf(request),
              (std::set<std::string>{"app", "command", "content", "contentType", "requestId"}));
    EXPECT_EQ(keysOf(request["content"]), (std::set<std::string>{"source", "taskArray"}));
    EXPECT_EQ(request["content"]["taskArray"], json::array());
    // A default task writes all four keys, with data as an object holding scope 0.
    const json item = written(task("", 0, 0, 0));
    EXPECT_EQ(keysOf(item), (std::set<std::string>{"action", "data", "orderId", "type"}));
    EXPECT_EQ(item["data"], json::parse(R"({"scope": 0})"));
}

TEST(CloudClearMedia, GoldenTaskRoundTrips) {
    lw::ClearMediaTaskRequest expected;
    expected.app = "nimbex";
    expected.command = 190;
    expected.contentType = 1;
    expected.requestId = 21;
    expected.content.source = {1, 2};
    expected.content.taskArray = {task("CLEAR_MEDIA", 1, INT64_C(1099511627776), 2),
                                  task("", 0, 0, 0)};

    const json document = testsupport::loadFixture("cloud/tasks/clearmedia.json");
    lw::ClearMediaTaskRequest read;
    from_json(document, read);
    // The read record matches the hand-built one, and its written form equals the fixture exactly,
    // so the fixture holds no extra or differently typed keys.
    EXPECT_EQ(written(read), written(expected));
    EXPECT_EQ(written(read), document);
    lw::ClearMediaTaskRequest back;
    // Writing the expected record, reading it and writing again gives the same JSON, so nothing is
    // lost in one round trip.
    from_json(written(expected), back);
    EXPECT_EQ(written(back), written(expected));
}

}  // namespace
