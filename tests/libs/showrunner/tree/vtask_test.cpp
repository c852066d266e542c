#include <gtest/gtest.h>

#include "base/globalplayercfg.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtask.h"

namespace {

using namespace testsupport;

void tick(VTask& task) {
    task.checkOutTime();
    task.checkInTime();
    SingleThreadScene::pump();
}

// The page item on top of the task item: the last visible one, as the scene stacks its pages
// (items of one z in the order they were made); empty when none shows.
std::string shownPage(const SingleThreadScene& scene) {
    std::string shown;
    for (QObject* child : scene.taskItem->children()) {
        const auto* page = qobject_cast<FakeSceneItem*>(child);
        if (page != nullptr && page->level() == FakeSceneItem::Level::Page && page->visible()) {
            shown = page->objectName().toStdString();
        }
    }
    return shown;
}

// "a:2 b:1" for a, a, b.
std::string runsOf(const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t end = i;
        while (end < values.size() && values[end] == values[i]) {
            ++end;
        }
        text += (text.empty() ? "" : " ") + values[i] + ":" + std::to_string(end - i);
        i = end;
    }
    return text;
}

std::vector<std::string> pageItemNames(const SingleThreadScene& scene) {
    std::vector<std::string> names;
    for (QObject* child : scene.taskItem->children()) {
        names.push_back(child->objectName().toStdString());
    }
    return names;
}

TEST(TaskNode, HigherPriorityPlaysAndTheNextTakesOverInTheSameTick) {
    SingleThreadScene scene(juneAt(11, 59, 59));
    const auto closesAtNoon = windowOf("2000-01-01T00:00:00Z", "2024-06-15T12:00:00Z");
    std::vector<lw::DispatchConstraint> constraints{
        constraintOf(5, 5, playListOf(50, {timedPage(2, 10000)})),
        constraintOf(9, 9, playListOf(90, {timedPage(1, 10000)}), closesAtNoon)};
    VTask task(scene.taskItem, constraints, 1, nullptr, false);
    SingleThreadScene::pump();
    ASSERT_NE(task.normalPageList(), nullptr);
    EXPECT_EQ(task.normalPageList()->getId(), 90);
    scene.clock().set(juneAt(12, 0, 1));
    LogCapture logs;
    tick(task);
    ASSERT_NE(task.normalPageList(), nullptr);
    EXPECT_EQ(task.normalPageList()->getId(), 50);
    EXPECT_TRUE(logs.contains("checkout 1"));
    EXPECT_TRUE(logs.contains("The iid 5"));
    EXPECT_EQ(task.childNodes().size(), 1u);
}

TEST(TaskNode, NormalListBesideInsertConstraintsComesBackAfterItsPlayListReopens) {
    SingleThreadScene scene(juneAt(10, 30));
    lw::PlayList normal = playListOf(10, {timedPage(1, 600000)});
    normal.sceneItems[0].constraints = {windowOf("2024-06-15T10:00:00Z", "2024-06-15T11:00:00Z"),
                                        windowOf("2024-06-15T12:00:00Z", "2024-06-15T13:00:00Z")};
    const auto in2030 = windowOf("2030-01-01T00:00:00Z", "2030-01-02T00:00:00Z");
    std::vector<lw::DispatchConstraint> constraints{
        constraintOf(1, 1, normal),
        constraintOf(2, 5, playListOf(20, {timedPage(3, 10000)}), in2030, true)};
    VTask task(scene.taskItem, constraints, 1, nullptr, false);
    SingleThreadScene::pump();
    ASSERT_NE(task.normalPageList(), nullptr);
    // The insert pages are named by tenfold page ids.
    EXPECT_EQ(task.spotPageIds(), (std::vector<std::string>{"30"}));
    scene.clock().set(juneAt(11, 30));
    tick(task);
    EXPECT_FALSE(scene.taskItem->visible());
    scene.clock().set(juneAt(12, 30));
    LogCapture logs;
    tick(task);
    EXPECT_TRUE(logs.contains("page crons become valid from invalid"));
    EXPECT_TRUE(scene.taskItem->visible());
}

