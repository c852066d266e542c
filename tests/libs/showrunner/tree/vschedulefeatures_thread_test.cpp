// The schedule root's play-once watch, fixed-point play, urgent spots, multi-task updates and
// specification check, on a schedule thread of its own over a headless scene on the test's
// thread, as the player front runs it. CTest label "threads".

#include <gtest/gtest.h>

#include <algorithm>

#include <common/filehelper.h>
#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "playlog/playlog.h"
#include "support/bridgejournal.h"
#include "support/logwatch.h"
#include "support/recordingmusic.h"
#include "support/schedulehost.h"
#include "support/standinmedia.h"
#include "support/timezone.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtask.h"
#include "tree/vtaskfixedpoint.h"
#include "tree/vtaskplaybyonce.h"

namespace {

using namespace testsupport;

const std::string kSolutions = std::string(KINORA_FIXTURES_DIR) + "/solutions/";

// The start record of the plan list at `planList` (below the solutions fixtures), its own
// folder its media folder.
lw::PlayDataInfo playDataOf(const std::string& planList) {
    lw::PlayDataInfo data;
    data.planlistPath = kSolutions + planList;
    data.mediaPath = {kSolutions + planList.substr(0, planList.rfind('/'))};
    return data;
}

// An update of the update fixtures: the notice and the plan list it brings.
lw::PlayDataInfo updateOf(const std::string& notice, const std::string& planList = "") {
    lw::PlayDataInfo data = playDataOf(planList.empty() ? "updates/none.json" : planList);
    data.extraInfoPath = kSolutions + "updates/" + notice;
    return data;
}

class RootFeatures : public ::testing::Test {
protected:
    RootFeatures() : m_zone("UTC"), clock(juneAt(10)) {
        application();
        GlobalPlayerCfg::instance().reset();
        PlayInfo::getInstance()->clearPageMaps();
        host = std::make_unique<ScheduleHost>(&journal);
    }
    ~RootFeatures() override {
        // As the front ends a player: the spot and the tree go on the schedule thread.
        VSchedule* schedule = root();
        host->run([schedule] { schedule->free(); });
        host.reset();
        GlobalPlayerCfg::instance().reset();
    }

    VSchedule* root() const { return host->root(); }

    int startWith(const std::string& planList) {
        root()->setPlayDataInfo(playDataOf(planList));
        int started = -2;
        host->run([this, &started] { started = root()->start(); });
        host->settle(12);
        return started;
    }

    // One tick of the root's timer (the timer itself runs too; both act alike).
    void tick() {
        VSchedule* schedule = root();
        host->run([schedule] {
            QMetaObject::invokeMethod(schedule, "slotTimerOut", Qt::DirectConnection);
        });
        host->settle(12);
    }

    int startSpot(const std::string& planList) {
        root()->setSpotPlayDataInfo(playDataOf(planList));
        int started = -2;
        host->run([this, &started] { started = root()->startSpot(); });
        host->settle(12);
        return started;
    }

    void update(const lw::PlayDataInfo& data) {
        VSchedule* schedule = root();
        // On the schedule thread, as the front's queued signal runs it.
        host->run([schedule, data] { schedule->slotUpdateMultiPart(data); });
        host->settle(12);
    }

    std::vector<std::string> created(const std::string& path) const {
        std::vector<std::string> ids;
        for (const auto& entry : journal.calls("createItem", path)) {
            ids.push_back(entry.argument);
        }
        return ids;
    }

    // The arguments the platform was told with `operation`, in order.
    std::vector<std::string> told(const std::string& operation) const {
        std::vector<std::string> arguments;
        for (const auto& [name, argument] : bridge.entries()) {
            if (name == operation) {
                arguments.push_back(argument);
            }
        }
        return arguments;
    }

    bool toldWith(const std::string& operation, const std::string& argument) const {
        const auto arguments = told(operation);
        return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
    }

