// The schedule root on a schedule thread of its own, over a headless scene on the test's
// thread, as the player front runs it. CTest label "threads".

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <common/filehelper.h>
#include <common/testclock.h>

#include "playlog/playlog.h"
#include "scene/aiwatermarkregistry.h"

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/postedwork.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "support/logcapture.h"
#include "support/recordingmusic.h"
#include "support/schedulehost.h"
#include "support/standinmedia.h"
#include "support/timezone.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtask.h"

namespace {

using namespace testsupport;

// Every plan list, play list and media file the tests start from lives in this fixture folder.
// startWith appends a plan list name to it, and each test's media path is the folder itself.
const std::string kTreeFolder = std::string(KINORA_FIXTURES_DIR) + "/solutions/tree/";

// Each test gets a fresh ScheduleHost whose schedule root runs on a thread of its own, while the
// fake scene answers on the test thread. The journal records every call the scene receives, by
// item path.
class ScheduleRootThreads : public ::testing::Test {
protected:
    // Members are built in declaration order, so m_zone and clock exist before host; the root is
    // therefore made under UTC at June 10:00. The global config and page maps are reset before the
    // host exists, so no earlier test's settings reach it.
    ScheduleRootThreads() : m_zone("UTC"), clock(juneAt(10)) {
        application();
        GlobalPlayerCfg::instance().reset();
        PlayInfo::getInstance()->clearPageMaps();
        host = std::make_unique<ScheduleHost>(&journal);
    }
    // The host is torn down while the global config still holds this test's values; only
    // afterwards is the config cleared for the next test.
    ~ScheduleRootThreads() override {
        host.reset();
        GlobalPlayerCfg::instance().reset();
    }

    // With startPage -1 the schedule picks the first page; a page number such as 3 makes that page
    // play first. start runs on the schedule thread through host->run, and its result is copied
    // into started.
    void startWith(const std::string& planList, int startPage = -1) {
        lw::PlayDataInfo data;
        data.planlistPath = kTreeFolder + planList;
        data.mediaPath = {kTreeFolder};
        data.startPage = startPage;
        host->root()->setPlayDataInfo(data);
        host->run([this] { started = host->root()->start(); });
        // Twelve settle rounds give the two threads time to pass the createItem requests and the
        // scene's reports back and forth before the test looks.
        host->settle(12);
    }

    // The timer slot is called directly on the schedule thread, so a tick happens right after the
    // test moves the clock rather than whenever the real timer fires.
    void tick() {
        VSchedule* root = host->root();
        host->run(
            [root] { QMetaObject::invokeMethod(root, "slotTimerOut", Qt::DirectConnection); });
        host->settle(12);
    }

    // The task list belongs to the schedule thread, so it is read there through host->run.
    std::size_t taskCount() {
        std::size_t count = 0;
        host->run([this, &count] { count = host->root()->tasks().size(); });
        return count;
    }

    // Returns the argument of each createItem call on the item at `path`, in call order. For
    // example, "rootqml/1" lists the pages asked of task 1's item.
    std::vector<std::string> created(const std::string& path) const {
        std::vector<std::string> ids;
        for (const auto& entry : journal.calls("createItem", path)) {
            ids.push_back(entry.argument);
        }
        return ids;
    }

