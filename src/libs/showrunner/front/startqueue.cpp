/*
 * Decides by the millisecond clock whether a start of play may go now, and keeps the others for
 * retries driven by the timer's retryDue signal.
 */
#include "front/startqueue.h"

#include <QTimer>

#include <common/lumotime.h>
#include <common/spdlogger.h>

namespace {

constexpr int kRetryMs = 500;
constexpr int kStartGapMs = 500;

}  // namespace

StartQueue::StartQueue(QObject* parent) : QObject(parent), m_retryTimer(new QTimer(this)) {
    connect(m_retryTimer, &QTimer::timeout, this, &StartQueue::retryDue);
}

bool StartQueue::admit(const lw::PlayDataInfo& data, const std::vector<lw::PlayDataInfo>& updates) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    if (!m_firstStart) {
        const std::int64_t interval = now - m_lastStartTime;
        LOG_DEBUG("internal in {}, now {}, last {}", interval, now, m_lastStartTime);
        // A clock that went back (now below last) admits at once. Example: last 1000 and now 1300
        // give 300 < 500, so the start waits; now 1500 goes.
        if (now >= m_lastStartTime && interval < kStartGapMs) {
            std::lock_guard lock(m_waitingMutex);
            // Back-to-back requests for the same plan list keep only the first, and its update
            // list is not refreshed.
            if (m_waiting.empty() || m_waiting.back().data.planlistPath != data.planlistPath) {
                m_waiting.push_back(Request{data, updates});
            }
            LOG_DEBUG("not stop or start time too close internal = {}", interval);
            return false;
        }
    }
    m_firstStart = false;
    m_lastStartTime = now;
    return true;
}

void StartQueue::retryNewest(const std::function<bool(const Request&)>& start) {
    Request newest;
    {
        std::lock_guard lock(m_waitingMutex);
        if (m_waiting.empty()) {
            return;
        }
        newest = m_waiting.back();
    }
    // Unlocked: the start may come back here and wait again.
    if (start(newest)) {
        std::lock_guard lock(m_waitingMutex);
        // Swapping with an empty deque frees every waiting request, including any added while
        // `start` ran unlocked.
        decltype(m_waiting)().swap(m_waiting);
        LOG_DEBUG("Clear the stack");
    }
}

void StartQueue::startRetrying() {
    m_retryTimer->start(kRetryMs);
}

void StartQueue::stopRetrying() {
    m_retryTimer->stop();
}
