// An hour of a playing region, accelerated: a looping list of three audio files plays the
// whole time while a video item is made, played and destroyed once per cycle, one cycle
// standing for the 2 s a region shows a short video (1800 cycles an hour), run back to back.
// Reported: resident-memory growth per hour ("rss_growth_mb_per_hour", goal < 1 MB), the slope
// of a least-squares line through a sample taken every 10 cycles after a warm-up, scaled to
// 1800 cycles; beside it the growth of the allocator's bytes in use ("heap_growth_mb_per_hour":
// objects never freed show here, fragmentation only in the resident size) and the slopes of
// the run's first and second half (growth that levels off shows as a smaller second slope).
// Every sample is taken once the previous item, its renderer and its kit player are gone.
// KINORA_SOAK_HOURS sets the simulated hours (default 1, about 15 minutes of running);
// KINORA_SOAK_MINUTES caps the run's length (default 60). A shorter run still reports per hour.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <mdk/player.h>

#include "avplayer/qmlaudio.h"
#include "avplayer/qmlvideo.h"
#include "growth.h"
#include "processes.h"
#include "support/mediaclips.h"

namespace {

constexpr int kCyclesPerHour = 1800;
constexpr int kWarmUpCycles = 50;
constexpr int kSampleEvery = 10;
constexpr double kMegabyte = 1048576.0;

struct Sample {
    double cycle = 0;
    double residentMb = 0;
    double anonymousMb = 0;  // resident anonymous pages: heap, stacks, private mappings
    double fileMb = 0;       // resident pages of mapped files: libraries, their data
    double sharedMb = 0;     // resident shared memory (X images, GL buffers)
    double heapMb = 0;       // bytes the allocator has handed out and not had back
};

Sample takeSample(int cycle) {
    malloc_trim(0);
    Sample sample;
    sample.cycle = cycle;
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    sample.residentMb =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
    const std::string status = benchsupport::processStatus();
    sample.anonymousMb = benchsupport::statusMegabytes(status, "RssAnon:");
    sample.fileMb = benchsupport::statusMegabytes(status, "RssFile:");
    sample.sharedMb = benchsupport::statusMegabytes(status, "RssShmem:");
    sample.heapMb = static_cast<double>(benchsupport::heapInUseBytes()) / kMegabyte;
    return sample;
}

// One field of every sample, in order.
template <class Value>
std::vector<double> column(const std::vector<Sample>& samples, Value value) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample& sample : samples) {
        values.push_back(value(sample));
    }
    return values;
}

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atof(text) : fallback;
}

void BM_SoakHourAccelerated(benchmark::State& state) {
    mdk::setGlobalOption("ao", "null");
    const double minutes = envNumber("KINORA_SOAK_MINUTES", 60.0);
    const int totalCycles = static_cast<int>(envNumber("KINORA_SOAK_HOURS", 1.0) * kCyclesPerHour);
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
    std::vector<Sample> samples;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        while (cycles < totalCycles && std::chrono::steady_clock::now() - start <
                                           std::chrono::duration<double, std::ratio<60>>(minutes)) {
            auto* item = new QMLVideo(window.contentItem());
            item->setSize(QSizeF(320, 180));
            item->init(1.0, clip, "{}");
            item->play();
            (void)QTest::qWaitFor([&] { return item->mediaStatus() == QMLVideo::Prepared; }, 10000);
            QTest::qWait(20);  // a few frames drawn by the render loop
            delete item;
            QCoreApplication::processEvents();
            ++cycles;
            if (cycles >= kWarmUpCycles && cycles % kSampleEvery == 0) {
                // A frame synchronised after the deletion: the item's renderer, and with it the
                // last owner of its kit player, are gone.
                (void)window.grabWindow();
                samples.push_back(takeSample(cycles));
                if (cycles % 100 == 0) {
                    std::fprintf(stderr,
                                 "soak: cycle %d resident %.1f MB (anonymous %.1f, files %.1f, "
                                 "shared %.1f) heap in use %.1f MB threads %d descriptors %d\n",
                                 cycles, samples.back().residentMb, samples.back().anonymousMb,
                                 samples.back().fileMb, samples.back().sharedMb,
                                 samples.back().heapMb,
                                 benchsupport::folderEntries("/proc/self/task"),
                                 benchsupport::folderEntries("/proc/self/fd"));
                }
            }
        }
    }
    if (samples.size() < 4) {
        state.SkipWithError("too short to measure");
        return;
    }
    const std::vector<double> cycleAt = column(samples, [](const Sample& s) { return s.cycle; });
    const auto growth = [&](auto value) {
        return benchsupport::growthOf(cycleAt, column(samples, value), kCyclesPerHour);
    };
    const benchsupport::Growth resident = growth([](const Sample& s) { return s.residentMb; });
    const double rssPerHour = resident.whole;
    const double heapPerHour = growth([](const Sample& s) { return s.heapMb; }).whole;
    const double anonymousPerHour = growth([](const Sample& s) { return s.anonymousMb; }).whole;
    const double filePerHour = growth([](const Sample& s) { return s.fileMb; }).whole;
    const double firstHalf = resident.firstHalf;
    const double secondHalf = resident.secondHalf;
    const double elapsedMinutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start)
            .count();
    state.counters["cycles"] = cycles;
    state.counters["rss_start_mb"] = samples.front().residentMb;
    state.counters["rss_end_mb"] = samples.back().residentMb;
    state.counters["rss_growth_mb_per_hour"] = rssPerHour;
    state.counters["heap_growth_mb_per_hour"] = heapPerHour;
    state.counters["anonymous_growth_mb_per_hour"] = anonymousPerHour;
    state.counters["file_growth_mb_per_hour"] = filePerHour;
    state.counters["rss_first_half_mb_per_hour"] = firstHalf;
    state.counters["rss_second_half_mb_per_hour"] = secondHalf;
    std::printf(
        "Soak: %d cycles in %.1f min (%zu samples after %d warm-up cycles); resident memory "
        "%.1f MB -> %.1f MB; growth %.2f MB per hour of %d cycles (goal < 1 MB), first half "
        "%.2f, second half %.2f; heap in use %.1f MB -> %.1f MB, growth %.2f MB per hour\n",
        cycles, elapsedMinutes, samples.size(), kWarmUpCycles, samples.front().residentMb,
        samples.back().residentMb, rssPerHour, kCyclesPerHour, firstHalf, secondHalf,
        samples.front().heapMb, samples.back().heapMb, heapPerHour);
}
BENCHMARK(BM_SoakHourAccelerated)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
