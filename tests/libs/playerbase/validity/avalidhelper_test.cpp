/*
 * Tests the singleton AvalidHelper, which decides whether constraints with start, end and cron
 * texts are open at a moment: plain windows, all-day checks, day filters from cron lists,
 * repeating and one-off spots, time points, end-of-schedule checks, and the scene tree of play
 * lists, pages and widgets. Most tests take the time from a TestClock; the ZonedTest-based ones
 * run once for each zone parameter, and the Berlin tests fix Europe/Berlin for its daylight-saving
 * changes. expectWindow checks that every entry point of the window test gives one answer. The
 * window-table tests compare the play-list check, which keeps a table of windows from earlier
 * checks, with fresh scene checks after changes, copies and moves, and over random lists.
 */
#include "playerbase/validity/avalidhelper.h"

#include <common/testclock.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libs/playerbase/validity/validitytestsupport.h"
#include "playerbase/jsonserializer/model/dispatchconstraint.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/validity/cronhelper.h"
#include "support/logcapture.h"

namespace {

using validitytest::local;
using validitytest::localMs;
using Texts = std::vector<std::string>;

// The line an empty constraint list logs; tests count it to see which entry points log and how
// often.
constexpr const char* kEmptyListLog =
    "AvalidHelper::isAvalid widgetConstraints size = 0 bHasAvalidConstraint is false";

AvalidHelper& avalid() {
    return AvalidHelper::getInstance();
}

lw::Constraint window(std::string start, std::string end, Texts cron = {}) {
    lw::Constraint c;
    c.startTime = std::move(start);
    c.endTime = std::move(end);
    c.cron = std::move(cron);
    return c;
}

// A window open at any moment the tests use; kLongClosed ends long before any clock set here.
const lw::Constraint kAlwaysOpen =
    window("1970-01-01T00:00:00Z+08:00", "4012-01-01T24:00:00Z+08:00");
const lw::Constraint kLongClosed = window("2000-01-01T00:00:00Z", "2000-01-02T00:00:00Z");

lw::ScheduleConstraint scheduleConstraint(ScheduleConstraintTypeEnum type, std::string start,
                                          std::string end, Texts cron, int duration = 0) {
    lw::ScheduleConstraint c;
    c.type = type;
    c.startTime = std::move(start);
    c.endTime = std::move(end);
    c.cron = std::move(cron);
    c.duration = duration;
    return c;
}

// A full date-time text of a local moment.
std::string text(const QDateTime& t) {
    // Formats with a literal 'Z' and no offset, the same form the windows below are written in.
    return t.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'")).toStdString();
}

// Counts matches that do not overlap, moving on past each match.
std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

// Parameterized by the zone fixture, so each TEST_P below runs under every zone it provides.
class AvalidHelperTest : public validitytest::ZonedTest {};
INSTANTIATE_ZONED_TEST(AvalidHelperTest);

// Every form of the window test gives the same answer for a window whose texts carry dates.
void expectWindow(const lw::Constraint& c, std::int64_t ms, bool open) {
    // The clock is set for the variants that read the current time, and the same moment is passed
    // in seconds to the others.
    TestClock clock(ms);
    const std::int64_t seconds = ms / 1000;
    EXPECT_EQ(avalid().isAvalid(c.startTime, c.endTime, c.cron), open) << "now";
    // kLongClosed goes first in each list so the list's answer must come from c alone, which shows
    // a list is open when any of its windows is.
    EXPECT_EQ(avalid().isAvalid(std::vector<lw::Constraint>{kLongClosed, c}), open) << "list, now";
    EXPECT_EQ(avalid().isAvalid(c, seconds), open) << "constraint, seconds";
    EXPECT_EQ(avalid().isAvalid(c.startTime, c.endTime, c.cron, seconds), open) << "seconds";
    EXPECT_EQ(avalid().isAvalid(std::vector<lw::Constraint>{kLongClosed, c}, seconds), open)
        << "list, seconds";
    // A NORMAL schedule constraint with the same texts must give the same answer as the plain
    // window.
    EXPECT_EQ(avalid().isScheduleConstrainAvalid(scheduleConstraint(
                  ScheduleConstraintTypeEnum::NORMAL, c.startTime, c.endTime, c.cron)),
              open)
        << "schedule constraint";
}

TEST_P(AvalidHelperTest, AWindowIsARangeOfDaysWithOneRangeOfHoursOnEach) {
    const Texts everyDay = {"0 0 0 ? * 1,2,3,4,5,6,7"};
    // Open from 08:00 to 18:00 on each day from 1 to 31 January, with a cron list that passes
    // every day of the week.
    const lw::Constraint january = window("2024-01-01T08:00:00Z", "2024-01-31T18:00:00Z", everyDay);
    // A start hour later than the end hour makes a window that is never open, neither late at
    // night nor early in the morning.
    const lw::Constraint overnight = window("2024-01-01T22:00:00Z", "2024-01-31T06:00:00Z");
    // An end time of 24:00 on 1 June covers that whole day, up to 23:59:59.999.
    const lw::Constraint firstOfJune = window("2024-06-01T00:00:00Z", "2024-06-01T24:00:00Z");
    const lw::Constraint impossibleStart = window("2024-02-30T10:00:00Z", "2024-03-31T18:00:00Z");
    const lw::Constraint impossibleEnd = window("2024-01-01T10:00:00Z", "2024-02-30T18:00:00Z");
    // Around the daylight-saving changes of Berlin (31 March, 27 October 2024).
    const lw::Constraint earlyHours = window("2024-03-01T02:30:00Z", "2024-12-31T03:30:00Z");
    const lw::Constraint fromTheGap = window("2024-03-31T02:30:00Z", "2024-03-31T23:00:00Z");
    struct Case {
        const lw::Constraint& window;
        std::int64_t at;
        bool open;
    };
    // The date texts bound the days and the time texts bound the hours of each day, so 19:00 on a
    // day within the range is closed.
    const Case cases[] = {
        {january, localMs(2024, 1, 15, 12), true},
        {january, localMs(2024, 1, 15, 19), false},  // between start and end, but after hours
        {january, localMs(2024, 1, 15, 8), true},
        {january, localMs(2024, 1, 15, 7, 59, 59, 999), false},
        {january, localMs(2024, 1, 15, 18, 0, 0, 900), true},  // inclusive to the second
        {january, localMs(2024, 1, 15, 18, 0, 1), false},
        {january, localMs(2024, 1, 1, 8), true},
        {january, localMs(2024, 1, 31, 18), true},
        {january, localMs(2023, 12, 31, 12), false},
        {january, localMs(2024, 2, 1, 12), false},
        {overnight, localMs(2024, 1, 15, 23), false},
        {overnight, localMs(2024, 1, 15, 3), false},
        {overnight, localMs(2024, 1, 15, 12), false},
        {kAlwaysOpen, localMs(1970, 1, 1), true},
        {kAlwaysOpen, localMs(2024, 3, 31, 12), true},
        {kAlwaysOpen, localMs(2024, 10, 27, 23, 59, 59, 999), true},
        {kAlwaysOpen, localMs(4012, 1, 1, 23, 59, 59), true},
        {firstOfJune, localMs(2024, 6, 1), true},
        {firstOfJune, localMs(2024, 6, 1, 23, 59, 59, 999), true},
        {firstOfJune, localMs(2024, 5, 31, 23, 59, 59), false},
        {firstOfJune, localMs(2024, 6, 2), false},
        // A date that does not exist does not restrict the days.
        {impossibleStart, localMs(2000, 1, 1, 12), true},
        {impossibleStart, localMs(2024, 3, 31, 18), true},
        {impossibleStart, localMs(2024, 3, 31, 9, 59, 59), false},
        {impossibleStart, localMs(2024, 4, 1, 12), false},
        {impossibleEnd, localMs(2030, 5, 5, 12), true},
        {impossibleEnd, localMs(2030, 5, 5, 9), false},
        {earlyHours, localMs(2024, 3, 31, 3), true},
        {earlyHours, localMs(2024, 3, 31, 3, 31), false},
        {earlyHours, localMs(2024, 10, 27, 2, 45), true},
        {fromTheGap, localMs(2024, 3, 31, 3), true},
        {fromTheGap, localMs(2024, 3, 31, 1, 59), false},
    };
    // The trace shows the window and the local moment of a failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(
            c.window.startTime + " .. " + c.window.endTime + " at " +
            QDateTime::fromMSecsSinceEpoch(c.at).toString(Qt::ISODateWithMs).toStdString());
        expectWindow(c.window, c.at, c.open);
    }
}