    // The page items (task item's children) of task `task` asked `call`.
    std::size_t pageCalls(const std::string& call, int task) const {
        const std::string prefix = "rootqml/" + std::to_string(task) + "/";
        std::size_t count = 0;
        for (const auto& entry : journal.calls(call)) {
            if (entry.path.rfind(prefix, 0) == 0 &&
                entry.path.find('/', prefix.size()) == std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    std::vector<int> taskIds() {
        std::vector<int> ids;
        host->run([this, &ids] {
            for (const auto& task : root()->tasks()) {
                ids.push_back(task->getTaskId());
            }
        });
        return ids;
    }

    QPointer<QObject> rootChild(const char* name) const {
        return host->rootItem()->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    }

    ScopedTimeZone m_zone;
    TestClock clock;
    SceneJournal journal;
    BridgeJournal bridge;
    StandInMedia::Installed media;
    RecordingMusic::Recorder music;
    std::unique_ptr<ScheduleHost> host;
};

// Play-once tasks.

class PlayOnceRootThreads : public RootFeatures {};

TEST_F(PlayOnceRootThreads, FirstConstraintDecidesAndTheLastOnceTaskIsWatchedToItsEnd) {
    LogWatch logs;
    ASSERT_EQ(startWith("playonce/planlist.json"), 0);
    std::vector<bool> once;
    host->run([this, &once] {
        for (const auto& task : root()->tasks()) {
            once.push_back(dynamic_cast<VTaskPlayByOnce*>(task.get()) != nullptr);
        }
    });
    // Tasks 1 and 2 play once; task 3's play-once constraint is not its first.
    EXPECT_EQ(once, (std::vector<bool>{true, true, false}));
    // Task 1 (one page) ends first, but the timer watches task 2 (two pages).
    clock.advance(10000);
    tick();
    EXPECT_EQ(journal.calls("setVisible", "rootqml/1").back().argument, "false");
    host->settle(3);
    EXPECT_TRUE(told("playComplete").empty());
    clock.advance(10000);
    tick();
    ASSERT_TRUE(host->waitFor([this] { return !told("playComplete").empty(); }));
    EXPECT_EQ(journal.calls("setVisible", "rootqml/2").back().argument, "false");
    // The timer has stopped: nothing more comes.
    EXPECT_FALSE(host->waitFor([this] { return told("playComplete").size() > 1; }, 1));
    EXPECT_EQ(logs.count("PlaybyOnce finish"), 1);
    EXPECT_EQ(logs.count("playByOnce start"), 2);
}

TEST_F(PlayOnceRootThreads, WatchedTaskDeletedBeforeItEndsStopsTheWatch) {
    ASSERT_EQ(startWith("playonce/planlist.json"), 0);
    update(updateOf("notice_delete2.json"));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 3}));
    // The watch would read the deleted task at each timeout; it is gone with it.
    clock.advance(10000);
    tick();
    EXPECT_FALSE(host->waitFor([this] { return !told("playComplete").empty(); }, 1));
    host->run([this] { root()->destory(); });
    host->settle();
}

// Fixed-point play.

class FixedPointRootThreads : public RootFeatures {};

TEST_F(FixedPointRootThreads, TasksPlayTheConstraintsOfTheCustomIdsInTurn) {
    GlobalPlayerCfg::instance().setFixedPointPlay(true);
    root()->insertGeofenceList({"A", "B"});
    ASSERT_EQ(startWith("fixedpoint/planlist.json"), 0);
    EXPECT_EQ(told("updateFixedPointState"), (std::vector<std::string>{"2"}));
    bool fixedPoint = false;
    host->run([this, &fixedPoint] {
        fixedPoint = dynamic_cast<VTaskFixedPoint*>(root()->tasks().at(0).get()) != nullptr;
    });
    EXPECT_TRUE(fixedPoint);
    for (int i = 0; i < 4; ++i) {
        clock.advance(10000);
        tick();
    }
    // By priority c3 (page 3), c1 (page 1), c2 (page 2), round.
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"3", "1", "2", "3", "1"}));
}

TEST_F(FixedPointRootThreads, FixedPointInformationIsAskedOnTheCallersThread) {
    const std::string text = root()->getFixedPointInfo(playDataOf("fixedpoint/planlist.json"));
    EXPECT_EQ(text.rfind(R"({"geofenceConstraints":[{"administrationFence")", 0), 0u) << text;
    LogWatch logs;
    EXPECT_EQ(root()->getFixedPointInfo(playDataOf("fixedpoint/nothere.json")), "");
    // The line ends with the answer: nothing.
    EXPECT_TRUE(logs.contains("get fixedPointInfo is  \n")) << logs.text();
}

