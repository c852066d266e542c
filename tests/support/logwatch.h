#pragma once

// Captures what the process logger writes while it exists, at every level, like LogCapture,
// but safe to read while other threads log, and able to wait until a line has been written:
// for code whose log lines come from threads of its own (the media kit's event thread).

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <common/spdlogger.h>

namespace testsupport {

class LogWatch {
public:
    LogWatch() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        m_sink = std::make_shared<Sink>();
        auto logger = std::make_shared<spdlog::logger>("watch", m_sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~LogWatch() { SpdLogger::getInstance().setSpdLog(m_previous); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_sink->state->mutex);
        return m_sink->state->lines;
    }
    std::string text() const {
        std::string all;
        for (const auto& line : lines()) {
            all += line;
            all += '\n';
        }
        return all;
    }
    bool contains(const std::string& part) const { return count(part) > 0; }
    int count(const std::string& part) const {
        std::lock_guard lock(m_sink->state->mutex);
        return countLocked(part);
    }
    // Waits until `part` has been written at least `times` times; false at the time-out.
    bool waitFor(const std::string& part, int times = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20)) const {
        std::unique_lock lock(m_sink->state->mutex);
        return m_sink->state->written.wait_for(lock, timeout,
                                               [&] { return countLocked(part) >= times; });
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable written;
        std::vector<std::string> lines;
    };

    class Sink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
    public:
        std::shared_ptr<State> state = std::make_shared<State>();

    protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::string line(msg.payload.data(), msg.payload.size());
            {
                std::lock_guard lock(state->mutex);
                state->lines.push_back(std::move(line));
            }
            state->written.notify_all();
        }
        void flush_() override {}
    };

    int countLocked(const std::string& part) const {
        int n = 0;
        for (const auto& line : m_sink->state->lines) {
            if (line.find(part) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }

    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

}  // namespace testsupport
