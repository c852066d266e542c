// The cost of a log call whose level is off, against one that is written (to a sink that
// drops it), both through the common library's macros.
#include <common/spdlogger.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

namespace {

void installNullLogger(spdlog::level::level_enum level) {
    auto logger =
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(level);
    SpdLogger::getInstance().setSpdLog(logger);
}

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