    ScopedTimeZone m_zone;
    TestClock clock;
    SceneJournal journal;
    StandInMedia::Installed media;
    RecordingMusic::Recorder music;
    std::unique_ptr<ScheduleHost> host;
    // Holds -2 until a start has run, so a start that never happened matches neither 0 nor -1.
    int started = -2;
};

TEST_F(ScheduleRootThreads, StartAsksTheSceneOnceForEachTaskAndBuildsTheReportedTasks) {
    bool validRightAfterStart = true;
    lw::PlayDataInfo data;
    data.planlistPath = kTreeFolder + "planlist.json";
    data.mediaPath = {kTreeFolder};
    host->root()->setPlayDataInfo(data);
    std::size_t itemsMadeDuringStart = 0;
    host->run([this, &validRightAfterStart, &itemsMadeDuringStart] {
        started = host->root()->start();
        // This is read inside the same run as start, before the scene's reports are handled; it is
        // read again after settling, when it has turned true.
        validRightAfterStart = host->root()->getStartPlayVaild();
        // Each request blocked until the scene had made the item.
        itemsMadeDuringStart = journal.calls("createItem", "rootqml").size();
    });
    host->settle();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(validRightAfterStart);
    EXPECT_EQ(itemsMadeDuringStart, 2u);
    EXPECT_EQ(created("rootqml"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(taskCount(), 2u);
    EXPECT_TRUE(host->root()->getStartPlayVaild());
    EXPECT_TRUE(host->root()->checkHaveProgram());
    // The music object is made before any other music event, so it is the first entry.
    EXPECT_EQ(music.events().front(), "made " + kTreeFolder + "music.json");
    // Each task's first page list plays its first page.
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(created("rootqml/2"), (std::vector<std::string>{"1"}));
}

TEST_F(ScheduleRootThreads, TickChecksEachTaskOutThenInInListOrder) {
    // The clock starts one second before noon, so the next tick, at 12:00:01, is the first one
    // after noon.
    clock.set(juneAt(11, 59, 59));
    startWith("planlist.json");
    ASSERT_EQ(taskCount(), 2u);
    clock.set(juneAt(12, 0, 1));
    LogCapture logs;
    tick();
    std::vector<std::string> order;
    std::istringstream lines(logs.text());
    for (std::string line; std::getline(lines, line);) {
        // rfind(prefix, 0) == 0 is true only when the line begins with the prefix. Lines starting
        // "checkout 1," count as out and lines starting "The iid 2" count as in; the expected
        // order is out, in, repeated twice.
        if (line.rfind("checkout 1,", 0) == 0) {
            order.push_back("out");
        } else if (line.rfind("The iid 2", 0) == 0) {
            order.push_back("in");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"out", "in", "out", "in"}));
}

TEST_F(ScheduleRootThreads, StartPageComesFirstAndIsCountedAsIndexZero) {
    std::vector<int> changes;
    // With rootItem as the context object, the lambda runs on the scene's thread, so changes is
    // only touched there.
    QObject::connect(PlayInfo::getInstance(), &PlayInfo::pageChanged, host->rootItem(),
                     [&changes](int index) { changes.push_back(index); });
    startWith("planlist.json", 3);
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"3"}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), 0);
    // Then 4, 1, 2 follow.
    for (const int page : {4, 1, 2}) {
        // Pages last 10 s, so each 10000 ms step and tick moves to the next page: 3, then 4, then
        // 1 and 2 as the list wraps round.
        clock.advance(10000);
        tick();
        EXPECT_EQ(created("rootqml/1").back(), std::to_string(page));
    }
}

TEST_F(ScheduleRootThreads, PageStatisticsOfTheStartedSolution) {
    startWith("planlist_stats.json");
    PlayInfo* info = PlayInfo::getInstance();
    // Page 0 plays 10000 ms once and page 1 plays 12000 ms over two repeats. The total of 22 is
    // (10000 + 12000) / 1000 seconds.
    EXPECT_EQ(info->getPageTimeMap(), (std::map<int, qint64>{{0, 10000}, {1, 12000}}));
    EXPECT_EQ(info->getPageRepeatCount(0), 1);
    EXPECT_EQ(info->getPageRepeatCount(1), 2);
    EXPECT_EQ(info->getTotalPlayTime(), 22);
}

