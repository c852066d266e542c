#pragma once

#include <cstdint>

// The one place the wall clock is read and the calling thread is put to sleep. While a
// TestClock exists, "now" is the value it holds and sleeping advances it instead.
class Clock {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t nowMilliseconds();
    // Waits `ms` milliseconds (nothing for ms <= 0); under a test clock, advances it.
    static void sleepMilliseconds(int ms);
    // Milliseconds of the monotonic clock (setting the wall clock does not move it); under a
    // test clock, the test clock's time.
    static std::int64_t steadyMilliseconds();
    // Whether a test clock is installed.
    static bool simulated();

private:
    friend class TestClock;

    struct TestState {
        bool installed = false;
        std::int64_t now = 0;
    };
    static TestState testState();
    static void setTestState(TestState state);
    static void setTestNow(std::int64_t ms);
    static void advanceTestNow(std::int64_t ms);
};
