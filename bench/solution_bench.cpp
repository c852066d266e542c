// Reading a solution whose play list holds 10,000 scenes into the model, against a bare JSON
// parse of the same files, in time and in peak memory. The files are made once in a temporary
// folder. Peak memory is measured in a forked child per benchmark, so that it does not depend
// on what ran before in this process: the growth of the child's peak resident size over one
// read ("peak_rss_delta_kib", KiB).
#include "benchsolution.h"

namespace {

using namespace benchsolution;

void BM_BareJsonParse(benchmark::State& state) {
    solution();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareParse());
    }
    state.counters["peak_rss_delta_kib"] = peakRssDeltaKib(bareParse);
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_ReadSolutionDocuments(benchmark::State& state) {
    solution();
    if (!readModel()) {
        state.SkipWithError("the generated solution did not read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readModel());
    }
    // The same two measures, side by side in this run, for the ratio.
    state.counters["time_ratio_to_bare_parse"] = medianTimeRatio(readModel, bareParse);
    const double modelPeak = peakRssDeltaKib(readModel);
    const double barePeak = peakRssDeltaKib(bareParse);
    state.counters["peak_rss_delta_kib"] = modelPeak;
    if (modelPeak > 0 && barePeak > 0) {
        state.counters["peak_rss_ratio_to_bare_parse"] = modelPeak / barePeak;
    }
}
BENCHMARK(BM_ReadSolutionDocuments)->Unit(benchmark::kMillisecond);

}  // namespace
