#include "session/watchdog.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <common/commonutils.h>
#include <common/spdlogger.h>

namespace {

std::atomic<int> g_runningWatchdogs{0};

// While a test clock stands in, its time moves only when the test moves it: look again after
// this much real time.
constexpr std::int64_t kSimulatedClockPollMs = 1;

class RunningWatchdog {
public:
    RunningWatchdog() { g_runningWatchdogs.fetch_add(1); }
    ~RunningWatchdog() { g_runningWatchdogs.fetch_sub(1); }
    RunningWatchdog(const RunningWatchdog&) = delete;
    RunningWatchdog& operator=(const RunningWatchdog&) = delete;
};

// Waits until `deadline` (steadyMS time) or until the session retires; true when the deadline
// was reached with the session still alive.
bool waitUntil(WatchdogState& state, std::unique_lock<std::mutex>& lock, std::int64_t deadline) {
    while (state.alive) {
        const std::int64_t remaining = deadline - steadyMS();
        if (remaining <= 0) {
            return true;
        }
        const std::int64_t slice =
            clockIsSimulated() ? std::min(remaining, kSimulatedClockPollMs) : remaining;
        state.wake.wait_for(lock, std::chrono::milliseconds(slice));
    }
    return false;
}

}  // namespace

void WatchdogState::retire() {
    {
        std::lock_guard lock(mutex);
        alive = false;
        requestTick = nullptr;
        reportStuck = nullptr;
    }
    wake.notify_all();
}

void runWatchdog(std::shared_ptr<WatchdogState> state) {
    RunningWatchdog counted;
    std::unique_lock lock(state->mutex);
    while (state->alive && state->running.load()) {
        // Each watchdog judges by the tick it saw itself when its interval began.
        const std::int32_t seen = state->tick.load();
        const std::int64_t deadline = steadyMS() + state->intervalMs.load();
        state->requestTick();
        if (!waitUntil(*state, lock, deadline) || !state->running.load()) {
            return;
        }
        if (state->tick.load() == seen) {
            state->running.store(false);
            COMMON_LOG_AT(::LogLevel::Critical, "Main thread stuck detected , emit signal");
            state->reportStuck();
            return;
        }
    }
}

int runningWatchdogs() {
    return g_runningWatchdogs.load();
}