TEST_P(AvalidHelperTest, TheCronListFiltersTheDaysOfAWindow) {
    // Monday to Friday in the day-of-week field, where 1 is Sunday and 7 Saturday.
    const Texts workDays = {"0 0 0 ? * 2,3,4,5,6 *"};
    const lw::Constraint c = window("2024-01-01T08:00:00Z", "2024-12-31T18:00:00Z", workDays);
    expectWindow(c, localMs(2024, 3, 2, 12), false);  // Saturday
    expectWindow(c, localMs(2024, 3, 3, 12), false);  // Sunday
    expectWindow(c, localMs(2024, 3, 4, 12), true);   // Monday
    expectWindow(c, localMs(2024, 3, 4, 19), false);
    // A month day and month, 15 June, filter the days with no day of the week named.
    expectWindow(window(c.startTime, c.endTime, {"0 0 0 15 6 ? *"}), localMs(2024, 6, 15, 12),
                 true);
    expectWindow(window(c.startTime, c.endTime, {"0 0 0 15 6 ? *"}), localMs(2024, 6, 14, 12),
                 false);
}

TEST_P(AvalidHelperTest, TimesOfDayFallOnTheClocksDay) {
    // Texts with no date fall on the clock's day, whatever moment is being tested.
    const lw::Constraint office = window("08:00:00", "18:00:00");
    TestClock clock(localMs(2024, 3, 31, 12));
    EXPECT_TRUE(avalid().isAvalid(office.startTime, office.endTime, office.cron));
    EXPECT_TRUE(avalid().isAvalid(std::vector<lw::Constraint>{office}));
    EXPECT_TRUE(avalid().isAvalid(office, localMs(2024, 3, 31, 17) / 1000));
    EXPECT_FALSE(avalid().isAvalid(office, localMs(2024, 3, 31, 7) / 1000));
    // A moment of another day is not in today's window.
    EXPECT_FALSE(avalid().isAvalid(office, localMs(2024, 3, 30, 12) / 1000));
    EXPECT_FALSE(avalid().isAvalid(office.startTime, office.endTime, office.cron,
                                   localMs(2024, 4, 1, 12) / 1000));

    // On a new clock day the window moves with it: before 08:00 closed, at 18:00 open, and 09:00
    // that day open.
    clock.set(localMs(2024, 4, 1, 7, 59, 59));
    EXPECT_FALSE(avalid().isAvalid(office.startTime, office.endTime, office.cron));
    clock.set(localMs(2024, 4, 1, 18));
    EXPECT_TRUE(avalid().isAvalid(office.startTime, office.endTime, office.cron));
    EXPECT_TRUE(avalid().isAvalid(office, localMs(2024, 4, 1, 9) / 1000));
}

TEST_P(AvalidHelperTest, ATextThatDoesNotParseClosesTheWindow) {
    TestClock clock(localMs(2024, 6, 1, 12));
    // An empty start, an empty end, a space in place of 'T', and a date start with a short time
    // end.
    const lw::Constraint cases[] = {
        window("", "4012-01-01T24:00:00Z"),
        window("1970-01-01T00:00:00Z", ""),
        window("2024-05-01 08:30:00Z", "4012-01-01T24:00:00Z"),
        window("1970-01-01T00:00:00Z", "12:00"),
    };
    testsupport::LogCapture log;
    for (const lw::Constraint& c : cases) {
        SCOPED_TRACE(c.startTime + " .. " + c.endTime);
        expectWindow(c, localMs(2024, 6, 1, 12), false);
        // Unparsed texts close the window for the all-day check and for a SPOTS constraint with a
        // cycle as well.
        EXPECT_FALSE(avalid().isAllDayAvalid(c.startTime, c.endTime, c.cron));
        EXPECT_FALSE(avalid().isScheduleConstrainAvalid(scheduleConstraint(
            ScheduleConstraintTypeEnum::SPOTS, c.startTime, c.endTime, {"0/60 * * * * * *"}, 59)));
    }
    // The all-day check logs the unparsed texts, with the empty start as nothing between '=' and
    // ','.
    EXPECT_TRUE(
        log.contains("AvalidHelper::isAllDayAvalid format datetime string error, startTime "
                     "string = , endTime string = 4012-01-01T24:00:00Z"))
        << log.text();
}

TEST_P(AvalidHelperTest, ListsOfConstraints) {
    TestClock clock(localMs(2024, 6, 1, 12));
    const std::int64_t seconds = localMs(2024, 6, 1, 12) / 1000;
    {
        testsupport::LogCapture log;
        // The variant that reads the clock logs the empty list once; the variant given seconds
        // logs nothing.
        EXPECT_FALSE(avalid().isAvalid(std::vector<lw::Constraint>{}));
        EXPECT_EQ(occurrences(log.text(), kEmptyListLog), 1u);
    }
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(avalid().isAvalid(std::vector<lw::Constraint>{}, seconds));
        EXPECT_EQ(occurrences(log.text(), kEmptyListLog), 0u);
    }
    // One open window among closed ones is enough, wherever it stands in the list.
    const std::vector<lw::Constraint> secondOpen = {kLongClosed, kAlwaysOpen, kLongClosed};
    EXPECT_TRUE(avalid().isAvalid(secondOpen));
    EXPECT_TRUE(avalid().isAvalid(secondOpen, seconds));
    EXPECT_FALSE(avalid().isAvalid(std::vector<lw::Constraint>{kLongClosed, kLongClosed}));
}

TEST_P(AvalidHelperTest, AllDayNeedsTheWindowToCoverTodayAndTomorrowWhole) {
    // All day means open from 00:00:00 today through at least 23:59:59 tomorrow, so a window
    // ending with today is not enough.
    TestClock clock(localMs(2024, 6, 1, 12));  // a Saturday
    struct Case {
        const char* start;
        const char* end;
        Texts cron;
        bool allDay;
    };
    // The cron list is tested against today only: Saturday-only passes and Sunday-only fails,
    // though tomorrow is a Sunday.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z+08:00", "4012-01-01T24:00:00Z+08:00", {}, true},
        {"2024-06-01T00:00:00Z", "2024-06-02T24:00:00Z", {}, true},
        {"2024-06-01T00:00:00Z", "2024-06-02T23:59:59Z", {}, true},
        // Open all of 1 June, but ending before tomorrow's last second.
        {"2024-06-01T00:00:00Z", "2024-06-01T24:00:00Z", {}, false},
        {"2024-06-01T00:00:01Z", "2024-06-02T24:00:00Z", {}, false},
        {"2024-06-01T00:00:00Z", "2024-06-02T23:59:58Z", {}, false},
        {"2024-06-02T00:00:00Z", "2024-06-30T24:00:00Z", {}, false},
        {"2024-05-01T00:00:00Z", "2024-06-30T24:00:00Z", {"0 0 0 ? * 7 *"}, true},
        {"2024-05-01T00:00:00Z", "2024-06-30T24:00:00Z", {"0 0 0 ? * 1 *"}, false},
        {"00:00:00", "24:00:00", {}, false},
        // Compared as date-times, one whose date does not exist lies before every real
        // moment: it is early enough as a start, and too early as an end.
        {"2024-02-30T00:00:00Z", "4012-01-01T24:00:00Z", {}, true},
        {"2024-02-30T00:00:01Z", "4012-01-01T24:00:00Z", {}, false},
        {"1970-01-01T00:00:00Z", "2024-06-31T24:00:00Z", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        EXPECT_EQ(avalid().isAllDayAvalid(c.start, c.end, c.cron), c.allDay);
        // The page check puts kLongClosed first, so its answer must come from the window under
        // test alone.
        EXPECT_EQ(avalid().isPageAllDayValid(
                      std::vector<lw::Constraint>{kLongClosed, window(c.start, c.end, c.cron)}),
                  c.allDay);
    }
    EXPECT_FALSE(avalid().isPageAllDayValid(std::vector<lw::Constraint>{}));

    // One second into 2 June, the window no longer covers tomorrow, 3 June.
    clock.set(localMs(2024, 6, 2, 0, 0, 1));
    EXPECT_FALSE(avalid().isAllDayAvalid("2024-06-01T00:00:00Z", "2024-06-02T24:00:00Z", {}));
    clock.set(localMs(2024, 3, 31, 12));  // Berlin's short day
    // 31 March is 23 hours long in Berlin, and an always-open window still counts as all day.
    EXPECT_TRUE(avalid().isAllDayAvalid(kAlwaysOpen.startTime, kAlwaysOpen.endTime, {}));
}

