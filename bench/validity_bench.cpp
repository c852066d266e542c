// What the schedule tick pays for the validity checks: a play list of 10, 100 and 1,000 scenes
// of which only the last can play (and the first check of such a list, which makes its window
// table), and one schedule constraint of each kind. Baseline: reading the clock as a local
// date-time, which every check does once.
#include <common/lumotime.h>
#include <common/spdlogger.h>
#include <common/testclock.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <QDateTime>

#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/validity/avalidhelper.h"

namespace {

// Saturday 15 June 2024, 12:00:30 local time.
std::int64_t benchNow() {
    return QDateTime(QDate(2024, 6, 15), QTime(12, 0, 30)).toMSecsSinceEpoch();
}

lw::Constraint window(std::string start, std::string end, std::vector<std::string> cron) {
    lw::Constraint c;
    c.startTime = std::move(start);
    c.endTime = std::move(end);
    c.cron = std::move(cron);
    return c;
}

// Open for the whole year on every day of the week.
lw::Constraint openWindow() {
    return window("2024-01-01T00:00:00Z+08:00", "2024-12-31T24:00:00Z+08:00",
                  {"0 0 0 ? * 1,2,3,4,5,6,7"});
}

// Within its dates and hours, but its cron names 31 February: every step of the test runs and
// the last one closes it.
lw::Constraint closedWindow() {
    return window("2024-01-01T00:00:00Z+08:00", "2024-12-31T24:00:00Z+08:00", {"0 0 0 31 2 ? *"});
}

// Four regions of ten widgets with two constraints each.
lw::Scene makeScene(std::int32_t id, bool sceneOpen, bool widgetsOpen) {
    lw::Scene scene;
    scene.id = id;
    scene.constraints = {closedWindow(), sceneOpen ? openWindow() : closedWindow()};
    for (int r = 0; r < 4; ++r) {
        lw::ScheduleWidgetContainer region;
        for (int w = 0; w < 10; ++w) {
            lw::Widget widget;
            const bool open = widgetsOpen && r == 3 && w == 9;
            widget.constraints = {closedWindow(), open ? openWindow() : closedWindow()};
            region.contents.widgets.push_back(widget);
        }
        scene.page.widgetContainers.push_back(region);
    }
    return scene;
}

// Only the last scene is valid (the last widget of its last region). The others are closed by
// their own constraints or, in the worst case, open with every widget closed.
lw::PlayList makePlayList(int scenes, bool openScenes) {
    std::vector<lw::Scene> items;
    for (int i = 0; i < scenes; ++i) {
        const bool last = i == scenes - 1;
        items.push_back(makeScene(i, last || openScenes, last));
    }
    return lw::PlayList(1, PickPolicyEnum::ORDER_MODE, {}, std::move(items), false);
}

void quietLogger() {
    SpdLogger::getInstance().setSpdLog(nullptr);  // standard error at level info: debug is off
}

void BM_Baseline_ClockLocalDateTime(benchmark::State& state) {
    TestClock clock(benchNow());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LumoTime::currentDateTime());
    }
}
BENCHMARK(BM_Baseline_ClockLocalDateTime);

// Nanoseconds per check of `list`, timed over at least 0.1 s.
double nanosecondsPerCheck(const lw::PlayList& list) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::int64_t checks = 0;
    Clock::duration elapsed{};
    do {
        for (int i = 0; i < 10; ++i) {
            benchmark::DoNotOptimize(AvalidHelper::getInstance().isPlayListAvalid(list));
        }
        checks += 10;
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(100));
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
           static_cast<double>(checks);
}

// openScenes false: every scene but the last is closed by its own constraints. True (the worst
// case): every scene is open, and all its 40 widgets are looked at before it fails; its counter
// "vs_closed_scenes" is its time over that of the closed scenes of the same count, measured in
// the same run.
void BM_IsPlayListAvalid(benchmark::State& state, bool openScenes) {
    quietLogger();
    TestClock clock(benchNow());
    const int scenes = static_cast<int>(state.range(0));
    const lw::PlayList list = makePlayList(scenes, openScenes);
    if (!AvalidHelper::getInstance().isPlayListAvalid(list)) {
        state.SkipWithError("the play list should be valid");
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AvalidHelper::getInstance().isPlayListAvalid(list));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (openScenes && state.iterations() > 0) {
        const double ownNs =
            static_cast<double>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
            static_cast<double>(state.iterations());
        const lw::PlayList closed = makePlayList(scenes, false);
        AvalidHelper::getInstance().isPlayListAvalid(closed);  // makes its window table
        state.counters["vs_closed_scenes"] = ownNs / nanosecondsPerCheck(closed);
    }
}
BENCHMARK_CAPTURE(BM_IsPlayListAvalid, ClosedScenes, false)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IsPlayListAvalid, ClosedWidgets, true)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The first check of the worst-case list, which makes the list's window table before it walks
// it: each round makes the list forget its table.
void BM_IsPlayListAvalidFirstCheck(benchmark::State& state) {
    quietLogger();
    TestClock clock(benchNow());
    lw::PlayList list = makePlayList(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        list.windowsChanged();
        benchmark::DoNotOptimize(AvalidHelper::getInstance().isPlayListAvalid(list));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IsPlayListAvalidFirstCheck)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_IsScheduleConstrainAvalid(benchmark::State& state, ScheduleConstraintTypeEnum type,
                                  std::vector<std::string> cron) {
    quietLogger();
    TestClock clock(benchNow());
    lw::ScheduleConstraint c;
    c.type = type;
    c.startTime = "2024-01-01T08:00:00Z";
    c.endTime = "2024-12-31T20:00:00Z";
    c.cron = std::move(cron);
    c.duration = 60;
    if (!AvalidHelper::getInstance().isScheduleConstrainAvalid(c)) {
        state.SkipWithError("the constraint should be open");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(AvalidHelper::getInstance().isScheduleConstrainAvalid(c));
    }
}
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, Normal, ScheduleConstraintTypeEnum::NORMAL,
                  std::vector<std::string>{"0 0 0 ? * 2,3,4,5,6,7 *"});
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, SpotsPoint, ScheduleConstraintTypeEnum::SPOTS,
                  std::vector<std::string>{"0 0 9 15 6 ? 2024", "0 0 12 15 6 ? 2024"});
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, SpotsSpecify, ScheduleConstraintTypeEnum::SPOTS,
                  std::vector<std::string>{"0/600 * * 15 6 * 2024"});
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, SpotsEveryday, ScheduleConstraintTypeEnum::SPOTS,
                  std::vector<std::string>{"0/600 * * * * * *"});
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, SpotsWeekday, ScheduleConstraintTypeEnum::SPOTS,
                  std::vector<std::string>{"0/600 * * ? * 1,7 *"});
BENCHMARK_CAPTURE(BM_IsScheduleConstrainAvalid, SpotsMonthday, ScheduleConstraintTypeEnum::SPOTS,
                  std::vector<std::string>{"0/600 * * 1,15 * * *"});

void BM_CronTimerEveryDay(benchmark::State& state) {
    TestClock clock(benchNow());
    const std::vector<std::string> cron = {"30 0 12 * * ? *"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AvalidHelper::getInstance().isAvalid(cron, 0));
    }
}
BENCHMARK(BM_CronTimerEveryDay);

}  // namespace
