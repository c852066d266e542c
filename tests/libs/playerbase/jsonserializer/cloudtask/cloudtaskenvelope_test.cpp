/*
 * Checks the shared task base, content source and reboot execution data. TaskBase reads action,
 * then type, then orderId; a type error keeps what came before it, and absent keys keep the
 * current values. The content source is read fresh and converts numeric text as stoi does, and a
 * failed conversion leaves the previous source whole. The writer tests pin the exact key sets, the
 * signed and 64-bit values, and the mixed key spelling of the reboot data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"

// The members every pushed task opens with, the source of a task content and the data of a
// reboot execution reply item.

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

TEST(CloudTaskEnvelope, TaskBaseReadsActionTypeAndOrderId) {
    // Fills the record so cases can tell kept members from newly read ones.
    const auto filled = [](lw::TaskBase& r) { r = {"OLD", 5, 6}; };
    const std::vector<ReadCase<lw::TaskBase>> cases = {
        {"all three", R"({"type":"REBOOT","action":3,"orderId":1099511627776})", 0, "",
         [](const lw::TaskBase& r) {
             EXPECT_EQ(r.type, "REBOOT");
             EXPECT_EQ(r.action, 3);
             // 1099511627776 is 2^40, so orderId must hold more than 32 bits.
             EXPECT_EQ(r.orderId, 1099511627776);
         }},
        {"action true reads 1", R"({"action":true})", 0, "",
         [](const lw::TaskBase& r) { EXPECT_EQ(r.action, 1); }},
        {"action 2.9 reads 2", R"({"action":2.9})", 0, "",
         [](const lw::TaskBase& r) { EXPECT_EQ(r.action, 2); }},
        {"absent keys keep their members", R"({})", 0, "",
         [](const lw::TaskBase& r) {
             EXPECT_EQ(r.type, "OLD");
             EXPECT_EQ(r.action, 5);
             EXPECT_EQ(r.orderId, 6);
         },
         filled},
        // Read after "action" and "type", which keep their new values.
        {"orderId as text", R"({"type":"T","action":1,"orderId":"42"})", 302,
         "type must be number, but is string",
         [](const lw::TaskBase& r) {
             EXPECT_EQ(r.action, 1);
             EXPECT_EQ(r.type, "T");
             EXPECT_EQ(r.orderId, 6);
         },
         filled},
        {"orderId true", R"({"orderId":true})", 302, "type must be number, but is boolean"},
        // "action" is read first: nothing after it changes.
        {"type as number", R"({"action":9,"type":1,"orderId":7})", 302,
         "type must be string, but is number",
         [](const lw::TaskBase& r) {
             EXPECT_EQ(r.action, 9);
             EXPECT_EQ(r.orderId, 6);
         },
         filled},
    };
    runReadCases(cases);
    lw::TaskBase r{"T", 1, 2};
    cloudtest::expectNonObjectsChangeNothing(r);
}

TEST(CloudTaskEnvelope, TaskBaseWritesItsThreeKeysInFull) {
    // action -1 shows a signed write and orderId 2^40 a 64-bit one.
    const json j = written(lw::TaskBase{"UPDATE", -1, 1099511627776});
    EXPECT_EQ(j, json::parse(R"({"type":"UPDATE","action":-1,"orderId":1099511627776})"));
    // A default base still writes all three keys, with an empty type and zeros.
    EXPECT_EQ(written(lw::TaskBase{}), json::parse(R"({"type":"","action":0,"orderId":0})"));
}

TEST(CloudTaskEnvelope, ContentSourceIsReadFresh) {
    // Pre-fills source as 7 and 8 so the cases show whether it is replaced.
    const auto filled = [](lw::TaskContentBase& r) { r.source = {7, 8}; };
    const std::vector<ReadCase<lw::TaskContentBase>> cases = {
        {"source without platform gives platform 0", R"({"source":{"type":2}})", 0, "",
         [](const lw::TaskContentBase& r) {
             EXPECT_EQ(r.source.type, 2);
             // A present source without platform resets platform to 0 instead of keeping 8.
             EXPECT_EQ(r.source.platform, 0);
         },
         filled},
        {"source numbers as text", R"({"source":{"type":" 3","platform":"-4x"}})", 0, "",
         [](const lw::TaskContentBase& r) {
             // Text converts like stoi: leading space is skipped, and "-4x" stops at the first
             // non-digit, giving -4.
             EXPECT_EQ(r.source.type, 3);
             EXPECT_EQ(r.source.platform, -4);
         }},
        {"taskArray is not the base's", R"({"taskArray":[{"type":"X"}]})", 0, "",
         [](const lw::TaskContentBase& r) { EXPECT_EQ(r.source.type, 7); }, filled},
    };
    // taskArray is ignored by the base reader, which leaves source at 7.
    runReadCases(cases);
}

TEST(CloudTaskEnvelope, SourceTextThatIsNoNumberKeepsTheSource) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Each case must throw a std::logic_error with the given message, and the source must still
    // write as 7 and 8 afterwards.
    for (const Case& c :
         {Case{R"({"source":{"type":1,"platform":"x"}})", "invalid stoi argument"},
          Case{R"({"source":{"type":"99999999999"}})", "stoi argument out of range"}}) {
        SCOPED_TRACE(c.doc);
        lw::TaskContentBase r;
        r.source = {7, 8};
        try {
            from_json(json::parse(c.doc), r);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(written(r), json::parse(R"({"source":{"type":7,"platform":8}})"));
    }
}

TEST(CloudTaskEnvelope, RebootExecutionDataWritesEndTimeWithoutUnderscore) {
    const json j = written(lw::TaskExcuteInfoTaskDataBase{-3, "2026-12-12 08:00:00", ""});
    // The status is signed and start_time uses an underscore while endTime does not.
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"endTime", "start_time", "status"}));
    EXPECT_EQ(j["status"], -3);
    EXPECT_EQ(j["start_time"], "2026-12-12 08:00:00");
    EXPECT_EQ(j["endTime"], "");
}

}  // namespace
