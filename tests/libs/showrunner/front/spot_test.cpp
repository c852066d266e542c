// Urgent spots at the player manager: the spot handed to the schedule root and ended, the
// restart of synchronised play after a held ("PAUSE") spot, and the separate spot window that a
// host builds through the manager's slots (invoked by name, as nothing connects them).

#include "managerfixture.h"

#include <QImage>
#include <QSignalSpy>

namespace {

using namespace fronttest;

const std::string kSolutions = std::string(KINORA_FIXTURES_DIR) + "/solutions/";

// The start record of a fixture's plan list, its own folder its media folder.
lw::PlayDataInfo playDataOf(const std::string& planList) {
    lw::PlayDataInfo data;
    data.planlistPath = kSolutions + planList;
    data.mediaPath = {kSolutions + planList.substr(0, planList.rfind('/'))};
    return data;
}

class SpotTest : public PlayerManagerTest {
protected:
    // The scene item the tree made under the root for `id`, if any.
    QObject* rootChild(const char* id) {
        return sceneRoot()->findChild<QObject*>(QString::fromLatin1(id),
                                                Qt::FindDirectChildrenOnly);
    }
    // The ids of the items made under `path` (the items of the tree's tasks lie below the
    // scene's own items, whose names are empty).
    std::vector<std::string> created(const std::string& path) {
        std::vector<std::string> ids;
        for (const auto& entry : journal.entries()) {
            if (entry.call == "createItem" &&
                (entry.path == path || entry.path.ends_with("/" + path))) {
                ids.push_back(entry.argument);
            }
        }
        return ids;
    }
    // The spot windows alive now.
    static std::vector<QQuickView*> spotWindows() {
        std::vector<QQuickView*> found;
        for (QQuickView* view : playerWindows()) {
            if (view->source() == QUrl(QStringLiteral("qrc:/qml/Task.qml"))) {
                found.push_back(view);
            }
        }
        return found;
    }
    bool told(const std::string& operation, const std::string& argument) {
        const auto entries = bridge.entries();
        return std::find(entries.begin(), entries.end(),
                         BridgeJournal::Entry{operation, argument}) != entries.end();
    }
};

TEST_F(SpotTest, ASpotWithoutAPlanListAnswersTwoAndIsStillSignalled) {
    LumoPlayerManager& player = make();
    // Without a player too: nothing to hand the record to, the signal still goes.
    QSignalSpy starts(&player, &LumoPlayerManager::sigStartSpot);
    EXPECT_EQ(player.startSpot(lw::PlayDataInfo{}), 2);
    EXPECT_EQ(starts.count(), 1);

    ASSERT_EQ(player.createPlayer(), 0);
    LogCapture log;
    EXPECT_EQ(player.startSpot(lw::PlayDataInfo{}), 2);
    EXPECT_EQ(starts.count(), 2);
    EXPECT_TRUE(log.contains("LumoPlayerManager begin run spot in child thread,planJson:"));
    // The player window shows for the spot.
    EXPECT_TRUE(player.getVisible());
    // The tree is told of a spot it cannot read.
    EXPECT_TRUE(waitFor([this] { return told("setSpotState", "2"); }));
}

TEST_F(SpotTest, ASpotPlaysOverTheNormalProgrammeUntilItIsDeleted) {
    StandInMedia::Installed media;
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    adoptFakeItems();
    // Normal play two seconds before the spot's window (10:05 to 10:10).
    clock.set(juneAt(10, 4, 58));
    ASSERT_EQ(player.startPlay(playDataOf("tree/planlist.json"), {}), 0);
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    ASSERT_TRUE(waitFor([this] { return created("rootqml").size() == 2u; }));

    lw::PlayDataInfo spot = playDataOf("spot/planlist.json");
    // A media folder named twice in a row is handed on once.
    spot.mediaPath.push_back(spot.mediaPath.front());
    EXPECT_EQ(player.startSpot(spot), 0);
    ASSERT_TRUE(waitFor([this] { return created("rootqml").size() == 3u; }));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "88888888"}));
    clock.set(juneAt(10, 5));
    ASSERT_TRUE(waitFor([this] { return told("setSpotState", "1"); }));
    ASSERT_TRUE(waitFor([this] { return created("rootqml/88888888").size() == 1u; }));
    EXPECT_EQ(created("rootqml/88888888"), (std::vector<std::string>{"6"}));
    QPointer<QObject> spotItem = rootChild("88888888");
    ASSERT_FALSE(spotItem.isNull());

    LogCapture log;
    EXPECT_EQ(player.deleteSpot(), 0);
    ASSERT_TRUE(waitFor([&] { return spotItem.isNull(); }));
    EXPECT_TRUE(waitFor([&] { return log.contains("VSchedule deleteSpot end"); }));
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "NORMAL");
    // The normal tasks stay.
    EXPECT_NE(rootChild("1"), nullptr);
    EXPECT_NE(rootChild("2"), nullptr);
}