// Urgent spots. Normal play starts two seconds before the spot's window (10:05 to 10:10), so
// that no normal page is due when it opens.

class UrgentSpotThreads : public RootFeatures {
protected:
    void startNormalPlay() {
        clock.set(juneAt(10, 4, 58));
        ASSERT_EQ(startWith("tree/planlist.json"), 0);
    }
    void openSpotWindow() {
        clock.set(juneAt(10, 5));
        ASSERT_TRUE(host->waitFor([this] { return toldWith("setSpotState", "1"); }));
        host->settle();
    }
    void endSpotWindow() {
        clock.set(juneAt(10, 10, 1));
        ASSERT_TRUE(host->waitFor([this] { return toldWith("setSpotState", "2"); }));
        host->settle();
    }
    bool hasSpotTask() {
        bool has = false;
        host->run([this, &has] { has = root()->spotTask() != nullptr; });
        return has;
    }
};

TEST_F(UrgentSpotThreads, NormalLetsTheTasksPlayOn) {
    startNormalPlay();
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "88888888"}));
    EXPECT_TRUE(hasSpotTask());
    EXPECT_EQ(
        PlayLog::programIdentity(true),
        (ProgramIdentity{FileHelper::getFileMD5Code(kSolutions + "spot/planlist.json"), "Alert"}));
    // Nothing before the window opens.
    EXPECT_TRUE(journal.calls("setColor").empty());
    openSpotWindow();
    EXPECT_EQ(journal.calls("setColor", "rootqml/88888888").at(0).argument, "#FF112233");
    EXPECT_EQ(created("rootqml/88888888"), (std::vector<std::string>{"6"}));
    clock.advance(10000);
    tick();
    // The normal tasks went on to their next page and were never held.
    EXPECT_EQ(created("rootqml/1").size(), 2u);
    EXPECT_EQ(pageCalls("pause", 1) + pageCalls("pause", 2), 0u);
    QPointer<QObject> spotItem = rootChild("88888888");
    endSpotWindow();
    EXPECT_EQ(told("setSpotState"), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(hasSpotTask());
    EXPECT_TRUE(spotItem.isNull());
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "NORMAL");
}

TEST_F(UrgentSpotThreads, PauseHoldsTheTasksAndTheMusicWhileTheWindowIsOpen) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    tick();
    // Held from the window's opening, not from the start.
    EXPECT_EQ(pageCalls("pause", 1), 0u);
    openSpotWindow();
    tick();
    EXPECT_EQ(pageCalls("pause", 1), 1u);
    EXPECT_EQ(pageCalls("pause", 2), 1u);
    EXPECT_EQ(music.events().back(), "pause");
    endSpotWindow();
    EXPECT_GE(pageCalls("resume", 1), 1u);
    EXPECT_GE(pageCalls("resume", 2), 1u);
    // Released by the end of the spot and once more by its timer.
    const auto events = music.events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"pause", "resume", "resume"}));
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "NORMAL");
}

TEST_F(UrgentSpotThreads, StopHidesTheTasksWhileTheSpotPlays) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("STOP");
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    openSpotWindow();
    EXPECT_EQ(journal.calls("setVisible", "rootqml/1").back().argument, "false");
    EXPECT_EQ(journal.calls("setVisible", "rootqml/2").back().argument, "false");
    EXPECT_EQ(pageCalls("pause", 1), 0u);
    endSpotWindow();
    EXPECT_EQ(journal.calls("setVisible", "rootqml/1").back().argument, "true");
    EXPECT_EQ(journal.calls("setVisible", "rootqml/2").back().argument, "true");
}

TEST_F(UrgentSpotThreads, SpotAlreadyOverEndsAtTheFirstSpotTick) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    ASSERT_EQ(startSpot("spot/planlist_ended.json"), 0);
    ASSERT_TRUE(host->waitFor([this] { return toldWith("setSpotState", "2"); }));
    host->settle();
    EXPECT_EQ(told("setSpotState"), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(hasSpotTask());
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "NORMAL");
}

