/*
 * Tests the region node (VWidgetContainer) that plays a region's widgets one after another and
 * reports to its page. The cases cover repeat counts, turn-taking, order lists, restart, regions
 * with nothing to play, the media node class chosen per widget, video release timing and rules,
 * preview layers, and relaying raiseZ. Each region sits on its own FakeSceneItem named by the
 * region id, so its widgets show up in the journal under paths like "rootqml/0/7". The
 * RecordingParent page collects events such as "start 0" and "completed 0". Global player settings
 * are set before a case's nodes are built, because the build reads them.
 */
#include <gtest/gtest.h>

#include "support/logcapture.h"
#include "support/recordingparent.h"
#include "support/treetesting.h"
#include "tree/vpage.h"
#include "tree/vwidgetcontainer.h"

namespace {

using namespace testsupport;

constexpr std::int32_t kSimpleWeather = 11;

class RegionTest : public ::testing::Test {
protected:
    // A region node on its own item under a recording page.
    VWidgetContainer* build(lw::ScheduleWidgetContainer& data) {
        // The item is named after data.id, so region 0's children appear under "rootqml/0".
        item = new FakeSceneItem(FakeSceneItem::Level::Region, &scene.journal, scene.root.get(),
                                 QString::number(data.id));
        auto* node = new VWidgetContainer(item, &data, &page);
        // Pumping lets the node ask for its first widget's item and tell the page it started.
        SingleThreadScene::pump();
        return node;
    }

    // Ends the widget on screen after `ms` by the clock.
    void playFor(VWidgetContainer* region, int ms) {
        // The clock moves first, so checkOutTime sees the widget's time as used up.
        scene.clock().advance(ms);
        region->checkOutTime();
        SingleThreadScene::pump();
    }

    std::vector<std::string> createdIds() const {
        // Every createItem argument in order, which here is the id of the widget whose item was
        // asked for.
        std::vector<std::string> ids;
        for (const auto& entry : scene.journal.calls("createItem")) {
            ids.push_back(entry.argument);
        }
        return ids;
    }

    SingleThreadScene scene;
    RecordingParent page;
    FakeSceneItem* item = nullptr;
};

TEST_F(RegionTest, OneWidgetPlaysItsRepeatsInPlaceThenTheRegionCompletes) {
    // Widget 7 plays 1000 ms three times. The three plays reuse one item: one createItem and two
    // restart calls on "rootqml/0/7". The page hears "completed 0" only after the third play, and
    // the data's repeatCount is still 3 afterwards.
    lw::ScheduleWidgetContainer data = regionOf(0, {widgetOf(7, 1000, 3)});
    VWidgetContainer* region = build(data);
    EXPECT_EQ(page.events, (std::vector<std::string>{"start 0"}));
    playFor(region, 1000);
    playFor(region, 1000);
    EXPECT_TRUE(page.events.size() == 1);
    playFor(region, 1000);
    EXPECT_EQ(page.events, (std::vector<std::string>{"start 0", "completed 0"}));
    EXPECT_EQ(region->stateType(), DispatchOp::kStateCompleted);
    EXPECT_EQ(data.contents.widgets[0].repeatCount, 3);
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(scene.journal.calls("restart", "rootqml/0/7").size(), 2u);
}

TEST_F(RegionTest, WidgetsWithPlaysLeftTakeTurns) {
    // Widget 1 has two plays and widget 2 has one. They alternate, 1, 2, 1, and the region
    // completes after the third play.
    lw::ScheduleWidgetContainer data = regionOf(0, {widgetOf(1, 1000, 2), widgetOf(2, 1000, 1)});
    VWidgetContainer* region = build(data);
    playFor(region, 1000);
    playFor(region, 1000);
    playFor(region, 1000);
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(page.events.back(), "completed 0");
    // At most the widget on screen and the one coming keep nodes and items.
    EXPECT_LE(region->childNodes().size(), 2u);
    EXPECT_LE(item->children().size(), 2);
}

TEST_F(RegionTest, OrderListPlaysItsPositionsOnceAndSkipsPositionsOutsideTheList) {
    lw::ScheduleWidgetContainer data =
        regionOf(0, {widgetOf(1, 1000, 9), widgetOf(2, 1000, 9), widgetOf(3, 1000, 9)});
    // pickCount 2 is the value the cases here pair with an order list.
    data.pickCount = 2;
    // Entries 0 and 7 match none of the three widgets and are skipped. Each remaining entry plays
    // once whatever its repeat count of 9, so the order is 2, 1, 2 and then the region completes.
    data.orderIDArray = {2, 0, 1, 7, 2};
    VWidgetContainer* region = build(data);
    playFor(region, 1000);
    playFor(region, 1000);
    playFor(region, 1000);
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"2", "1", "2"}));
    EXPECT_EQ(page.events.back(), "completed 0");
}