TEST(TaskNode, GroupedFirstSceneTurnsSyncOffAndBuildsNoList) {
    SingleThreadScene scene;
    GlobalPlayerCfg::instance().setSyncPlay(true);
    lw::PlayList grouped = playListOf(10, {timedPage(1, 10000)});
    grouped.sceneItems[0].groupId = 3;
    VTask task(scene.taskItem, {constraintOf(1, 1, grouped)}, 1, nullptr, false);
    EXPECT_EQ(task.normalPageList(), nullptr);
    EXPECT_FALSE(GlobalPlayerCfg::instance().isSyncPlay());
    EXPECT_EQ(task.getId(), -1);
}

TEST(TaskNode, UrgentSpotStateHoldsBothListsAtTheNextCheckIn) {
    SingleThreadScene scene;
    VTask task(scene.taskItem, {constraintOf(1, 1, playListOf(10, {timedPage(1, 60000)}))}, 1,
               nullptr, false);
    SingleThreadScene::pump();
    task.setUrgentSpotState(true);
    EXPECT_FALSE(task.normalPageList()->isPaused());
    tick(task);
    EXPECT_TRUE(task.normalPageList()->isPaused());
    LogCapture logs;
    task.setUrgentSpotState(false);
    EXPECT_FALSE(task.normalPageList()->isPaused());
    EXPECT_TRUE(logs.contains("spot resume"));
}

TEST(TaskNode, InsertWindowShowsItsPagesInOrderAndTheNormalListResumesAfterIt) {
    SingleThreadScene scene(juneAt(10));
    // Normal pages of 20 s; an insert of two 5 s pages (ids 3 and 4, so items "30" and "40")
    // of higher priority, due at 10:00:24 for 13 s.
    lw::DispatchConstraint insert = constraintOf(
        2, 9, playListOf(20, {timedPage(3, 5000), timedPage(4, 5000)}), allDay(), true);
    insert.cron = {"24 0 10 15 6 ? 2024"};
    insert.duration = 13;
    std::vector<lw::DispatchConstraint> constraints{
        constraintOf(1, 5, playListOf(10, {timedPage(1, 20000), timedPage(2, 20000)})), insert};
    VTask task(scene.taskItem, constraints, 1, nullptr, false);
    SingleThreadScene::pump();
    EXPECT_EQ(task.spotPageIds(), (std::vector<std::string>{"30", "40"}));
    LogCapture logs;
    // The page on top at the middle of every second, ticking every 100 ms as the root does.
    std::vector<std::string> shown;
    std::vector<std::string> itemsAfterClose;
    bool pausedDuringInsert = false;
    bool resumedAfterClose = false;
    for (int tenth = 1; tenth <= 450; ++tenth) {
        scene.clock().advance(100);
        tick(task);
        if (tenth % 10 == 5) {
            shown.push_back(shownPage(scene));
        }
        if (tenth == 305) {
            pausedDuringInsert = task.normalPageList()->isPaused();
        }
        if (tenth == 385) {
            resumedAfterClose = !task.normalPageList()->isPaused();
            itemsAfterClose = pageItemNames(scene);
        }
    }
    // Normal page 1 from 0 s, page 2 from 20 s, paused at 24 s under the insert's pages 30,
    // 40 and 30 again (cut at the close at 37 s), page 2 again after the close until its end
    // at 40 s, then page 1 (page: seconds on top).
    EXPECT_EQ(runsOf(shown), "1:20 2:4 30:5 40:5 30:3 2:3 1:5");
    EXPECT_TRUE(pausedDuringInsert);
    EXPECT_TRUE(resumedAfterClose);
    // The close deleted the insert's page items, and only them.
    EXPECT_EQ(itemsAfterClose, (std::vector<std::string>{"2"}));
    EXPECT_TRUE(logs.contains("Delete page 30"));
    EXPECT_FALSE(logs.contains("child qml is empty"));
    EXPECT_EQ(task.insertPageList(), nullptr);
}

}  // namespace
