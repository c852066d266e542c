#pragma once

// What the headless soaks share: a private home for the configuration database and the play
// log, logs that go nowhere, the resident size of the process, the growth per hour through
// hourly samples, and the simulated hours asked for (KINORA_SOAK_HOURS).

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>

#include "growth.h"

namespace benchsoak {

// A private home (HOME and the XDG data and configuration folders), made once, before anything
// asks for a folder; removed when the process ends.
inline const QString& privateHome() {
    static QTemporaryDir dir;
    static const QString home = [] {
        qputenv("HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/.local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/.config")));
        return dir.path();
    }();
    return home;
}

// Logs go nowhere while a benchmark runs.
class QuietLogs {
public:
    QuietLogs() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    }
    ~QuietLogs() { SpdLogger::getInstance().setSpdLog(m_previous); }
    QuietLogs(const QuietLogs&) = delete;
    QuietLogs& operator=(const QuietLogs&) = delete;

private:
    std::shared_ptr<spdlog::logger> m_previous;
};

// The resident size of this process, in KiB.
inline long residentKib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Least-squares growth per sample of `values` (one a simulated hour): per hour.
inline double growthPerSample(const std::vector<long>& values) {
    std::vector<double> x(values.size());
    std::vector<double> y(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        x[i] = static_cast<double>(i);
        y[i] = static_cast<double>(values[i]);
    }
    return benchsupport::leastSquaresSlope(x, y);
}

// KINORA_SOAK_HOURS, at least `least`; `fallback` when it is not set.
inline int soakHours(int fallback, int least) {
    const char* text = std::getenv("KINORA_SOAK_HOURS");
    return std::max(least, text != nullptr ? std::atoi(text) : fallback);
}

}  // namespace benchsoak
