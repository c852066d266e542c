// An hour of a playing region, accelerated: a looping list of three audio files plays the
// whole time while a video item is made, played and destroyed once per cycle, one cycle
// standing for the 2 s a region shows a short video (1800 cycles an hour), run back to back.
// Reported: resident-memory growth per hour ("rss_growth_mb_per_hour", goal < 1 MB), measured
// from the end of a warm-up to the end and scaled to 1800 cycles. KINORA_SOAK_MINUTES caps
// the run's length (default 60); a shorter run still reports per hour.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <mdk/player.h>

#include "avplayer/qmlaudio.h"
#include "avplayer/qmlvideo.h"
#include "support/mediaclips.h"

namespace {

constexpr int kCyclesPerHour = 1800;
constexpr int kWarmUpCycles = 50;

double residentMegabytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void BM_SoakHourAccelerated(benchmark::State& state) {
    mdk::setGlobalOption("ao", "null");
    const char* minutesText = std::getenv("KINORA_SOAK_MINUTES");
    const double minutes = minutesText != nullptr ? std::atof(minutesText) : 60.0;
    QTemporaryDir dir;
    QString tracks[3];
    for (int i = 0; i < 3; ++i) {
        tracks[i] = dir.filePath(QString("track%1.wav").arg(i));
        testsupport::makeSine(tracks[i], 440 + 220 * i, 3.0);
    }
    const QString clip = dir.filePath("clip.mp4");
    testsupport::VideoClip video;
    video.seconds = 2;
    testsupport::makeVideoClip(clip, video);

    QQuickWindow window;
    window.resize(320, 180);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QMLAudio audio;
    audio.playAudio(QString(R"({"playPolicy":"ORDER","audioList":[{"dataSource":"%1"},)"
                            R"({"dataSource":"%2"},{"dataSource":"%3"}]})")
                        .arg(tracks[0], tracks[1], tracks[2]));

    int cycles = 0;
    int measured = 0;
    double baseline = 0;
    double final = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        while (cycles < kCyclesPerHour &&
               std::chrono::steady_clock::now() - start <
                   std::chrono::duration<double, std::ratio<60>>(minutes)) {
            auto* item = new QMLVideo(window.contentItem());
            item->setSize(QSizeF(320, 180));
            item->init(1.0, clip, "{}");
            item->play();
            (void)QTest::qWaitFor([&] { return item->mediaStatus() == QMLVideo::Prepared; }, 10000);
            QTest::qWait(20);  // a few frames drawn by the render loop
            delete item;
            QCoreApplication::processEvents();
            if (++cycles == kWarmUpCycles) {
                baseline = residentMegabytes();
            }
        }
        final = residentMegabytes();
        measured = cycles - kWarmUpCycles;
    }
    if (measured <= 0) {
        state.SkipWithError("too short to measure");
        return;
    }
    const double growthPerHour = (final - baseline) * kCyclesPerHour / measured;
    const double elapsedMinutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start)
            .count();
    state.counters["cycles"] = cycles;
    state.counters["rss_start_mb"] = baseline;
    state.counters["rss_end_mb"] = final;
    state.counters["rss_growth_mb_per_hour"] = growthPerHour;
    std::printf(
        "Soak: %d cycles in %.1f min (%d measured after %d warm-up cycles); resident memory "
        "%.1f MB -> %.1f MB; growth %.2f MB per hour of %d cycles (goal < 1 MB)\n",
        cycles, elapsedMinutes, measured, kWarmUpCycles, baseline, final, growthPerHour,
        kCyclesPerHour);
}
BENCHMARK(BM_SoakHourAccelerated)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
