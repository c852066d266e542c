/*
 * Tests the process-wide time source read through LumoTime, sleepMS and steadyMS. While a
 * TestClock object is alive, it replaces the real wall clock with a value that can be set and
 * advanced. Clocks nest: the inner one wins until it is destroyed, and then the outer one is seen
 * again. sleepMS advances the simulated time instead of blocking, and steadyMS follows the
 * simulated time while any TestClock exists. The Berlin fixture pins the process time zone so that
 * day starts and texts can be checked across the 2024 daylight-saving switches, and a last test
 * checks that thread ids come from the operating system.
 */
#include <common/commonutils.h>
#include <common/lumotime.h>
#include <common/testclock.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDateTime>
#include <QTimeZone>

#include "support/timezone.h"

namespace {

// Parses an ISO 8601 UTC text with milliseconds into milliseconds since the epoch, so
// "1970-01-01T00:00:01.500Z" gives 1500; a text that does not parse records a test failure naming
// that text.
std::int64_t utcMs(const char* isoUtc) {
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODateWithMs);
    EXPECT_TRUE(t.isValid()) << isoUtc;
    return t.toMSecsSinceEpoch();
}

// Reads the system clock directly, bypassing LumoTime, so a test can bound the value a TestClock
// captured when it was made.
std::int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(TestClockTest, HoldsSetAndAdvancedTimeAndRestoresTheRealClock) {
    {
        // Starts 1 000 ms after the epoch; advance adds to it, so 1 000 + 1 999 gives 2 999, and
        // whole seconds truncate that to 2.
        TestClock clock(1'000);
        EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 1'000);
        clock.advance(1'999);
        EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 2'999);
        EXPECT_EQ(LumoTime::getCurrentSeconds(), 2);  // truncated
        // The instant is given in UTC, but currentDateTime hands back the same instant as local
        // time.
        clock.set(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), QTimeZone::utc()));
        EXPECT_EQ(LumoTime::getCurrentMilliseconds(), utcMs("2024-05-06T07:08:09.010Z"));
        EXPECT_EQ(LumoTime::currentDateTime().toMSecsSinceEpoch(),
                  utcMs("2024-05-06T07:08:09.010Z"));
        EXPECT_EQ(LumoTime::currentDateTime().timeSpec(), Qt::LocalTime);
    }
    // Far from the test values: the real clock is back (no timing involved).
    EXPECT_GT(LumoTime::getCurrentMilliseconds(), utcMs("2024-05-07T00:00:00Z"));
}

TEST(TestClockTest, InnerClockGivesBackTheOuterOne) {
    TestClock outer(5'000);
    {
        TestClock inner(9'000);
        inner.advance(1);
        EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 9'001);
    }
    // Destroying the inner clock brings back the outer clock's 5 000, not the inner one's 9 001,
    // and the outer clock can still be advanced afterwards.
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 5'000);
    outer.advance(10);
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 5'010);
}

TEST(TestClockTest, DefaultClockStartsFrozenAtTheRealTime) {
    const std::int64_t before = realNowMs();
    // With no argument, the clock captures the real time once and then holds it, so two reads
    // agree and lie between the real times read before and after construction.
    TestClock clock;
    const std::int64_t frozen = LumoTime::getCurrentMilliseconds();
    EXPECT_GE(frozen, before);
    EXPECT_LE(frozen, realNowMs());
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), frozen);
}

TEST(TestClockTest, SleepAdvancesTheTestClockInsteadOfSleeping) {
    TestClock clock(0);
    // Each 300 ms of sleep moves the clock by exactly 300; zero and negative durations leave it
    // unchanged.
    sleepMS(300);
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 300);
    sleepMS(0);
    sleepMS(-50);
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 300);

    // Sleeps of many threads add up exactly.
    std::vector<std::thread> threads;
    // 4 threads × 1 000 sleeps × 2 ms: the final 300 + 8 000 = 8 300 holds only if no concurrent
    // advance is lost.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 1'000; ++i) {
                sleepMS(2);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(LumoTime::getCurrentMilliseconds(), 300 + 4 * 1'000 * 2);
}

