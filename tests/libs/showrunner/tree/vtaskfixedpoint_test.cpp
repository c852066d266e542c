#include <gtest/gtest.h>

#include "base/globalplayercfg.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtaskfixedpoint.h"

namespace {

using namespace testsupport;

// A normal constraint whose play list shows page `page`, with the fence `fenceType` of the
// custom id `customId` (the other fences carry other ids).
lw::DispatchConstraint fenced(int id, int priority, int fenceType, const std::string& customId,
                              int page) {
    lw::DispatchConstraint c =
        constraintOf(id, priority, playListOf(page * 10, {timedPage(page, 10000)}));
    c.fenceType = fenceType;
    c.circleFence.customId = fenceType == 1 ? customId : "other";
    c.polygonFence.customId = fenceType == 2 ? customId : "other";
    c.administrationFence.customId = fenceType == 3 ? customId : "other";
    return c;
}

std::vector<int> idsOf(const std::vector<lw::DispatchConstraint>* list) {
    std::vector<int> ids;
    if (list != nullptr) {
        for (const auto& c : *list) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

class FixedPointTask : public ::testing::Test {
protected:
    FixedPointTask() { GlobalPlayerCfg::instance().setFixedPointPlay(true); }

    void tick(VTask& task, int ms) {
        scene.clock().advance(ms);
        task.checkOutTime();
        task.checkInTime();
        SingleThreadScene::pump();
    }

    std::vector<std::string> pagesCreated() const {
        std::vector<std::string> ids;
        for (const auto& entry : scene.journal.calls("createItem", "rootqml/1")) {
            ids.push_back(entry.argument);
        }
        return ids;
    }

    SingleThreadScene scene;
    // c1 circle A, c2 polygon B, c3 region A; by priority c3, c1, c2.
    std::vector<lw::DispatchConstraint> fences{fenced(1, 3, 1, "A", 1), fenced(2, 2, 2, "B", 2),
                                               fenced(3, 5, 3, "A", 3)};
};

TEST_F(FixedPointTask, KeepsTheConstraintsOfItsCustomIdsByPriorityAndPlaysTheFirst) {
    VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
    SingleThreadScene::pump();
    // Under fixed-point play the task waits for its custom ids.
    EXPECT_EQ(task.normalPageList(), nullptr);
    EXPECT_EQ(task.constraintBuffer(), nullptr);
    task.insertGeofenceList({"A", ""});
    SingleThreadScene::pump();
    EXPECT_EQ(idsOf(task.constraintBuffer()), (std::vector<int>{3, 1}));
    ASSERT_NE(task.normalPageList(), nullptr);
    EXPECT_EQ(task.normalPageList()->getId(), 30);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"3"}));
}

TEST_F(FixedPointTask, MatchingComparesTheSelectedFenceOnce) {
    struct Case {
        std::vector<std::string> customIds;
        std::vector<int> buffer;
    };
    const Case cases[] = {
        {{"B"}, {2}},
        // Listed twice, matched twice.
        {{"A", "A"}, {3, 3, 1, 1}},
        {{"other"}, {}},
        {{""}, {}},
    };
    for (const auto& c : cases) {
        VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
        task.insertGeofenceList(c.customIds);
        EXPECT_EQ(idsOf(task.constraintBuffer()), c.buffer);
    }
    LogCapture logs;
    std::vector<lw::DispatchConstraint> unknownType{fenced(7, 1, 1, "A", 7)};
    unknownType[0].fenceType = 0;
    VTaskFixedPoint task(scene.taskItem, unknownType, 1, nullptr, false);
    task.insertGeofenceList({"A"});
    EXPECT_EQ(task.constraintBuffer(), nullptr);
    EXPECT_TRUE(logs.contains("error fenceType error is 0"));
    EXPECT_TRUE(logs.contains("m_dispatchConstraintBuffer is empty"));
}

TEST_F(FixedPointTask, CompletionsMoveRoundTheKeptConstraints) {
    VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
    task.insertGeofenceList({"A", "B"});
    SingleThreadScene::pump();
    ASSERT_EQ(idsOf(task.constraintBuffer()), (std::vector<int>{3, 1, 2}));
    std::vector<int> indexes;
    for (int i = 0; i < 4; ++i) {
        // The page ends, its list reports from inside the check-out and goes.
        tick(task, 10000);
        indexes.push_back(task.currentIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"3", "1", "2", "3", "1"}));
    // One list at a time; the released ones are gone once the events ran.
    EXPECT_EQ(task.childNodes().size(), 1u);
    EXPECT_EQ(scene.taskItem->children().size(), 1);
}

