// Parsing the 10,000-scene solution into the playable model (documents read, media located in
// two media folders, tasks joined with their play lists), against reading the same documents
// alone, in time and in peak memory, both measured in the same run.
#include "benchsolution.h"
#include "solution/solutionparser.h"

namespace {

using namespace benchsolution;

bool parseSolution() {
    SolutionParser parser;
    const auto played = parser.parsePlanList(
        solution().planList(), {solution().mediaA().string(), solution().mediaB().string()}, "");
    return played && played->tasks.at(0).scheduleConstraints.at(0).playList.sceneItems.size() ==
                         static_cast<std::size_t>(kSceneCount);
}

void BM_ParsePlanList(benchmark::State& state) {
    solution();
    if (!parseSolution()) {
        state.SkipWithError("the generated solution did not parse");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseSolution());
    }
    state.counters["time_ratio_to_read_documents"] = medianTimeRatio(parseSolution, readModel);
    const double parsedPeak = peakRssDeltaKib(parseSolution);
    const double readPeak = peakRssDeltaKib(readModel);
    state.counters["peak_rss_delta_kib"] = parsedPeak;
    if (parsedPeak > 0 && readPeak > 0) {
        state.counters["peak_rss_ratio_to_read_documents"] = parsedPeak / readPeak;
    }
}
BENCHMARK(BM_ParsePlanList)->Unit(benchmark::kMillisecond);

}  // namespace
