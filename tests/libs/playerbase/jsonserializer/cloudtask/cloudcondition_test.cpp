/*
 * Tests reading and writing a Condition: a cron list, an action and an enable flag. threeCrons
 * fills a condition with three crons, action "OLD" and enable true, so each read case shows what a
 * document replaces and what it keeps. Keys are read in the order action, cron, enable. A failing
 * key leaves its own field unchanged and stops the read, so fields after it keep their held
 * values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using Cron = std::vector<std::string>;

// Aggregate order is cron list, action, enable.
void threeCrons(lw::Condition& r) {
    r = {{"0 0 1 * * ?", "0 0 2 * * ?", "0 0 3 * * ?"}, "OLD", true};
}

TEST(CloudCondition, Reads) {
    // Absent or misspelled keys keep the held crons, while an empty array clears them. A list with
    // one bad element fails as a whole and keeps all three held crons.
    const std::vector<ReadCase<lw::Condition>> cases = {
        {"two crons replace three",
         R"({"action":"OPEN","cron":["0 0 8 * * ?","0 0 20 * * ?"],"enable":true})", 0, "",
         [](const lw::Condition& r) {
             // Two read crons replace the three held ones rather than adding to them.
             EXPECT_EQ(r.cron, (Cron{"0 0 8 * * ?", "0 0 20 * * ?"}));
             EXPECT_EQ(r.action, "OPEN");
             EXPECT_TRUE(r.enable);
         },
         threeCrons},
        {"empty cron empties", R"({"cron":[]})", 0, "",
         [](const lw::Condition& r) { EXPECT_TRUE(r.cron.empty()); }, threeCrons},
        {"no cron keeps", R"({"action":"CLOSE"})", 0, "",
         [](const lw::Condition& r) {
             EXPECT_EQ(r.cron.size(), 3u);
             EXPECT_EQ(r.action, "CLOSE");
         },
         threeCrons},
        {"corn is not cron", R"({"corn":["x"]})", 0, "",
         [](const lw::Condition& r) { EXPECT_EQ(r.cron.size(), 3u); }, threeCrons},
        {"cron as one string", R"({"action":"A","cron":"0 0 8 * * ?"})", 302,
         "type must be array, but is string",
         [](const lw::Condition& r) {
             EXPECT_EQ(r.action, "A");
             EXPECT_EQ(r.cron.size(), 3u);
         },
         threeCrons},
        {"cron with a number element keeps the list", R"({"cron":["a",5]})", 302,
         "type must be string, but is number",
         [](const lw::Condition& r) { EXPECT_EQ(r.cron.size(), 3u); }, threeCrons},
        {"enable 1 after action and cron", R"({"action":"A","cron":["c"],"enable":1})", 302,
         "type must be boolean, but is number",
         [](const lw::Condition& r) {
             EXPECT_EQ(r.action, "A");
             EXPECT_EQ(r.cron, Cron{"c"});
             // enable stays at the held true, because the number 1 is refused rather than
             // converted.
             EXPECT_TRUE(r.enable);
         },
         threeCrons},
        {"action as number", R"({"action":1})", 302, "type must be string, but is number"},
    };
    runReadCases(cases);
    lw::Condition r;
    threeCrons(r);
    cloudtest::expectNonObjectsChangeNothing(r);
}

TEST(CloudCondition, Writes) {
    // A default condition writes all three keys, with an empty array for cron.
    EXPECT_EQ(written(lw::Condition{}), json::parse(R"({"action":"","cron":[],"enable":false})"));
    lw::Condition r;
    threeCrons(r);
    const json j = written(r);
    EXPECT_EQ(
        j,
        json::parse(
            R"({"action":"OLD","cron":["0 0 1 * * ?","0 0 2 * * ?","0 0 3 * * ?"],"enable":true})"));
    lw::Condition back;
    from_json(j, back);
    // Writing and reading back reproduces the same JSON, so no field is dropped or renamed on the
    // way.
    EXPECT_EQ(written(back), j);
}

}  // namespace
