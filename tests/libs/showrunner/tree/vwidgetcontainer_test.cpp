#include <gtest/gtest.h>

#include "support/logcapture.h"
#include "support/recordingparent.h"
#include "support/treetesting.h"
#include "vwidgetcontainer.h"

namespace {

using namespace testsupport;

class RegionTest : public ::testing::Test {
protected:
    // A region node on its own item under a recording page.
    VWidgetContainer* build(lw::ScheduleWidgetContainer& data) {
        item = new FakeSceneItem(FakeSceneItem::Level::Region, &scene.journal, scene.root.get(),
                                 QString::number(data.id));
        auto* node = new VWidgetContainer(item, &data, &page);
        SingleThreadScene::pump();
        return node;
    }

    // Ends the widget on screen after `ms` by the clock.
    void playFor(VWidgetContainer* region, int ms) {
        scene.clock().advance(ms);
        region->checkOutTime();
        SingleThreadScene::pump();
    }

    std::vector<std::string> createdIds() const {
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
    data.pickCount = 2;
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
    region->restart();
    SingleThreadScene::pump();
    EXPECT_EQ(createdIds(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(scene.journal.calls("restart", "rootqml/0/1").size(), 1u);
    playFor(region, 1000);
    EXPECT_EQ(page.events, (std::vector<std::string>{"start 0", "completed 0", "completed 0"}));
}

TEST_F(RegionTest, RegionWithNothingToPlayTellsItsPage) {
    lw::ScheduleWidgetContainer data = regionOf(3, {widgetOf(1, 1000, 0), widgetOf(2, 1000, 0)});
    LogCapture logs;
    build(data);
    EXPECT_TRUE(logs.contains("The container is not valid"));
    EXPECT_EQ(page.events, (std::vector<std::string>{"notValid 3"}));
    EXPECT_TRUE(scene.journal.calls("createItem").empty());
}

}  // namespace