TEST_F(UrgentSpotThreads, SyncPlayStartsTheWholeSolutionAgainAtTheEnd) {
    GlobalPlayerCfg::instance().setSyncPlay(true);
    startNormalPlay();
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    openSpotWindow();
    endSpotWindow();
    ASSERT_TRUE(host->waitFor([this] { return created("rootqml").size() == 5u; }));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "88888888", "1", "2"}));
}

TEST_F(UrgentSpotThreads, OverTheMediaLimitIsRefusedWithTheSwitchOn) {
    startNormalPlay();
    root()->setNeedJudgeSpec(true);
    LogWatch logs;
    EXPECT_EQ(startSpot("spot/planlist_big.json"), -1);
    ASSERT_FALSE(told("prgSpecAbnormal").empty());
    EXPECT_EQ(told("prgSpecAbnormal").back(), "80");
    EXPECT_TRUE(logs.contains("The urgentspot media count over spec"));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2"}));
    // With the switch off the same spot is requested.
    root()->setNeedJudgeSpec(false);
    EXPECT_EQ(startSpot("spot/planlist_big.json"), 0);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "88888888"}));
}

TEST_F(UrgentSpotThreads, StopWithoutASpotTaskOnlyStopsTheTimers) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    auto knobs = journal.knobs();
    knobs.neverReport = true;
    journal.setKnobs(knobs);
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    EXPECT_FALSE(hasSpotTask());
    LogWatch logs;
    host->run([this] { root()->destorySpot(); });
    host->settle();
    EXPECT_TRUE(logs.contains("VSchedule deleteSpot"));
    EXPECT_FALSE(logs.contains("VSchedule deleteSpot end"));
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "PAUSE");
    EXPECT_FALSE(rootChild("88888888").isNull());
    // The valid timer is gone: the window opens unseen.
    clock.set(juneAt(10, 5));
    EXPECT_FALSE(host->waitFor([this] { return !journal.calls("setColor").empty(); }, 1));
}

// Nothing connects the spot's view hand-over members; called by name, the slot builds the spot
// task from the spot item as the scene's own report would.
TEST_F(UrgentSpotThreads, UnconnectedHandOverMembersStayAndTheSlotBuildsTheSpotTaskByName) {
    const QMetaObject* meta = root()->metaObject();
    for (const char* signal :
         {"sigReadyCreateSpot(QString)", "sigSetSpotBackcolor(QString)", "sigDestroySpot()"}) {
        EXPECT_GE(meta->indexOfSignal(signal), 0) << signal;
    }
    startNormalPlay();
    auto knobs = journal.knobs();
    knobs.neverReport = true;
    journal.setKnobs(knobs);
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    ASSERT_FALSE(hasSpotTask());
    QObject* spotItem = rootChild("88888888");
    ASSERT_NE(spotItem, nullptr);
    LogWatch logs;
    VSchedule* schedule = root();
    host->run([schedule, spotItem] {
        QMetaObject::invokeMethod(schedule, "slotCreateSpotEnd", Qt::DirectConnection,
                                  Q_ARG(QObject*, spotItem), Q_ARG(QString, "88888888"));
    });
    EXPECT_TRUE(logs.contains("VSchedule createSpotTaskCXX id: 88888888 "));
    EXPECT_TRUE(hasSpotTask());
}

