// The schedule tree on a headless scene, on one thread, with the test clock: the cost of one
// tick for 1, 4 and 16 tasks of 50 pages x 8 regions x 5 widgets (against the validity check
// of their play lists, measured in the same run); the synchronised stepping late in the day
// when a page is restricted; and a soak of two tasks over 24 simulated hours of 10 s pages.
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>
#include <common/testclock.h>

#include "globalplayercfg.h"
#include "pagefacts.h"
#include "playerbase/validity/avalidhelper.h"
#include "support/fakesceneitem.h"
#include "support/standinmedia.h"
#include "support/testapplication.h"
#include "syncschedulecalc.h"
#include "vpagelist.h"
#include "vtask.h"

namespace {

using testsupport::FakeSceneItem;
using testsupport::SceneJournal;
using testsupport::StandInMedia;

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

// Logs go nowhere while a benchmark runs.
class QuietLogs {
public:
    QuietLogs() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    }
    ~QuietLogs() { SpdLogger::getInstance().setSpdLog(m_previous); }

private:
    std::shared_ptr<spdlog::logger> m_previous;
};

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

long residentKib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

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

}  // namespace
