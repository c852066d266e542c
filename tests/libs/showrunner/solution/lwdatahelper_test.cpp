/*
 * Tests the play-data time and lookup helpers on small trees built by the test-support builders.
 * They cover a widget's play time, a page's length as its longest region, and a page's end time
 * from its content and its constraints' windows. They also cover lookups of scenes by id and page
 * id, removal of empty regions, and updateProgInfo applying update notices to a solution parsed
 * from the update fixtures. LogCapture records the log so each test can check which warnings were
 * written.
 */
#include <gtest/gtest.h>

#include "solution/lwdatahelper.h"
#include "solution/solutionparser.h"
#include "support/logcapture.h"
#include "support/treetesting.h"

namespace {

using namespace testsupport;

TEST(TimeHelpers, WidgetPlaysDurationTimesRepeatsIn64Bits) {
    struct Case {
        int duration;
        int repeats;
        std::int64_t expected;
    };
    const Case cases[] = {
        {5000, 3, 15000},
        {5000, 0, 0},
        {0, 4, 0},
        // An hour repeated 999 times does not fit 32 bits.
        {3600000, 999, 3596400000LL},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        // The result is duration times repeats, e.g. 5000 × 3 = 15000; the 64-bit case gives
        // 3596400000, past the 32-bit maximum of 2147483647.
        EXPECT_EQ(calcWidgetDuration(widgetOf(4, c.duration, c.repeats)), c.expected);
        // The warning naming widget 4 is written exactly when the result is 0, that is when either
        // duration or repeats is 0.
        EXPECT_EQ(logs.contains("please check playlist.json, the widget id: 4"), c.expected == 0);
    }
}

TEST(TimeHelpers, PageContentIsItsLongestRegionAndSyncCountsOnlyOpenWidgets) {
    SingleThreadScene scene;
    lw::SchedulePage page;
    // Region 0 plays 5000 × 2 = 10000 and region 1 plays 20000 + 5000 = 25000, so the page lasts
    // 25000, its larger region.
    page.widgetContainers = {regionOf(0, {widgetOf(1, 5000, 2)}),
                             regionOf(1, {widgetOf(2, 20000), widgetOf(3, 5000)})};
    EXPECT_EQ(calcPageDuration(page), 25000);
    EXPECT_EQ(calcPageDuration(lw::SchedulePage{}), 0);
    // A widget without constraints in a third region makes 90000 the longest region; once sync
    // play is switched on the same page is back to 25000, so that widget no longer counts.
    lw::Widget unconstrained = widgetOf(4, 90000);
    unconstrained.constraints.clear();
    page.widgetContainers.push_back(regionOf(2, {unconstrained}));
    EXPECT_EQ(calcPageDuration(page), 90000);
    GlobalPlayerCfg::instance().setSyncPlay(true);
    EXPECT_EQ(calcPageDuration(page), 25000);
}

TEST(TimeHelpers, PageEndFollowsRuleWindowsAndTheClocksDay) {
    // The clock says 15 June 2024; the windows' end times of day are placed on that day.
    SingleThreadScene scene(juneAt(10));
    const std::int64_t start = juneAt(10);
    // With its constraints cleared this scene ends 8000 after the start.
    lw::Scene byRule = sceneOf(1, 0, 8000, 1, {});
    byRule.constraints.clear();
    EXPECT_EQ(calcPageEndTime(byRule, start), start + 8000);

    lw::Scene byContent = sceneOf(2, 1, 0, 1, {regionOf(0, {widgetOf(1, 60000)})});
    {
        LogCapture logs;
        EXPECT_EQ(calcPageEndTime(byContent, start), start + 60000);
        // Content alone gives the end, and the window log line is not written.
        EXPECT_FALSE(logs.contains("page time:["));
    }
    byContent.constraints = {windowOf("2024-01-01T08:00:00Z", "2024-12-31T10:00:30Z"),
                             windowOf("2024-01-01T08:00:00Z", "2024-12-31T10:00:40Z")};
    {
        LogCapture logs;
        // Both windows end before the 60000 of content would, and the result is the later window
        // end, 40 s past the hour on the clock's day, with the window line logged.
        EXPECT_EQ(calcPageEndTime(byContent, start), juneAt(10, 0, 40));
        EXPECT_TRUE(logs.contains("page time:["));
    }
    // A window open over the whole content, met later, still gives the content end.
    byContent.constraints.push_back(allDay());
    EXPECT_EQ(calcPageEndTime(byContent, start), start + 60000);
    byContent.constraints.clear();
    {
        LogCapture logs;
        // An invalid start of -1 is logged, the result is still start + 60000, and the same value
        // is written into the scene's pageEndTime.
        EXPECT_EQ(updatePageEndTime(&byContent, -1), start + 60000);
        EXPECT_EQ(byContent.pageEndTime, start + 60000);
        EXPECT_TRUE(logs.contains("not valid, please check."));
    }
    // A null scene gives 0.
    EXPECT_EQ(updatePageEndTime(nullptr, start), 0);
}

TEST(TimeHelpers, FindersAndEmptyRegions) {
    lw::PlayList list = playListOf(1, {timedPage(3, 1000), timedPage(3, 2000), timedPage(4, 1000)});
    list.sceneItems[2].page.id = 40;
    // Two scenes share id 3; the first one is returned.
    EXPECT_EQ(findSceneById(&list, 3), &list.sceneItems[0]);
    EXPECT_EQ(findSceneById(&list, 9), nullptr);
    EXPECT_EQ(findSceneByPageId(&list, 40), &list.sceneItems[2]);
    std::vector<lw::ScheduleWidgetContainer> regions{regionOf(1, {}), regionOf(2, {widgetOf(1, 1)}),
                                                     regionOf(3, {}),
                                                     regionOf(4, {widgetOf(2, 1)})};
    // The regions without widgets, 1 and 3, are removed, and the others keep their order.
    removeEmptyContainers(&regions);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].id, 2);
    EXPECT_EQ(regions[1].id, 4);
}