TEST_F(UrgentSpotThreads, SpotWithoutItsTaskIsRefusedAndNormalPlayGoesOn) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    LogWatch logs;
    EXPECT_EQ(startSpot("spot/planlist_notask.json"), -1);
    EXPECT_TRUE(
        logs.contains("spot plan list parse error:" + kSolutions + "spot/planlist_notask.json"));
    EXPECT_EQ(told("setSpotState"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2"}));
    clock.set(juneAt(10, 5, 10));
    tick();
    EXPECT_EQ(pageCalls("pause", 1), 0u);
    EXPECT_EQ(created("rootqml/1").size(), 2u);
}

TEST_F(UrgentSpotThreads, UnparsableSpotReleasesHeldTasks) {
    startNormalPlay();
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    ASSERT_EQ(startSpot("spot/planlist.json"), 0);
    openSpotWindow();
    tick();
    ASSERT_EQ(pageCalls("pause", 1), 1u);
    // A second spot ends the first before its plan list is read, keeping the spot type.
    LogWatch logs;
    EXPECT_EQ(startSpot("spot/nothere.json"), -1);
    EXPECT_TRUE(logs.contains("startSpot jsonerror set state spot resume"));
    EXPECT_GE(pageCalls("resume", 1), 1u);
    EXPECT_EQ(GlobalPlayerCfg::instance().getSpotType(), "PAUSE");
    EXPECT_FALSE(hasSpotTask());
}

// Multi-task updates.

class MultiTaskUpdateThreads : public RootFeatures {
protected:
    void startThreeTasks() {
        ASSERT_EQ(startWith("updates/planlist.json"), 0);
        ASSERT_EQ(taskIds(), (std::vector<int>{1, 2, 3}));
    }
};

TEST_F(MultiTaskUpdateThreads, StartAppliesTheStoredUpdatesOnce) {
    root()->setUpdateData({updateOf("notice_delete2.json"),
                           updateOf("notice_add.json", "updates/planlist_task9.json")});
    ASSERT_EQ(startWith("updates/planlist.json"), 0);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "3", "9"}));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 3, 9}));
    journal.clear();
    ASSERT_EQ(startWith("updates/planlist.json"), 0);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(MultiTaskUpdateThreads, ReplacedTaskGetsANewItemWhileTheOthersKeepTheirs) {
    startThreeTasks();
    QPointer<QObject> item1 = rootChild("1");
    QPointer<QObject> item2 = rootChild("2");
    QPointer<QObject> item3 = rootChild("3");
    LogWatch logs;
    update(updateOf("notice_update.json", "updates/planlist_task1.json"));
    EXPECT_TRUE(logs.contains("MultiUpdateType::TASKUPDATE"));
    EXPECT_TRUE(item1.isNull());
    EXPECT_EQ(rootChild("2"), item2);
    EXPECT_EQ(rootChild("3"), item3);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "3", "1"}));
    EXPECT_EQ(taskIds(), (std::vector<int>{2, 3, 1}));
    // The new task plays its own play list on the new item (the old item of the same name
    // asked for page 1).
    ASSERT_FALSE(rootChild("1").isNull());
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(created("rootqml/2"), (std::vector<std::string>{"1"}));
}

TEST_F(MultiTaskUpdateThreads, AddAndDeleteAtRunTime) {
    startThreeTasks();
    update(updateOf("notice_add.json", "updates/planlist_task9.json"));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_TRUE(root()->checkHaveProgram());
    QPointer<QObject> item2 = rootChild("2");
    update(updateOf("notice_delete2.json"));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 3, 9}));
    EXPECT_TRUE(item2.isNull());
    // A negative id names its items with its minus sign.
    update(updateOf("notice_add.json", "updates/planlist_taskneg.json"));
    QPointer<QObject> minus5 = rootChild("-5");
    ASSERT_FALSE(minus5.isNull());
    update(updateOf("notice_delete_minus5.json"));
    EXPECT_TRUE(minus5.isNull());
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 3, 9}));
    // Deleting what is not there changes nothing.
    LogWatch logs;
    update(updateOf("notice_delete2.json"));
    EXPECT_TRUE(logs.contains("This id 2 do not exist"));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 3, 9}));
}

TEST_F(MultiTaskUpdateThreads, UpdateOfTwoTasksAddsBothButReplacesOnlyTheFirstsId) {
    startThreeTasks();
    QPointer<QObject> item2 = rootChild("2");
    update(updateOf("notice_add.json", "updates/planlist_two.json"));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "3", "4", "2"}));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3, 4, 2}));
    EXPECT_FALSE(item2.isNull());
    // Each task 2 plays on an item of its own (both the first task item of id 2, page 1).
    const QList<QObject*> items2 =
        host->rootItem()->findChildren<QObject*>("2", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(items2.size(), 2);
    EXPECT_EQ(items2[0], item2.data());
    const auto pageNames = [](QObject* taskItem) {
        std::vector<std::string> names;
        for (QObject* page : taskItem->children()) {
            names.push_back(page->objectName().toStdString());
        }
        return names;
    };
    EXPECT_EQ(pageNames(items2[0]), (std::vector<std::string>{"1"}));
    EXPECT_EQ(pageNames(items2[1]), (std::vector<std::string>{"1"}));
}

