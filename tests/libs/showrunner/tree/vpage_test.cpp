/*
 * Builds one VPage at a time under a recording parent and checks what it reports as its regions
 * start and end, by stepping a controlled clock and calling checkOutTime. The fixture pairs each
 * page with a fake scene item whose calls go to a shared journal, and pumps events after building
 * so queued starts are delivered before checks. The cases cover rounding page ends to whole
 * seconds, play-log entries for media cut short, content pages that end on their regions,
 * renumbering of repeated region ids, dropping regions that cannot play, self-driven items and
 * empty pages.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "playlog/playlog.h"
#include "support/logcapture.h"
#include "support/privateplaylog.h"
#include "support/recordingparent.h"
#include "support/treetesting.h"
#include "tree/vpage.h"
#include "tree/vtask.h"

namespace {

using namespace testsupport;

class PageTest : public ::testing::Test {
protected:
    // The page's item is named by its page id and parented to the task item; the node reports to
    // the recording list unless another parent is given.
    VPage* build(lw::Scene& data, VObject* parent = nullptr) {
        item = new FakeSceneItem(FakeSceneItem::Level::Page, &scene.journal, scene.taskItem,
                                 QString::number(data.page.id));
        auto* node = new VPage(item, &data, parent != nullptr ? parent : &list);
        SingleThreadScene::pump();
        return node;
    }

    // The clock starts at 12:00:00 on the test day, so page ends below are given relative to it.
    SingleThreadScene scene{juneAt(12)};
    RecordingParent list;
    FakeSceneItem* item = nullptr;
};

TEST_F(PageTest, StartsWhenEveryRegionStartedAndEndsOnWholeSeconds) {
    lw::Scene data = sceneOf(
        1, 0, 5500, 1, {regionOf(0, {widgetOf(1, 60000)}), regionOf(1, {widgetOf(2, 60000)})});
    data.pageEndTime = juneAt(12, 0, 5, 500);
    VPage* page = build(data);
    EXPECT_EQ(list.events, (std::vector<std::string>{"start 1"}));
    EXPECT_TRUE(item->visible());
    EXPECT_EQ(scene.journal.calls("setPageMediaCounts").size(), 2u);

    // The end was 12:00:05.500; at 05.520 the page is held until the next second instead of
    // ending.
    scene.clock().set(juneAt(12, 0, 5, 520));
    LogCapture logs;
    page->checkOutTime();
    EXPECT_TRUE(logs.contains("not switch page cause except switch page in next second"));
    EXPECT_EQ(list.events.size(), 1u);
    // At 06.004 the next second has been reached and the page completes.
    scene.clock().set(juneAt(12, 0, 6, 4));
    page->checkOutTime();
    EXPECT_EQ(list.events.back(), "completed 1");
    EXPECT_EQ(page->stateType(), DispatchOp::kStateCompleted);
}

TEST_F(PageTest, EndWithinSixteenMillisecondsOfASecondIsNotHeldBack) {
    lw::Scene data = sceneOf(1, 0, 5010, 1, {regionOf(0, {widgetOf(1, 60000)})});
    data.pageEndTime = juneAt(12, 0, 5, 10);
    VPage* page = build(data);
    // The end at 05.010 lies 10 ms after a whole second, within 16 ms, so at 05.012 the page ends
    // at once.
    scene.clock().set(juneAt(12, 0, 5, 12));
    page->checkOutTime();
    EXPECT_EQ(list.events.back(), "completed 1");
}

TEST_F(PageTest, EndCuttingMediaShortLogsThemWithTheProgrammeIdentity) {
    QTemporaryDir folder;
    // The play log is initialised on a short-lived thread and writes into the temporary folder.
    onThreadThatEnds([&folder] { PlayLog::getInstance().init(folder.path().toStdString()); });
    PlayLog::setProgramIdentity(false, {"normal-md5", "Lobby"});
    PlayLog::setProgramIdentity(true, {"spot-md5", "Spot"});
    // A normal task and the urgent spot task must each log under their own programme identity.
    for (const int taskId : {3, VTask::kUrgentSpotTaskId}) {
        SCOPED_TRACE(taskId);
        VTask task(nullptr, {}, taskId, nullptr, false);
        auto* holder = new RecordingParent(&task);
        lw::Scene data = sceneOf(1, 0, 2000, 1, {regionOf(0, {widgetOf(1, 60000)})});
        data.pageEndTime = juneAt(12, 0, 2);
        VPage* page = build(data, holder);
        // The 60 s widget is still playing when the page ends at 12:00:02, so it is cut short and
        // logged.
        scene.clock().set(juneAt(12, 0, 3));
        page->checkOutTime();
        QFile file(folder.path() + "/2024-06-15.json");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto lines = file.readAll().trimmed().split('\n');
        const auto entry = nlohmann::json::parse(lines.back().toStdString());
        const bool spot = taskId == VTask::kUrgentSpotTaskId;
        EXPECT_EQ(entry.at("md5"), spot ? "spot-md5" : "normal-md5");
        EXPECT_EQ(entry.at("name"), spot ? "Spot" : "Lobby");
        EXPECT_EQ(entry.at("mediaName"), "w1");
        // The clock goes back to noon so the second task's page again ends ahead of the check.
        scene.clock().set(juneAt(12));
    }
    // Identities are cleared and a private play log restored so later tests do not write into this
    // folder.
    PlayLog::setProgramIdentity(false, {});
    PlayLog::setProgramIdentity(true, {});
    usePrivatePlayLog();
}

TEST_F(PageTest, AsyncContentPageWhoseRegionsNeverStartEndsAfterThirtySeconds) {
    auto knobs = scene.journal.knobs();
    // Regions never start on their own, so only the 30 s limit can end this page.
    knobs.autoStart = false;
    scene.journal.setKnobs(knobs);
    lw::Scene data = sceneOf(1, 1, 0, 1, {regionOf(0, {widgetOf(1, 5000)})});
    data.pageEndTime = juneAt(12, 0, 5);
    VPage* page = build(data);
    // One millisecond before 30 s after build nothing is reported.
    scene.clock().set(juneAt(12, 0, 29, 999));
    page->checkOutTime();
    EXPECT_TRUE(list.events.empty());
    scene.clock().set(juneAt(12, 0, 30));
    LogCapture logs;
    page->checkOutTime();
    EXPECT_TRUE(logs.contains("sync play switch page, but the page not start yet"));
    // The page is reported as started and completed together at the limit.
    EXPECT_EQ(list.events, (std::vector<std::string>{"start 1", "completed 1"}));
}

TEST_F(PageTest, ContentPageCompletesWhenEachRegionCompletedOnce) {
    lw::Scene data =
        sceneOf(1, 1, 0, 1, {regionOf(0, {widgetOf(1, 1000)}), regionOf(1, {widgetOf(2, 3000)})});
    data.pageEndTime = juneAt(12, 0, 3);
    VPage* page = build(data);
    // After 1 s only region 0 has finished; it is restarted while region 1 still plays.
    scene.clock().advance(1000);
    page->checkOutTime();
    SingleThreadScene::pump();
    // Region 0 is played again while region 1 plays on.
    EXPECT_EQ(scene.journal.calls("restart", "rootqml/1/1/0/1").size(), 1u);
    scene.clock().advance(2000);
    page->checkOutTime();
    SingleThreadScene::pump();
    EXPECT_EQ(list.events.back(), "completed 1");
}

TEST_F(PageTest, RepeatedRegionIdsAreRenumbered) {
    // Ids 5, 7, 5 contain a repeat, so every region is numbered again by position, not just the
    // second 5.
    lw::Scene data = sceneOf(1, 0, 5000, 1,
                             {regionOf(5, {widgetOf(1, 1)}), regionOf(7, {widgetOf(2, 1)}),
                              regionOf(5, {widgetOf(3, 1)})});
    LogCapture logs;
    build(data);
    EXPECT_TRUE(logs.contains("The container has sameid, reset"));
    std::vector<std::string> ids;
    for (const auto& entry : scene.journal.calls("createItem", "rootqml/1/1")) {
        ids.push_back(entry.argument);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(PageTest, RegionsThatCannotPlayAreDroppedAndTheLastOneDropsThePage) {
    lw::Scene data = sceneOf(
        1, 0, 5000, 1, {regionOf(0, {widgetOf(1, 1000, 0)}), regionOf(1, {widgetOf(2, 1000, 0)})});
    // Each widget is built with a third argument of 0, and once both regions are dropped the page
    // reports notValid and keeps no child items.
    build(data);
    EXPECT_EQ(list.events, (std::vector<std::string>{"notValid 1"}));
    EXPECT_EQ(item->children().size(), 0);
}

TEST_F(PageTest, MovableItemOnATimesCompletePageIsDrivenByItsItem) {
    lw::Scene data = sceneOf(1, 2, 0, 1, {regionOf(0, {widgetOf(1, 1000, 1, kArchText)})});
    VPage* page = build(data);
    const auto sent = scene.journal.calls("sendFinished");
    // The item is told once, with "true", that it finishes by itself.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].argument, "true");
    auto* region = dynamic_cast<DispatchOp*>(page->childNodes().at(0));
    ASSERT_NE(region, nullptr);
    auto* media = dynamic_cast<StandInMedia*>(region->childNodes().at(0));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->kind(), MediaNodeKind::SelfDriven);
}

TEST_F(PageTest, EmptyPageReportsStartThenCompletion) {
    lw::Scene data = sceneOf(1, 0, 5000, 1, {regionOf(0, {})});
    LogCapture logs;
    build(data);
    EXPECT_TRUE(logs.contains("page is empty, skip!"));
    // Start and completion of an empty page arrive through the event loop, so events are processed
    // for up to 5 s until both are seen.
    QDeadlineTimer deadline(5000);
    while (list.events.size() < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(list.events, (std::vector<std::string>{"start 1", "completed 1"}));
    EXPECT_FALSE(item->visible());
}

}  // namespace
