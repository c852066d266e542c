#include <gtest/gtest.h>

#include "base/playinfo.h"
#include "solution/lwdatahelper.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "tree/vpage.h"
#include "tree/vpagelist.h"

namespace {

using namespace testsupport;

// The positions pageChanged reports while it exists.
class PageChanges {
public:
    PageChanges() {
        m_connection = QObject::connect(PlayInfo::getInstance(), &PlayInfo::pageChanged,
                                        [this](int index) { indexes.push_back(index); });
    }
    ~PageChanges() { QObject::disconnect(m_connection); }
    std::vector<int> indexes;

private:
    QMetaObject::Connection m_connection;
};

// A plain parent, as a task is for its page lists.
class Holder : public DispatchOp {
public:
    Holder() : DispatchOp(nullptr, nullptr) {}
};

class PageListTest : public ::testing::Test {
protected:
    VPageList* build(const lw::PlayList& playList) {
        auto* list = new VPageList(scene.taskItem, const_cast<lw::PlayList*>(&playList), &task);
        SingleThreadScene::pump();
        return list;
    }

    // Passes `ms` by the clock and runs one check-out and check-in.
    void tick(VPageList* list, int ms) {
        scene.clock().advance(ms);
        list->checkOutTime();
        list->checkInTime();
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
    Holder task;
};

TEST_F(PageListTest, QueueEntersRepeatsOfContentPagesAndOneOfTimedPages) {
    lw::PlayList playList =
        playListOf(1, {sceneOf(1, 0, 1000, 5, {regionOf(0, {widgetOf(1, 1000)})}),
                       sceneOf(2, 1, 0, 3, {regionOf(0, {widgetOf(2, 1000)})}),
                       sceneOf(3, 2, 0, 0, {regionOf(0, {widgetOf(3, 1000)})})});
    LogCapture logs;
    VPageList* list = build(playList);
    EXPECT_EQ(list->pageIdQueue(), (PageIdQueue{1, 2, 2, 2}));
    EXPECT_TRUE(logs.contains("init pageId circle queue: 1, 2, 2, 2"));
    EXPECT_EQ(PlayInfo::getInstance()->getPageCount(), 3);
}

TEST_F(PageListTest, MixModePlaysNothing) {
    lw::PlayList playList = playListOf(1, {timedPage(1, 1000)});
    playList.pickPolicy = PickPolicyEnum::MIX_MODE;
    LogCapture logs;
    build(playList);
    EXPECT_TRUE(logs.contains("first page is not valid."));
    EXPECT_TRUE(pagesCreated().empty());
}

TEST_F(PageListTest, PageChangedCarriesPositionsPastASkippedPage) {
    lw::PlayList playList =
        playListOf(1, {timedPage(11, 1000), timedPage(22, 1000), timedPage(33, 1000)});
    // Page 22 is valid only until a second after the start.
    playList.sceneItems[1].constraints = {windowOf("2024-06-15T09:00:00Z", "2024-06-15T10:00:00Z")};
    PageChanges changes;
    VPageList* list = build(playList);
    tick(list, 1000);
    tick(list, 1000);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"11", "33", "11"}));
    EXPECT_EQ(changes.indexes, (std::vector<int>{0, 2, 0}));
    // Only the page on screen keeps its node and item.
    EXPECT_EQ(list->childNodes().size(), 1u);
    EXPECT_EQ(scene.taskItem->children().size(), 1);
}

TEST_F(PageListTest, OnlyValidPageRestartsInPlace) {
    lw::PlayList playList = playListOf(1, {timedPage(5, 10000)});
    PageChanges changes;
    VPageList* list = build(playList);
    tick(list, 10000);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(scene.journal.calls("restart", "rootqml/1/5").size(), 1u);
    EXPECT_EQ(changes.indexes, (std::vector<int>{0, 0}));
}

TEST_F(PageListTest, SwitchPageByIndexMakesThatPageNext) {
    lw::PlayList playList =
        playListOf(1, {timedPage(1, 10000), timedPage(2, 10000), timedPage(3, 10000),
                       timedPage(4, 10000), timedPage(5, 10000)});
    VPageList* list = build(playList);
    list->switchPage(2);
    EXPECT_EQ(list->pageIdQueue(), (PageIdQueue{2, 3, 4, 5, 1}));
    tick(list, 0);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"1", "3"}));
    // An index outside the list turns nothing; the page on screen still ends.
    const PageIdQueue before = list->pageIdQueue();
    list->switchPage(9);
    EXPECT_EQ(list->pageIdQueue(), before);
    tick(list, 0);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"1", "3", "4"}));
}

TEST_F(PageListTest, ManualSwitchShowsThePageAskedForWhenItWouldEndAsThePageBeforeWasDue) {
    // Page 1 plays its content of 10 s; switched away after 4 s, the 6 s of page 2 end just when
    // page 1 was due to end, and page 2 must still be shown.
    lw::PlayList playList = playListOf(1, {sceneOf(1, 1, 0, 1, {regionOf(0, {widgetOf(1, 10000)})}),
                                           timedPage(2, 6000), timedPage(3, 6000)});
    VPageList* list = build(playList);
    scene.clock().advance(4000);
    list->switchPage(1);
    tick(list, 0);
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(findSceneById(list->playList(), 2)->pageEndTime, scene.clock().now() + 6000);
}

