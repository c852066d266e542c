// The cost of a log call whose level is off, against one that is written (to a sink that
// drops it), both through the common library's macros.
#include <common/spdlogger.h>

#include <string>

#include <benchmark/benchmark.h>

#include "nulllogger.h"

namespace {

using benchlog::installNullLogger;

const std::string kText = "a page id list that would be costly to format: 1,2,3,4,5,6,7,8,9";

void BM_LogDisabledLevel(benchmark::State& state) {
    installNullLogger(spdlog::level::info);
    int i = 0;
    for (auto _ : state) {
        LOG_DEBUG("page {} of {}: {}", ++i, 42, kText);
    }
    SpdLogger::getInstance().setSpdLog(nullptr);
}
BENCHMARK(BM_LogDisabledLevel);

// Baseline: the same call at a level that is written.
void BM_LogEnabledLevel(benchmark::State& state) {
    installNullLogger(spdlog::level::debug);
    int i = 0;
    for (auto _ : state) {
        LOG_DEBUG("page {} of {}: {}", ++i, 42, kText);
    }
    SpdLogger::getInstance().setSpdLog(nullptr);
}
BENCHMARK(BM_LogEnabledLevel);

}  // namespace