TEST_P(AvalidHelperTest, DayFilterOfACronList) {
    struct Case {
        Texts cron;
        QDate day;
        bool passes;
    };
    // An empty list lets every day pass; several texts let a day pass when any of them does.
    const Case cases[] = {
        {{}, QDate(2024, 3, 3), true},
        {{"0 0 0 ? * 2,3,4,5,6 *"}, QDate(2024, 3, 3), false},  // Sunday
        {{"0 0 0 ? * 2,3,4,5,6 *"}, QDate(2024, 3, 4), true},
        {{"0 0 0 ? * 2,3,4,5,6 *"}, QDate(2024, 3, 8), true},  // Friday
        {{"0 0 0 ? * 2,3,4,5,6 *"}, QDate(2024, 3, 9), false},
        {{"0 0 0 15 6 ? *"}, QDate(2023, 6, 15), true},
        {{"0 0 0 15 6 ? *"}, QDate(2031, 6, 15), true},
        {{"0 0 0 15 6 ? *"}, QDate(2024, 6, 14), false},
        {{"0 0 0 15 6 ? *"}, QDate(2024, 7, 15), false},
        // Both the weekdays and the month days must let the day pass.
        {{"0 0 0 15 6 2 *"}, QDate(2024, 6, 15), false},  // a Saturday
        {{"0 0 0 15 6 7 *"}, QDate(2024, 6, 15), true},
        {{"0 0 0 1,15 */3 ? *"}, QDate(2024, 9, 1), true},
        {{"0 0 0 1,15 */3 ? *"}, QDate(2024, 10, 1), false},
        {{"0 0 0 ? * 1 *", "0 0 0 ? * 2 *"}, QDate(2024, 3, 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(avalid().peridTimePlay(c.cron, QDateTime(c.day, QTime(12, 0))), c.passes);
        // weekDays gives dayOfWeek % 7, so Sunday, 7 in Qt, is 0 and Monday is 1.
        EXPECT_EQ(avalid().weekDays(QDateTime(c.day, QTime(12, 0))), c.day.dayOfWeek() % 7);
    }
}

// The day filter walks the cron texts once without building lists; it must answer as the
// week mask and the month-day list that CronHelper builds would.
TEST(AvalidHelperTest, DayFilterAgreesWithTheWeekMaskAndDayList) {
    // The last group holds texts with a '#' of their own, short texts, a '*' month day and an
    // empty first text.
    const Texts crons[] = {
        {"0 0 0 ? * 1,2,3,4,5,6,7"},
        {"0 0 0 15 6 ? *"},
        {"0 0 0 1,15,31 * ? *"},
        {"0 0 0 1,15 2/3 ? *"},
        {"0 0 0 29 2 1 *"},
        {"0 0 0 ? * 2,7 *", "0 0 0 14 2 ? *"},
        {"0 0 0 10 */4 6 *"},
        {"0 0 0 05 05 ? *"},
        {"0 0 0 1 1,3 ? *"},
        {"0 0 0 15 5/0 ? *"},
        {"0 0 0 ? *"},
        // Texts with a "#" of their own: the month and day are read back from the joined text.
        {"0 0 0 6#3 4 ? *"},
        {"0 0 0 15 6#1 ? *"},
        {"0 0 0 1#2#3 5 ? *"},
        {"0 0 0 1,2 1/5#9 ? *"},
        {"0 0 0 15 6"},
        {"0 0 0 * 6 ? *"},
        {"", "0 0 0 3 3 3 2024"},
    };
    const CronHelper& cron = CronHelper::getInstance();
    for (const Texts& c : crons) {
        SCOPED_TRACE(c.back());
        // The reference answer: the day's index from weekDays must be set in the week mask, and
        // the day must match some month#day entry, or the list of entries must be empty.
        const CronHelper::WeekMask week = cron.getWeek(c);
        const std::vector<std::string> days = cron.getDayAndMonth(c);
        // Every day of the leap year 2024 is checked.
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
            const QDateTime noon(day, QTime(12, 0));
            bool named = days.empty();
            for (const std::string& entry : days) {
                const QStringList parts = QString::fromStdString(entry).split(QLatin1Char('#'));
                // An entry without a '#' matches no day.
                named = named || (parts.at(0).toInt() == day.month() && parts.size() > 1 &&
                                  parts.at(1).toInt() == day.day());
            }
            const bool expected = week[static_cast<std::size_t>(cron.weekDays(noon))] && named;
            if (avalid().peridTimePlay(c, noon) != expected) {
                ADD_FAILURE() << day.toString(Qt::ISODate).toStdString();
                // Stops at the first day that disagrees, so one bad text fails once and not 366
                // times.
                break;
            }
        }
    }
}

// The cycle test counts whole seconds since start and is on when that count mod the step is at
// most the duration.
TEST_P(AvalidHelperTest, CycleTestCountsWholeSecondsFromTheStart) {
    const Texts every600 = {"0/600 * * * * * *"};
    const QDateTime start = local(2024, 1, 15, 8);
    struct Case {
        QDateTime now;
        bool on;
    };
    const Case cases[] = {
        {local(2024, 1, 15, 8), true},
        {local(2024, 1, 15, 8, 1), true},
        {local(2024, 1, 15, 8, 1, 1), false},
        {local(2024, 1, 15, 8, 9, 59), false},
        {local(2024, 1, 15, 8, 10, 30), true},  // 630 mod 600 = 30
        {local(2024, 1, 15, 8, 11), true},      // 60
        {local(2024, 1, 15, 8, 11, 0, 999), true},
        {local(2024, 1, 15, 8, 12), false},
        {local(2024, 1, 15, 8, 20), true},
        {local(2024, 1, 16, 0, 0, 30), true},  // across midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(avalid().everydaySpotsValidFlag(every600, 60, c.now, start), c.on);
    }
    // The phase runs on across days: 86400 mod 7 = 6.
    EXPECT_FALSE(
        avalid().everydaySpotsValidFlag({"0/7 * * * * * *"}, 1, local(2024, 1, 16, 8), start));
    EXPECT_TRUE(
        avalid().everydaySpotsValidFlag({"0/7 * * * * * *"}, 6, local(2024, 1, 16, 8), start));
    // No cycle: never on, rather than a division by zero.
    EXPECT_FALSE(avalid().everydaySpotsValidFlag({"0/0 * * * * * *"}, 60, start, start));
    EXPECT_FALSE(avalid().everydaySpotsValidFlag({"0 0 0 * * * *"}, 60, start, start));
    EXPECT_FALSE(avalid().everydaySpotsValidFlag({}, 60, start, start));
}

TEST(AvalidHelperBerlinTest, CyclesCountRealSecondsAcrossTheDaylightSavingChange) {
    validitytest::ScopedTimeZone zone("Europe/Berlin");
    const Texts everyTwoHours = {"0/7200 * * * * * *"};
    // On 31 March Berlin jumps from 02:00 to 03:00, so wall times are not real seconds since
    // midnight.
    const QDateTime midnight = local(2024, 3, 31);
    // 03:00 on the wall is two real hours after midnight, 04:00 three, 05:00 four.
    EXPECT_TRUE(
        avalid().everydaySpotsValidFlag(everyTwoHours, 60, local(2024, 3, 31, 3), midnight));
    EXPECT_FALSE(
        avalid().everydaySpotsValidFlag(everyTwoHours, 60, local(2024, 3, 31, 4), midnight));
    EXPECT_TRUE(
        avalid().everydaySpotsValidFlag(everyTwoHours, 60, local(2024, 3, 31, 5), midnight));
}

TEST_P(AvalidHelperTest, SpotsOnDaysOfTheWeekMonthAndYear) {
    const QDateTime start = local(2024, 1, 15, 8);  // a Monday
    const Texts workDays = {"0/600 * * ? * 2,3,4,5,6 *"};
    // 22 January, a Monday, is on; Sunday the 21st is off; 08:05 is 300 s past a step point, more
    // than 60, off.
    EXPECT_TRUE(avalid().weekDaySpotsVaildFlag(workDays, 60, local(2024, 1, 22, 8), start));
    EXPECT_FALSE(avalid().weekDaySpotsVaildFlag(workDays, 60, local(2024, 1, 21, 8), start));
    EXPECT_FALSE(avalid().weekDaySpotsVaildFlag(workDays, 60, local(2024, 1, 22, 8, 5), start));

    const Texts firstAndFifteenth = {"0/600 * * 1,15 * * *"};
    const QDateTime end = local(2024, 12, 31, 23, 59, 59);
    // Days 1 and 15 of each month pass; the 16th does not, and 08:05 is off the cycle.
    EXPECT_TRUE(avalid().monthDaySpots(firstAndFifteenth, 60, local(2024, 2, 15, 8), start, end));
    EXPECT_TRUE(avalid().monthDaySpots(firstAndFifteenth, 60, local(2024, 3, 1, 8), start, end));
    EXPECT_FALSE(avalid().monthDaySpots(firstAndFifteenth, 60, local(2024, 2, 16, 8), start, end));
    EXPECT_FALSE(
        avalid().monthDaySpots(firstAndFifteenth, 60, local(2024, 2, 15, 8, 5), start, end));

    // A cycle on a given date and year: the year 2025 does not match.
    const Texts june15 = {"0/600 * * 15 6 * 2024"};
    EXPECT_TRUE(avalid().specifySpotsValidFlag(june15, 60, local(2024, 6, 15, 8), start));
    EXPECT_FALSE(avalid().specifySpotsValidFlag(june15, 60, local(2024, 6, 15, 8, 5), start));
    EXPECT_FALSE(avalid().specifySpotsValidFlag(june15, 60, local(2024, 6, 16, 8), start));
    EXPECT_FALSE(avalid().specifySpotsValidFlag(june15, 60, local(2025, 6, 15, 8), start));
}

TEST_P(AvalidHelperTest, TimePointsOpenForTheDurationAfterEachPoint) {
    // A single point at 08:30 on 15 June 2024, open for 60 s after it.
    const Texts point = {"0 30 8 15 6 ? 2024"};
    struct Case {
        QDateTime now;
        bool on;
    };
    const Case cases[] = {
        {local(2024, 6, 15, 8, 29, 59, 999), false}, {local(2024, 6, 15, 8, 30), true},
        {local(2024, 6, 15, 8, 31), true},           {local(2024, 6, 15, 8, 31, 0, 1), false},
        {local(2024, 6, 16, 8, 30, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(avalid().pointSpotsValidFlag(point, 60, c.now), c.on);
    }
    // Several points: the list is due when any one of them is.
    EXPECT_TRUE(avalid().pointSpotsValidFlag({"0 0 9 1 1 ? 2024", "0 30 8 15 6 ? 2024"}, 60,
                                             local(2024, 6, 15, 8, 30, 30)));
    // Points that name no real moment are never due.
    for (const QDateTime& now :
         {QDateTime::fromMSecsSinceEpoch(0), local(2024, 3, 2, 8, 30), local(2024, 6, 15, 8, 30)}) {
        EXPECT_FALSE(avalid().pointSpotsValidFlag({"0 30 8 31 2 ? 2024"}, 60, now));
        EXPECT_FALSE(avalid().pointSpotsValidFlag({"0 30 8 15 6 ? *"}, 60, now));
        EXPECT_FALSE(avalid().pointSpotsValidFlag({"0 30 8 * * ? 2024"}, 60, now));
    }
}

TEST(AvalidHelperBerlinTest, ATimePointInTheDaylightSavingGapIsNeverDue) {
    validitytest::ScopedTimeZone zone("Europe/Berlin");
    for (const QDateTime& now : {local(2024, 3, 31, 1, 59, 59), local(2024, 3, 31, 3),
                                 local(2024, 3, 31, 12), QDateTime::fromMSecsSinceEpoch(0)}) {
        // 02:30 on 31 March does not exist in Berlin, so even with an hour's duration the point is
        // never due before, after, at 03:00 or at epoch 0.
        EXPECT_FALSE(avalid().pointSpotsValidFlag({"0 30 2 31 3 ? 2024"}, 3600, now));
    }
}

TEST_P(AvalidHelperTest, ScheduleConstraintsChooseTheSpotsTestByTheirCron) {
    const std::string start = "2024-01-15T08:00:00Z";
    const std::string end = "2024-12-31T23:59:59Z";
    using Type = ScheduleConstraintTypeEnum;
    struct Case {
        Type type;
        Texts cron;
        std::int64_t now;
        bool open;
    };
    // Each cron shape picks its spots test: a daily cycle, weekdays, month days, a date with a
    // year, or a time point; an empty list is closed.
    const Case cases[] = {
        {Type::SPOTS, {"0/600 * * * * * *"}, localMs(2024, 1, 15, 8, 10, 30), true},
        {Type::SPOTS, {"0/600 * * * * * *"}, localMs(2024, 1, 15, 8, 12), false},
        {Type::SPOTS, {"0/600 * * * * * *"}, localMs(2024, 1, 16, 7, 50), false},  // before hours
        {Type::SPOTS, {"0/600 * * ? * 2,3,4,5,6 *"}, localMs(2024, 1, 22, 8), true},
        {Type::SPOTS, {"0/600 * * ? * 2,3,4,5,6 *"}, localMs(2024, 1, 21, 8), false},
        {Type::SPOTS, {"0/600 * * 1,15 * * *"}, localMs(2024, 2, 15, 8), true},
        {Type::SPOTS, {"0/600 * * 1,15 * * *"}, localMs(2024, 2, 16, 8), false},
        {Type::SPOTS, {"0/600 * * 15 6 * 2024"}, localMs(2024, 6, 15, 8), true},
        {Type::SPOTS, {"0/600 * * 15 6 * 2024"}, localMs(2024, 6, 16, 8), false},
        {Type::SPOTS, {"0 30 8 15 6 ? 2024"}, localMs(2024, 6, 15, 8, 30, 30), true},
        {Type::SPOTS, {"0 30 8 15 6 ? 2024"}, localMs(2024, 6, 15, 8, 31, 0, 1), false},
        {Type::SPOTS, {}, localMs(2024, 6, 15, 8, 30), false},
        // A time point on a date that does not exist is never due.
        {Type::SPOTS, {"0 30 8 31 2 ? 2024"}, localMs(2024, 6, 15, 8, 30), false},
        {Type::SPOTS, {"0 30 8 31 2 ? 2024"}, localMs(2024, 3, 2, 8, 30), false},
        // The spots tests do not apply the day filter of a NORMAL window: 15 June 2024 is a
        // Saturday, not the Monday the day-of-week field names.
        {Type::SPOTS, {"0/600 * * 15 6 2 2024"}, localMs(2024, 6, 15, 8), true},
        {Type::NORMAL, {"0/600 * * 15 6 2 2024"}, localMs(2024, 6, 15, 8), false},
        {Type::NORMAL, {}, localMs(2024, 6, 15, 8, 30), true},
        {Type::NORMAL, {"0 0 0 ? * 1 *"}, localMs(2024, 6, 15, 8, 30), false},
        {Type::NORMAL, {"0 0 0 ? * 7 *"}, localMs(2024, 6, 15, 8, 30), true},
        {static_cast<Type>(2), {}, localMs(2024, 6, 15, 8, 30), false},
    };
    // The clock starts at 0 and each case sets it; isScheduleConstrainAvalid reads the moment from
    // the clock.
    TestClock clock(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.cron.empty() ? std::string("(none)") : c.cron.front()) + " at " +
            QDateTime::fromMSecsSinceEpoch(c.now).toString(Qt::ISODateWithMs).toStdString());
        clock.set(c.now);
        EXPECT_EQ(
            avalid().isScheduleConstrainAvalid(scheduleConstraint(c.type, start, end, c.cron, 60)),
            c.open);
    }

    testsupport::LogCapture log;
    clock.set(localMs(2024, 1, 15, 8, 10, 30));
    avalid().isScheduleConstrainAvalid(
        scheduleConstraint(Type::SPOTS, start, end, {"0/600 * * * * * *"}, 60));
    // The log names the kind of spots test the every-day cycle chose.
    EXPECT_TRUE(log.contains("AvalidHelper::isAvalid() spotsType:2")) << log.text();
}

TEST(AvalidHelperTest, PeriodTime) {
    // The period is the step of the first text's seconds field: 30 for 0/30, and 0 when that field
    // has no step, even if a later text has one.
    EXPECT_EQ(avalid().getPeriodTime({"0/30 * * * * ? *"}), 30);
    EXPECT_EQ(avalid().getPeriodTime({"0 0 8 * * ? *"}), 0);
    EXPECT_EQ(avalid().getPeriodTime({"0 0 8 * * ? *", "0/30 * * * * ? *"}), 0);
    EXPECT_EQ(avalid().getPeriodTime({}), 0);
}

TEST_P(AvalidHelperTest, TimerCheckOfTheFirstCronText) {
    // Only the first text counts: it is due when it fires at the clock's minute, here 08:30 on
    // Sunday 3 March.
    TestClock clock(localMs(2024, 3, 3, 8, 30));  // Sunday 3 March
    struct Case {
        Texts cron;
        bool due;
    };
    const Case cases[] = {
        {{"0 30 8 * * ? *"}, true},  // every day
        {{"0 31 8 * * ? *"}, false},
        {{"0 30 8 ? * 1 *"}, true},  // Sundays
        {{"0 30 8 ? * 2 *"}, false},
        {{"0 30 8 3 * ? *"}, true},  // on the 3rd
        {{"0 30 8 4 * ? *"}, false},
        {{"0 30 8 3 3 ? 2024"}, true},  // once
        {{"0 30 8 3 3 ? 2025"}, false},
        {{"0 30 8 3 3 1 2024"}, false},
        {{"0 30 8 3 3 ? *"}, false},
        {{"0 30 8 * * ?"}, false},
        {{"0 0 0 ? * 2 *", "0 30 8 * * ? *"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cron.empty() ? std::string("(none)") : c.cron.front());
        EXPECT_EQ(avalid().isAvalid(c.cron, 0), c.due);
    }
}

TEST_P(AvalidHelperTest, ScheduleOverTimeWhenEveryEndHasPassed) {
    const QDateTime now = local(2024, 6, 15, 12);
    TestClock clock(now);
    // A null pointer and an empty list both count as over.
    EXPECT_TRUE(avalid().checkScheduleOverTime(nullptr));
    std::vector<lw::DispatchConstraint> entries;
    EXPECT_TRUE(avalid().checkScheduleOverTime(&entries));

    entries.resize(2);
    entries[0].endTime = text(now.addSecs(-3600));
    entries[1].endTime = text(now.addSecs(3600));
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(avalid().checkScheduleOverTime(&entries));
        // One log line per entry checked, with times in seconds since the epoch.
        EXPECT_EQ(occurrences(log.text(), "The curent time = "), 2u);
        EXPECT_TRUE(log.contains("The curent time = " + std::to_string(now.toSecsSinceEpoch()) +
                                 ", end = " + std::to_string(now.toSecsSinceEpoch() + 3600)))
            << log.text();
    }
    // An end equal to now, to the second, has passed.
    entries[1].endTime = text(now);
    clock.set(now.addMSecs(999));
    EXPECT_TRUE(avalid().checkScheduleOverTime(&entries));
    clock.set(now.addMSecs(-1));
    EXPECT_FALSE(avalid().checkScheduleOverTime(&entries));
    // An end that is no date-time has passed too.
    entries[1].endTime = "garbage";
    EXPECT_TRUE(avalid().checkScheduleOverTime(&entries));
    entries[1].endTime = "2024-02-30T10:00:00Z";
    EXPECT_TRUE(avalid().checkScheduleOverTime(&entries));
}

// The scene tree.

lw::Widget widget(std::vector<lw::Constraint> constraints) {
    // A widget whose only content of interest is its constraint list.
    lw::Widget w;
    w.constraints = std::move(constraints);
    return w;
}

// A region with its own widgets; a non-empty itemsSource names a media list that is used in place
// of the own widgets.
lw::ScheduleWidgetContainer region(std::vector<lw::Widget> widgets, std::string itemsSource = {}) {
    lw::ScheduleWidgetContainer r;
    r.contents.widgets = std::move(widgets);
    r.itemsSource = std::move(itemsSource);
    return r;
}

lw::Scene scene(std::int32_t id, std::vector<lw::Constraint> constraints,
                std::vector<lw::ScheduleWidgetContainer> regions) {
    lw::Scene s;
    s.id = id;
    s.constraints = std::move(constraints);
    s.page.widgetContainers = std::move(regions);
    return s;
}

// A play list with id 1 in ORDER_MODE; an empty order means every scene is tried in list order.
lw::PlayList playList(std::vector<std::int32_t> order, std::vector<lw::Scene> scenes) {
    return lw::PlayList(1, PickPolicyEnum::ORDER_MODE, std::move(order), std::move(scenes), false);
}

// Scene 3 with an open window of its own and one region with one open widget; kClosedScene differs
// only in the scene's own window.
const lw::Scene kValidScene = scene(3, {kAlwaysOpen}, {region({widget({kAlwaysOpen})})});
const lw::Scene kClosedScene = scene(3, {kLongClosed}, {region({widget({kAlwaysOpen})})});

class AvalidHelperTreeTest : public ::testing::Test {
protected:
    // The tree tests all run at 12:00 on Saturday 15 June 2024.
    TestClock m_clock{localMs(2024, 6, 15, 12)};
};

TEST_F(AvalidHelperTreeTest, PlayListInSceneOrder) {
    // The scene's window is open but its only widget's is not, so the scene is not valid.
    const lw::Scene closedWidgets = scene(2, {kAlwaysOpen}, {region({widget({kLongClosed})})});
    EXPECT_TRUE(
        avalid().isPlayListAvalid(playList({}, {kClosedScene, closedWidgets, kValidScene})));
    EXPECT_FALSE(avalid().isPlayListAvalid(playList({}, {kClosedScene, closedWidgets})));
    EXPECT_FALSE(avalid().isPlayListAvalid(playList({}, {})));
}

TEST_F(AvalidHelperTreeTest, PlayListByIdOrder) {
    lw::Scene seven = kValidScene;
    seven.id = 7;
    // Id 5 has no scene, but id 3 is valid, so the list is; with only 5 in the order it is not.
    EXPECT_TRUE(avalid().isPlayListAvalid(playList({5, 3}, {kValidScene, seven})));
    EXPECT_FALSE(avalid().isPlayListAvalid(playList({5}, {kValidScene, seven})));
    // Only the first scene of an id is tried.
    EXPECT_FALSE(avalid().isPlayListAvalid(playList({3}, {kClosedScene, kValidScene})));
    EXPECT_TRUE(avalid().isPlayListAvalid(playList({3, 7}, {kClosedScene, seven})));
}

TEST_F(AvalidHelperTreeTest, ScenesAndWidgetsWithoutConstraintsAreNeverValid) {
    const lw::Scene noConstraints = scene(1, {}, {region({widget({kAlwaysOpen})})});
    // A scene with no window of its own is never valid, even with open widgets.
    EXPECT_FALSE(avalid().isSceneAvalid(noConstraints, {}));
    EXPECT_FALSE(avalid().isPlayListAvalid(playList({}, {noConstraints})));

    const lw::Scene bareWidgets = scene(1, {kAlwaysOpen}, {region({widget({}), widget({})})});
    testsupport::LogCapture log;
    EXPECT_FALSE(avalid().isSceneAvalid(bareWidgets, {}));
    // Each widget without windows logs the empty-list line once.
    EXPECT_EQ(occurrences(log.text(), kEmptyListLog), 2u);  // once for each widget

    EXPECT_FALSE(avalid().isPageAvalid(lw::SchedulePage(), {}));
    EXPECT_FALSE(avalid().isWidgetsAvalid({}));
    // A widget list is valid when any widget is, even if others have no windows.
    EXPECT_TRUE(avalid().isWidgetsAvalid({widget({}), widget({kLongClosed, kAlwaysOpen})}));
}

TEST_F(AvalidHelperTreeTest, RegionsWithAnItemsSourceTakeTheWidgetsOfThatMediaList) {
    lw::MediaListFileInfo openList;
    openList.contents.widgets = {widget({kAlwaysOpen})};
    lw::MediaListFileInfo closedList;
    closedList.contents.widgets = {widget({kLongClosed})};

    // The region's own widgets are open, but it names a media list.
    const lw::Scene fromList = scene(1, {kAlwaysOpen}, {region({widget({kAlwaysOpen})}, "list-a")});
    lw::PlayList list = playList({}, {fromList});
    // A region that names a media list ignores its own open widgets and takes that list's from the
    // play list's map; a missing key leaves it with nothing.
    EXPECT_FALSE(avalid().isPlayListAvalid(list));  // the map is empty
    list.mediaListMap.insert("list-b", openList);
    EXPECT_FALSE(avalid().isPlayListAvalid(list));  // no such key
    list.mediaListMap.insert("list-a", closedList);
    EXPECT_FALSE(avalid().isPlayListAvalid(list));
    // insert replaces the closed list under list-a with the open one.
    list.mediaListMap.insert("list-a", openList);
    EXPECT_TRUE(avalid().isPlayListAvalid(list));

    const lw::ScheduleWidgetContainer own = region({widget({kAlwaysOpen})});
    const lw::ScheduleWidgetContainer named = region({widget({kAlwaysOpen})}, "list-a");
    // A region with no itemsSource uses its own widgets and ignores the media list it is given.
    EXPECT_TRUE(avalid().isWidgetContainerAvalid(own, closedList));
    EXPECT_FALSE(avalid().isWidgetContainerAvalid(named, closedList));
    EXPECT_TRUE(avalid().isWidgetContainerAvalid(named, openList));
}

// One check judges many windows at one moment; each is judged by all three of its texts, also
// when others share some of them or when many windows come before it.
TEST_F(AvalidHelperTreeTest, EveryWindowOfACheckIsJudgedByAllItsTexts) {
    // Saturday 15 June 2024, 12:00.
    const std::string start = "2024-06-01T08:00:00Z";
    // At 12:00 this window has ended for the day at 10:00; the weekdays one is closed on a
    // Saturday.
    const lw::Constraint morning = window(start, "2024-06-30T10:00:00Z");
    const lw::Constraint weekdays = window(start, "2024-06-30T18:00:00Z", {"0 0 0 ? * 2,3,4,5,6"});
    const lw::Constraint saturdays = window(start, "2024-06-30T18:00:00Z", {"0 0 0 ? * 7"});
    std::vector<lw::Widget> closed = {widget({morning}), widget({weekdays})};
    // Twelve May windows, each over before 15 June, push the open window far down the list.
    for (int day = 1; day <= 12; ++day) {  // more windows than a check keeps in mind
        closed.push_back(widget({window("2024-05-" + std::to_string(10 + day) + "T08:00:00Z",
                                        "2024-05-30T18:00:00Z")}));
    }
    // A widget holding two windows, each closed, is still closed.
    closed.push_back(widget({morning, weekdays}));

    std::vector<lw::Widget> withOpen = closed;
    // Only the Saturday window in the last widget opens it.
    withOpen.push_back(widget({weekdays, saturdays}));
    EXPECT_FALSE(
        avalid().isPlayListAvalid(playList({}, {scene(1, {kAlwaysOpen}, {region(closed)})})));
    EXPECT_TRUE(
        avalid().isPlayListAvalid(playList({}, {scene(1, {kAlwaysOpen}, {region(withOpen)})})));

    // A text that does not parse is logged each time it is met.
    const lw::Constraint unreadable = window("", "2024-06-30T18:00:00Z");
    testsupport::LogCapture log;
    // The unreadable window is logged for each widget that holds it, not once per check.
    EXPECT_FALSE(avalid().isWidgetsAvalid({widget({unreadable}), widget({unreadable})}));
    EXPECT_EQ(occurrences(log.text(), "DateHelper::timeInfoParser time:  is not valid"), 2u)
        << log.text();
}

// The first container is empty, so the checks must look past it to the second one with the
// widgets.
lw::PageInfo pageInfo(std::vector<lw::Constraint> constraints, std::vector<lw::Widget> widgets) {
    lw::PageInfo page;
    page.constraints = std::move(constraints);
    lw::WidgetContainerInfo empty;
    lw::WidgetContainerInfo container;
    container.contents.widgets = std::move(widgets);
    page.widgetContainers = {empty, container};
    return page;
}

TEST_F(AvalidHelperTreeTest, PageInfos) {
    // A page needs an open window of its own and an open widget; no windows of its own means not
    // valid.
    EXPECT_TRUE(avalid().isPageInfoValid(pageInfo({kAlwaysOpen}, {widget({kAlwaysOpen})})));
    EXPECT_FALSE(avalid().isPageInfoValid(pageInfo({kLongClosed}, {widget({kAlwaysOpen})})));
    EXPECT_FALSE(avalid().isPageInfoValid(pageInfo({}, {widget({kAlwaysOpen})})));
    EXPECT_FALSE(avalid().isPageInfoValid(pageInfo({kAlwaysOpen}, {widget({kLongClosed})})));

    // At a given moment only the widgets count, not the page's own windows.
    const lw::Constraint january = window("2024-01-01T08:00:00Z", "2024-01-31T18:00:00Z");
    const lw::PageInfo page = pageInfo({kLongClosed}, {widget({}), widget({january})});
    // The page's own window is long closed, but only the widgets count here: the January window is
    // open at 12:00 on 15 January and closed at 19:00.
    EXPECT_TRUE(avalid().isPageConstrainValid(page, localMs(2024, 1, 15, 12) / 1000));
    EXPECT_FALSE(avalid().isPageConstrainValid(page, localMs(2024, 1, 15, 19) / 1000));
    // An empty page has no widgets and so is not valid.
    EXPECT_FALSE(avalid().isPageConstrainValid(lw::PageInfo(), localMs(2024, 1, 15, 12) / 1000));
}

TEST_F(AvalidHelperTreeTest, AllDayPageInfos) {
    const lw::Constraint june = window("2024-06-01T00:00:00Z", "2024-06-30T24:00:00Z");
    const lw::Constraint hours = window("2024-06-01T08:00:00Z", "2024-06-30T18:00:00Z");
    // june covers 15 and 16 June whole; hours, 08:00 to 18:00, does not. Both the page's windows
    // and a widget's must include an all-day one.
    EXPECT_TRUE(
        avalid().isPageAllDayValid(pageInfo({hours, june}, {widget({hours, kAlwaysOpen})})));
    EXPECT_FALSE(avalid().isPageAllDayValid(pageInfo({hours}, {widget({june})})));
    EXPECT_FALSE(avalid().isPageAllDayValid(pageInfo({june}, {widget({hours})})));
    // A page with no widgets is not all day.
    EXPECT_FALSE(avalid().isPageAllDayValid(pageInfo({june}, {})));
}

// Texts a solution should never hold still answer at once, without crashing or looping.
TEST_P(AvalidHelperTest, BadTextsAnswerAndNeverCrash) {
    // There are no assertions on the loops: passing means every call returned.
    TestClock clock(localMs(2024, 6, 15, 8, 30));
    const std::string dates[] = {
        "",
        "Z",
        "T",
        "--::TTZ",
        "2024-13-45T99:99:99Z",
        "\xff\xfe:\xfd:\xfc",
        "99999999999-1-1T0:0:0Z",
        "0000-00-00T00:00:00Z",
        std::string(4000, ':'),
        std::string(4000, '9') + "-1-1T0:0:0Z",
    };
    const Texts crons[] = {
        {""},
        {"       "},
        {"0/0 * * * * * *"},
        {"0/0 * * 15 0/0 ? *"},
        {"0 0 0 15 5/0 ? *"},
        {"a b c d e f g"},
        {"99999999999 99 99 99 99 99 99999999999"},
        {"0 0 0 32 13 8 -5"},
        {"/ / / / / / /"},
        {"0/-30 * * * * * *"},
        {"0/600 * * ,,, ,,, ,,, *"},
        {std::string(4000, ' ')},
        {"0/600 * * " + std::string(4000, '1') + " * * *"},
    };
    using Type = ScheduleConstraintTypeEnum;
    // The capture also keeps the many logged lines off the output.
    testsupport::LogCapture log;  // the parser logs every bad text
    for (const std::string& start : dates) {
        for (const Texts& cron : crons) {
            avalid().isAvalid(start, kAlwaysOpen.endTime, cron);
            avalid().isAvalid(kAlwaysOpen.startTime, start, cron, 0);
            avalid().isAllDayAvalid(start, start, cron);
            avalid().isScheduleConstrainAvalid(
                scheduleConstraint(Type::SPOTS, start, start, cron, 60));
        }
    }
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.now());
    for (const Texts& cron : crons) {
        SCOPED_TRACE(cron.front().substr(0, 40));
        avalid().isAvalid(cron, 0);
        avalid().peridTimePlay(cron, now);
        avalid().isAvalid(kAlwaysOpen.startTime, kAlwaysOpen.endTime, cron);
        // Each spots test gets the clock's moment, an invalid start and the epoch as its start.
        for (const QDateTime& start : {now, QDateTime(), local(1970, 1, 1)}) {
            avalid().everydaySpotsValidFlag(cron, 60, now, start);
            avalid().weekDaySpotsVaildFlag(cron, 60, now, start);
            avalid().monthDaySpots(cron, 60, now, start, start);
            avalid().specifySpotsValidFlag(cron, 60, now, start);
            avalid().pointSpotsValidFlag(cron, 60, start);
        }
        avalid().isScheduleConstrainAvalid(
            scheduleConstraint(Type::SPOTS, kAlwaysOpen.startTime, kAlwaysOpen.endTime, cron, 60));
    }
    // A step of 0 never opens a spots window.
    EXPECT_FALSE(avalid().isScheduleConstrainAvalid(scheduleConstraint(
        Type::SPOTS, kAlwaysOpen.startTime, kAlwaysOpen.endTime, {"0/0 * * * * * *"}, 60)));
    // A month step of 0 names no month day, so only the days of the week filter.
    EXPECT_TRUE(avalid().peridTimePlay({"0 0 0 15 5/0 ? *"}, now));
    // With weekday 2, Monday, the Saturday fails.
    EXPECT_FALSE(avalid().peridTimePlay({"0 0 0 15 5/0 2 *"}, now));  // a Saturday
}

