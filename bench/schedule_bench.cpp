// The schedule tree on a headless scene, on one thread, with the test clock: the cost of one
// tick for 1, 4 and 16 tasks of 50 pages x 8 regions x 5 widgets (against the validity check
// of their play lists, measured in the same run); the synchronised stepping late in the day
// when a page is restricted; a soak of two tasks over 24 simulated hours of 10 s pages; and the
// same soak through the schedule root with an urgent spot every simulated hour and a run-time
// task update every ten minutes (KINORA_SOAK_HOURS shortens it, default 24).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "benchsoak.h"
#include "node/pagefacts.h"
#include "playerbase/validity/avalidhelper.h"
#include "support/fakesceneitem.h"
#include "support/standinmedia.h"
#include "support/testapplication.h"
#include "tree/syncschedulecalc.h"
#include "tree/vpagelist.h"
#include "tree/vschedule.h"
#include "tree/vtask.h"

namespace {

using testsupport::FakeSceneItem;
using testsupport::SceneJournal;
using testsupport::StandInMedia;
using namespace benchsoak;

lw::Constraint allDay() {
    lw::Constraint c;
    c.startTime = "2000-01-01T00:00:00Z";
    c.endTime = "2099-12-31T23:59:59Z";
    return c;
}

lw::Scene pageOf(int id, int regions, int widgets, int widgetMs) {
    lw::Scene scene;
    scene.id = id;
    scene.rules = 0;
    scene.duration = widgetMs * widgets;
    scene.repeatCount = 1;
    scene.constraints = {allDay()};
    scene.page.id = id;
    for (int r = 0; r < regions; ++r) {
        lw::ScheduleWidgetContainer region;
        region.id = r;
        for (int w = 0; w < widgets; ++w) {
            lw::Widget widget;
            widget.id = r * 100 + w;
            widget.duration = widgetMs;
            widget.repeatCount = 1;
            widget.constraints = {allDay()};
            region.contents.widgets.push_back(widget);
        }
        scene.page.widgetContainers.push_back(region);
    }
    return scene;
}

lw::DispatchConstraint constraintOf(int pages, int regions, int widgets, int widgetMs) {
    lw::DispatchConstraint c;
    c.id = 1;
    c.startTime = "2000-01-01T00:00:00Z";
    c.endTime = "2099-12-31T23:59:59Z";
    c.playList.id = 1;
    for (int p = 1; p <= pages; ++p) {
        c.playList.sceneItems.push_back(pageOf(p, regions, widgets, widgetMs));
    }
    return c;
}

void pump() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Tasks on a headless scene, ticked as the schedule root ticks them.
class TaskBench {
public:
    TaskBench(int tasks, const lw::DispatchConstraint& constraint)
        : m_root(FakeSceneItem::Level::Root, &m_journal, nullptr, QStringLiteral("rootqml")) {
        testsupport::application();
        m_journal.setRecording(false);
        for (int t = 1; t <= tasks; ++t) {
            auto* item = new FakeSceneItem(FakeSceneItem::Level::Task, &m_journal, &m_root,
                                           QString::number(t));
            m_tasks.push_back(
                std::make_unique<VTask>(item, std::vector{constraint}, t, nullptr, false));
            m_boxes.push_back(std::make_unique<TaskFactsBox>());
        }
        pump();
    }

    void tick() {
        for (std::size_t i = 0; i < m_tasks.size(); ++i) {
            m_tasks[i]->checkOutTime();
            m_tasks[i]->checkInTime();
            m_boxes[i]->publish(m_tasks[i]->facts());
        }
    }