TEST_F(SpotTest, DeletingAHeldSpotInSyncPlayRestartsTheNormalProgramme) {
    struct Case {
        bool sync;
        const char* spotType;
        bool restarts;
    };
    const Case cases[] = {
        {true, "PAUSE", true},   {true, "STOP", false},  {true, "NORMAL", false},
        {false, "PAUSE", false}, {false, "STOP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spotType) + (c.sync ? " sync" : ""));
        GlobalPlayerCfg::instance().reset();
        LumoPlayerManager& player = make();
        ASSERT_EQ(player.createPlayer(), 0);
        // The tree is not started: the front's part is under test.
        QObject::disconnect(&player, &LumoPlayerManager::sigStartSchedul, nullptr, nullptr);
        ASSERT_EQ(player.startPlay(planList(kNormalPlan), {}), 0);
        QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
        clock.advance(1000);
        player.setSyncPlay(c.sync);
        player.setSpotType(c.spotType);
        QSignalSpy ends(&player, &LumoPlayerManager::sigDestorySpot);
        FrontJournal front;
        EXPECT_EQ(player.deleteSpot(), 0);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_EQ(front.entries(), c.restarts ? std::vector<std::string>{"start " + kNormalPlan}
                                              : std::vector<std::string>{});
        manager.reset();
        pump();
    }
}

TEST_F(SpotTest, AMultiPartUpdateReachesTheTreeWithoutRepeatedMediaFolders) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    lw::PlayDataInfo update;
    update.extraInfoPath = kSolutions + "updates/notice_add.json";
    update.mediaPath = {"/m", "/m"};
    LogCapture log;
    EXPECT_EQ(player.updateMultiPart(update), 0);
    // Nothing plays: the tree reads the notice, then has no solution to add to.
    EXPECT_TRUE(
        waitFor([&] { return log.contains("multi task update without a playing solution:"); }));
    const auto messages = log.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "removeRepeatMediaPath2 :/m"), 1);
}

// The task record a host hands the spot window: half the width, the full height.
const QString kSpotTask = QStringLiteral(R"({"id": 88888888, "zOrder": 3,
                       "layout": {"x": "0", "y": "0", "width": "50%", "height": "100%"}})");

TEST_F(SpotTest, TheSpotWindowSlotsBuildColourAndRemoveOneWindow) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    GlobalPlayerCfg::instance().setRect({10, 20, 300, 200});
    const std::size_t before = playerWindows().size();
    ASSERT_TRUE(spotWindows().empty());
    QSignalSpy ends(&player, &LumoPlayerManager::sigCreateSpotEnd);
    {
        LogCapture log;
        ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotReadyCreateSpotView",
                                              Q_ARG(QString, kSpotTask)));
        EXPECT_TRUE(
            log.contains("LumoPlayerManager::slotReadyCreateSpotView:" + kSpotTask.toStdString()));
    }
    EXPECT_EQ(playerWindows().size(), before + 1);
    ASSERT_EQ(spotWindows().size(), 1u);
    QPointer<QQuickView> spotWindow = spotWindows().front();
    EXPECT_EQ(spotWindow->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(spotWindow->color(), QColor(Qt::transparent));
    EXPECT_TRUE(spotWindow->isVisible());
    QQuickItem* task = spotWindow->rootObject();
    ASSERT_NE(task, nullptr);
    // Placed by its record within the rectangle's size.
    EXPECT_EQ(task->width(), 150);
    EXPECT_EQ(task->height(), 200);
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.at(0).at(0).value<QObject*>(), task);
    EXPECT_EQ(ends.at(0).at(1).toString(), QStringLiteral("88888888"));

    // A second call while the window exists: no window, no signal.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&player, "slotReadyCreateSpotView", Q_ARG(QString, kSpotTask)));
    EXPECT_EQ(playerWindows().size(), before + 1);
    EXPECT_EQ(ends.count(), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotSetSpotViewBackground",
                                          Q_ARG(QString, QStringLiteral("#FF112233"))));
    EXPECT_EQ(task->property("color").value<QColor>(), QColor(0x11, 0x22, 0x33));
    // The task's half of the window shows the colour, the other half does not.
    const QImage shot = spotWindow->grabWindow();
    ASSERT_EQ(shot.size(), QSize(300, 200));
    EXPECT_EQ(shot.pixelColor(75, 100), QColor(0x11, 0x22, 0x33));
    EXPECT_NE(shot.pixelColor(225, 100).rgb(), QColor(0x11, 0x22, 0x33).rgb());

    {
        LogCapture log;
        ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotDestroySpot"));
        EXPECT_TRUE(log.contains("destroy spot quickview"));
    }
    pump();
    EXPECT_TRUE(spotWindow.isNull());
    // Without a window: the log line only; a colour changes nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotDestroySpot"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotSetSpotViewBackground",
                                          Q_ARG(QString, QStringLiteral("#FFFFFF"))));
    EXPECT_EQ(playerWindows().size(), before);

    // A new spot window can be built again, and a new spot removes it.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&player, "slotReadyCreateSpotView", Q_ARG(QString, kSpotTask)));
    EXPECT_EQ(ends.count(), 2);
    ASSERT_EQ(spotWindows().size(), 1u);
    spotWindow = spotWindows().front();
    EXPECT_EQ(player.startSpot(lw::PlayDataInfo{}), 2);
    pump();
    EXPECT_TRUE(spotWindow.isNull());
    EXPECT_EQ(playerWindows().size(), before);
}

}  // namespace