TEST(TestClockTest, SteadyTimeFollowsTheTestClockWhileOneExists) {
    // Outside any TestClock, steadyMS is real monotonic time; inside one it equals the simulated
    // milliseconds, here 42 and then 50.
    EXPECT_FALSE(clockIsSimulated());
    const std::int64_t before = steadyMS();
    EXPECT_GE(steadyMS(), before);
    {
        TestClock clock(42);
        EXPECT_TRUE(clockIsSimulated());
        EXPECT_EQ(steadyMS(), 42);
        clock.advance(8);
        EXPECT_EQ(steadyMS(), 50);
    }
    EXPECT_FALSE(clockIsSimulated());
    EXPECT_GE(steadyMS(), before);  // the monotonic clock again
}

// Runs a test in the time zone of Berlin, restoring the process's zone afterwards.
class BerlinTimeTest : public ::testing::Test {
private:
    // Held as a member so that the zone switch spans the whole test, construction to teardown.
    testsupport::ScopedTimeZone m_zone{"Europe/Berlin"};
};

TEST_F(BerlinTimeTest, FirstMillisecondOfTodayIsLocalMidnightAlsoOnDaylightSavingDays) {
    struct Case {
        const char* now;
        const char* dayStart;
    };
    // Each case pairs a UTC instant with the UTC instant of the local midnight that began its day.
    // For example, 2024-03-31T10:00Z is 12:00 summer time, but that day began at 00:00 winter time
    // (UTC+1), which is 23:00Z the day before. The 22:00Z cases are the first millisecond of the
    // next local day, and 27 October runs 25 hours, up to 22:59:59.999Z.
    const Case cases[] = {
        // An ordinary winter day (UTC+1).
        {"2024-01-15T12:00:00.000Z", "2024-01-14T23:00:00.000Z"},
        // 31 March 2024: clocks go from 02:00 to 03:00, midnight was still UTC+1.
        {"2024-03-31T00:30:00.000Z", "2024-03-30T23:00:00.000Z"},
        {"2024-03-31T10:00:00.000Z", "2024-03-30T23:00:00.000Z"},
        {"2024-03-31T21:59:59.999Z", "2024-03-30T23:00:00.000Z"},
        {"2024-03-31T22:00:00.000Z", "2024-03-31T22:00:00.000Z"},
        // 27 October 2024: clocks go from 03:00 back to 02:00, midnight was UTC+2.
        {"2024-10-26T21:59:59.999Z", "2024-10-25T22:00:00.000Z"},
        {"2024-10-26T22:00:00.000Z", "2024-10-26T22:00:00.000Z"},
        {"2024-10-27T19:00:00.000Z", "2024-10-26T22:00:00.000Z"},
        {"2024-10-27T22:59:59.999Z", "2024-10-26T22:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        TestClock clock(utcMs(c.now));
        EXPECT_EQ(LumoTime::getFirstMillisecondOfToday(), utcMs(c.dayStart));
    }
}

TEST_F(BerlinTimeTest, TextsAreLocalTime) {
    struct Case {
        const char* time;
        std::string date;
        std::string dateTime;
        std::string timeOfDay;
    };
    // At 23:30:05Z on 30 March it is already 31 March in Berlin (UTC+1), so date, date-time and
    // time of day all follow the local calendar. By 10:00Z on 31 March summer time has begun,
    // which gives 12:00.
    const Case cases[] = {
        {"2024-03-31T10:00:00.042Z", "2024-03-31", "2024-03-31 12:00:00.042", "12:00:00.042"},
        {"2024-03-30T23:30:05.000Z", "2024-03-31", "2024-03-31 00:30:05.000", "00:30:05.000"},
        {"2024-01-15T21:59:59.999Z", "2024-01-15", "2024-01-15 22:59:59.999", "22:59:59.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const std::int64_t ms = utcMs(c.time);
        EXPECT_EQ(LumoTime::formatDate(ms), c.date);
        EXPECT_EQ(LumoTime::formatDateTime(ms), c.dateTime);
        EXPECT_EQ(LumoTime::formatTime(ms), c.timeOfDay);
    }
}

TEST(ThreadIdTest, IsTheOperatingSystemThreadId) {
    // gtest runs tests on the main thread, whose thread id is the process id.
    EXPECT_EQ(getCurrentThreadId(), static_cast<std::uint64_t>(::getpid()));
    std::uint64_t other = 0;
    std::thread thread([&other] { other = getCurrentThreadId(); });
    thread.join();
    EXPECT_NE(other, 0u);
    // A second thread gets a nonzero id of its own, distinct from the main thread's.
    EXPECT_NE(other, getCurrentThreadId());
}

}  // namespace
