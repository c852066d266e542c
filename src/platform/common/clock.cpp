/*
 * Backs Clock with two process-wide atomics: a flag for an installed test clock and the test time
 * in milliseconds. While the flag is set, both the wall and the steady reading return that time,
 * and sleeping adds to it instead of blocking. Otherwise the system and steady clocks are read.
 */
#include "clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<bool> g_testClockInstalled{false};
std::atomic<std::int64_t> g_testNow{0};
}  // namespace

std::int64_t Clock::nowMilliseconds() {
    if (g_testClockInstalled.load(std::memory_order_acquire)) {
        return g_testNow.load(std::memory_order_acquire);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Clock::sleepMilliseconds(int ms) {
    if (ms <= 0) {
        return;
    }
    if (g_testClockInstalled.load(std::memory_order_acquire)) {
        // Sleeping 250 ms at a test time of 1000 moves it to 1250 and returns at once.
        g_testNow.fetch_add(ms, std::memory_order_acq_rel);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t Clock::steadyMilliseconds() {
    if (g_testClockInstalled.load(std::memory_order_acquire)) {
        return g_testNow.load(std::memory_order_acquire);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Clock::simulated() {
    return g_testClockInstalled.load(std::memory_order_acquire);
}

Clock::TestState Clock::testState() {
    TestState state;
    state.installed = g_testClockInstalled.load(std::memory_order_acquire);
    state.now = g_testNow.load(std::memory_order_acquire);
    return state;
}

void Clock::setTestState(TestState state) {
    // The time first, so that no reader sees the flag with a stale time.
    g_testNow.store(state.now, std::memory_order_release);
    g_testClockInstalled.store(state.installed, std::memory_order_release);
}

void Clock::setTestNow(std::int64_t ms) {
    // Changes only the time, not the flag; readers see it only while a test clock is installed.
    g_testNow.store(ms, std::memory_order_release);
}

void Clock::advanceTestNow(std::int64_t ms) {
    g_testNow.fetch_add(ms, std::memory_order_acq_rel);
}
