#pragma once

// The process logger and the logging macros every library uses.
//
// LOG_DEBUG / LOG_INFO / LOG_WARN / LOG_ERROR take an fmt format string ("{}" placeholders)
// and its arguments. The level is checked before anything is formatted; the written message
// is the formatted text followed by " \n //<file>:<function>()#<line>.", for example
// LOG_INFO("x={}", 5) in foo.cpp, function bar, line 12 writes "x=5 \n //foo.cpp:bar()#12.".
//
// No message is written longer than kMaxLogMessageBytes (common/logexcerpt.h): a longer one is
// cut there, as logExcerpt cuts, so that no line outgrows a log file.
//
// This header is included almost everywhere, so it only pulls in fmt's core; a caller that
// uses the spdlog logger itself (getSpdLog()) includes <spdlog/logger.h>.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include <common/common_global.h>

namespace spdlog {
class logger;
}

// The levels are spdlog's own numbers.
enum class LogLevel : int {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    Off = 6,
};

class COMMON_EXPORT SpdLogger {
public:
    // Receives every message written to the file logger (the text with its source suffix,
    // without the time and level prefix). It runs inside the logger's lock: it must not log.
    using Callback = std::function<void(LogLevel level, const std::string& message)>;

    static SpdLogger& getInstance();

    // Replaces the process logger by a rotating file logger writing to `path` (its folder is
    // created accessible to its owner only, its files are 0600): files of at most `maxFileSizeMB`
    // MiB, `maxFiles` older files kept beside the current one, messages below `level` dropped,
    // every line flushed at once. Errors and worse also go to standard error, one line each
    // (line breaks folded into spaces), for a service manager's journal. `callback` may be
    // empty. Answers false, keeping the previous
    // logger, when the arguments are unusable or the file can't be opened.
    bool init(const std::string& path, int maxFileSizeMB, int maxFiles, LogLevel level,
              const Callback& callback);

    // The current process logger; never null. Until init() or setSpdLog() it writes to
    // standard error at level info, one line per message (line breaks folded into spaces).
    std::shared_ptr<spdlog::logger> getSpdLog() const;

    // Installs `logger` as the process logger (hosts and tests); null restores the standard
    // error logger.
    void setSpdLog(std::shared_ptr<spdlog::logger> logger);

    // Used by the macros: whether a message of `level` would be written, and writing one
    // with its source suffix.
    static bool shouldLog(LogLevel level);
    static void logLine(LogLevel level, std::string_view message, const char* file,
                        const char* function, int line);

    SpdLogger(const SpdLogger&) = delete;
    SpdLogger& operator=(const SpdLogger&) = delete;

private:
    SpdLogger();
    ~SpdLogger();

    struct Private;
    Private* d;
};

namespace common_log_detail {
// The part of `path` after its last '/' or '\\'.
constexpr const char* baseName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}
}  // namespace common_log_detail

#if defined(__FILE_NAME__)
#define COMMON_LOG_FILE_NAME __FILE_NAME__
#else
#define COMMON_LOG_FILE_NAME ::common_log_detail::baseName(__FILE__)
#endif

#define COMMON_LOG_AT(level, ...)                                                         \
    do {                                                                                  \
        if (::SpdLogger::shouldLog(level)) {                                              \
            ::SpdLogger::logLine(level, ::fmt::format(__VA_ARGS__), COMMON_LOG_FILE_NAME, \
                                 static_cast<const char*>(__func__), __LINE__);           \
        }                                                                                 \
    } while (false)

#define LOG_DEBUG(...) COMMON_LOG_AT(::LogLevel::Debug, __VA_ARGS__)
#define LOG_INFO(...) COMMON_LOG_AT(::LogLevel::Info, __VA_ARGS__)
#define LOG_WARN(...) COMMON_LOG_AT(::LogLevel::Warning, __VA_ARGS__)
#define LOG_ERROR(...) COMMON_LOG_AT(::LogLevel::Error, __VA_ARGS__)
