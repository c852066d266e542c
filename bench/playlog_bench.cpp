// One play-log entry written beside a day file that already holds 10,000 lines: the append,
// the file's upload registration and the flush, per entry, as a share of the schedule's 16 ms
// synchronised tick (p50 and p99 over the run).
#include <algorithm>
#include <chrono>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <common/lumotime.h>
#include <common/testclock.h>

#include "benchsoak.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playlog/playlog.h"
#include "support/testapplication.h"

namespace {

// Each share counter divides a per-entry time by this; a p50 of 0.8 ms, for example, gives a tick
// share of 0.05.
constexpr double kTickMs = 16.0;
constexpr int kDayFileLines = 10000;

// Capturing by reference is sound because the blocking queued connection holds the caller until
// the lambda has run, so `log.init` runs on a thread that has already been quit and joined when
// this returns.
void initOnThreadThatEnds(PlayLog& log, const std::string& folder) {
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    // The context leaves the thread from the thread itself, before the thread ends.
    QMetaObject::invokeMethod(
        &context,
        [&log, &folder, &context] {
            log.init(folder);
            context.moveToThread(nullptr);
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

void BM_PlayLogWriteBesideA10000LineDayFile(benchmark::State& state) {
    benchsoak::privateHome();
    testsupport::application();
    TestClock clock;
    ConfigDatabase database;
    QTemporaryDir folder;
    // The file is named after the test clock's date, so the 10,000 lines below sit in the same
    // day's file that the timed entries go to.
    const std::string day = LumoTime::formatDate(clock.now());
    {
        QFile file(folder.path() + QStringLiteral("/") + QString::fromStdString(day) +
                   QStringLiteral(".json"));
        // Skipping returns before any iteration, so no percentiles are computed on an empty
        // vector.
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot make the day file");
            return;
        }
        const QByteArray line =
            R"({"duration":15,"in":"2024-06-15 09:59:45","latitude":0.0,"longitude":0.0,"md5":"0123456789abcdef0123456789abcdef","mediaName":"Poster","mid":7,"name":"Lobby","out":"2024-06-15 10:00:00","uuid":"018f1c2a3b4c-1234-4abc-8def-0123456789ab"})"
            "\n";
        // The same line is written 10,000 times, and the file closes at the end of this scope, so
        // its contents are on disk before the log is initialised.
        for (int i = 0; i < kDayFileLines; ++i) {
            file.write(line);
        }
    }
    PlayLog& log = PlayLog::getInstance();
    initOnThreadThatEnds(log, folder.path().toStdString());
    lw::Widget widget;
    widget.mid = 7;
    widget.name = "Poster";
    widget.duration = 15;
    // The play spans the 15 s that end now, matching the widget's duration of 15.
    widget.mStartTimeMillis = clock.now() - 15000;
    widget.mEndTimeMillis = clock.now();
    const ProgramIdentity identity{"0123456789abcdef0123456789abcdef", "Lobby"};

    // One time is taken per iteration, and the benchmark fixes 2000 iterations.
    std::vector<double> perEntryMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        log.writeLog(&widget, identity);
        perEntryMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(perEntryMs.begin(), perEntryMs.end());
    const auto at = [&perEntryMs](double share) {
        // This picks the nearest rank by truncation: with 2000 samples, p50 takes index 999 (0.5 ×
        // 1999 = 999.5) and p99 takes index 1979 (0.99 × 1999 = 1979.01).
        return perEntryMs[static_cast<std::size_t>(share * (perEntryMs.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["p50_tick_share"] = at(0.50) / kTickMs;
    state.counters["p99_tick_share"] = at(0.99) / kTickMs;
}
BENCHMARK(BM_PlayLogWriteBesideA10000LineDayFile)->Iterations(2000);

}  // namespace
