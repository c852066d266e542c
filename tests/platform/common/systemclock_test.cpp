/*
 * Tests SystemClock, which sets the machine's clock through a replaceable setter function shared
 * by the whole process. replaceSetter installs a new setter and returns the one it replaced, so
 * callers can stack setters and restore them. setCurrentMilliseconds hands its value to the
 * current setter and returns that setter's answer. RecordingSetter uses this to capture requested
 * times without touching the real clock, and toTimespec's conversion is checked, negative times
 * included.
 */
#include <common/systemclock.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Installs a recording setter for the test's lifetime; the real clock is never set.
class RecordingSetter {
public:
    explicit RecordingSetter(bool answer) {
        // The lambda captures this, so the object must not move or be copied while installed,
        // which is why copying is deleted.
        m_previous = SystemClock::replaceSetter([this, answer](std::int64_t ms) {
            m_calls.push_back(ms);
            return answer;
        });
    }
    ~RecordingSetter() { SystemClock::replaceSetter(m_previous); }
    RecordingSetter(const RecordingSetter&) = delete;
    RecordingSetter& operator=(const RecordingSetter&) = delete;

    const std::vector<std::int64_t>& calls() const { return m_calls; }

private:
    // The setter in place before this one, put back by the destructor, so nested RecordingSetters
    // unwind in reverse order.
    SystemClock::Setter m_previous;
    std::vector<std::int64_t> m_calls;
};

TEST(SystemClockTest, TestsRunWithASetterThatRefuses) {
    // Put in place for every test executable (tests/support/refusingclocksetter.cpp).
    const SystemClock::Setter installed = SystemClock::replaceSetter({});
    SystemClock::replaceSetter(installed);

    ASSERT_TRUE(installed) << "the tests would set the machine's clock";
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_FALSE(installed(now));
}

TEST(SystemClockTest, SetsThroughTheInstalledSetterAndAnswersItsResult) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        RecordingSetter setter(answer);

        // The value reaches the setter unchanged, and its answer comes back as given, for both
        // true and false.
        EXPECT_EQ(SystemClock::setCurrentMilliseconds(1'721'037'600'123), answer);
        EXPECT_EQ(setter.calls(), std::vector<std::int64_t>{1'721'037'600'123});
    }
}

TEST(SystemClockTest, ReplacingAnswersThePreviousSetterSoItCanBeRestored) {
    RecordingSetter outer(true);
    {
        RecordingSetter inner(false);
        EXPECT_FALSE(SystemClock::setCurrentMilliseconds(1));
    }
    // The inner setter put the outer one back.
    EXPECT_TRUE(SystemClock::setCurrentMilliseconds(2));
    EXPECT_EQ(outer.calls(), std::vector<std::int64_t>{2});
}

TEST(SystemClockTest, SetterInstalledOnOneThreadServesAnother) {
    RecordingSetter setter(true);
    bool answer = false;
    // The setter is shared across the process, not kept per thread, so a call from a new thread
    // reaches it.
    std::thread other([&answer] { answer = SystemClock::setCurrentMilliseconds(42); });
    other.join();

    EXPECT_TRUE(answer);
    EXPECT_EQ(setter.calls(), std::vector<std::int64_t>{42});
}

TEST(SystemClockTest, TimespecRoundsSecondsDownAndKeepsNanosecondsPositive) {
    struct Case {
        std::int64_t ms;
        std::int64_t seconds;
        long nanoseconds;
    };
    // Seconds round toward minus infinity and nanoseconds stay in 0 to 999 999 999. So -1 ms is -1
    // s plus 999 000 000 ns, and -1 001 ms is -2 s plus 999 000 000 ns.
    const Case cases[] = {
        {0, 0, 0},
        {1'500, 1, 500'000'000},
        {1'721'037'600'123, 1'721'037'600, 123'000'000},
        {999, 0, 999'000'000},
        {-1, -1, 999'000'000},
        {-1'000, -1, 0},
        {-1'001, -2, 999'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        const timespec time = SystemClock::toTimespec(c.ms);
        EXPECT_EQ(static_cast<std::int64_t>(time.tv_sec), c.seconds);
        EXPECT_EQ(time.tv_nsec, c.nanoseconds);
    }
}

}  // namespace
