/*
 * Tests how a solution's play plan is judged against playback specifications, through
 * judgeSolutionSpec and calPrgIsSpecNormal. Each case points a start record at a fixture folder
 * holding a plan list. It then sets the machine type and sync play on the global player
 * configuration. It checks the returned code, the captured log and the bridge journal entries. The
 * fixture resets the global configuration after every test, so no setting carries over into the
 * next one.
 */
#include "solution/spec/solutionspec.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/globalplayercfg.h"
#include "solution/solutionparser.h"
#include "support/bridgejournal.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using Entry = testsupport::BridgeJournal::Entry;

// Root of the fixture solutions; each solution named in the tests is a subfolder here.
const std::string kSpec = testsupport::fixturePath("solutions/spec");

// The start record of a specification-check solution, its own folder its media folder.
lw::PlayDataInfo playData(const std::string& name) {
    lw::PlayDataInfo data;
    data.planlistPath = kSpec + "/" + name + "/planlist.json";
    // The media path is a one-element list, so media files are looked up in the solution's own
    // folder.
    data.mediaPath = {kSpec + "/" + name};
    return data;
}

class SolutionSpec : public ::testing::Test {
protected:
    // The configuration is a process-wide singleton, so without this reset a machine type set in
    // one test would change the judge chosen in later ones.
    void TearDown() override { GlobalPlayerCfg::instance().reset(); }

    // Must run before judgeSolutionSpec, because the choice of judge and the answer depend on both
    // values, as the cases below show.
    static void configure(const std::string& machineType, bool sync) {
        GlobalPlayerCfg::instance().setMachineType(machineType);
        GlobalPlayerCfg::instance().setSyncPlay(sync);
    }
};

TEST_F(SolutionSpec, SwitchedOffAnswers0WithoutLookingAtTheSolution) {
    lw::PlayDataInfo data;
    data.planlistPath = "/nonexistent/planlist.json";
    testsupport::LogCapture log;
    testsupport::BridgeJournal journal;
    // With the check switched off the answer is 0; the empty log and journal show the missing plan
    // list is never read.
    EXPECT_EQ(judgeSolutionSpec(data, false), 0);
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(journal.entries().empty());
}

TEST_F(SolutionSpec, UnparsablePlanListAnswersMinusOne) {
    const lw::PlayDataInfo data = playData("unparsable");
    testsupport::LogCapture log;
    testsupport::BridgeJournal journal;
    EXPECT_EQ(judgeSolutionSpec(data, true), -1);
    EXPECT_TRUE(log.contains("plan list parse error:" + data.planlistPath)) << log.text();
    // A parse failure is reported to the bridge once, under "playParseFail" with an empty value.
    EXPECT_EQ(journal.entries(), (std::vector<Entry>{{"playParseFail", ""}}));
}

// Each solution against machine types and sync play. Through this check two 4K regions on a
// page never give 2: the 4K check is off.
TEST_F(SolutionSpec, AnswersPerSolutionMachineTypeAndSyncPlay) {
    struct Case {
        const char* solution;
        const char* machineType;
        bool sync;
        int answer;
    };
    // Example rows: video4k answers 1 on rk312x without sync and 3 with sync; on rk3288 it answers
    // 0 without sync and 3 with sync.
    const Case cases[] = {
        {"within", "rk312x", false, 0},    {"within", "rk312x", true, 0},
        {"within", "rk356x", true, 0},     {"video4k", "rk312x", false, 1},
        {"video4k", "rk312x", true, 3},    {"video4k", "rk3288", false, 0},
        {"video4k", "rk3288", true, 3},    {"video4k", "rk356x", false, 0},
        {"two4k", "rk312x", false, 1},     {"two4k", "rk3328", false, 1},
        {"two4k", "rk356x", false, 0},     {"two4k", "rk356x", true, 3},
        {"regions20", "rk312x", false, 1}, {"nesting", "rk312x", false, 0},
    };
    for (const auto& c : cases) {
        configure(c.machineType, c.sync);
        // The capture is made per case, so a failing case prints only its own log.
        testsupport::LogCapture log;
        EXPECT_EQ(judgeSolutionSpec(playData(c.solution), true), c.answer)
            << c.solution << " " << c.machineType << (c.sync ? " sync" : "") << "\n"
            << log.text();
    }
}

