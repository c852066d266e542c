/*
 * Tests calSolutionMediaCount over task lists built with taskOf and pageOfRegions. It returns
 * whether the count is over the limit and logs the count. In the nesting case it also logs a
 * nesting line and reports "prgSpecAbnormal" with "64" to the bridge journal.
 */
#include "solution/mediacount.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/bridgejournal.h"
#include "support/logcapture.h"
#include "support/solutiontesting.h"

namespace {

using testsupport::pageOfRegions;
using testsupport::taskOf;
using Entry = testsupport::BridgeJournal::Entry;

TEST(MediaCount, CountsTheLargestPageOfEachTask) {
    const lw::Scene noPage;
    struct Case {
        const char* name;
        std::vector<lw::SolutionTask> tasks;
        int count;
        bool over;
        bool nesting;
    };
    // Each task counts its largest page, across all its constraints, and the tasks' counts are
    // added: 20 is not over but 21 is. In these cases nesting appears only when several tasks
    // together are over, as 10 + 11 shows; a single task of 21 is over without it.
    const Case cases[] = {
        {"no tasks", {}, 0, false, false},
        {"one page of 20", {taskOf({{pageOfRegions(20)}})}, 20, false, false},
        {"one page of 21, one task", {taskOf({{pageOfRegions(21)}})}, 21, true, false},
        {"two tasks of 10 and 11",
         {taskOf({{pageOfRegions(10)}}), taskOf({{pageOfRegions(11)}})},
         21,
         true,
         true},
        {"two tasks of single regions",
         {taskOf({{pageOfRegions(1), pageOfRegions(1)}}), taskOf({{pageOfRegions(1)}})},
         2,
         false,
         false},
        {"one task, pages of 5 and 8 under two constraints, one task never nests",
         {taskOf({{pageOfRegions(5), pageOfRegions(3)}, {pageOfRegions(8)}})},
         8,
         false,
         false},
        {"empty task, empty play list, page without regions",
         {taskOf({}), taskOf({{}}), taskOf({{noPage}})},
         0,
         false,
         false},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        testsupport::BridgeJournal journal;
        EXPECT_EQ(calSolutionMediaCount(c.tasks), c.over) << c.name;
        // The trailing space keeps a count of 2 from matching a logged 20 or 21.
        EXPECT_TRUE(log.contains("The solution media count is " + std::to_string(c.count) + " "))
            << c.name << "\n"
            << log.text();
        EXPECT_EQ(log.contains("Multi task has media nesting"), c.nesting) << c.name;
        const std::vector<Entry> reported =
            c.nesting ? std::vector<Entry>{{"prgSpecAbnormal", "64"}} : std::vector<Entry>{};
        EXPECT_EQ(journal.entries(), reported) << c.name;
    }
}

}  // namespace