TEST_F(ScheduleRootThreads, StopDeletesTheTaskItemsButKeepsTheUrgentSpotItem) {
    // The urgent spot's item is put on the scene before start, named with the spot id. rootItem is
    // its parent and owns it.
    auto* spotItem = new FakeSceneItem(FakeSceneItem::Level::Task, &journal, host->rootItem(),
                                       QStringLiteral("88888888"));
    QPointer<QObject> spot(spotItem);
    startWith("planlist.json");
    QPointer<QObject> task1 =
        host->rootItem()->findChild<QObject*>("1", Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(task1.isNull());
    // destory runs on the schedule thread; the settle lets the deletions of the task items reach
    // the scene thread before the pointers are checked.
    host->run([this] { host->root()->destory(); });
    host->settle();
    EXPECT_TRUE(task1.isNull());
    EXPECT_FALSE(spot.isNull());
    EXPECT_FALSE(host->root()->getStartPlayVaild());
    EXPECT_EQ(music.events().back(), "ended");
}

TEST_F(ScheduleRootThreads,
       StopWithoutTaskNodesStillReleasesMusicAndItemsAndLateReportsBuildNothing) {
    auto knobs = journal.knobs();
    // With neverReport the fake scene makes the items but never reports them back, so start builds
    // no task nodes while items "1" and "2" still exist.
    knobs.neverReport = true;
    journal.setKnobs(knobs);
    startWith("planlist.json");
    EXPECT_EQ(taskCount(), 0u);
    QPointer<QObject> task1 =
        host->rootItem()->findChild<QObject*>("1", Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(task1.isNull());
    host->run([this] { host->root()->destory(); });
    host->settle();
    EXPECT_TRUE(task1.isNull());
    EXPECT_EQ(music.events().back(), "ended");
    // A report of an item made before the stop arrives afterwards.
    auto* late = new FakeSceneItem(FakeSceneItem::Level::Task, &journal, host->rootItem(),
                                   QStringLiteral("2"));
    Q_UNUSED(late);
    // The report is emitted on the scene thread after the stop. The settle lets the schedule
    // thread receive it, and taskCount must still be 0.
    emit host->rootItem()->childViewCreated(QStringLiteral("2"));
    host->settle();
    EXPECT_EQ(taskCount(), 0u);
}

TEST_F(ScheduleRootThreads, SyncTickActsOnlyEarlyInTheSecondOrAfterAGroupChange) {
    GlobalPlayerCfg::instance().setSyncPlay(true);
    // Four 10 s pages make a 40 s cycle from midnight: 09:59:55 lies in page 4's slot, which
    // ends at 10:00.
    clock.set(juneAt(9, 59, 55));
    startWith("planlist.json");
    ASSERT_EQ(created("rootqml/1"), (std::vector<std::string>{"4"}));
    // The first tick acts for the group id it meets; it comes here, not from the timer later.
    tick();
    ASSERT_EQ(created("rootqml/1"), (std::vector<std::string>{"4"}));
    // At 31 ms past 10:00:00 the tick asks for no page. At 5 ms past 10:00:01 it asks for page 1,
    // whose slot began at 10:00.
    clock.set(juneAt(10, 0, 0, 31));
    tick();
    EXPECT_EQ(created("rootqml/1").size(), 1u);
    clock.set(juneAt(10, 0, 1, 5));
    tick();
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"4", "1"}));
    // Page 1 ends at 10:00:10; half a second later only a new group id lets the tick act.
    clock.set(juneAt(10, 0, 10, 500));
    tick();
    EXPECT_EQ(created("rootqml/1").size(), 2u);
    GlobalPlayerCfg::instance().setGroupId(7);
    // The same instant as above, with only the group id changed. 10:00:10.5 is 10.5 s into the
    // cycle, inside page 2's slot, so page 2 is asked.
    clock.set(juneAt(10, 0, 10, 500));
    tick();
    EXPECT_EQ(created("rootqml/1"), (std::vector<std::string>{"4", "1", "2"}));
}

TEST_F(ScheduleRootThreads, FrontCallsAndQueriesFromAnotherThreadDuringPageSwitches) {
    startWith("planlist.json");
    ASSERT_EQ(taskCount(), 2u);
    VSchedule* root = host->root();
    int queries = 0;
    for (int i = 0; i < 120; ++i) {
        clock.advance(2500);
        // Queued: the tick runs on the schedule thread when its loop reaches it, while this thread
        // goes on with the front calls below.
        QMetaObject::invokeMethod(root, "slotTimerOut", Qt::QueuedConnection);
        switch (i % 6) {
            case 0:
                root->pause();
                break;
            case 1:
                root->resume();
                break;
            case 2:
                // switchPage is reached only when i % 6 == 2. Then i is even, so i % 4 is 0 or 2;
                // for example, i = 2 switches to page 2 and i = 8 to page 0.
                root->switchPage(i % 4);
                break;
            default:
                break;
        }
        // Only positive answers are counted. The four queries over 120 rounds give at most 480,
        // and more than 360 must come back positive.
        queries += root->getStartPlayVaild() ? 1 : 0;
        queries += root->checkHaveProgram() ? 1 : 0;
        queries += root->getPagePlayTime().empty() ? 0 : 1;
        queries += root->getVideoPosition() >= 0 ? 1 : 0;
        root->setPlayDataInfo(root->getPlayDataInfo());
        root->setSpotPlayDataInfo(lw::PlayDataInfo{});
        root->insertGeofenceList({"fence"});
        root->setUpdateData({});
        // A single settle round per iteration lets the queued ticks interleave with the front's
        // calls instead of all running after the loop.
        host->settle(1);
    }
    // The loop's last pause, at i = 114, is followed by a resume at i = 115; this extra resume
    // makes sure play is not held while the final settle runs.
    root->resume();
    host->settle();
    EXPECT_GT(queries, 120 * 3);
    // Pages went on switching in both tasks while the front called in.
    EXPECT_GT(created("rootqml/1").size(), 20u);
    EXPECT_GT(created("rootqml/2").size(), 20u);
    // Page 2 holds a 10 s video, the others none.
    const std::string pageTime = root->getPagePlayTime();
    // The page current when the loop ends decides which answer comes back: 10000 on the video
    // page, and -1 on any other page.
    EXPECT_TRUE(pageTime == R"({"pageTotal":-1,"videoProcess":-1})" ||
                pageTime == R"({"pageTotal":10000,"videoProcess":-1})")
        << pageTime;
}

