#include "common/spdlogger.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <vector>

#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include "common/filehelper.h"
#include "common/logexcerpt.h"

namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] [%t] %v";
constexpr const char* kLoggerName = "kinora";

// Standard error, one line per message, so that a service manager's journal keeps each message
// whole: the line break before the source suffix, and any other in the message, becomes a space
// (" \n //foo.cpp:bar()#12." reads " //foo.cpp:bar()#12."). Keeps its own pattern, whatever
// the logger sets for its other sinks.
class StderrLineSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    StderrLineSink() { formatter_ = std::make_unique<spdlog::pattern_formatter>(kPattern); }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        std::string line;
        line.reserve(formatted.size());
        const std::size_t end = formatted.size() > 0 && formatted[formatted.size() - 1] == '\n'
                                    ? formatted.size() - 1
                                    : formatted.size();
        bool broken = false;  // a line break was just folded: spaces after it go with it
        for (std::size_t i = 0; i < end; ++i) {
            const char c = formatted[i];
            if (c == '\n' || c == '\r') {
                if (line.empty() || line.back() != ' ') {
                    line += ' ';
                }
                broken = true;
            } else if (!(broken && c == ' ')) {
                line += c;
                broken = false;
            }
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    void flush_() override { std::fflush(stderr); }
    void set_pattern_(const std::string&) override {}
    void set_formatter_(std::unique_ptr<spdlog::formatter>) override {}
};

std::shared_ptr<spdlog::logger> makeStderrLogger() {
    auto logger = std::make_shared<spdlog::logger>(kLoggerName, std::make_shared<StderrLineSink>());
    logger->set_level(spdlog::level::info);
    return logger;
}

// Hands each message to the host's callback.
class CallbackSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit CallbackSink(SpdLogger::Callback callback) : m_callback(std::move(callback)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        m_callback(static_cast<LogLevel>(msg.level),
                   std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    SpdLogger::Callback m_callback;
};

// Log files are read by their owner only: they hold what solutions, peers and controllers sent.
spdlog::file_event_handlers privateFiles() {
    spdlog::file_event_handlers handlers;
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
        ::fchmod(::fileno(file), 0600);
    };
    return handlers;
}

// Whether `byte` continues a UTF-8 character rather than starting one.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string logExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t cut = limit;
    while (cut > 0 && continuesCharacter(text[cut])) {
        --cut;
    }
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

struct SpdLogger::Private {
    // Read by every logging thread, replaced by init() and setSpdLog(); copied out under the
    // lock. (Not std::atomic<std::shared_ptr>: libstdc++ 12's load lets go of its inner lock with
    // relaxed order, so a reader's last look at the pointer is not ordered before the next
    // store's write of it.)
    mutable std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger{makeStderrLogger()};
};

SpdLogger::SpdLogger() : d(new Private) {}

SpdLogger::~SpdLogger() {
    delete d;
}

SpdLogger& SpdLogger::getInstance() {
    // Never destroyed, so that code running during static destruction can still log.
    static SpdLogger* instance = new SpdLogger;
    return *instance;
}

bool SpdLogger::init(const std::string& path, int maxFileSizeMB, int maxFiles, LogLevel level,
                     const Callback& callback) {
    if (path.empty() || maxFileSizeMB <= 0 || maxFiles < 0 || level < LogLevel::Trace ||
        level > LogLevel::Off) {
        LOG_ERROR("logger init refused: path '{}', file size {} MiB, files {}, level {}", path,
                  maxFileSizeMB, maxFiles, static_cast<int>(level));
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string reason;
    if (!folder.empty() && !FileHelper::makePrivateDir(folder.string(), &reason)) {
        LOG_ERROR("logger init: can't create folder '{}': {}", folder.string(), reason);
        return false;
    }
    try {
        std::vector<spdlog::sink_ptr> sinks;
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path, static_cast<std::size_t>(maxFileSizeMB) * 1024 * 1024,
            static_cast<std::size_t>(maxFiles), false, privateFiles()));
        if (callback) {
            sinks.push_back(std::make_shared<CallbackSink>(callback));
        }
        // Errors and worse also go to standard error, where a service manager's journal shows
        // them; the file keeps everything.
        auto errors = std::make_shared<StderrLineSink>();
        errors->set_level(spdlog::level::err);
        sinks.push_back(std::move(errors));
        auto logger = std::make_shared<spdlog::logger>(kLoggerName, sinks.begin(), sinks.end());
        logger->set_pattern(kPattern);
        logger->set_level(static_cast<spdlog::level::level_enum>(level));
        // A player may be killed or crash at any moment: every line goes to disk at once.
        logger->flush_on(spdlog::level::trace);
        setSpdLog(std::move(logger));
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("logger init: can't open '{}': {}", path, e.what());
        return false;
    }
}

std::shared_ptr<spdlog::logger> SpdLogger::getSpdLog() const {
    std::lock_guard lock(d->mutex);
    return d->logger;
}

void SpdLogger::setSpdLog(std::shared_ptr<spdlog::logger> logger) {
    std::shared_ptr<spdlog::logger> next = logger ? std::move(logger) : makeStderrLogger();
    {
        std::lock_guard lock(d->mutex);
        d->logger.swap(next);
    }
    // The old logger goes outside the lock: its sinks may still flush.
}

bool SpdLogger::shouldLog(LogLevel level) {
    return getInstance().getSpdLog()->should_log(static_cast<spdlog::level::level_enum>(level));
}

void SpdLogger::logLine(LogLevel level, std::string_view message, const char* file,
                        const char* function, int line) {
    fmt::memory_buffer text;
    if (message.size() > kMaxLogMessageBytes) {
        fmt::format_to(fmt::appender(text), "{}", logExcerpt(message, kMaxLogMessageBytes));
    } else {
        text.append(message.data(), message.data() + message.size());
    }
    fmt::format_to(fmt::appender(text), " \n //{}:{}()#{}.", file, function, line);
    getInstance().getSpdLog()->log(static_cast<spdlog::level::level_enum>(level),
                                   spdlog::string_view_t(text.data(), text.size()));
}
