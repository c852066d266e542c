// The player manager over simulated hours, as a host drives it: on the stand-in scene root
// (tests/fixtures/front/fakeroot.qml) with the stand-in media nodes, the schedule tree on the
// manager's own thread ticking on its timer, time from the test clock in 10 s steps (one page).
// Every ten simulated minutes: a start (the tree fixture's two-task plan list or its one-task
// plan list, in turn) and the scene's capture, pages changing, a pause of three steps and a
// resume, next and previous, a start of the other plan list while playing, a stop, the player
// destroyed and created again. Each hour ends with the manager deleted and a new one made, a
// preview manager every other hour. Sampled once an hour, after the teardown: resident size
// and the allocator's bytes in use (after handing free pages back), threads and descriptors,
// live scene items and media nodes (the stand-in root only, and none); and the items and
// nodes playing the first page of the hour's last start. Reported: growth per simulated
// hour (least squares through the samples after the first hour), whether the counts stay as
// they were after the first hour, and what is left once everything is gone.
// KINORA_SOAK_HOURS sets the simulated hours (default 3, the full run 24).
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDeadlineTimer>
#include <QObject>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "benchsoak.h"
#include "processes.h"
#include "showrunner/front/lumoplayermanager.h"
#include "support/fakeplayerscene.h"
#include "support/fakesceneitem.h"
#include "support/scenejournal.h"
#include "support/standinmedia.h"
#include "support/timezone.h"
#include "support/treetesting.h"

namespace {

using namespace testsupport;
using namespace benchsoak;

constexpr int kStepMs = 10000;      // one page
constexpr int kStepsPerCycle = 60;  // ten minutes
constexpr int kCyclesPerHour = 6;
// Real time a step waits for the tree's page change (it comes one or two of the tree's 100 ms
// ticks after the clock moves; pages of 12 s leave some steps without one).
constexpr int kPageWaitMs = 400;
// Real time a step without a page change serves the GUI thread: a few of the tree's ticks.
constexpr int kQuietStepMs = 250;
// Real time a start waits for its first page.
constexpr int kStartWaitMs = 5000;
// Real time served after a page change, for the new page's items to report their start
// before the clock moves on.
constexpr int kSettleMs = 30;
// The items and nodes while playing are read once they have not changed for this long.
constexpr int kSteadyMs = 300;

const std::string kTree = KINORA_FIXTURES_DIR "/solutions/tree/";

struct Counts {
    int items = 0;
    int nodes = 0;
    int threads = 0;
    int descriptors = 0;
    bool operator==(const Counts&) const = default;
};

Counts countsNow() {
    return {FakeSceneItem::liveCount(), StandInMedia::liveCount(),
            benchsupport::folderEntries("/proc/self/task"),
            benchsupport::folderEntries("/proc/self/fd")};
}

lw::PlayDataInfo planOf(const char* file) {
    lw::PlayDataInfo data;
    data.planlistPath = kTree + file;
    data.mediaPath = {kTree};
    return data;
}

class ManagerSoak {
public:
    explicit ManagerSoak(TestClock& clock) : m_clock(clock) {
        m_journal.setRecording(false);
        m_scene.emplace(&m_journal);
        // Page changes as the GUI thread hears them.
        QObject::connect(
            PlayInfo::getInstance(), &PlayInfo::pageChanged, &m_context,
            [this](int) { ++m_pageChanges; }, Qt::QueuedConnection);
    }

    void makeManager(bool preview) {
        m_manager = std::make_unique<LumoPlayerManager>();
        m_manager->setIsPreview(preview);
        createPlayer();
    }

    void deleteManager() {
        m_manager.reset();
        pump();
        // The manager's destructor waits for the tree by the clock (300 ms on the test clock):
        // the next hour starts on a whole step again.
        const std::int64_t past = m_clock.now() % kStepMs;
        if (past != 0) {
            m_clock.advance(kStepMs - past);
        }
    }

    // Deletes the stand-in root: nothing of the scene should be left after it.
    void deleteScene() {
        m_scene.reset();
        pump();
    }