    VTask& task(std::size_t i) { return *m_tasks[i]; }

private:
    SceneJournal m_journal;
    FakeSceneItem m_root;
    std::vector<std::unique_ptr<VTask>> m_tasks;
    std::vector<std::unique_ptr<TaskFactsBox>> m_boxes;
};

std::int64_t utcMs(int hour, int minute, int second) {
    return QDateTime(QDate(2024, 6, 15), QTime(hour, minute, second), QTimeZone::utc())
        .toMSecsSinceEpoch();
}

void BM_TickTasks(benchmark::State& state) {
    QuietLogs quiet;
    qputenv("TZ", "UTC");
    ::tzset();
    TestClock clock(utcMs(10, 0, 0));
    StandInMedia::Installed media;
    GlobalPlayerCfg::instance().reset();
    const auto constraint = constraintOf(50, 8, 5, 60000);
    TaskBench bench(static_cast<int>(state.range(0)), constraint);
    for (auto _ : state) {
        bench.tick();
    }
    // The validity check of every task's play list, once per tick: the floor of a tick.
    const auto started = std::chrono::steady_clock::now();
    constexpr int kRounds = 200;
    for (int i = 0; i < kRounds; ++i) {
        for (int t = 0; t < state.range(0); ++t) {
            benchmark::DoNotOptimize(
                AvalidHelper::getInstance().isPlayListAvalid(constraint.playList));
        }
    }
    const double floorSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / kRounds;
    state.counters["validity_floor_us"] = floorSeconds * 1e6;
}
BENCHMARK(BM_TickTasks)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_SyncSteppingLateInTheDay(benchmark::State& state) {
    QuietLogs quiet;
    qputenv("TZ", "UTC");
    ::tzset();
    TestClock clock(utcMs(23, 59, 0));
    GlobalPlayerCfg::instance().reset();
    GlobalPlayerCfg::instance().setSyncPlay(true);
    lw::PlayList list;
    for (int p = 1; p <= 6; ++p) {
        list.sceneItems.push_back(pageOf(p, 1, 1, 10000));
    }
    // One page is valid only until 23:00: the timeline is walked from midnight.
    list.sceneItems[2].constraints[0].endTime = "2099-12-31T23:00:00Z";
    SyncScheduleCalc calc;
    std::int64_t steps = 0;
    for (auto _ : state) {
        PageIdQueue queue{1, 2, 3, 4, 5, 6};
        benchmark::DoNotOptimize(calc.calcFirstPageStartTime(&list, queue));
        ++steps;
    }
    GlobalPlayerCfg::instance().reset();
    state.counters["stepped_ms_of_day"] = static_cast<double>(utcMs(23, 59, 0) - utcMs(0, 0, 0));
}
BENCHMARK(BM_SyncSteppingLateInTheDay)->Unit(benchmark::kMillisecond);

void BM_SoakTwoTasks24Hours(benchmark::State& state) {
    QuietLogs quiet;
    qputenv("TZ", "UTC");
    ::tzset();
    GlobalPlayerCfg::instance().reset();
    for (auto _ : state) {
        TestClock clock(utcMs(0, 0, 0));
        StandInMedia::Installed media;
        TaskBench bench(2, constraintOf(3, 2, 1, 10000));
        constexpr int kStepsPerHour = 360;  // 10 s pages
        long firstHourKib = 0;
        int firstItems = 0;
        int firstNodes = 0;
        bool steady = true;
        for (int hour = 1; hour <= 24; ++hour) {
            for (int step = 0; step < kStepsPerHour; ++step) {
                clock.advance(10000);
                bench.tick();
                pump();
            }
            if (hour == 1) {
                firstHourKib = residentKib();
                firstItems = FakeSceneItem::liveCount();
                firstNodes = StandInMedia::liveCount();
            } else if (FakeSceneItem::liveCount() != firstItems ||
                       StandInMedia::liveCount() != firstNodes) {
                steady = false;
            }
        }
        state.counters["rss_growth_kib_per_hour"] =
            static_cast<double>(residentKib() - firstHourKib) / 23.0;
        state.counters["live_items"] = FakeSceneItem::liveCount();
        state.counters["live_media_nodes"] = StandInMedia::liveCount();
        state.counters["counts_steady"] = steady ? 1 : 0;
    }
}
BENCHMARK(BM_SoakTwoTasks24Hours)->Iterations(1)->Unit(benchmark::kSecond);

// The urgent spot of simulated hour `hour`: the spot fixture with a window from hh:05 to hh:10.
void writeSpotOfHour(const QString& folder, int hour) {
    const QDir source(QStringLiteral(KINORA_FIXTURES_DIR "/solutions/spot"));
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(folder + "/" + name);
        QFile::copy(source.filePath(name), folder + "/" + name);
    }
    const QString day = QStringLiteral("2024-06-15T%1:").arg(hour, 2, 10, QLatin1Char('0'));
    QFile constraints(folder + "/constraints.json");
    constraints.remove();
    constraints.open(QIODevice::WriteOnly);
    constraints.write(QStringLiteral(R"({"id": 1, "constraints": [{"id": 1, "type": "NORMAL",)"
                                     R"( "startTime": "%105:00Z", "endTime": "%110:00Z"}]})")
                          .arg(day)
                          .toUtf8());
}