TEST_F(FixedPointTask, NextConstraintNotValidWaitsForTheNextTick) {
    // c1 closes before its turn comes.
    fences[0].endTime = "2024-06-15T10:00:05Z";
    VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
    task.insertGeofenceList({"A", "B"});
    SingleThreadScene::pump();
    ASSERT_EQ(idsOf(task.constraintBuffer()), (std::vector<int>{3, 1, 2}));
    scene.clock().advance(10000);
    task.checkOutTime();
    SingleThreadScene::pump();
    // Index 1 (c1) is not valid now: no list at the completion.
    EXPECT_EQ(task.currentIndex(), 1);
    EXPECT_EQ(task.normalPageList(), nullptr);
    task.checkInTime();
    SingleThreadScene::pump();
    // The tick builds the first valid constraint of the buffer.
    ASSERT_NE(task.normalPageList(), nullptr);
    EXPECT_EQ(task.normalPageList()->getId(), 30);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"3", "3"}));
}

TEST_F(FixedPointTask, UrgentSpotTaskAndPlayOutsideFixedPointIgnoreCustomIds) {
    VTaskFixedPoint spot(scene.taskItem, fences, VTask::kUrgentSpotTaskId, nullptr, false);
    spot.insertGeofenceList({"A"});
    EXPECT_EQ(spot.constraintBuffer(), nullptr);
    EXPECT_EQ(spot.normalPageList(), nullptr);

    GlobalPlayerCfg::instance().setFixedPointPlay(false);
    VTaskFixedPoint plain(scene.taskItem, fences, 1, nullptr, false);
    SingleThreadScene::pump();
    plain.insertGeofenceList({"B"});
    EXPECT_EQ(plain.constraintBuffer(), nullptr);
    // Outside fixed-point play it starts its highest-priority constraint as a plain task does.
    ASSERT_NE(plain.normalPageList(), nullptr);
    EXPECT_EQ(plain.normalPageList()->getId(), 30);
}

TEST_F(FixedPointTask, InsertPagesOfTheKeptConstraintsCarryIdsMultipliedTwice) {
    lw::DispatchConstraint insert = fenced(4, 9, 1, "A", 3);
    insert.type = ScheduleConstraintTypeEnum::SPOTS;
    // Due from 10:00 for ten minutes.
    insert.cron = {"0 0 10 15 6 ? 2024"};
    insert.duration = 600;
    fences.push_back(insert);
    VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
    task.insertGeofenceList({"A"});
    SingleThreadScene::pump();
    EXPECT_EQ(task.spotPageIds(), (std::vector<std::string>{"30", "300"}));
    ASSERT_EQ(idsOf(task.constraintBuffer()), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(task.constraintBuffer()->front().playList.sceneItems[0].page.id, 300);
    // The insert constraint comes first: the normal list waits, the insert list plays.
    task.checkInTime();
    SingleThreadScene::pump();
    ASSERT_NE(task.insertPageList(), nullptr);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"30"}));
}

TEST_F(FixedPointTask, SwitchToThePlayingConstraintOnlyPassesTheCheckInOn) {
    VTaskFixedPoint task(scene.taskItem, fences, 1, nullptr, false);
    task.insertGeofenceList({"A"});
    SingleThreadScene::pump();
    VPageList* playing = task.normalPageList();
    ASSERT_NE(playing, nullptr);
    LogCapture logs;
    task.switchPageList(*const_cast<std::vector<lw::DispatchConstraint>*>(task.constraintBuffer()));
    EXPECT_EQ(task.normalPageList(), playing);
    EXPECT_FALSE(logs.contains("freePageList"));
    // New custom ids while a list plays: the playing constraint is kept and goes on.
    task.insertGeofenceList({"A", "B"});
    EXPECT_EQ(task.normalPageList(), playing);
    tick(task, 5000);
    tick(task, 5000);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"3", "1"}));
}

}  // namespace