// The play-list check judges each distinct window of the list once per check, through a table
// of them the list keeps.

class AvalidHelperWindowTableTest : public AvalidHelperTreeTest {};

// Two windows are the same window only when all their texts are: the one before closed, the
// one after open, or the other way round, in widgets of one region.
TEST_F(AvalidHelperWindowTableTest, WindowsThatDifferInOneTextAreNotShared) {
    // Saturday 15 June 2024, 12:00.
    const std::string start = "2024-06-01T08:00:00Z";
    // Each case gives two windows that differ in only one text; if the table merged them, the
    // second widget would get the first's answer.
    const std::string end = "2024-06-30T18:00:00Z";
    struct Case {
        const char* what;
        lw::Constraint open;
        lw::Constraint closed;
    };
    // In "texts swapped" the start comes after the end, so that window is closed.
    const Case cases[] = {
        {"start", window(start, end), window("2024-06-16T08:00:00Z", end)},
        {"end", window(start, end), window(start, "2024-06-30T10:00:00Z")},
        {"cron text", window(start, end, {"0 0 0 ? * 7"}), window(start, end, {"0 0 0 ? * 6"})},
        {"cron count", window(start, end, {"0 0 0 ? * 6", "0 0 0 ? * 7"}),
         window(start, end, {"0 0 0 ? * 6"})},
        {"no cron", window(start, end), window(start, end, {"0 0 0 ? * 6"})},
        {"texts swapped", window(start, end), window(end, start)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = [](const lw::Constraint& first, const lw::Constraint& second) {
            return playList(
                {}, {scene(1, {kAlwaysOpen}, {region({widget({first}), widget({second})})})});
        };
        // One open widget in the region makes the list valid, whichever comes first; two closed
        // ones as a control must not.
        EXPECT_TRUE(avalid().isPlayListAvalid(list(c.closed, c.open)));
        EXPECT_TRUE(avalid().isPlayListAvalid(list(c.open, c.closed)));
        EXPECT_FALSE(avalid().isPlayListAvalid(list(c.closed, c.closed)));
    }
}

// A window shared by many widgets, scenes and a media list is judged at the moment of each
// check, never at the moment of the check that made the table.
TEST_F(AvalidHelperWindowTableTest, SharedWindowsAreJudgedAgainAtEveryCheck) {
    // Times of day only, so the same texts open and close as the clock moves.
    const lw::Constraint mornings = window("08:00:00", "11:59:59");
    const lw::Constraint afternoons = window("12:00:00", "17:59:59");
    // 500 widgets share one window, and the last widget holds a closed one and the afternoon one.
    std::vector<lw::Widget> widgets(500, widget({mornings}));
    widgets.push_back(widget({kLongClosed, afternoons}));
    lw::MediaListFileInfo evenings;
    evenings.contents.widgets = {widget({window("18:00:00", "21:59:59")})};
    std::vector<lw::Scene> scenes;
    for (std::int32_t id = 1; id <= 20; ++id) {
        scenes.push_back(scene(id, {kAlwaysOpen, kLongClosed}, {region(widgets)}));
    }
    // Scene 21's only region takes its widgets from the evenings media list.
    scenes.push_back(scene(21, {kAlwaysOpen}, {region({}, "evenings")}));
    lw::PlayList list = playList({}, scenes);
    list.mediaListMap.insert("evenings", evenings);

    const struct {
        int hour;
        bool valid;
    } moments[] = {{7, false}, {9, true}, {12, true}, {19, true}, {22, false}, {10, true}};
    for (const auto& m : moments) {
        // The same list object is checked at each moment.
        m_clock.set(localMs(2024, 6, 15, m.hour, 30));
        EXPECT_EQ(avalid().isPlayListAvalid(list), m.valid) << m.hour << ":30";
    }
}

TEST_F(AvalidHelperWindowTableTest, TextsThatDoNotParseAreLoggedEachTimeTheyAreMet) {
    const lw::Constraint unreadable = window("", "2024-06-30T18:00:00Z");
    const lw::PlayList list =
        playList({}, {scene(1, {unreadable, kAlwaysOpen},
                            {region({widget({unreadable}), widget({kLongClosed, unreadable})})})});
    for (int check = 1; check <= 2; ++check) {
        testsupport::LogCapture log;
        EXPECT_FALSE(avalid().isPlayListAvalid(list));
        // Three lines on the second check too, so the table does not silence a log it gave before.
        EXPECT_EQ(occurrences(log.text(), "DateHelper::timeInfoParser time:  is not valid"), 3u)
            << log.text();
    }
    // So is a widget without windows.
    const lw::PlayList bare = playList({}, {scene(1, {kAlwaysOpen}, {region({widget({})})})});
    for (int check = 1; check <= 2; ++check) {
        testsupport::LogCapture log;
        EXPECT_FALSE(avalid().isPlayListAvalid(bare));
        // The empty widget logs once per check, on every check.
        EXPECT_EQ(occurrences(log.text(), kEmptyListLog), 1u);
    }
}

// Changes to a list after its first check: the ones the table watches, and a window edited in
// place, which the editor announces.
TEST_F(AvalidHelperWindowTableTest, ChangesAfterACheckAreSeen) {
    // A scene 2 whose widget is closed, and a valid scene 7, for order and id changes.
    const lw::Scene closedWidgets = scene(2, {kAlwaysOpen}, {region({widget({kLongClosed})})});
    lw::MediaListFileInfo closedList;
    closedList.contents.widgets = {widget({kLongClosed})};
    lw::Scene seven = kValidScene;
    seven.id = 7;

    lw::PlayList list = playList({2}, {closedWidgets, seven});
    EXPECT_FALSE(avalid().isPlayListAvalid(list));
    // A new order is seen: 7 is now the id tried.
    list.orderIDArray = {7};
    EXPECT_TRUE(avalid().isPlayListAvalid(list));
    // Scene 7 renamed to 8 drops out of the order, so the list is no longer valid.
    list.sceneItems[1].id = 8;
    EXPECT_FALSE(avalid().isPlayListAvalid(list));

    list = playList({}, {kClosedScene});
    EXPECT_FALSE(avalid().isPlayListAvalid(list));
    // The scene's own windows, a longer list.
    list.sceneItems[0].constraints = {kLongClosed, kAlwaysOpen};
    EXPECT_TRUE(avalid().isPlayListAvalid(list));
    // Fewer regions.
    list.sceneItems[0].page.widgetContainers.clear();
    EXPECT_FALSE(avalid().isPlayListAvalid(list));
    // One scene more, with the same id.
    list.sceneItems.push_back(kValidScene);
    EXPECT_TRUE(avalid().isPlayListAvalid(list));
    // The first scene with id 3 is the changed closed one, so the order {3} fails.
    list.orderIDArray = {3};  // only the first scene 3 is tried
    EXPECT_FALSE(avalid().isPlayListAvalid(list));
    // The scenes in another order: the ids are as before, the scenes are not.
    std::rotate(list.sceneItems.begin(), list.sceneItems.begin() + 1, list.sceneItems.end());
    EXPECT_TRUE(avalid().isPlayListAvalid(list));

    // A window of a media list, edited in place through the map.
    lw::PlayList withMedia = playList({}, {scene(1, {kAlwaysOpen}, {region({}, "list-a")})});
    withMedia.mediaListMap.insert("list-a", closedList);
    // The copy shares the map's body; the edit through operator[] below leaves the copy with the
    // closed list.
    const lw::PlayList copy = withMedia;  // shares the map's body
    EXPECT_FALSE(avalid().isPlayListAvalid(withMedia));
    // Edited through the map, so the change is seen without calling windowsChanged.
    withMedia.mediaListMap["list-a"].contents.widgets[0].constraints[0] = kAlwaysOpen;
    EXPECT_TRUE(avalid().isPlayListAvalid(withMedia));
    EXPECT_FALSE(avalid().isPlayListAvalid(copy));

    // A widget's window edited in place is seen once the list is told.
    lw::PlayList edited = playList({}, {closedWidgets});
    EXPECT_FALSE(avalid().isPlayListAvalid(edited));
    // A reference into the list: the edit is not seen until windowsChanged is called.
    lw::Constraint& inPlace =
        edited.sceneItems[0].page.widgetContainers[0].contents.widgets[0].constraints[0];
    inPlace.startTime = kAlwaysOpen.startTime;
    inPlace.endTime = kAlwaysOpen.endTime;
    edited.windowsChanged();
    EXPECT_TRUE(avalid().isPlayListAvalid(edited));
}

// A copy makes its own table; a move takes the list's.
TEST_F(AvalidHelperWindowTableTest, CopiesAndMoves) {
    const lw::Scene closedWidgets = scene(2, {kAlwaysOpen}, {region({widget({kLongClosed})})});
    const lw::Scene openWidgets = scene(2, {kAlwaysOpen}, {region({widget({kAlwaysOpen})})});
    lw::PlayList closed = playList({}, {closedWidgets});
    const lw::PlayList open = playList({}, {openWidgets});
    // Both lists are checked first, so each has its own table before the copies below.
    ASSERT_FALSE(avalid().isPlayListAvalid(closed));
    ASSERT_TRUE(avalid().isPlayListAvalid(open));

    // Copied over a list of the same shape, which keeps its storage.
    lw::PlayList target = closed;
    ASSERT_FALSE(avalid().isPlayListAvalid(target));
    // Assigning over a list of the same shape must bring the other list's answer, not keep the
    // target's old one.
    target = open;
    EXPECT_TRUE(avalid().isPlayListAvalid(target));

    // A copy edited in place, without telling: its first check makes its own table.
    lw::PlayList copy = closed;
    copy.sceneItems[0].page.widgetContainers[0].contents.widgets[0].constraints[0] = kAlwaysOpen;
    EXPECT_TRUE(avalid().isPlayListAvalid(copy));
    EXPECT_FALSE(avalid().isPlayListAvalid(closed));

    // A moved-to list answers as the list it was moved from.
    const lw::PlayList moved = std::move(copy);
    EXPECT_TRUE(avalid().isPlayListAvalid(moved));
}

// The play-list check against the scene check, which reads the records, over random lists,
// moments and changes: scenes with repeated ids, regions with and without media lists, windows
// drawn from a small pool so that many repeat, times of day, cron lists and unreadable texts.
TEST_F(AvalidHelperWindowTableTest, AgreesWithTheSceneCheckOnRandomLists) {
    // A fixed seed, so a failure repeats with the same lists.
    std::mt19937 random(20240615);
    // Both bounds are inclusive.
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // June date-times with minutes 0 or 30, and one time in four with an offset suffix.
    const auto dateTime = [&](int day, int hour) {
        return "2024-06-" + two(day) + "T" + two(hour) + ":" + two(pick(0, 1) * 30) + ":00Z" +
               (pick(0, 3) == 0 ? "+08:00" : "");
    };
    const char* const crons[] = {"0 0 0 ? * 2,3,4,5,6", "0 0 0 ? * 1,7", "0 0 0 15 6 ? *",
                                 "0 0 0 31 2 ? *", "0 0 0 ? * 4"};
    const auto randomWindow = [&]() {
        lw::Constraint c;
        // One pick in ten gives times of day, one in ten an unreadable start, and the rest June
        // windows whose end day is at most 28, sometimes ending at 24:00.
        switch (pick(0, 9)) {
            case 0:  // times of day
                c = window(two(pick(0, 23)) + ":00:00", two(pick(0, 23)) + ":59:59");
                break;
            case 1:
                c = window(pick(0, 1) == 0 ? "" : "garbage", dateTime(20, 12));
                break;
            default: {
                const int day = pick(1, 14);
                c = window(
                    dateTime(day, pick(0, 10)),
                    dateTime(std::min(28, day + pick(7, 20)), pick(0, 2) == 0 ? pick(12, 23) : 24));
            }
        }
        // One window in three gets one or two cron texts.
        for (int n = pick(0, 2) == 0 ? pick(1, 2) : 0; n > 0; --n) {
            c.cron.push_back(crons[pick(0, 4)]);
        }
        return c;
    };

    testsupport::LogCapture quiet;  // the unreadable texts are logged
    int valid = 0;
    for (int round = 0; round < 150; ++round) {
        std::vector<lw::Constraint> pool;
        for (int n = pick(1, 12); n > 0; --n) {
            pool.push_back(randomWindow());
        }
        // Windows are drawn from the pool, so equal windows repeat across widgets and scenes.
        const auto fromPool = [&]() {
            return pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
        };
        // One list in five is empty.
        const auto windows = [&](int most) {  // now and then none
            std::vector<lw::Constraint> list;
            for (int n = pick(0, 5) == 0 ? 0 : pick(1, most); n > 0; --n) {
                list.push_back(fromPool());
            }
            return list;
        };
        const auto widgets = [&]() {
            std::vector<lw::Widget> list;
            for (int n = pick(0, 4); n > 0; --n) {
                list.push_back(widget(windows(3)));
            }
            return list;
        };
        const auto randomScene = [&]() {
            std::vector<lw::ScheduleWidgetContainer> regions;
            for (int n = pick(0, 3); n > 0; --n) {
                // One region in four names a media list m1 to m3; only m1 and m2 are inserted at
                // first, so m3 is missing unless a change adds it.
                regions.push_back(pick(0, 3) == 0 ? region({}, "m" + std::to_string(pick(1, 3)))
                                                  : region(widgets()));
            }
            return scene(pick(1, 5), windows(2), regions);
        };
        const auto randomOrder = [&]() {
            std::vector<std::int32_t> order;
            if (pick(0, 1) == 0) {
                for (int n = pick(0, 4); n > 0; --n) {
                    order.push_back(pick(1, 6));
                }
            }
            return order;
        };
        std::vector<lw::Scene> scenes;
        for (int n = pick(0, 6); n > 0; --n) {
            scenes.push_back(randomScene());
        }
        lw::PlayList list = playList(randomOrder(), scenes);
        for (const char* name : {"m1", "m2"}) {
            lw::MediaListFileInfo media;
            media.contents.widgets = widgets();
            list.mediaListMap.insert(name, media);
        }

        // 150 rounds of 12 checks; after every third check a change follows, then more moments.
        for (int step = 0; step < 12; ++step) {
            if (step % 3 == 2) {  // a change, then more moments
                switch (pick(0, 6)) {
                    case 0:
                        list.orderIDArray = randomOrder();
                        break;
                    case 1:
                        // operator[] adds a new entry when the key is missing, so this can add m3.
                        list.mediaListMap["m" + std::to_string(pick(1, 3))].contents.widgets =
                            widgets();
                        break;
                    case 2:
                        if (!list.sceneItems.empty()) {
                            list.sceneItems[0].id = pick(1, 6);
                        }
                        break;
                    case 3:
                        list.sceneItems.push_back(randomScene());
                        break;
                    case 4:
                        if (list.sceneItems.size() > 1) {
                            std::rotate(list.sceneItems.begin(), list.sceneItems.begin() + 1,
                                        list.sceneItems.end());
                        }
                        break;
                    case 5:
                        for (lw::Scene& s : list.sceneItems) {
                            for (lw::ScheduleWidgetContainer& r : s.page.widgetContainers) {
                                for (lw::Widget& w : r.contents.widgets) {
                                    for (lw::Constraint& c : w.constraints) {
                                        c = fromPool();
                                    }
                                }
                            }
                        }
                        // Every window is replaced in place, so the list is told through
                        // windowsChanged.
                        list.windowsChanged();
                        break;
                    default:
                        if (!list.sceneItems.empty() &&
                            !list.sceneItems[0].page.widgetContainers.empty()) {
                            list.sceneItems[0].page.widgetContainers.pop_back();
                        }
                        break;
                }
            }
            // A random moment in June 2024, with seconds.
            m_clock.set(localMs(2024, 6, pick(1, 28), pick(0, 23), pick(0, 59), pick(0, 59)));
            bool expected = false;
            // The reference rule: with no order any valid scene counts; otherwise, for each id
            // only the first scene with it, checked with isSceneAvalid.
            if (list.orderIDArray.empty()) {
                for (const lw::Scene& s : list.sceneItems) {
                    expected = expected || avalid().isSceneAvalid(s, list.mediaListMap);
                }
            } else {
                for (const std::int32_t id : list.orderIDArray) {
                    const auto first =
                        std::find_if(list.sceneItems.begin(), list.sceneItems.end(),
                                     [id](const lw::Scene& s) { return s.id == id; });
                    expected = expected || (first != list.sceneItems.end() &&
                                            avalid().isSceneAvalid(*first, list.mediaListMap));
                }
            }
            // ASSERT stops the test at the first disagreement, with the round and step.
            ASSERT_EQ(avalid().isPlayListAvalid(list), expected)
                << "round " << round << ", step " << step;
            valid += expected ? 1 : 0;
        }
    }
    // Both answers came up often.
    EXPECT_GT(valid, 150);
    EXPECT_LT(valid, 150 * 12 - 150);
}

}  // namespace