// An empty machine type, "rk356x" and one outside the table are judged alike, by the "rk356x"
// judge; the unknown one is named in an error line.
TEST_F(SolutionSpec, UnnamedAndUnknownMachineTypesAreJudgedAsRk356x) {
    // Three machine types times two sync settings make six runs, and the expected answer depends
    // only on sync.
    for (const char* machineType : {"", "rk356x", "rk9999"}) {
        for (const bool sync : {false, true}) {
            configure(machineType, sync);
            testsupport::LogCapture log;
            EXPECT_EQ(judgeSolutionSpec(playData("two4k"), true), sync ? 3 : 0) << machineType;
            EXPECT_TRUE(log.contains("SpecJudgeFor3566::getVideoSpecMaxScore")) << machineType;
            // Only the type missing from the table produces the error line; the empty type and
            // "rk356x" stay silent.
            EXPECT_EQ(log.contains("unknown machineType rk9999"),
                      std::string(machineType) == "rk9999");
        }
    }
}

TEST_F(SolutionSpec, EachMachineTypeHasItsJudge) {
    struct Case {
        const char* machineType;
        const char* judge;
    };
    // The upper-case "RK312X" falls through to the rk356x judge, so the machine type match is
    // case-sensitive.
    const Case cases[] = {
        {"rk312x", "SpecJudgeFor3128"}, {"rk3288", "SpecJudgeFor3288"},
        {"rk3328", "SpecJudgeFor3328"}, {"rk3368", "SpecJudgeFor3368"},
        {"rk356x", "SpecJudgeFor3566"}, {"RK312X", "SpecJudgeFor3566"},
    };
    for (const auto& c : cases) {
        configure(c.machineType, false);
        testsupport::LogCapture log;
        EXPECT_EQ(judgeSolutionSpec(playData("within"), true), 0);
        EXPECT_TRUE(log.contains(std::string(c.judge) + "::calSpecification,specSum is "))
            << c.machineType << "\n"
            << log.text();
    }
}

TEST_F(SolutionSpec, TooManyMediaAnswer48WithoutTheVideoJudge) {
    configure("rk312x", false);
    testsupport::LogCapture log;
    // Here the media count check answers 48 and stops, so calPrgIsSpecNormal never logs.
    EXPECT_EQ(judgeSolutionSpec(playData("regions21"), true), 48);
    EXPECT_TRUE(log.contains("The media count over spec"));
    EXPECT_FALSE(log.contains("calPrgIsSpecNormal")) << log.text();
}

TEST_F(SolutionSpec, SideBySideTasksWithNestedPagesAreReportedOnly) {
    testsupport::BridgeJournal journal;
    testsupport::LogCapture log;
    EXPECT_EQ(judgeSolutionSpec(playData("nesting"), true), 0);
    // Nesting answers 0 but sends one "prgSpecAbnormal" entry with value "64" to the bridge.
    EXPECT_EQ(journal.entries(), (std::vector<Entry>{{"prgSpecAbnormal", "64"}}));
    EXPECT_TRUE(log.contains("Multi task has media nesting"));
}

// With the 4K check (the multi-task update's), the two4k solution fails with code 2; on
// success the caller's code and message stay.
TEST_F(SolutionSpec, CheckWith4KOnAParsedSolution) {
    configure("rk356x", false);
    SolutionParser parser;
    const lw::PlayDataInfo data = playData("two4k");
    const auto solution = parser.parsePlanList(data.planlistPath, data.mediaPath, "");
    ASSERT_TRUE(solution);

    // Sentinel values that show whether a call writes its output parameters.
    int errCode = -7;
    std::string errMsg = "untouched";
    // With the last argument false the 4K check is off; the call passes and leaves both outputs as
    // they were.
    EXPECT_TRUE(calPrgIsSpecNormal(solution->tasks, errCode, errMsg, false));
    EXPECT_EQ(errCode, -7);
    EXPECT_EQ(errMsg, "untouched");

    testsupport::LogCapture log;
    // With the 4K check on, the same tasks fail, errCode becomes 2, and the message is logged.
    EXPECT_FALSE(calPrgIsSpecNormal(solution->tasks, errCode, errMsg, true));
    EXPECT_EQ(errCode, 2);
    EXPECT_TRUE(
        log.contains("The errorcode = 2, errcontent = video out of specification,there "
                     "is more than one 4K video in the page!"));
}

}  // namespace