TEST_F(PageListTest, ClosedPlayListHidesAndStartsOverWhenItOpens) {
    lw::PlayList playList = playListOf(1, {timedPage(1, 60000), timedPage(2, 60000)});
    for (auto& page : playList.sceneItems) {
        page.constraints = {windowOf("2024-06-15T09:00:00Z", "2024-06-15T10:00:10Z"),
                            windowOf("2024-06-15T10:00:30Z", "2024-06-15T11:00:00Z")};
    }
    VPageList* list = build(playList);
    LogCapture logs;
    tick(list, 20000);
    EXPECT_TRUE(logs.contains("set task.qml visuable false!"));
    EXPECT_TRUE(list->isPaused());
    EXPECT_FALSE(scene.taskItem->visible());
    tick(list, 20000);
    EXPECT_TRUE(logs.contains("page crons become valid from invalid"));
    EXPECT_FALSE(list->isPaused());
    EXPECT_TRUE(scene.taskItem->visible());
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"1", "1"}));
}

// A region of a page fed by a media list at run time: one widget at a time (ORDER_ONE_ANOTHER_N
// picking one), named by the media list; its page must be the media list's page.
lw::ScheduleWidgetContainer fedRegion(const std::string& mediaList) {
    lw::ScheduleWidgetContainer region = regionOf(0, {});
    region.itemsSource = mediaList;
    region.pickPolicy = 2;
    region.pickCount = 1;
    return region;
}

lw::MediaListFileInfo mediaListOf(int pageId, std::vector<std::int32_t> order,
                                  std::vector<lw::Widget> widgets) {
    lw::MediaListFileInfo list;
    list.id = pageId;
    list.name = "list" + std::to_string(pageId);
    list.orderIDArray = std::move(order);
    list.contents.widgets = std::move(widgets);
    return list;
}

TEST_F(PageListTest, MediaListRegionShowsTheNextOfItsWidgetsOnEachTurnAndEmptyPagesArePassed) {
    // Page 1 takes one widget of its media list per turn, in the list's order 2, 1, 3; page 3's
    // media list names no widget it has, so page 3 is always empty and passed over.
    lw::PlayList playList =
        playListOf(1, {sceneOf(1, 0, 1000, 1, {fedRegion("pictures")}),
                       sceneOf(3, 0, 1000, 1, {fedRegion("nothing")}), timedPage(2, 1000)});
    playList.hasMediaList = true;
    playList.mediaListMap.insert(
        "pictures",
        mediaListOf(1, {2, 1, 3}, {widgetOf(101, 1000), widgetOf(102, 1000), widgetOf(103, 1000)}));
    playList.mediaListMap.insert("nothing", mediaListOf(3, {5}, {widgetOf(301, 1000)}));
    VPageList* list = build(playList);
    for (int turn = 0; turn < 7; ++turn) {
        tick(list, 1000);
    }
    // Page 1 is empty before its first turn fills it, so page 2 comes first.
    EXPECT_EQ(pagesCreated(), (std::vector<std::string>{"2", "1", "2", "1", "2", "1", "2", "1"}));
    std::vector<std::string> widgets;
    for (const auto& entry : scene.journal.calls("createItem", "rootqml/1/1/0")) {
        widgets.push_back(entry.argument);
    }
    EXPECT_EQ(widgets, (std::vector<std::string>{"102", "101", "103", "102"}));
}

// Synchronised play: a player that joins with less than 3000 ms left on the page due shows
// nothing until the next page boundary, and then that page for its whole time.
TEST(PageListSync, LateJoinerWaitsForTheNextPageBoundary) {
    struct Case {
        std::int64_t start;
        std::vector<std::string> atOnce;
    };
    // The two pages of 10 s are due from 10:00:00 and 10:00:10 (the cycle counts from midnight).
    for (const Case& c : {Case{juneAt(10, 0, 7), {"1"}}, Case{juneAt(10, 0, 8), {}}}) {
        SCOPED_TRACE(c.start);
        SingleThreadScene own(c.start);
        GlobalPlayerCfg::instance().setSyncPlay(true);
        lw::PlayList playList = playListOf(1, {timedPage(1, 10000), timedPage(2, 10000)});
        Holder holder;
        LogCapture logs;
        auto* list = new VPageList(own.taskItem, &playList, &holder);
        SingleThreadScene::pump();
        const auto created = [&own] {
            std::vector<std::string> ids;
            for (const auto& entry : own.journal.calls("createItem", "rootqml/1")) {
                ids.push_back(entry.argument);
            }
            return ids;
        };
        EXPECT_EQ(created(), c.atOnce);
        if (!c.atOnce.empty()) {
            EXPECT_EQ(findSceneById(list->playList(), 1)->pageEndTime, juneAt(10, 0, 10));
            continue;
        }
        EXPECT_TRUE(logs.contains("this page 1 not play"));
        // The boundary itself still belongs to the page that ends there.
        for (const std::int64_t at : {juneAt(10, 0, 9), juneAt(10, 0, 10)}) {
            own.clock().set(at);
            list->checkOutTime();
            list->checkInTime();
            SingleThreadScene::pump();
            EXPECT_TRUE(created().empty()) << at;
        }
        own.clock().set(juneAt(10, 0, 10, 16));
        list->checkOutTime();
        list->checkInTime();
        SingleThreadScene::pump();
        EXPECT_EQ(created(), (std::vector<std::string>{"2"}));
        EXPECT_EQ(findSceneById(list->playList(), 2)->pageEndTime, juneAt(10, 0, 20));
    }
}

}  // namespace