TEST_F(RegionTest, OrderListRestartReplaysTheWidgetOnScreenInPlace) {
    // A one-entry order list restarted by its page (a TIMES page coming round again) plays its
    // widget again on the same item instead of waiting for a new one.
    lw::ScheduleWidgetContainer data = regionOf(0, {widgetOf(1, 1000, 1), widgetOf(2, 1000, 1)});
    data.pickCount = 2;
    data.orderIDArray = {1};
    VWidgetContainer* region = build(data);
    playFor(region, 1000);
    ASSERT_EQ(page.events.back(), "completed 0");
    // The restart reuses the finished widget's item. There is still only one createItem, one
    // restart call on "rootqml/0/1", and a second completion after 1000 ms.
    region->restart();
    SingleThreadScene::pump();
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(scene.journal.calls("restart", "rootqml/0/1").size(), 1u);
    playFor(region, 1000);
    EXPECT_EQ(page.events, (std::vector<std::string>{"start 0", "completed 0", "completed 0"}));
}

// A region node on its own item under `page`, its first widget asked for and started.
VWidgetContainer* regionUnder(SingleThreadScene& scene, RecordingParent& page,
                              lw::ScheduleWidgetContainer& data) {
    auto* item = new FakeSceneItem(FakeSceneItem::Level::Region, &scene.journal, scene.root.get(),
                                   QString::number(data.id));
    auto* region = new VWidgetContainer(item, &data, &page);  // owned by the page
    SingleThreadScene::pump();
    return region;
}

// Ends the play of the widget on screen, whatever its node's kind.
void endThePlay(VWidgetContainer* region) {
    // forceComplete comes first so that nodes which do not end by the clock alone also end on the
    // following checkOutTime.
    region->forceComplete();
    region->checkOutTime();
    SingleThreadScene::pump();
}

// The region's only media node (the stand-in), or null.
StandInMedia* mediaOf(VWidgetContainer* region) {
    // Null when the region holds no node, more than one node, or a node of another class.
    const auto nodes = region->childNodes();
    return nodes.size() == 1 ? dynamic_cast<StandInMedia*>(nodes.front()) : nullptr;
}

TEST_F(RegionTest, RegionWithNothingToPlayTellsItsPage) {
    // Both widgets have zero plays, so the region logs that it is not valid, reports "notValid 3"
    // with its own id, and asks for no item.
    lw::ScheduleWidgetContainer data = regionOf(3, {widgetOf(1, 1000, 0), widgetOf(2, 1000, 0)});
    LogCapture logs;
    build(data);
    EXPECT_TRUE(logs.contains("The container is not valid"));
    EXPECT_EQ(page.events, (std::vector<std::string>{"notValid 3"}));
    EXPECT_TRUE(scene.journal.calls("createItem").empty());
}

}  // namespace

