/*
 * Checks the object from CronHelper::getInstance against cron texts whose seven fields are read as
 * seconds, minutes, hour, day of month, month, day of week and year. Table-driven cases fix how
 * each analysis reads a list of texts: which text decides the kind of spot, how steps, lists and
 * the hour 24 are read, and which texts yield nothing. The timer checks read the current moment
 * from a TestClock, so each case sets the clock before it calls. The zoned fixture repeats those
 * cases in every zone it supplies. The last tests walk a long span of dates and feed malformed
 * texts to every method, to show that each one returns.
 */
#include "playerbase/validity/cronhelper.h"

#include <common/testclock.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libs/playerbase/validity/validitytestsupport.h"

namespace {

using validitytest::local;
using validitytest::localMs;
using Texts = std::vector<std::string>;
using Mask = CronHelper::WeekMask;

// Shortens each call to CronHelper::getInstance, which is how every test here reaches the helper.
CronHelper& cron() {
    return CronHelper::getInstance();
}

TEST(CronHelperTest, SpotsTypeComesFromTheFirstCronText) {
    struct Case {
        Texts crons;
        SpotsType expected;
    };
    // Only the first text counts, as the two-text rows differ only in order. The rows also fix the
    // order of checks: a seconds field without a step gives POINT; then a year other than "*"
    // gives SPECIFY even when a weekday is set; then a weekday other than "*", even "?", gives
    // WEEKDAY even when a day is set; then a day other than "*" gives MONTHDAY; and EVERYDAY needs
    // all three to be "*".
    const Case cases[] = {
        {{}, SpotsType::NONE},
        {{"0 30 8 15 6 ? 2024"}, SpotsType::POINT},
        {{"0 0 0 * * * *"}, SpotsType::POINT},
        {{"0/600 * * 15 6 2 2024"}, SpotsType::SPECIFY},
        {{"0/600 * * * * * 2024"}, SpotsType::SPECIFY},
        {{"0/600 * * 1 * ? *"}, SpotsType::WEEKDAY},
        {{"0/600 * * * * 2,3 *"}, SpotsType::WEEKDAY},
        {{"0/600 * * 1,15 * * *"}, SpotsType::MONTHDAY},
        {{"0/600 * * ? * * *"}, SpotsType::MONTHDAY},
        {{"0/600 * * * * * *"}, SpotsType::EVERYDAY},
        {{"0/600 * * * * * *", "0 30 8 15 6 ? 2024"}, SpotsType::EVERYDAY},
        {{"0 30 8 15 6 ? 2024", "0/600 * * * * * *"}, SpotsType::POINT},
        // Fields a text lacks read as empty texts, which are not "*".
        {{"0/600"}, SpotsType::SPECIFY},
    };
    for (const Case& c : cases) {
        // Labels failures with the first text, or with "(none)" for the empty list, so front() is
        // never called on an empty vector.
        SCOPED_TRACE(c.crons.empty() ? std::string("(none)") : c.crons.front());
        EXPECT_EQ(cron().getSpotsType(c.crons), c.expected);
    }
}

TEST(CronHelperTest, CycleIsTheFirstNonZeroStepOfTheSecondsField) {
    struct Case {
        Texts crons;
        int expected;
    };
    // The step is the number after the first "/" of the seconds field, so "5/45/7" gives 45. Texts
    // whose step reads as 0, including "0/0" and the non-numeric "0/x", are skipped. A result of 0
    // means no text had a step, as with a plain "0", an empty list or an empty text.
    const Case cases[] = {
        {{"0/30 * * * * ? *"}, 30},
        {{"0/600 * * * * * *"}, 600},
        {{"5/45/7 * * * * * *"}, 45},
        {{"0/0 * * * * * *", "0/15 * * * * * *"}, 15},
        {{"0/x * * * * * *", "0/15 * * * * * *", "0/20 * * * * * *"}, 15},
        {{"0 0 8 * * ? *"}, 0},
        {{}, 0},
        {{""}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cron().analysisCycle(c.crons), c.expected);
    }
}

TEST(CronHelperTest, TimeOfDayReadsHour24AsTheLastSecond) {
    struct Case {
        const char* text;
        QTime expected;  // null: invalid
    };
    // Hour 24 is accepted only when minutes and seconds read as zero, however many zero digits
    // they are written with, and it then means 23:59:59. Any other out-of-range field, or fewer
    // than seven fields, gives an invalid time, while "*" fields read as 0.
    const Case cases[] = {
        {"5 4 3 * * ? *", QTime(3, 4, 5)},
        {"0 0 24 * * ? *", QTime(23, 59, 59)},
        {"00 00 24 * * ? *", QTime(23, 59, 59)},
        {"00 0 24 * * ? *", QTime(23, 59, 59)},
        {"0 30 24 * * ? *", QTime()},
        {"1 0 24 * * ? *", QTime()},
        {"0 60 8 * * ? *", QTime()},
        {"* * * * * ? *", QTime(0, 0)},
        {"0 0 8 * * ?", QTime()},  // six fields
        {"", QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QTime parsed = cron().timeCommandDateParse(c.text);
        // Validity is compared first, and the value itself only when a valid time is expected.
        EXPECT_EQ(parsed.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(parsed, c.expected);
        }
    }
}

// Runs each TEST_P that uses this fixture once for every time zone the ZonedTest fixture supplies,
// so local-time results are checked in each of them.
class CronHelperZonedTest : public validitytest::ZonedTest {};
INSTANTIATE_ZONED_TEST(CronHelperZonedTest);

TEST_P(CronHelperZonedTest, DatesAndTimePointsOfTheCronTexts) {
    const Texts crons = {"0/600 * * 15 6 * 2024", "0 0 0 31 2 * 2024",  "0 30 8 1 1 ? *",
                         "0 30 8 15 6",           "0 30 8 15 6 ? 2024", "0 0 24 1 1 ? 2025",
                         "0 30 24 1 1 ? 2025"};
    const std::vector<QDateTime> dates = cron().analysisCycleSpots(crons);
    // The five-field text at index 3 is dropped, so from index 3 on each result belongs to the
    // text one place later. Index 3 comes from "0 30 8 15 6 ? 2024", index 4 from the hour-24 text
    // and index 5 from "0 30 24 1 1 ? 2025".
    ASSERT_EQ(dates.size(), 6u);  // the five-field text gives nothing
    EXPECT_EQ(dates[0], local(2024, 6, 15));
    EXPECT_FALSE(dates[1].date().isValid());  // 31 February
    EXPECT_FALSE(dates[2].date().isValid());  // year "*"
    EXPECT_EQ(dates[3], local(2024, 6, 15));
    EXPECT_EQ(dates[5], local(2025, 1, 1));

    const std::vector<QDateTime> points = cron().analysisTimePoint(crons);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], local(2024, 6, 15, 0, 0, 0));  // "*" fields read as 0
    EXPECT_FALSE(points[1].isValid());
    EXPECT_FALSE(points[2].isValid());
    EXPECT_EQ(points[3], local(2024, 6, 15, 8, 30));
    EXPECT_EQ(points[4], local(2025, 1, 1, 23, 59, 59));
    EXPECT_EQ(points[5], local(2025, 1, 1));  // an invalid time gives midnight
}

