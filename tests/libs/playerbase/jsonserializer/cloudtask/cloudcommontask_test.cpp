/*
 * Tests reading and writing common tasks: a type, an action, an order id and data with conditions,
 * state, enable, session id and upload host. It also covers task lists, requests, command records
 * whose data stays as text, and task acknowledgements. An order id may be a JSON number or decimal
 * text. Text goes through std::stoull and is stored as a signed 64-bit value, so values above the
 * signed range wrap to negatives. Lists read directly append to what is held, while a request
 * reads its content fresh. Task list elements and conditions may also be strings of JSON text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudcommontask.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using cloudtest::taskGolden;

// Sets only type and orderId, leaving the rest at default, for list tests where those two are
// enough to tell tasks apart.
lw::CommonTask commonTask(const std::string& type, std::int64_t orderId) {
    lw::CommonTask t;
    t.type = type;
    t.orderId = orderId;
    return t;
}

// Order ids as numbers and as decimal text. A text conversion fails with the standard
// library's exception carrying the text callers log; a wrong JSON type with error 302.
TEST(CloudCommonTask, OrderIdTable) {
    struct Case {
        const char* name;
        const char* doc;
        std::int64_t orderId = 0;  // expected after a successful read, written the same
        const char* error = "";    // text of a failing conversion, or the end of a JSON error's
        bool outOfRange = false;   // std::out_of_range rather than std::invalid_argument
        // A non-zero value sends the case through readFailure and names the nlohmann error id
        // expected.
        int jsonError = 0;
    };
    // Text follows stoull rules. Leading blanks are skipped and trailing letters ignored, so "
    // 42abc" gives 42. "-1" wraps to all ones, and so does 2^64 - 1, both stored as -1. 2^64
    // itself is out of range. A JSON number is taken directly, a fraction truncated (2.9 gives 2).
    const std::vector<Case> cases = {
        {"digits", R"({"orderId": "123"})", 123},
        {"blank, digits and letters", R"({"orderId": " 42abc"})", 42},
        {"a plus sign", R"({"orderId": "+7"})", 7},
        {"minus one wraps", R"({"orderId": "-1"})", -1},
        {"2^64 - 1 is all ones", R"({"orderId": "18446744073709551615"})", -1},
        {"2^40 as text", R"({"orderId": "1099511627776"})", INT64_C(1099511627776)},
        {"letters only", R"({"orderId": "abc"})", 0, "invalid stoull argument"},
        {"empty text", R"({"orderId": ""})", 0, "invalid stoull argument"},
        {"2^64", R"({"orderId": "18446744073709551616"})", 0, "stoull argument out of range", true},
        {"2^40 as a number", R"({"orderId": 1099511627776})", INT64_C(1099511627776)},
        {"a fraction", R"({"orderId": 2.9})", 2},
        {"a boolean", R"({"orderId": true})", 0, "type must be number, but is boolean", false, 302},
        {"null", R"({"orderId": null})", 0, "type must be number, but is null", false, 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::CommonTask t;
        // 99 is a sentinel: each failing path checks that it was not overwritten.
        t.orderId = 99;
        if (c.jsonError != 0) {
            const testsupport::Failure failure = testsupport::readFailure(c.doc, t);
            EXPECT_EQ(failure.id, c.jsonError);
            // The exception text starts with the nlohmann id prefix, so only its end is compared.
            EXPECT_TRUE(failure.what.ends_with(c.error)) << failure.what;
            EXPECT_EQ(t.orderId, 99);
        } else if (*c.error != '\0') {
            try {
                from_json(json::parse(c.doc), t);
                ADD_FAILURE() << "no error";
            } catch (const std::out_of_range& e) {
                EXPECT_TRUE(c.outOfRange);
                EXPECT_STREQ(e.what(), c.error);
            } catch (const std::invalid_argument& e) {
                EXPECT_FALSE(c.outOfRange);
                EXPECT_STREQ(e.what(), c.error);
            }
            // The order id is assigned only after the conversion succeeds, so a throw leaves 99.
            EXPECT_EQ(t.orderId, 99);
        } else {
            from_json(json::parse(c.doc), t);
            EXPECT_EQ(t.orderId, c.orderId);
            EXPECT_EQ(written(t)["orderId"], json(c.orderId));
            // Even an id read from text is written as an integer number, never as a string.
            EXPECT_TRUE(written(t)["orderId"].is_number_integer());
        }
    }
}

TEST(CloudCommonTask, ReaderTable) {
    const std::vector<ReadCase<lw::CommonTask>> tasks = {
        {"a failing order id stops before the data",
         R"({"action": 2, "type": "T", "orderId": [1], "data": {"state": "s"}})", 302,
         "type must be number, but is array",
         [](const lw::CommonTask& t) {
             // action and type are read before orderId. Once orderId fails, data is never reached,
             // and its state stays empty.
             EXPECT_EQ(t.action, 2);
             EXPECT_EQ(t.type, "T");
             EXPECT_EQ(t.data.state, "");
         }},
        {"action true reads 1", R"({"action": true})", 0, "",
         [](const lw::CommonTask& t) { EXPECT_EQ(t.action, 1); }},
        {"data is read fresh", R"({"data": {"state": "OPEN"}})", 0, "",
         [](const lw::CommonTask& t) {
             // data inside a task is read fresh: the two held conditions and the old upload host
             // are gone though the document does not mention them.
             EXPECT_EQ(t.data.state, "OPEN");
             EXPECT_TRUE(t.data.conditions.empty());
             EXPECT_EQ(t.data.uploadHost, "");
         },
         [](lw::CommonTask& t) {
             t.data.conditions.resize(2);
             t.data.uploadHost = "old";
         }},
    };
    runReadCases(tasks);

    // CommonTaskData read on its own appends conditions, unlike data read inside a task. A string
    // element is parsed as JSON text, so "{x" fails with parse error 101. A boolean element is
    // neither object nor text and fails with 302.
    const std::vector<ReadCase<lw::CommonTaskData>> data = {
        {"conditions are appended", R"({"conditions": [{"action": "OPEN"}]})", 0, "",
         [](const lw::CommonTaskData& d) {
             // Two held and one read give three, the new one last at index 2.
             ASSERT_EQ(d.conditions.size(), 3u);
             EXPECT_EQ(d.conditions[2].action, "OPEN");
         },
         [](lw::CommonTaskData& d) { d.conditions.resize(2); }},
        {"enable 1 is refused after the conditions",
         R"({"conditions": [{"action": "A"}], "enable": 1, "state": "s"})", 302,
         "type must be boolean, but is number",
         [](const lw::CommonTaskData& d) {
             // conditions are read before enable, and state, read after it, is never reached.
             EXPECT_EQ(d.conditions.size(), 1u);
             EXPECT_EQ(d.state, "");
         }},
        {"a condition element that is not JSON text", R"({"conditions": ["{x"]})", 101, ""},
        {"a boolean condition element", R"({"conditions": [true]})", 302,
         "type must be string, but is boolean"},
    };
    runReadCases(data);

    lw::CommonTask t = commonTask("T", 5);
    t.data.sessionID = "S";
    cloudtest::expectNonObjectsChangeNothing(t);
}

TEST(CloudCommonTask, ListsAppendWhereReadDirectly) {
    // A bare list appends: two held and one read give three, the new one last.
    lw::CommonTaskArray array;
    array.taskArray = {commonTask("A", 1), commonTask("B", 2)};
    // The order id arrives as the text "3" and is converted like any other.
    from_json(json::parse(R"({"taskArray": [{"type": "C", "orderId": "3"}]})"), array);
    ASSERT_EQ(array.taskArray.size(), 3u);
    EXPECT_EQ(array.taskArray[2].type, "C");
    EXPECT_EQ(array.taskArray[2].orderId, 3);

    // A request reads its content fresh: exactly the tasks of the message.
    lw::Common0x99Request request;
    // The same three tasks held in a request's content are dropped, because a request reads its
    // content from scratch.
    request.content.taskArray = {commonTask("A", 1), commonTask("B", 2), commonTask("C", 3)};
    from_json(json::parse(R"({"content": {"taskArray": [{"type": "D"}]}})"), request);
    ASSERT_EQ(request.content.taskArray.size(), 1u);
    EXPECT_EQ(request.content.taskArray[0].type, "D");

    // Elements given as strings of JSON text read like the objects.
    lw::CommonTaskContent asObjects;
    lw::CommonTaskContent asTexts;
    from_json(json::parse(R"({"taskArray": [{"type": "SYNC_PLAY", "orderId": 9,
                                             "data": {"conditions": [{"cron": ["c"]}]}}]})"),
              asObjects);
    // Both the task and its condition are strings of JSON text, the condition escaped a second
    // time inside the task text.
    from_json(
        json::parse(
            R"({"taskArray": ["{\"type\": \"SYNC_PLAY\", \"orderId\": 9, \"data\": {\"conditions\": [\"{\\\"cron\\\": [\\\"c\\\"]}\"]}}"]})"),
        asTexts);
    // Text elements produce the same records as object elements, down to the nested cron list.
    EXPECT_EQ(written(asTexts), written(asObjects));
    ASSERT_EQ(asTexts.taskArray.size(), 1u);
    ASSERT_EQ(asTexts.taskArray[0].data.conditions.size(), 1u);
    EXPECT_EQ(asTexts.taskArray[0].data.conditions[0].cron, std::vector<std::string>{"c"});
}

// CommonCommond keeps data as a string. An object is refused with 302 after the type is already
// read, and text is stored verbatim.
TEST(CloudCommonTask, CommandKeepsItsDataAsText) {
    const std::vector<ReadCase<lw::CommonCommond>> cases = {
        {"object data is refused after the type", R"({"type": 3, "data": {"a": 1}})", 302,
         "type must be string, but is object",
         [](const lw::CommonCommond& c) {
             EXPECT_EQ(c.type, 3);
             EXPECT_EQ(c.data, "");
         }},
        {"type true reads 1", R"({"type": true})", 0, "",
         [](const lw::CommonCommond& c) { EXPECT_EQ(c.type, 1); }},
        {"text of an object is kept", R"({"type": 2, "data": "{\"a\": 1}"})", 0, "",
         [](const lw::CommonCommond& c) {
             // The spacing of the stored text is kept, and writing puts it back as a string, not
             // as an object.
             EXPECT_EQ(c.data, R"({"a": 1})");
             EXPECT_EQ(written(c), json::parse(R"({"type": 2, "data": "{\"a\": 1}"})"));
         }},
    };
    runReadCases(cases);
}

TEST(CloudCommonTask, EmptyAcknowledgementData) {
    // Empty defaults are still written: an empty currentTime, a zero source and an empty task
    // list.
    EXPECT_EQ(written(lw::AckTaskData{}),
              json::parse(R"({"currentTime": "", "source": {"platform": 0, "type": 0},
                              "taskArray": []})"));
    const json body = written(lw::AckTaskBody{});
    EXPECT_EQ(cloudtest::keysOf(body), (std::set<std::string>{"data", "terminal_identifier"}));
}

lw::CommonTask syncPlay(std::int64_t orderId) {
    lw::CommonTask t = commonTask("SYNC_PLAY", orderId);
    t.action = 1;
    t.data.enable = true;
    t.data.sessionID = "S-9";
    t.data.state = "OPEN";
    t.data.uploadHost = "https://upload.example";
    return t;
}

lw::Common0x99Request expectedRequest() {
    lw::Common0x99Request r;
    r.app = "nimbex";
    r.command = 153;
    r.contentType = 1;
    // 8589934592 is 2^33, so this request id needs 64 bits, unlike TaskRequest's 32-bit request id
    // in the job tests.
    r.requestId = INT64_C(8589934592);
    r.content.source = {1, 2};
    lw::CommonTask policy = commonTask("SCREEN_POWER_POLICY", INT64_C(1099511627776));
    // Condition fields go in the order cron list, action, enable.
    policy.data.conditions = {{{"0 0 8 * * ?", "0 30 12 * * ?"}, "OPEN", true},
                              {{}, "CLOSE", false}};
    r.content.taskArray = {syncPlay(123), policy};
    return r;
}

// The pushed message reads into the expected records and writes back whole, except that the
// order id given as "123" comes back as the number 123.
TEST(CloudCommonTask, GoldenRequestRoundTrips) {
    const json document = taskGolden("commontask.json");
    lw::Common0x99Request read;
    from_json(document, read);
    EXPECT_EQ(written(read), written(expectedRequest()));

    json expectedText = document;
    // The fixture gives the first order id as the text "123". Writing gives the number 123, so the
    // expected document is patched before comparing.
    expectedText["content"]["taskArray"][0]["orderId"] = 123;
    EXPECT_EQ(written(read), expectedText);
    // Proves the fixture really holds text there, so the patch above is not a no-op.
    EXPECT_NE(written(read), document);

    lw::Common0x99Request back;
    // Once written, a second read and write is stable.
    from_json(written(read), back);
    EXPECT_EQ(written(back), written(read));
}

TEST(CloudCommonTask, GoldenAcknowledgement) {
    // The acknowledged task arrived with the order id "18446744073709551615".
    lw::CommonTask received;
    // That text is 2^64 - 1, stored as -1 by the order id conversion, and written back as -1.
    from_json(json::parse(R"({"type": "SYNC_PLAY", "action": 1, "orderId": "18446744073709551615",
                              "data": {"enable": true, "sessionID": "S-9", "state": "OPEN",
                                       "uploadHost": "https://upload.example"}})"),
              received);

    lw::AckTaskRequest ack;
    ack.app = "nimbex";
    ack.command = 154;
    ack.contentType = 1;
    ack.requestId = 77;
    ack.content.url = "/Rest/ackTask";
    ack.content.method = "POST";
    ack.content.header = {"tk-ack", "KP-0001", "id-0001"};
    ack.content.body.terminal_identifier = "KP-0001";
    ack.content.body.data.currentTime = "2026-12-12 10:00:00";
    ack.content.body.data.source = {1, 2};
    ack.content.body.data.taskArray = {received};
    // The whole acknowledgement, including the task echoed back, must match the fixture exactly.
    EXPECT_EQ(written(ack), taskGolden("acknowledgement.json"));
}

}  // namespace
