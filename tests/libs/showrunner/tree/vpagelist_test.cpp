#include <gtest/gtest.h>

#include "playinfo.h"
#include "support/logcapture.h"
#include "support/treetesting.h"
#include "vpage.h"
#include "vpagelist.h"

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

}  // namespace