TEST(CronHelperTest, MonthCycleListsEveryMonthFromTheStartMonthDownwardsFirst) {
    // 20 April gives start month 4. Months 4, 3, 2 and 1 come first, then 5 to 12, and each month
    // pairs with every day item in written order, so two day items give 24 entries.
    const QDateTime april(QDate(2024, 4, 20), QTime(9, 0));
    const Texts crons = {"0/600 * * 1,15 * * *"};
    const std::vector<std::string> expected = {"4#1",  "4#15",  "3#1",  "3#15",  "2#1",  "2#15",
                                               "1#1",  "1#15",  "5#1",  "5#15",  "6#1",  "6#15",
                                               "7#1",  "7#15",  "8#1",  "8#15",  "9#1",  "9#15",
                                               "10#1", "10#15", "11#1", "11#15", "12#1", "12#15"};
    EXPECT_EQ(cron().analysisMonthCycleSpots(april, QDateTime(), crons), expected);

    // An invalid start counts as month 0: January to December. Day items keep their form.
    const std::vector<std::string> fromInvalid =
        cron().analysisMonthCycleSpots(QDateTime(), QDateTime(), {"0/600 * * 01 * * *", "0 0 0"});
    ASSERT_EQ(fromInvalid.size(), 12u);
    EXPECT_EQ(fromInvalid.front(), "1#01");
    EXPECT_EQ(fromInvalid.back(), "12#01");
}

