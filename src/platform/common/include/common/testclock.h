#pragma once

#include <cstdint>

#include <common/common_global.h>

class QDateTime;

// Replaces the process clock while it exists: LumoTime's "now" is the value it holds, and
// sleepMS() advances it instead of sleeping. Destroying it brings the previous clock back
// (the real one, or an enclosing TestClock with its time). Safe to read and advance from
// any thread; create and destroy test clocks in nested order.
class COMMON_EXPORT TestClock {
public:
    // Freezes the clock at the real current time.
    TestClock();
    explicit TestClock(std::int64_t ms);
    explicit TestClock(const QDateTime& time);
    ~TestClock();

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Milliseconds since the epoch.
    void set(std::int64_t ms);
    void set(const QDateTime& time);
    void advance(std::int64_t ms);
    std::int64_t now() const;

private:
    bool m_previousInstalled = false;
    std::int64_t m_previousNow = 0;
};