    // One ten-minute cycle; `sample` is called at the same point of it, while playing.
    template <class Sample>
    void cycle(Sample sample) {
        const bool twoTasks = m_cycles++ % 2 == 0;
        start(twoTasks ? "planlist.json" : "planlist_stats.json");
        int step = 1;
        const auto stepTo = [&](int last, bool pages) {
            for (; step <= last; ++step) {
                advance(pages);
            }
        };
        stepTo(19, true);
        m_manager->pausePlay();
        const int beforePause = m_pageChanges;
        stepTo(22, false);
        m_pausedPageChanges += m_pageChanges - beforePause;
        m_manager->resumePlay();
        stepTo(29, true);
        QMetaObject::invokeMethod(m_manager.get(), "slotNextPageButtonClicked");
        stepTo(39, true);
        QMetaObject::invokeMethod(m_manager.get(), "slotPreviousPageButtonClicked");
        stepTo(44, true);
        start(twoTasks ? "planlist_stats.json" : "planlist.json");
        sample();
        stepTo(54, true);
        m_manager->stopPlay();
        ++m_stops;
        stepTo(57, false);
        m_manager->destroyPlayer();
        stepTo(58, false);
        createPlayer();
        stepTo(kStepsPerCycle - 1, false);
    }

    int starts() const { return m_starts; }
    int refusedStarts() const { return m_refused; }
    int stops() const { return m_stops; }
    int pageChanges() const { return m_pageChanges; }
    int stepsWithoutPage() const { return m_stepsWithoutPage; }
    int startsWithoutPage() const { return m_startsWithoutPage; }
    int pausedPageChanges() const { return m_pausedPageChanges; }

private:
    void createPlayer() {
        m_manager->createPlayer();
        pump();
        const auto windows = playerWindows();
        FakePlayerScene::adoptItems(windows.back()->rootObject());
    }

    // A start as the host makes it, then the scene's capture; served until the first page.
    void start(const char* planList) {
        const int before = m_pageChanges;
        if (m_manager->startPlay(planOf(planList), {}) != 0) {
            ++m_refused;
            return;
        }
        ++m_starts;
        QMetaObject::invokeMethod(playerWindows().back()->rootObject(), "viewCaptureFinish");
        if (!waitFor([&] { return m_pageChanges > before; }, kStartWaitMs)) {
            ++m_startsWithoutPage;
        }
        // The first page's items and nodes, once they stay as they are.
        Counts last = countsNow();
        QDeadlineTimer steady(kSteadyMs);
        (void)waitFor(
            [&] {
                const Counts now = countsNow();
                if (!(now == last)) {
                    last = now;
                    steady.setRemainingTime(kSteadyMs);
                }
                return steady.hasExpired();
            },
            kStartWaitMs);
    }

    void advance(bool pages) {
        m_clock.advance(kStepMs);
        const int before = m_pageChanges;
        if (pages) {
            if (waitFor([&] { return m_pageChanges > before; }, kPageWaitMs)) {
                (void)waitFor([] { return false; }, kSettleMs);
            } else {
                ++m_stepsWithoutPage;
            }
        } else {
            // Nothing to wait for: the GUI thread is served while the tree ticks.
            (void)waitFor([] { return false; }, kQuietStepMs);
        }
    }