void BM_SoakRootSpotsAndUpdates(benchmark::State& state) {
    // Posted calls and timers need the application, also when this benchmark runs alone.
    testsupport::application();
    QuietLogs quiet;
    qputenv("TZ", "UTC");
    ::tzset();
    const int hours = soakHours(24, 2);
    // The play log and its upload rows go to a data folder of the run's own.
    const QString& home = privateHome();
    QTemporaryDir spotFolder;
    const std::string fixtures = KINORA_FIXTURES_DIR "/solutions/";
    for (auto _ : state) {
        TestClock clock(utcMs(0, 0, 0));
        StandInMedia::Installed media;
        GlobalPlayerCfg::instance().reset();
        lw::PlayerCfgInfo cfg;
        cfg.playLogPath = (home + "/play_log").toStdString();
        GlobalPlayerCfg::instance().setCfgInfo(cfg);
        SceneJournal journal;
        journal.setRecording(false);
        FakeSceneItem rootItem(FakeSceneItem::Level::Root, &journal, nullptr,
                               QStringLiteral("rootqml"));
        VSchedule root(&rootItem);
        lw::PlayDataInfo normal;
        normal.planlistPath = fixtures + "tree/planlist.json";
        normal.mediaPath = {fixtures + "tree"};
        root.setPlayDataInfo(normal);
        root.start();
        pump();
        lw::PlayDataInfo spot;
        spot.planlistPath = spotFolder.path().toStdString() + "/planlist.json";
        spot.mediaPath = {spotFolder.path().toStdString()};
        root.setSpotPlayDataInfo(spot);
        // Task 1 is replaced by the update fixtures' task 1, then by the tree's one-task plan
        // list. (An update adds every task of its plan list: the tree's two-task plan list
        // would add one more task 2 each time, and the tree would rightly grow.)
        lw::PlayDataInfo updates[2];
        updates[0].planlistPath = fixtures + "updates/planlist_task1.json";
        updates[0].mediaPath = {fixtures + "updates"};
        updates[1].planlistPath = fixtures + "tree/planlist_stats.json";
        updates[1].mediaPath = {fixtures + "tree"};
        for (auto& update : updates) {
            update.extraInfoPath = fixtures + "updates/notice_update.json";
        }
        const auto call = [&root](const char* slot) {
            QMetaObject::invokeMethod(&root, slot, Qt::DirectConnection);
        };
        constexpr int kStepsPerHour = 360;   // 10 s
        constexpr int kStepsPerUpdate = 60;  // ten minutes
        long secondHourKib = 0;
        int secondItems = 0;
        int secondNodes = 0;
        bool steady = true;
        int updatesSent = 0;
        int spots = 0;
        for (int hour = 0; hour < hours; ++hour) {
            writeSpotOfHour(spotFolder.path(), hour);
            spots += root.startSpot() == 0 ? 1 : 0;
            pump();
            for (int step = 0; step < kStepsPerHour; ++step) {
                clock.advance(10000);
                call("slotTimerOut");
                // The spot's timers, as they fire on the schedule thread: the valid timer
                // acts once, when the window opens at hh:05.
                call("spotSlotTimerOut");
                if (step == 29) {
                    call("slotSpotValidTimerOut");
                }
                if (step % kStepsPerUpdate == kStepsPerUpdate - 1) {
                    root.slotUpdateMultiPart(updates[updatesSent++ % 2]);
                }
                pump();
            }
            // Measured from the end of the first whole hour, when every kind of node and item
            // has been made and released once.
            if (hour == 1) {
                secondHourKib = residentKib();
                secondItems = FakeSceneItem::liveCount();
                secondNodes = StandInMedia::liveCount();
            } else if (hour > 1 && (FakeSceneItem::liveCount() != secondItems ||
                                    StandInMedia::liveCount() != secondNodes)) {
                steady = false;
            }
        }
        root.destorySpot();
        root.destory();
        pump();
        state.counters["rss_growth_kib_per_hour"] =
            static_cast<double>(residentKib() - secondHourKib) / std::max(1, hours - 2);
        state.counters["spots_started"] = spots;
        state.counters["updates_sent"] = updatesSent;
        state.counters["live_items"] = FakeSceneItem::liveCount();
        state.counters["live_media_nodes"] = StandInMedia::liveCount();
        state.counters["counts_steady"] = steady ? 1 : 0;
    }
    GlobalPlayerCfg::instance().reset();
}
BENCHMARK(BM_SoakRootSpotsAndUpdates)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