TEST_F(MultiTaskUpdateThreads, ReplacingTasksLeavesNoItemOrNodeBehind) {
    // The tree's plan list: tasks 1 and 2 turning four pages of 10 s. Updated with itself at
    // run time, task 1 is replaced and a second task 2 joins the first.
    ASSERT_EQ(startWith("tree/planlist.json"), 0);
    const auto turn = [this](int pages) {
        for (int i = 0; i < pages; ++i) {
            clock.advance(10000);
            tick();
        }
    };
    turn(4);
    lw::PlayDataInfo again = playDataOf("tree/planlist.json");
    again.extraInfoPath = kSolutions + "updates/notice_update.json";
    update(again);
    EXPECT_EQ(taskIds(), (std::vector<int>{2, 1, 2}));
    // Each task shows one page of one region with one widget: its item, the page's, the
    // region's and the widget's, and one media node.
    const auto expectSteady = [this, &turn](std::size_t tasks) {
        turn(4);
        const int items = FakeSceneItem::liveCount();
        const int nodes = StandInMedia::liveCount();
        EXPECT_EQ(nodes, static_cast<int>(tasks));
        EXPECT_EQ(items, 1 + 4 * nodes);
        for (int round = 0; round < 3; ++round) {
            turn(4);
            EXPECT_EQ(FakeSceneItem::liveCount(), items) << round;
            EXPECT_EQ(StandInMedia::liveCount(), nodes) << round;
        }
    };
    expectSteady(3);
    // Replacing task 1 again and again leaves nothing behind either.
    lw::PlayDataInfo task1 = playDataOf("updates/planlist_task1.json");
    task1.extraInfoPath = kSolutions + "updates/notice_update.json";
    for (int round = 0; round < 3; ++round) {
        update(round % 2 == 0 ? task1 : again);
        turn(2);
    }
    EXPECT_EQ(taskIds(), (std::vector<int>{2, 2, 2, 1}));
    expectSteady(4);
}

TEST_F(MultiTaskUpdateThreads, UpdatesThatCannotApplyChangeNothing) {
    struct Case {
        const char* what;
        lw::PlayDataInfo update;
        std::string line;
    };
    const Case cases[] = {
        {"notice missing", updateOf("nothere.json", "updates/planlist_task9.json"),
         "getMulTaskUpdateStyle error"},
        {"plan list missing", updateOf("notice_add.json", "updates/nothere.json"),
         "plan list parse error:" + kSolutions + "updates/nothere.json"},
        {"plan list without a task", updateOf("notice_update.json", "updates/planlist_empty.json"),
         "plan list parse error:" + kSolutions + "updates/planlist_empty.json"},
        {"another type", updateOf("notice_invalid.json", "updates/planlist_task9.json"),
         "invalid type"},
    };
    startThreeTasks();
    for (const auto& c : cases) {
        LogWatch logs;
        update(c.update);
        EXPECT_TRUE(logs.contains(c.line)) << c.what << logs.text();
        EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3})) << c.what;
    }
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(MultiTaskUpdateThreads, UpdateWithoutAPlayingSolutionChangesNothing) {
    EXPECT_EQ(startWith("updates/nothere.json"), -1);
    LogWatch logs;
    update(updateOf("notice_add.json", "updates/planlist_task9.json"));
    update(updateOf("notice_delete2.json"));
    EXPECT_TRUE(logs.contains("multi task update without a playing solution"));
    EXPECT_TRUE(created("rootqml").empty());
    EXPECT_TRUE(taskIds().empty());
}

