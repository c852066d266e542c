#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "playerbase/playerbase_global.h"

// A one-way exit signal: one thread raises it, any number of others wait for it with a
// time-out. Once raised it stays raised. Safe to use from any thread.
class PLAYERBASE_EXPORT ExistHelper {
public:
    ExistHelper() = default;
    ExistHelper(const ExistHelper&) = delete;
    ExistHelper& operator=(const ExistHelper&) = delete;

    // The process-wide signal.
    static ExistHelper& getInstance();

    // Raises the signal and wakes every waiting thread.
    void notify();
    // no_timeout as soon as the signal is raised, timeout when `timeout` passed first; a
    // time-out of 0 or less only checks the signal.
    std::cv_status wait_for(std::chrono::milliseconds timeout);
    bool isExit() const;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::atomic<bool> m_bExist{false};
};
