#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// What a control session shares with its watchdog threads. The session owns one block and every
// watchdog holds it too, so a watchdog outlives its session safely: the session's destructor
// clears `alive` under the mutex and wakes the watchdogs, which then end without touching it.
struct WatchdogState {
    // Advanced by the session's thread each time it handles a tick request, wrapping to 0 after
    // 99999. A watchdog finding it unchanged after a whole interval reports a stall.
    std::atomic<std::int32_t> tick{0};
    // Cleared once a stall has been reported: every watchdog then ends.
    std::atomic<bool> running{true};
    // The time a watchdog gives the session to answer, 8000 ms; tests shorten it.
    std::atomic<std::int32_t> intervalMs{8000};

    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by `mutex`: while true the session exists, and the two calls below may run.
    bool alive = true;
    std::function<void()> requestTick;  // emits the session's signalTickChange()
    std::function<void()> reportStuck;  // emits the session's stuck()

    // Called on the session's thread.
    void advanceTick() { tick.store((tick.load() + 1) % 100000); }

    // Ends the watchdogs: no call reaches the session from now on. Waits for a call in progress.
    void retire();
};

// The body of a watchdog thread (the thread is detached by whoever starts it):
//   while running: note the tick, ask the session for a tick, wait one interval; an unchanged
//   tick clears `running`, logs "Main thread stuck detected , emit signal" at critical level
//   and reports the stall.
// The interval is measured on the monotonic clock, or on the test clock while one exists.
void runWatchdog(std::shared_ptr<WatchdogState> state);

// Watchdog threads still running in the process.
int runningWatchdogs();
