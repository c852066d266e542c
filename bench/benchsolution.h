#pragma once

// The solution the solution benchmarks read: a play list of 10,000 scenes, made once in a
// temporary folder, and the measures they take of a reading (wall time against a baseline,
// as the median ratio of calls made side by side; growth of the peak resident size, measured
// in a forked child so that it does not depend on what ran before in this process).

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/model/solutionfiles.h"

namespace benchsolution {

namespace fs = std::filesystem;

constexpr int kSceneCount = 10000;

inline void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string sceneText(int id) {
    const std::string n = std::to_string(id);
    return R"({"id":)" + n + R"(,"name":"scene )" + n +
           R"(","enable":true,"type":"PAGE","rules":"DURATION","duration":10,)"
           R"("constraints":[{"startTime":"2024-01-01 08:00:00","endTime":"2030-12-31 22:00:00",)"
           R"("cron":["0 0 8-22 ? * 2-6 *"]}],)"
           R"("page":{"id":)" +
           n +
           R"(,"name":"page","backgroundColor":"#FF000000","widgetContainers":[)"
           R"({"id":1,"name":"region","pickPolicy":"ORDER","zOrder":0,)"
           R"("layout":{"x":"0","y":"0","width":"1920","height":"1080"},)"
           R"("contents":{"widgets":[{"id":)" +
           n +
           R"(,"name":"picture","type":"PICTURE","duration":10,"dataSource":"a.jpg",)"
           R"("metadata":{"fit":"FILL","keepRatio":true}}]}}]}})";
}

// A solution folder: plan list, play solution, relation, constraint file and one play list
// of kSceneCount scenes, beside two media folders, the second holding the picture. Removed
// when the process ends.
struct SolutionFolder {
    fs::path folder;
    std::vector<fs::path> files;

    SolutionFolder() {
        folder = fs::temp_directory_path() / ("solution_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::create_directories(mediaA());
        fs::create_directories(mediaB());
        writeText(mediaB() / "a.jpg", "");
        std::string scenes;
        std::string order;
        for (int i = 0; i < kSceneCount; ++i) {
            scenes += (i ? "," : "") + sceneText(i);
            order += (i ? "," : "") + std::to_string(i);
        }
        add("planlist.json",
            R"({"name":"bench","playSolutions":[{"fileName":"play_solution.json"}],)"
            R"("playRelations":[{"fileName":"relation.json"}],)"
            R"("scheduleConstraints":[{"fileName":"constraints.json"}],)"
            R"("playlists":[{"fileName":"playlist.json"}],"medialists":[],)"
            R"("resources":[{"fileName":"a.jpg","type":"PICTURE","size":441170}]})");
        add("play_solution.json",
            R"({"name":"bench","itemCount":1,"items":[{"id":1,"name":"task"}]})");
        add("relation.json",
            R"({"playSolutionSource":"play_solution.json","relations":[{"taskId":1,)"
            R"("scheduleConstraints":[{"constraintId":0,"constraintSource":"constraints.json",)"
            R"("playlists":[{"playlistId":0,"playlistSource":"playlist.json"}]}]}]})");
        add("constraints.json",
            R"({"constraints":[{"id":0,"type":"NORMAL","startTime":"2024-01-01 00:00:00",)"
            R"("endTime":"2030-12-31 23:59:59","cron":["0 0 8-22 ? * 2-6 *"]}]})");
        add("playlist.json", R"({"id":0,"name":"big","pickPolicy":"ORDER_MODE","orderIDArray":[)" +
                                 order + R"(],"sceneItems":[)" + scenes + "]}");
    }
    ~SolutionFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void add(const char* name, const std::string& text) {
        files.push_back(folder / name);
        writeText(files.back(), text);
    }

    std::string planList() const { return (folder / "planlist.json").string(); }
    fs::path mediaA() const { return folder / "mediaA"; }
    fs::path mediaB() const { return folder / "mediaB"; }
};

inline const SolutionFolder& solution() {
    static const SolutionFolder folder;
    return folder;
}

// The baseline: every file read and parsed, nothing bound.
inline std::size_t bareParse() {
    std::size_t nodes = 0;
    for (const auto& path : solution().files) {
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const nlohmann::json j = nlohmann::json::parse(text);
        nodes += j.size();
    }
    return nodes;
}

inline bool readModel() {
    lw::SolutionDocuments docs;
    const bool ok = lw::readSolutionDocuments(solution().planList(), docs);
    return ok && docs.playLists.begin()->second.sceneItems.size() == kSceneCount;
}

// The peak resident size of this process so far (VmHWM), in KiB; -1 when unknown.
inline long peakRssKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Runs `work` once in a forked child and answers by how much the child's peak resident size
// grew (KiB), or -1 when that could not be measured. The child first hands back the heap it
// inherited free and resets its peak to what it now holds, so that pages the parent freed
// but kept do not hide the growth.
template <class Work>
inline double peakRssDeltaKib(Work work) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        malloc_trim(0);
        long delta = -1;
        std::ofstream clearRefs("/proc/self/clear_refs");
        clearRefs << "5" << std::flush;
        const long before = peakRssKib();
        if (clearRefs && before >= 0) {
            benchmark::DoNotOptimize(work());
            delta = peakRssKib() - before;
        }
        const ssize_t written = write(fds[1], &delta, sizeof delta);
        _exit(written == sizeof delta ? 0 : 1);
    }
    close(fds[1]);
    long delta = -1;
    if (child < 0 || read(fds[0], &delta, sizeof delta) != sizeof delta) {
        delta = -1;
    }
    close(fds[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return static_cast<double>(delta);
}

// Wall time of one call of `work`, in seconds.
template <class Work>
inline double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// The median over `pairs` of the ratio of one call of `work` to one call of `baseline` made
// right beside it, the two taking turns to go first: a load that comes and goes on the
// machine touches both calls of a pair alike.
template <class Work, class Baseline>
inline double medianTimeRatio(Work work, Baseline baseline, int pairs = 9) {
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double workSeconds = 0;
        double baselineSeconds = 0;
        if (i % 2 == 0) {
            workSeconds = secondsOf(work);
            baselineSeconds = secondsOf(baseline);
        } else {
            baselineSeconds = secondsOf(baseline);
            workSeconds = secondsOf(work);
        }
        ratios.push_back(workSeconds / baselineSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace benchsolution
