#pragma once

// The process logger, for benchmarks of code that logs: one at a given level that writes to a
// sink dropping everything, so that a benchmark measures building the lines, not writing them.

#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>

namespace benchlog {

inline void installNullLogger(spdlog::level::level_enum level) {
    auto logger =
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(level);
    SpdLogger::getInstance().setSpdLog(logger);
}

}  // namespace benchlog