namespace {

using namespace testsupport;

// The node class the region builds for each kind of widget, on a page of its own.
TEST(RegionMediaNodes, TheNodeClassFollowsTheModeTheWidgetAndThePage) {
    // One row per case: the page's rule, the region's pickCount, the widget's type, playByCount,
    // the sync-play setting, the media node kind expected, and whether a sendFinished call is
    // expected.
    struct Case {
        const char* name;
        int pageRule;  // 0 DURATION, 2 TIMES_COMPLETE
        int pickCount;
        int type;
        bool playByCount;
        bool sync;
        MediaNodeKind kind;
        bool sendFinished;
    };
    // With pickCount 2 every widget gets the Base kind. With pickCount 1 the kind depends on the
    // widget: played by count gives SelfDriven; a video gives VideoAsync, but Base in sync play;
    // kArchText on a times-complete page gives SelfDriven plus one sendFinished, and Base on a
    // duration page.
    const Case cases[] = {
        {"order list, video", 0, 2, kVideo, false, false, MediaNodeKind::Base, false},
        {"order list, played by count", 0, 2, kPicture, true, false, MediaNodeKind::Base, false},
        {"order list, movable on a times-complete page", 2, 2, kArchText, false, false,
         MediaNodeKind::Base, false},
        {"picture", 0, 1, kPicture, false, false, MediaNodeKind::Base, false},
        {"played by count", 0, 1, kPicture, true, false, MediaNodeKind::SelfDriven, false},
        {"video played by count", 0, 1, kVideo, true, false, MediaNodeKind::SelfDriven, false},
        {"video", 0, 1, kVideo, false, false, MediaNodeKind::VideoAsync, false},
        {"video in synchronised play", 0, 1, kVideo, false, true, MediaNodeKind::Base, false},
        {"movable on a times-complete page", 2, 1, kArchText, false, false,
         MediaNodeKind::SelfDriven, true},
        {"movable on a duration page", 0, 1, kArchText, false, false, MediaNodeKind::Base, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps journal calls from one case out of the next.
        SingleThreadScene scene;
        GlobalPlayerCfg::instance().setSyncPlay(c.sync);
        lw::Widget widget = widgetOf(1, 1000, 1, c.type);
        widget.playByCount = c.playByCount;
        lw::ScheduleWidgetContainer region = regionOf(0, {widget});
        region.pickCount = c.pickCount;
        // The order list is the same in every case, so only pickCount separates order-list mode
        // from single-widget play.
        region.orderIDArray = {1};
        lw::Scene data = sceneOf(1, c.pageRule, 5000, 1, {region});
        RecordingParent list;
        auto* item = new FakeSceneItem(FakeSceneItem::Level::Page, &scene.journal, scene.taskItem,
                                       QStringLiteral("1"));
        // The page and its nodes belong to the recording page list.
        auto* page = new VPage(item, &data, &list);
        SingleThreadScene::pump();
        ASSERT_EQ(page->childNodes().size(), 1u);
        // The page is expected to hold the region as its only child node.
        auto* regionNode = dynamic_cast<VWidgetContainer*>(page->childNodes().front());
        ASSERT_NE(regionNode, nullptr);
        StandInMedia* media = mediaOf(regionNode);
        ASSERT_NE(media, nullptr);
        EXPECT_EQ(media->kind(), c.kind);
        EXPECT_EQ(scene.journal.calls("sendFinished").size(), c.sendFinished ? 1u : 0u);
    }
}

// Outside synchronised play a video's resources are released before the next widget's item is
// asked for; a 4K video's release holds the schedule thread 800 ms more.
TEST(RegionVideoRelease, TheNextItemOfA4KVideoIsAskedFor800MsAfterItsEnd) {
    struct Case {
        int videoSpec;
        std::int64_t wait;
    };
    // videoSpec 0 delays the next item by 800 ms, while videoSpec 1 and -1 delay it by 0 ms.
    for (const Case& c : {Case{0, 800}, Case{1, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.videoSpec);
        SingleThreadScene scene;
        RecordingParent page;
        lw::Widget video = widgetOf(1, 1000, 1, kVideo);
        video.videoSpec = c.videoSpec;
        lw::ScheduleWidgetContainer data = regionOf(0, {video, widgetOf(2, 1000)});
        regionUnder(scene, page, data);
        ASSERT_NE(scene.itemAt("0/1"), nullptr);
        LogCapture logs;
        // The delay is measured on the scene clock, so a release that holds the schedule thread
        // shows up as clock time between the video's end and the next createItem.
        const std::int64_t end = scene.clock().now();
        // The item reports the end itself, so the clock is not advanced before the release.
        scene.itemAt("0/1")->reportFinished();
        SingleThreadScene::pump();
        const auto created = scene.journal.calls("createItem", "rootqml/0");
        ASSERT_EQ(created.size(), 2u);
        EXPECT_EQ(created[1].argument, "2");
        EXPECT_EQ(created[1].time - end, c.wait);
        EXPECT_TRUE(logs.contains("del widget of video name:w1, id:1 ."));
        // The 4K release line is expected only in the case that waits.
        EXPECT_EQ(logs.contains("del widget of 4k video name:w1, id:1 ."), c.wait > 0);
    }
}

// When its page is left, a region releases its finished videos: all of them outside
// synchronised play; in synchronised play the 4K ones only, and none on the two products that
// keep them (the product name decides, not the machine type).
TEST(RegionVideoRelease, FinishedVideosAreReleasedByPlayModeSpecificationAndProduct) {
    struct Case {
        const char* name;
        bool sync;
        const char* product;
        const char* machineType;
        int videoSpec;
        bool released;
    };
    // The product name decides: a machine type that happens to match a product string still
    // releases.
    const Case cases[] = {
        {"every video outside synchronised play", false, "", "rk356x", 1, true},
        {"a 4K video outside synchronised play on ZDT6Q", false, "ZDT6Q", "rk356x", 0, true},
        {"synchronised, not 4K", true, "", "rk356x", 1, false},
        {"synchronised, 4K", true, "", "rk356x", 0, true},
        {"synchronised, 4K on ZDT6Q", true, "ZDT6Q", "rk356x", 0, false},
        {"synchronised, 4K on QRV715H", true, "QRV715H", "rk3328", 0, false},
        {"synchronised, 4K, a machine type that reads like a product", true, "", "ZDT6Q", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingleThreadScene scene;
        GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
        cfg.setSyncPlay(c.sync);
        cfg.setProductName(c.product);
        cfg.setMachineType(c.machineType);
        RecordingParent page;
        lw::Widget video = widgetOf(1, 1000, 1, kVideo);
        video.videoSpec = c.videoSpec;
        lw::ScheduleWidgetContainer data = regionOf(0, {video});
        auto* region = regionUnder(scene, page, data);
        // The video must be finished and the region completed before its finished videos can be
        // released.
        endThePlay(region);
        ASSERT_EQ(page.events.back(), "completed 0");

        LogCapture logs;
        const std::int64_t before = scene.clock().now();
        region->delFinishedVideoResource();
        EXPECT_EQ(logs.contains("del widget of video name:w1, id:1 ."), c.released);
        // Only a released video with videoSpec 0 costs the 800 ms wait.
        EXPECT_EQ(scene.clock().now() - before, c.released && c.videoSpec == 0 ? 800 : 0);
        // No case may reach the branch that logs "can't be here".
        EXPECT_FALSE(logs.contains("can't be here"));
    }
}

TEST(RegionPreview, TextAndWeatherItemsGetTheirLayerInPreviewOnly) {
    struct Case {
        int type;
        bool preview;
        bool layer;
    };
    // In preview mode, kArchText and kSimpleWeather items get one setLayerEnabled call, and
    // pictures and videos get none. Outside preview mode no item gets the call.
    const Case cases[] = {{kArchText, true, true},   {kSimpleWeather, true, true},
                          {kPicture, true, false},   {kVideo, true, false},
                          {kArchText, false, false}, {kSimpleWeather, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.preview ? " preview" : " normal"));
        SingleThreadScene scene;
        GlobalPlayerCfg::instance().setPreviewMode(c.preview);
        RecordingParent page;
        lw::ScheduleWidgetContainer data = regionOf(0, {widgetOf(1, 1000, 1, c.type)});
        LogCapture logs;
        regionUnder(scene, page, data);
        EXPECT_EQ(scene.journal.calls("setLayerEnabled", "rootqml/0/1").size(), c.layer ? 1u : 0u);
        EXPECT_EQ(logs.contains("invoke setLayerEnabled"), c.layer);
    }
}

TEST(RegionRaise, APictureRaisesItsPageInSynchronisedPlayOnly) {
    struct Case {
        int type;
        bool sync;
        int relayed;
    };
    for (const Case& c : {Case{kPicture, true, 1}, Case{kPicture, false, 0}, Case{kVideo, true, 0},
                          Case{kArchText, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.type) + (c.sync ? " sync" : " async"));
        SingleThreadScene scene;
        GlobalPlayerCfg::instance().setSyncPlay(c.sync);
        RecordingParent page;
        lw::ScheduleWidgetContainer data = regionOf(0, {widgetOf(1, 1000, 1, c.type)});
        auto* region = regionUnder(scene, page, data);
        int raised = 0;
        // Counts how many raiseZ signals the region emits after its media node emits raiseZ.
        QObject::connect(region, &QmlBaseView::raiseZ, [&raised] { ++raised; });
        StandInMedia* media = mediaOf(region);
        ASSERT_NE(media, nullptr);
        emit media->raiseZ();
        // Only a picture in synchronised play relays raiseZ, exactly once. Videos, text and
        // asynchronous play relay nothing.
        EXPECT_EQ(raised, c.relayed);
    }
}

}  // namespace
