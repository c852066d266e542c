#pragma once

// Captures what the process logger writes while it exists, at every level, so that a test can
// check log lines, also while other threads log. Restores the previous logger when it goes.

#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <common/spdlogger.h>

namespace testsupport {

// Keeps what is logged as text; written and read under the sink's lock.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::string text() {
        std::lock_guard lock(mutex_);
        return m_text;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(message, formatted);
        m_text.append(formatted.data(), formatted.size());
    }
    void flush_() override {}

private:
    std::string m_text;
};

class LogCapture {
public:
    LogCapture()
        : m_sink(std::make_shared<CaptureSink>()),
          m_previous(SpdLogger::getInstance().getSpdLog()) {
        m_sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("capture", m_sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~LogCapture() { SpdLogger::getInstance().setSpdLog(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return m_sink->text(); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

    // The messages written so far, in order, each without the logger's source suffix
    // (" \n //file:function()#line.").
    std::vector<std::string> messages() const {
        static const std::regex suffix(R"( \n //[^\n]*#[0-9]+\.\n)");
        const std::string all = text();
        std::vector<std::string> found;
        std::sregex_token_iterator it(all.begin(), all.end(), suffix, -1);
        for (; it != std::sregex_token_iterator(); ++it) {
            found.push_back(*it);
        }
        if (!found.empty() && found.back().empty()) {
            found.pop_back();
        }
        return found;
    }

private:
    std::shared_ptr<CaptureSink> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

}  // namespace testsupport
