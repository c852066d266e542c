/*
 * Drives SyncScheduleCalc and AsyncScheduleCalc against a controlled clock to check which page a
 * play list puts at the front of its queue, when that page starts and when it ends. Sync timing
 * counts whole cycles of the list's play time from midnight, so every moment inside one page's
 * slot gives the same start and end. Async timing takes the first page valid now in queue order,
 * rotates the queue to it and times it from now. The factory case shows which calculator each type
 * number yields.
 */
#include <gtest/gtest.h>

#include "solution/lwdatahelper.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "tree/asyncschedulecalc.h"
#include "tree/syncschedulecalc.h"

namespace {

using namespace testsupport;

constexpr std::int64_t kMidnight = 0;

// Offsets are counted from juneAt(0), the midnight from which sync cycles are measured.
std::int64_t midnightPlus(std::int64_t ms) {
    return juneAt(0) + ms;
}

// Pages A (10 s) and B (20 s), valid all day: a cycle of 30 s from midnight.
lw::PlayList pagesAB() {
    return playListOf(1, {timedPage(1, 10000), timedPage(2, 20000)});
}

// Id, start and end of the front page; id stays -1 when no page is valid.
struct Front {
    int id = -1;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// getPageStartTime is called before calFrontPageTime on the same queue, and a fresh calculator is
// used each time so no state carries over between sampled moments.
Front syncFrontAt(SingleThreadScene& scene, std::int64_t now, lw::PlayList& list) {
    scene.clock().set(now);
    SyncScheduleCalc calc;
    PageIdQueue queue{1, 2};
    Front front;
    const std::int64_t start = calc.getPageStartTime(&list, queue);
    const lw::Scene* page = calc.calFrontPageTime(&list, queue);
    if (page != nullptr) {
        front = {page->id, start, page->pageEndTime};
        // The chosen page must also have been rotated to the head of the queue.
        EXPECT_EQ(queue.front(), page->id);
    }
    return front;
}

TEST(PageTiming, SyncPagesFollowTheWallClockFromMidnight) {
    SingleThreadScene scene(midnightPlus(kMidnight));
    GlobalPlayerCfg::instance().setSyncPlay(true);
    lw::PlayList list = pagesAB();
    // 95 s is 3 cycles of 30 s plus 5 s, inside A's first 10 s, so A runs from 90 s to 100 s.
    const Front a = syncFrontAt(scene, midnightPlus(95000), list);
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(a.start, midnightPlus(90000));
    EXPECT_EQ(a.end, midnightPlus(100000));
    // 101 s is 11 s into that cycle, past A, so B runs from 100 s to 120 s.
    const Front b = syncFrontAt(scene, midnightPlus(101000), list);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(b.start, midnightPlus(100000));
    EXPECT_EQ(b.end, midnightPlus(120000));
}

TEST(PageTiming, EveryMomentOfOneSlotAgreesOnPageStartAndEnd) {
    SingleThreadScene scene;
    GlobalPlayerCfg::instance().setSyncPlay(true);
    lw::PlayList list = pagesAB();
    // B's slot of the 2000th cycle: [60000 s + 10 s, 60000 s + 30 s). Its first millisecond
    // still closes A's slot.
    const std::int64_t slot = midnightPlus(2000LL * 30000 + 10000);
    // Samples run from slot + 1 to slot + 1 + 99 * 199 = slot + 19702 ms, all before B's end at
    // slot + 20000.
    for (int i = 0; i < 100; ++i) {
        const Front front = syncFrontAt(scene, slot + 1 + i * 199, list);
        EXPECT_EQ(front.id, 2) << i;
        EXPECT_EQ(front.start, slot) << i;
        EXPECT_EQ(front.end, slot + 20000) << i;
    }
}

TEST(PageTiming, RestrictedPageSteppingStartsAtMidnightAndEndsOverEmptyPages) {
    SingleThreadScene scene(juneAt(9, 30, 5));
    GlobalPlayerCfg::instance().setSyncPlay(true);
    // Valid today from 06:00 only, and without play time: the stepping walks the day in
    // minutes and still reaches now.
    lw::Scene empty = sceneOf(1, 1, 0, 1, {regionOf(0, {widgetOf(1, 0)})});
    empty.constraints = {windowOf("2024-06-15T06:00:00Z", "2024-06-15T23:00:00Z")};
    lw::PlayList list = playListOf(1, {empty});
    SyncScheduleCalc calc;
    PageIdQueue queue{1};
    LogCapture logs;
    const std::int64_t start = calc.calcFirstPageStartTime(&list, queue);
    // 09:30:05 gives a start of 09:30:00, the whole minute the stepping reached.
    EXPECT_EQ(start, juneAt(9, 30));
    EXPECT_TRUE(logs.contains("calc page info error scene duration: 0"));
}

TEST(PageTiming, ListWithoutPlayTimeHasNoCycle) {
    SingleThreadScene scene;
    lw::PlayList list = playListOf(1, {sceneOf(1, 0, 5000, 1, {})});
    SyncScheduleCalc calc;
    PageIdQueue queue{1};
    LogCapture logs;
    // A page with no regions adds no play time, so the list has no cycle and both start queries
    // return -1.
    EXPECT_EQ(calc.calcFirstPageStartTime(&list, queue), -1);
    EXPECT_TRUE(logs.contains("SyncScheduleCalc::calcFirstPageStartTime pagelist duration is 0"));
    EXPECT_EQ(calc.getPageStartTime(&list, queue), -1);
    // The first page valid now is then timed from now.
    const lw::Scene* page = calc.calFrontPageTime(&list, queue);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageEndTime, scene.clock().now() + 5000);
}

TEST(PageTiming, AsyncFirstPageIsTheFirstValidOneInQueueOrder) {
    SingleThreadScene scene;
    // Pages 3 and 5 get a window that ended long ago, so 7 is the only page valid now.
    lw::PlayList list = playListOf(1, {timedPage(3, 1000), timedPage(5, 1000), timedPage(7, 4000)});
    list.sceneItems[0].constraints = {windowOf("2000-01-01T00:00:00Z", "2001-01-01T00:00:00Z")};
    list.sceneItems[1].constraints = list.sceneItems[0].constraints;
    AsyncScheduleCalc calc;
    PageIdQueue queue{3, 5, 7};
    const lw::Scene* page = calc.calFrontPageTime(&list, queue);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->id, 7);
    EXPECT_EQ(page->pageEndTime, scene.clock().now() + 4000);
    // The queue is rotated so 7 leads, keeping the order of the others.
    EXPECT_EQ(queue, (PageIdQueue{7, 3, 5}));
    list.sceneItems[2].constraints = list.sceneItems[0].constraints;
    PageIdQueue none{3, 5, 7};
    // With no valid page nothing is chosen, the queue is left as it was and the async start time
    // is 0.
    EXPECT_EQ(calc.calFrontPageTime(&list, none), nullptr);
    EXPECT_EQ(none, (PageIdQueue{3, 5, 7}));
    EXPECT_EQ(calc.getPageStartTime(&list, none), 0);
    EXPECT_EQ(pageIdQueueToString(none), "3, 5, 7");
}

TEST(PageTiming, FactoryChoosesByType) {
    // Type 1 yields the async calculator; 0, 2 and -1 all fall back to the sync one.
    EXPECT_NE(dynamic_cast<AsyncScheduleCalc*>(createScheduleCalc(1).get()), nullptr);
    for (const int type : {0, 2, -1}) {
        EXPECT_NE(dynamic_cast<SyncScheduleCalc*>(createScheduleCalc(type).get()), nullptr);
    }
}

}  // namespace