TEST_F(ScheduleRootThreads, PageQueriesAskTheVideoItemsOnTheCallingThread) {
    // Starting at page 2 puts both tasks on the page that holds the video item named "20".
    startWith("planlist.json", 2);
    // A recursive findChild returns the first "20" it meets, which is task 1's, as the checked
    // path shows.
    auto* video1 = host->rootItem()->findChild<FakeSceneItem*>("20");
    ASSERT_NE(video1, nullptr);
    ASSERT_EQ(video1->path(), "rootqml/1/2/0/20");
    // Task 2's video is reached through its own task item "2", so the two fakes are distinct.
    auto* video2 =
        qobject_cast<FakeSceneItem*>(host->rootItem()
                                         ->findChild<QObject*>("2", Qt::FindDirectChildrenOnly)
                                         ->findChild<QObject*>("20"));
    ASSERT_NE(video2, nullptr);
    video1->setVideoPosition(4321);
    video2->setVideoPosition(777);
    tick();
    // Both queries are made from the test thread, where the fake items live. The position comes
    // from task 1's video (4321) and videoProcess from task 2's (777).
    EXPECT_EQ(host->root()->getVideoPosition(), 4321);
    EXPECT_EQ(host->root()->getPagePlayTime(), R"({"pageTotal":10000,"videoProcess":777})");
}

TEST_F(ScheduleRootThreads, ChildFoundAfterItsNameIsSetLate) {
    auto knobs = journal.knobs();
    // The fake scene names the item late, for two lookups. The schedule retries until it finds the
    // item, and the log records the first retry.
    knobs.lateNameLookups = 2;
    journal.setKnobs(knobs);
    LogCapture logs;
    startWith("planlist_stats.json");
    EXPECT_EQ(taskCount(), 1u);
    EXPECT_TRUE(logs.contains("child qml is empty, retry time 1"));
}

TEST_F(ScheduleRootThreads, StopDuringASlowCreateItemEndsTheThread) {
    auto knobs = journal.knobs();
    // Each createItem takes 2000 ms on the scene side, so the schedule thread is still inside
    // start when the stop begins.
    knobs.slowCreateMs = 2000;
    journal.setKnobs(knobs);
    lw::PlayDataInfo data;
    data.planlistPath = kTreeFolder + "planlist.json";
    data.mediaPath = {kTreeFolder};
    host->root()->setPlayDataInfo(data);
    std::atomic<bool> entered{false};
    VSchedule* root = host->root();
    // postWork only queues the start on the schedule thread; `entered` tells this thread when the
    // start has begun.
    postWork(root, [root, &entered] {
        entered = true;
        root->start();
    });
    // The schedule thread is in its start (and soon waits for the scene); this thread has
    // served nothing yet when the stop begins.
    while (!entered) {
        QThread::yieldCurrentThread();
    }
    EXPECT_TRUE(host->stop());
    EXPECT_FALSE(host->thread()->isRunning());
    EXPECT_FALSE(journal.calls("createItem", "rootqml").empty());
}

TEST_F(ScheduleRootThreads, NormalPlayKeepsThePlanIdentityAndPreviewConfiguresTheWatermark) {
    // A known identity is set first, so the test can see whether start overwrites it.
    PlayLog::setProgramIdentity(false, {"before", "before"});
    startWith("planlist.json");
    const ProgramIdentity identity = PlayLog::programIdentity(false);
    EXPECT_EQ(identity.first, FileHelper::getFileMD5Code(kTreeFolder + "planlist.json"));
    EXPECT_EQ(identity.second, "Lobby");

    PlayLog::setProgramIdentity(false, {"before", "before"});
    AiWatermarkRegistry registry;
    host->root()->setPreview(true);
    host->root()->setAiWatermarkRegistry(&registry);
    startWith("planlist.json");
    // A preview start leaves the play-log identity as it was, but it switches the watermark on at
    // position 2.
    EXPECT_EQ(PlayLog::programIdentity(false), (ProgramIdentity{"before", "before"}));
    EXPECT_TRUE(registry.enabled());
    EXPECT_EQ(registry.position(), 2);
    // The registry is detached before it leaves scope, because the root lives on until the fixture
    // is destroyed.
    host->root()->setAiWatermarkRegistry(nullptr);
}

