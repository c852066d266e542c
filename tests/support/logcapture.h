#pragma once

// Captures what the process logger writes while it exists, at every level, so that a test can
// check log lines. Restores the previous logger when it goes.

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include <common/spdlogger.h>

namespace testsupport {

class LogCapture {
public:
    LogCapture() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_out);
        sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~LogCapture() { SpdLogger::getInstance().setSpdLog(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return m_out.str(); }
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
    std::ostringstream m_out;
    std::shared_ptr<spdlog::logger> m_previous;
};

}  // namespace testsupport