// Ends in '/' so file names can be appended directly.
const std::string kUpdates = std::string(KINORA_FIXTURES_DIR) + "/solutions/updates/";

// One update: the notice `notice` with the plan list `planList` (both in the updates folder).
lw::PlayDataInfo updateOf(const std::string& notice, const std::string& planList = "") {
    lw::PlayDataInfo data;
    data.extraInfoPath = kUpdates + notice;
    // An empty plan-list name leaves the path empty rather than naming the folder.
    data.planlistPath = planList.empty() ? std::string() : kUpdates + planList;
    data.mediaPath = {kUpdates};
    return data;
}

std::vector<int> taskIds(const lw::PlaySolution& solution) {
    std::vector<int> ids;
    for (const auto& task : solution.tasks) {
        ids.push_back(task.id);
    }
    return ids;
}

// Updates applied at start, in order, to the tasks 1, 2, 3 of the update fixtures' solution.
TEST(MultiTaskUpdates, StartAppliesTheUpdatesInOrderUntilOneFails) {
    struct Case {
        const char* what;
        std::vector<lw::PlayDataInfo> updates;
        std::vector<int> ids;
        std::string error;
    };
    // Against the fixture's tasks 1, 2, 3: "delete 2, add 9" gives 1, 3 and then 1, 3, 9. An
    // update of task 1 removes it and adds the new one last. A failing update stops those after
    // it, but one of an invalid type is skipped and the next still applies.
    const Case cases[] = {
        {"delete 2, add 9",
         {updateOf("notice_delete2.json"), updateOf("notice_add.json", "planlist_task9.json")},
         {1, 3, 9},
         ""},
        {"a new task 1 goes to the end",
         {updateOf("notice_update.json", "planlist_task1.json")},
         {2, 3, 1},
         ""},
        {"a missing notice stops the rest",
         {updateOf("notice_delete2.json"), updateOf("nothere.json"),
          updateOf("notice_add.json", "planlist_task9.json")},
         {1, 3},
         "getMulTaskUpdateStyle error"},
        {"a plan list that does not parse stops the rest",
         {updateOf("notice_add.json", "nothere.json"), updateOf("notice_delete2.json")},
         {1, 2, 3},
         "plan list parse error:" + kUpdates + "nothere.json"},
        {"a plan list without a task item stops the rest",
         {updateOf("notice_update.json", "planlist_empty.json"), updateOf("notice_delete2.json")},
         {1, 2, 3},
         "plan list parse error:" + kUpdates + "planlist_empty.json"},
        {"another type is skipped",
         {updateOf("notice_invalid.json", "planlist_task9.json"), updateOf("notice_delete2.json")},
         {1, 3},
         "invalid type"},
        {"deleting a task not there changes nothing",
         {updateOf("notice_delete_minus5.json")},
         {1, 2, 3},
         ""},
    };
    for (const Case& c : cases) {
        // The fixture is parsed afresh for each case, so no case sees another's changes.
        SolutionParser parser;
        auto solution = parser.parsePlanList(kUpdates + "planlist.json", {kUpdates}, "");
        ASSERT_TRUE(solution);
        LogCapture logs;
        updateProgInfo(solution, c.updates);
        EXPECT_EQ(taskIds(*solution), c.ids) << c.what;
        // An empty error means no particular log line is required.
        if (!c.error.empty()) {
            EXPECT_TRUE(logs.contains(c.error)) << c.what << logs.text();
        }
    }
    // The replacing task is the update's, with its own play list.
    SolutionParser parser;
    auto solution = parser.parsePlanList(kUpdates + "planlist.json", {kUpdates}, "");
    updateProgInfo(solution, {updateOf("notice_update.json", "planlist_task1.json")});
    // The replaced task, now last, carries the update plan list's name, one constraint and play
    // list 80.
    ASSERT_EQ(solution->tasks.back().scheduleConstraints.size(), 1u);
    EXPECT_EQ(solution->tasks.back().name, "task1 new");
    EXPECT_EQ(solution->tasks.back().scheduleConstraints[0].playList.id, 80);
}

}  // namespace