TEST_F(MultiTaskUpdateThreads, SpecificationCheckRefusesUpdatesThatExceedTheDevice) {
    startThreeTasks();
    root()->setNeedJudgeSpec(true);
    // Within the video budget, over the media count: 0, the nesting report, then 48.
    GlobalPlayerCfg::instance().setMachineType("rk356x");
    update(updateOf("notice_add.json", "spec/regions20/planlist.json"));
    EXPECT_EQ(told("prgSpecAbnormal"), (std::vector<std::string>{"0", "64", "48"}));
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3}));
    // Two 4K regions on a page: 2, the 4K check is on here.
    update(updateOf("notice_update.json", "spec/two4k/planlist.json"));
    EXPECT_EQ(told("prgSpecAbnormal").back(), "2");
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2", "3"}));
    // A passing update reports 0 and applies.
    update(updateOf("notice_add.json", "updates/planlist_task9.json"));
    EXPECT_EQ(told("prgSpecAbnormal").back(), "0");
    EXPECT_EQ(taskIds(), (std::vector<int>{1, 2, 3, 9}));
}

// An added task is judged beside the running task of the same id, which it replaces only
// afterwards; an updated one is judged in its place.
TEST_F(MultiTaskUpdateThreads, AddIsJudgedBesideTheTaskOfTheSameIdAndUpdateInItsPlace) {
    ASSERT_EQ(startWith("spec/regions20/planlist.json"), 0);
    const std::vector<int> before = taskIds();
    ASSERT_EQ(before.size(), 1u);
    root()->setNeedJudgeSpec(true);
    GlobalPlayerCfg::instance().setMachineType("rk356x");
    update(updateOf("notice_add.json", "spec/regions20/planlist.json"));
    // Two tasks each playing a 4K video exceed the video budget: 1.
    EXPECT_EQ(told("prgSpecAbnormal"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(taskIds(), before);
    EXPECT_EQ(created("rootqml").size(), 1u);
    update(updateOf("notice_update.json", "spec/regions20/planlist.json"));
    EXPECT_EQ(told("prgSpecAbnormal").back(), "0");
    EXPECT_EQ(taskIds(), before);
    EXPECT_EQ(created("rootqml").size(), 2u);
}

TEST_F(MultiTaskUpdateThreads, SwitchedOffNothingIsReported) {
    startThreeTasks();
    update(updateOf("notice_add.json", "spec/two4k/planlist.json"));
    EXPECT_TRUE(told("prgSpecAbnormal").empty());
    // The spec solution's task 1 replaced task 1.
    EXPECT_EQ(taskIds(), (std::vector<int>{2, 3, 1}));
}

// The specification check through the root.

class SpecCheckRootThreads : public RootFeatures {};

TEST_F(SpecCheckRootThreads, CodesOfTheFixturesOnTheCallersThread) {
    EXPECT_EQ(root()->judgeSolutionSpec(playDataOf("spec/nothere/planlist.json")), 0);
    EXPECT_TRUE(bridge.entries().empty());
    root()->setNeedJudgeSpec(true);
    struct Case {
        std::string planList;
        std::string machineType;
        bool sync;
        int code;
    };
    const Case cases[] = {
        {"spec/within/planlist.json", "rk312x", false, 0},
        {"spec/video4k/planlist.json", "rk312x", false, 1},
        {"spec/video4k/planlist.json", "rk312x", true, 3},
        {"spec/two4k/planlist.json", "rk356x", false, 0},
        {"spec/regions21/planlist.json", "rk312x", false, 48},
    };
    for (const auto& c : cases) {
        GlobalPlayerCfg::instance().setMachineType(c.machineType);
        GlobalPlayerCfg::instance().setSyncPlay(c.sync);
        EXPECT_EQ(root()->judgeSolutionSpec(playDataOf(c.planList)), c.code) << c.planList;
    }
    GlobalPlayerCfg::instance().setSyncPlay(false);
    EXPECT_EQ(root()->judgeSolutionSpec(playDataOf("spec/unparsable/planlist.json")), -1);
    EXPECT_EQ(told("playParseFail").size(), 1u);
}

TEST_F(SpecCheckRootThreads, StartJudgesNothing) {
    root()->setNeedJudgeSpec(true);
    // Two tasks, each page with two regions: the media count would report 64.
    ASSERT_EQ(startWith("spec/nesting/planlist.json"), 0);
    EXPECT_EQ(taskIds().size(), 2u);
    EXPECT_TRUE(told("prgSpecAbnormal").empty());
}

}  // namespace