TEST(CronHelperTest, DayAndMonthTexts) {
    struct Case {
        Texts crons;
        std::vector<std::string> expected;
    };
    // A step in the month field walks from the start month down by the step, then from the start
    // up by the step, keeping months 1 to 12. So "7/3" gives 7, 4, 1 and then 10, and "2/5" gives
    // 2, then 7 and 12. A month of "*" or "?" gives nothing, while a day of "*" is kept as
    // written.
    const Case cases[] = {
        {{"0 0 0 15 6 ? *"}, {"6#15"}},
        {{"0 0 0 15 * ? *"}, {}},
        {{"0 0 0 15 ? ? *"}, {}},
        {{"0 0 0 15 2/5 ? *"}, {"2#15", "7#15", "12#15"}},
        {{"0 0 0 15 */2 ? *"}, {"2#15", "4#15", "6#15", "8#15", "10#15", "12#15"}},
        {{"0 0 0 15 7/3 ? *"}, {"7#15", "4#15", "1#15", "10#15"}},
        {{"0 0 0 1,15 1/3 ? *"}, {"1#1", "1#15", "4#1", "4#15", "7#1", "7#15", "10#1", "10#15"}},
        {{"0 0 0 * 6 ? *"}, {"6#*"}},
        {{"0 0 0 15 06 ? *"}, {"06#15"}},
        // A list of months reads as one number, which names no month.
        {{"0 0 0 15 1,3,5 ? *"}, {"135#15"}},
        // A step of 0 gives nothing rather than an endless walk; so does a missing step.
        {{"0 0 0 15 5/0 ? *"}, {}},
        {{"0 0 0 15 5/ ? *"}, {}},
        {{"0 0 0 15 5/0 ? *", "0 0 0 1 2 ? *"}, {"2#1"}},
        // Four fields or fewer give nothing; five are enough.
        {{"0 0 0 15"}, {}},
        {{"0 0 0 15 6"}, {"6#15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crons.front());
        EXPECT_EQ(cron().getDayAndMonth(c.crons), c.expected);
    }
}

TEST(CronHelperTest, WeekMasks) {
    const Mask none{};
    // Index 0 is Sunday and index 6 is Saturday, so each cron digit from 1 to 7 maps to the index
    // one lower.
    const Mask all{true, true, true, true, true, true, true};
    const Mask sundaySaturday{true, false, false, false, false, false, true};
    const Mask mondayToThursday{false, true, true, true, true, false, false};
    struct Case {
        Texts crons;
        Mask week;       // getWeek
        Mask weekSpots;  // analysisWeekCycleSpots
    };
    // getWeek reads the weekday field digit by digit, so "2345" and "1-7" set only the digits they
    // contain, and digits outside 1 to 7 are ignored. A "*" or "?" anywhere in the field sets all
    // seven days for getWeek but none for analysisWeekCycleSpots. The masks of all texts are
    // combined, and a text with fewer than six fields adds nothing.
    const Case cases[] = {
        {{"0 0 0 ? * 1,7 *"}, sundaySaturday, sundaySaturday},
        {{"0 0 0 ? * 2345 *"}, mondayToThursday, mondayToThursday},
        {{"0 0 0 ? * * *"}, all, none},
        {{"0 0 0 ? * ? *"}, all, none},
        {{"0 0 0 ? * ,*, *"}, all, none},
        {{"0 0 0 ? * 0,8,9 *"}, none, none},
        {{"0 0 0 ? * 1-7 *"}, sundaySaturday, sundaySaturday},  // no ranges: the digits alone
        {{"0 0 0 ? *"}, none, none},
        {{"0 0 0 ? * 1", "0 0 0 ? * 7 *"}, sundaySaturday, sundaySaturday},
        {{}, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crons.empty() ? std::string("(none)") : c.crons.front());
        EXPECT_EQ(cron().getWeek(c.crons), c.week);
        EXPECT_EQ(cron().analysisWeekCycleSpots(c.crons), c.weekSpots);
    }
}

TEST(CronHelperTest, WeekDaysOfKnownDates) {
    struct Case {
        QDate date;
        int expected;
    };
    // weekDays counts from 0 for Sunday to 6 for Saturday: 1 January 2024 is a Monday (1), 3 March
    // a Sunday (0) and 2 March a Saturday (6).
    const Case cases[] = {
        {QDate(2024, 1, 1), 1},  {QDate(2024, 3, 3), 0}, {QDate(2024, 3, 2), 6},
        {QDate(2000, 2, 29), 2}, {QDate(1970, 1, 1), 4}, {QDate(1900, 3, 1), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cron().weekDays(QDateTime(c.date, QTime(12, 0))), c.expected)
            << c.date.toString().toStdString();
    }
}

// The day-of-week digit of a cron text (1 Sunday to 7 Saturday) names the day QDate names.
TEST(CronHelperTest, WeekdayRuleAgreesWithQDateFrom1970To2100) {
    std::vector<Texts> cronOfDigit;
    for (char digit = '1'; digit <= '7'; ++digit) {
        // Entry i holds a text whose weekday digit is i + 1, so it can be picked by a date's
        // Sunday-first index.
        cronOfDigit.push_back({std::string("0 0 0 ? * ") + digit + " *"});
    }
    int days = 0;
    for (QDate day(1970, 1, 1); day <= QDate(2100, 12, 31); day = day.addDays(1), ++days) {
        // Qt gives 7 for Sunday, and 7 % 7 turns it into 0, while 1 to 6 stay as they are, which
        // matches weekDays.
        const int sundayFirst = day.dayOfWeek() % 7;  // Qt: 1 Monday to 7 Sunday
        const QDateTime noon(day, QTime(12, 0));
        const int weekDay = cron().weekDays(noon);
        if (weekDay != sundayFirst) {
            // FAIL() ends the test at the first wrong day, rather than reporting up to 47847
            // failures.
            FAIL() << day.toString(Qt::ISODate).toStdString() << ": " << weekDay;
        }
        const Mask mask = cron().getWeek(cronOfDigit[static_cast<std::size_t>(sundayFirst)]);
        for (int i = 0; i < 7; ++i) {
            if (mask[static_cast<std::size_t>(i)] != (i == weekDay)) {
                FAIL() << day.toString(Qt::ISODate).toStdString() << ": index " << i;
            }
        }
    }
    // 1970 to 2100 is 131 years of 365 days, which is 47815, plus 32 leap days from 1972 to 2096,
    // since 2100 is not a leap year. That makes 47847, so the loop visited every day exactly once.
    EXPECT_EQ(days, 47847);
}

TEST_P(CronHelperZonedTest, EveryDayTimerIsDueWithinASecondEitherSide) {
    TestClock clock(0);
    const std::int64_t at = localMs(2024, 3, 31, 8, 30);
    struct Case {
        std::int64_t offset;
        bool due;
    };
    // The timer is due when the clock is within 1000 ms of 08:30 on either side, bounds included:
    // 1000 ms off is due and 1001 ms off is not.
    const Case cases[] = {{-1001, false}, {-1000, true}, {0, true}, {1000, true}, {1001, false}};
    for (const Case& c : cases) {
        clock.set(at + c.offset);
        EXPECT_EQ(cron().isValidTimerTaskEveryDay("0 30 8 * * ? *"), c.due) << c.offset;
    }
    // Hour 24 stands for 23:59:59, so 400 ms past it still falls inside the window.
    clock.set(localMs(2024, 3, 31, 23, 59, 59, 400));
    EXPECT_TRUE(cron().isValidTimerTaskEveryDay("0 0 24 * * ? *"));
    clock.set(localMs(2024, 4, 1, 0, 0, 0, 500));  // the next day's timer is 24 h away
    EXPECT_FALSE(cron().isValidTimerTaskEveryDay("0 0 24 * * ? *"));
}

TEST_P(CronHelperZonedTest, WeekMonthAndSingleTimers) {
    using Check = bool (CronHelper::*)(const std::string&) const;
    const Check week = &CronHelper::isValidTimerTaskWeek;
    const Check month = &CronHelper::isValidTimerTaskMonth;
    const Check single = &CronHelper::isValidTimerTaskSingle;
    TestClock clock(0);
    struct Case {
        Check check;
        const char* cron;
        std::int64_t now;
        bool due;
    };
    // A week timer with six fields still checks the day, and its time, which needs seven fields,
    // falls back to midnight. A month timer with five fields is never due, and a single timer
    // needs both a numeric year and the seventh field.
    const Case cases[] = {
        // 3 March 2024 is a Sunday, 4 March a Monday.
        {week, "0 30 8 ? * 1 *", localMs(2024, 3, 3, 8, 30), true},
        {week, "0 30 8 ? * 1 *", localMs(2024, 3, 4, 8, 30), false},
        {week, "0 30 8 ? * 1 *", localMs(2024, 3, 3, 8, 31), false},
        {week, "0 30 8 ? * * *", localMs(2024, 3, 4, 8, 30), true},
        {week, "0 30 8 ? * 1", localMs(2024, 3, 3, 0, 0, 0, 500), true},  // no time: midnight
        {month, "0 30 8 1,15 * ? *", localMs(2024, 3, 15, 8, 30), true},
        {month, "0 30 8 1,15 * ? *", localMs(2024, 3, 14, 8, 30), false},
        {month, "0 30 8 1,15 * ? *", localMs(2024, 3, 15, 9, 30), false},
        {month, "0 30 8 1,15 *", localMs(2024, 3, 15, 8, 30), false},
        {single, "0 30 8 15 6 ? 2024", localMs(2024, 6, 15, 8, 30, 0, 500), true},
        {single, "0 30 8 15 6 ? 2024", localMs(2025, 6, 15, 8, 30), false},
        // A date that does not exist is never due, at no moment.
        {single, "0 30 8 31 2 ? 2024", localMs(2024, 3, 2, 8, 30), false},
        {single, "0 30 8 31 2 ? 2024", 0, false},
        {single, "0 30 8 15 6 ? *", localMs(2024, 6, 15, 8, 30), false},
        {single, "0 30 8 15 6 ? *", 0, false},
        {single, "0 30 8 15 6 ?", localMs(2024, 6, 15, 8, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cron);
        clock.set(c.now);
        // Calls the member chosen for the case through the pointer, on the shared instance.
        EXPECT_EQ((cron().*c.check)(c.cron), c.due);
    }
}

// Sunday 31 March 2024 in Berlin has no 02:30: a timer at that time is not due at any moment
// of the day (rather than at every moment, as comparing with an invalid date-time would give),
// whichever kind of timer it is.
TEST(CronHelperBerlinTest, ATimerInTheDaylightSavingGapIsNeverDue) {
    // Puts the process in Berlin's zone for this test, so local times follow that zone's
    // daylight-saving change.
    validitytest::ScopedTimeZone zone("Europe/Berlin");
    TestClock clock(0);
    const char* const timers[] = {"0 30 2 * * ? *", "0 30 2 ? * 1 *", "0 30 2 31 * ? *",
                                  "0 30 2 31 3 ? 2024"};
    // The moments fall just before the gap, where it ends, at 03:30 after the jump and at noon,
    // and none of them may make a gap timer due.
    for (const std::int64_t now : {localMs(2024, 3, 31, 1, 59, 59), localMs(2024, 3, 31, 3, 0),
                                   localMs(2024, 3, 31, 3, 30), localMs(2024, 3, 31, 12, 0)}) {
        clock.set(now);
        EXPECT_FALSE(cron().isValidTimerTaskEveryDay(timers[0]));
        EXPECT_FALSE(cron().isValidTimerTaskWeek(timers[1]));
        EXPECT_FALSE(cron().isValidTimerTaskMonth(timers[2]));
        EXPECT_FALSE(cron().isValidTimerTaskSingle(timers[3]));
    }
    // The same timers on a day that has 02:30.
    clock.set(localMs(2024, 4, 1, 2, 30));
    EXPECT_TRUE(cron().isValidTimerTaskEveryDay(timers[0]));
    clock.set(localMs(2024, 4, 7, 2, 30));
    EXPECT_TRUE(cron().isValidTimerTaskWeek(timers[1]));
    clock.set(localMs(2024, 5, 31, 2, 30));
    EXPECT_TRUE(cron().isValidTimerTaskMonth(timers[2]));
}

// Texts a solution should never hold still answer at once, without crashing or looping.
TEST(CronHelperTest, BadTextsAnswerAndNeverCrash) {
    // Fixes the moment that the four timer checks compare against.
    TestClock clock(localMs(2024, 6, 15, 8, 30));
    const std::string cases[] = {
        "",
        " ",
        "       ",
        "0/0 * * * * * *",
        "0 0 0 15 5/0 ? *",
        "0 0 0 15 0/0 ? *",
        "0/-30 * * * * * *",
        "a b c d e f g",
        "99999999999 99 99 99 99 99 99999999999",
        "0 0 0 32 13 8 -5",
        "/ / / / / / /",
        "0 0 0 1,,,,2 ,,, ,,, *",
        "0 0 0 ,,,,, 1/1 ,,,,, *",
        "0 0 24 0 0 0 0",
        "\xff\xfe \xfd \xfc \xfb \xfa \xf9 \xf8",
        std::string(5000, ' '),
        std::string(5000, ','),
        "0 0 0 " + std::string(5000, '1') + " 6 ? *",
        "0 0 0 15 9/1 " + std::string(5000, '7') + " *",
    };
    for (const std::string& text : cases) {
        // Passing the same text twice also runs each list method over more than one entry.
        const Texts crons = {text, text};
        cron().getSpotsType(crons);
        cron().analysisCycle(crons);
        cron().analysisCycleSpots(crons);
        cron().analysisTimePoint(crons);
        cron().analysisMonthCycleSpots(QDateTime(), QDateTime(), crons);
        cron().analysisWeekCycleSpots(crons);
        // Two texts, at most twelve months each, and at most 5001 day items, which is the most
        // that a field of 5000 characters splits into at commas.
        EXPECT_LE(cron().getDayAndMonth(crons).size(), 2u * 12u * 5001u);
        cron().getWeek(crons);
        cron().timeCommandDateParse(text);
        cron().isValidTimerTaskEveryDay(text);
        cron().isValidTimerTaskMonth(text);
        cron().isValidTimerTaskWeek(text);
        cron().isValidTimerTaskSingle(text);
    }
    // A step of 0 gives empty results rather than an endless loop. "9/1" walks from 9 down to 1,
    // then from 10 to 12, which makes twelve months.
    EXPECT_EQ(cron().analysisCycle({"0/0 * * * * * *"}), 0);
    EXPECT_TRUE(cron().getDayAndMonth({"0 0 0 15 0/0 ? *"}).empty());
    EXPECT_EQ(cron().getDayAndMonth({"0 0 0 15 9/1 ? *"}).size(), 12u);
}

}  // namespace