TEST_F(ScheduleRootThreads, SpotTypePauseHoldsNewTasksAndTheMusic) {
    GlobalPlayerCfg::instance().setSpotType("PAUSE");
    startWith("planlist.json");
    ASSERT_EQ(taskCount(), 2u);
    const auto events = music.events();
    // With the PAUSE spot type, starting two tasks produces two pause events on the music object.
    EXPECT_EQ(std::count(events.begin(), events.end(), "pause"), 2);
    tick();
    bool paused = false;
    host->run(
        [this, &paused] { paused = host->root()->tasks().front()->normalPageList()->isPaused(); });
    EXPECT_TRUE(paused);
}

// A start whose play list is a FIFO or a file over the size limit is refused at once, and the
// next start of a good solution plays. A start blocked on the FIFO would hold the schedule
// thread for good: after the time given, a writer that comes and goes lets it go on, so that
// the block shows as a failure.
TEST_F(ScheduleRootThreads, HostilePlayListIsRefusedAndTheNextStartPlays) {
    struct Case {
        const char* name;
        // Each case turns the copied playlist_four.json into something hostile at the given path;
        // it returns false if that could not be done.
        std::function<bool(const QString& path)> make;
    };
    const Case cases[] = {
        {"a FIFO",
         [](const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; }},
        {"over the size limit",
         [](const QString& path) {
             std::string text = R"({"id": 0, "sceneItems": []})";
             // The file is padded with spaces to one byte over the limit, after a valid JSON
             // opening, so only its size can cause the refusal.
             text.resize(static_cast<std::size_t>(lw::kMaxSolutionFileBytes) + 1, ' ');
             QFile file(path);
             return file.open(QIODevice::WriteOnly) &&
                    file.write(text.data(), static_cast<qint64>(text.size())) ==
                        static_cast<qint64>(text.size());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir fixture(QString::fromStdString(kTreeFolder));
        // The whole fixture folder is copied, so the plan list's references resolve in the
        // temporary folder; only the play list is replaced.
        for (const QString& name : fixture.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(fixture.filePath(name), dir.filePath(name)));
        }
        const QString playList = dir.filePath(QStringLiteral("playlist_four.json"));
        ASSERT_TRUE(QFile::remove(playList));
        ASSERT_TRUE(c.make(playList));

        lw::PlayDataInfo data;
        data.planlistPath = dir.filePath(QStringLiteral("planlist.json")).toStdString();
        data.mediaPath = {dir.path().toStdString()};
        host->root()->setPlayDataInfo(data);
        // The posted lambda may still be running after this iteration if start blocks. Holding
        // result and done in shared_ptrs keeps them alive for as long as the lambda needs them.
        auto result = std::make_shared<std::atomic<int>>(-2);
        auto done = std::make_shared<std::atomic<bool>>(false);
        VSchedule* root = host->root();
        postWork(root, [root, result, done] {
            *result = root->start();
            *done = true;
        });
        const bool refusedInTime = host->waitFor([done] { return done->load(); }, 10);
        if (!refusedInTime) {
            // A non-blocking writer that opens and closes the FIFO lets a reader blocked in open
            // go on and read end of file. The blocked start then finishes, and the thread is free
            // for the next case.
            const int writer = ::open(playList.toUtf8().constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
            host->waitFor([done] { return done->load(); });
        }
        EXPECT_TRUE(refusedInTime) << "the start did not end";
        EXPECT_EQ(result->load(), -1);
        EXPECT_EQ(taskCount(), 0u);

        // The same host then starts the untouched fixture plan list, showing the refusal left the
        // root able to play.
        startWith("planlist.json");
        EXPECT_EQ(started, 0);
        EXPECT_EQ(taskCount(), 2u);
        EXPECT_TRUE(host->root()->getStartPlayVaild());
    }
}

}  // namespace
