/*
 * Each TestClock saves Clock's test state, installs its own time, and restores the saved state
 * when destroyed, so nested clocks must end in reverse order. set, advance and now act on Clock's
 * shared test time.
 */
#include "common/testclock.h"

#include <QDateTime>

#include "clock.h"

// Reads Clock, so inside another TestClock it starts at that clock's time.
TestClock::TestClock() : TestClock(Clock::nowMilliseconds()) {}

TestClock::TestClock(std::int64_t ms) {
    const Clock::TestState previous = Clock::testState();
    m_previousInstalled = previous.installed;
    m_previousNow = previous.now;
    Clock::setTestState({true, ms});
}

TestClock::TestClock(const QDateTime& time) : TestClock(time.toMSecsSinceEpoch()) {}

TestClock::~TestClock() {
    Clock::setTestState({m_previousInstalled, m_previousNow});
}

void TestClock::set(std::int64_t ms) {
    Clock::setTestNow(ms);
}

void TestClock::set(const QDateTime& time) {
    set(time.toMSecsSinceEpoch());
}

void TestClock::advance(std::int64_t ms) {
    Clock::advanceTestNow(ms);
}

std::int64_t TestClock::now() const {
    return Clock::nowMilliseconds();
}
