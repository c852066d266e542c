#include <gtest/gtest.h>

#include "globalplayercfg.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "vpagelist.h"
#include "vtask.h"

namespace {

using namespace testsupport;

void tick(VTask& task) {
    task.checkOutTime();
    task.checkInTime();
    SingleThreadScene::pump();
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

}  // namespace