    TestClock& m_clock;
    SceneJournal m_journal;
    std::optional<FakePlayerScene> m_scene;
    std::unique_ptr<LumoPlayerManager> m_manager;
    QObject m_context;
    int m_pageChanges = 0;
    int m_stepsWithoutPage = 0;
    int m_startsWithoutPage = 0;
    int m_pausedPageChanges = 0;
    int m_cycles = 0;
    int m_starts = 0;
    int m_refused = 0;
    int m_stops = 0;
};

void BM_SoakManagerStartsStopsAndPages(benchmark::State& state) {
    privateHome();
    QuietLogs quiet;
    ScopedTimeZone zone("UTC");
    const int hours = soakHours(3, 2);
    for (auto _ : state) {
        TestClock clock(juneAt(0));
        StandInMedia::Installed media;
        GlobalPlayerCfg::instance().reset();
        lw::PlayerCfgInfo cfg;
        cfg.playLogPath = (privateHome() + "/play_log").toStdString();
        GlobalPlayerCfg::instance().setCfgInfo(cfg);
        const Counts before = countsNow();

        std::vector<long> resident;
        std::vector<long> heap;
        std::vector<Counts> afterTeardown;
        std::vector<Counts> playing;
        ManagerSoak soak(clock);
        for (int hour = 0; hour < hours; ++hour) {
            soak.makeManager(hour % 2 == 1);
            for (int c = 0; c < kCyclesPerHour; ++c) {
                soak.cycle([&] {
                    if (c == kCyclesPerHour - 1) {
                        playing.push_back(countsNow());
                    }
                });
            }
            soak.deleteManager();
            malloc_trim(0);
            resident.push_back(residentKib());
            heap.push_back(static_cast<long>(benchsupport::heapInUseBytes() / 1024));
            afterTeardown.push_back(countsNow());
            std::fprintf(stderr,
                         "manager soak: hour %d resident %ld KiB heap in use %ld KiB; after the "
                         "teardown %d items %d nodes %d threads %d descriptors; while playing "
                         "%d items %d nodes; %d page changes\n",
                         hour + 1, resident.back(), heap.back(), afterTeardown.back().items,
                         afterTeardown.back().nodes, afterTeardown.back().threads,
                         afterTeardown.back().descriptors, playing.back().items,
                         playing.back().nodes, soak.pageChanges());
        }
        soak.deleteScene();
        const Counts left = countsNow();

        // From the end of the first hour, when every kind of object has been made and freed.
        const std::vector<long> residentAfterFirst(resident.begin() + 1, resident.end());
        const std::vector<long> heapAfterFirst(heap.begin() + 1, heap.end());
        const double residentGrowth = growthPerSample(residentAfterFirst);
        const double heapGrowth = growthPerSample(heapAfterFirst);
        bool steady = true;
        for (int hour = 1; hour < hours; ++hour) {
            steady = steady && afterTeardown[hour] == afterTeardown[1] &&
                     playing[hour].items == playing[1].items &&
                     playing[hour].nodes == playing[1].nodes;
        }
        const bool nothingLeft = left.items == 0 && left.nodes == 0 && playerWindows().empty();

        state.counters["hours"] = hours;
        state.counters["starts"] = soak.starts();
        state.counters["refused_starts"] = soak.refusedStarts();
        state.counters["stops"] = soak.stops();
        state.counters["page_changes"] = soak.pageChanges();
        state.counters["steps_without_page_change"] = soak.stepsWithoutPage();
        state.counters["starts_without_page"] = soak.startsWithoutPage();
        state.counters["paused_page_changes"] = soak.pausedPageChanges();
        state.counters["rss_growth_kib_per_hour"] = residentGrowth;
        state.counters["heap_growth_kib_per_hour"] = heapGrowth;
        state.counters["counts_steady"] = steady ? 1 : 0;
        state.counters["items_playing"] = playing.back().items;
        state.counters["nodes_playing"] = playing.back().nodes;
        state.counters["items_left"] = left.items;
        state.counters["nodes_left"] = left.nodes;
        state.counters["threads_added"] = left.threads - before.threads;
        state.counters["descriptors_added"] = left.descriptors - before.descriptors;
        std::printf(
            "Manager soak: %d simulated hours, %d starts (%d refused), %d stops, %d page changes "
            "(%d playing steps without one, %d starts without a first page, %d while paused); "
            "resident %ld KiB after hour 1 -> %ld KiB, growth %.1f "
            "KiB per hour (goal < 1024); heap in use %ld -> %ld KiB, growth %.1f KiB per hour; "
            "while playing %d items %d media nodes; after each hour's teardown %d items %d "
            "nodes %d threads %d descriptors; counts steady: %s; after the last teardown %d "
            "items, %d media nodes, %zu windows, %+d threads, %+d descriptors\n",
            hours, soak.starts(), soak.refusedStarts(), soak.stops(), soak.pageChanges(),
            soak.stepsWithoutPage(), soak.startsWithoutPage(), soak.pausedPageChanges(),
            resident[1], resident.back(), residentGrowth, heap[1], heap.back(), heapGrowth,
            playing.back().items, playing.back().nodes, afterTeardown.back().items,
            afterTeardown.back().nodes, afterTeardown.back().threads,
            afterTeardown.back().descriptors, steady ? "yes" : "no", left.items, left.nodes,
            playerWindows().size(), left.threads - before.threads,
            left.descriptors - before.descriptors);
        if (!nothingLeft) {
            state.SkipWithError("scene items, media nodes or windows left after the teardown");
        }
    }
    GlobalPlayerCfg::instance().reset();
}
BENCHMARK(BM_SoakManagerStartsStopsAndPages)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
