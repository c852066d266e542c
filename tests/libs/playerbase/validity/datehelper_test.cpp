#include "playerbase/validity/datehelper.h"

#include <common/testclock.h>

#include <string>

#include <gtest/gtest.h>
#include <QTimeZone>

#include "support/logcapture.h"
#include "libs/playerbase/validity/validitytestsupport.h"

namespace {

using validitytest::local;
using validitytest::localMs;

class DateHelperTest : public validitytest::ZonedTest {};
INSTANTIATE_ZONED_TEST(DateHelperTest);

TEST_P(DateHelperTest, ReadsBothFormsAsLocalTime) {
    TestClock clock(localMs(2024, 7, 9, 15, 45, 12, 345));
    const QDate today(2024, 7, 9);
    struct Case {
        const char* text;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z+08:00", QDate(1970, 1, 1), QTime(0, 0)},
        {"4012-01-01T24:00:00Z+08:00", QDate(4012, 1, 1), QTime(23, 59, 59)},
        {"2024-05-01T08:30:00Z", QDate(2024, 5, 1), QTime(8, 30)},
        {"2024-05-01T08:30:00Z-05:00", QDate(2024, 5, 1), QTime(8, 30)},
        // Pieces past the sixth are ignored; a piece that is not a whole number reads as 0.
        {"2024-05-01T08:30:07:99Z", QDate(2024, 5, 1), QTime(8, 30, 7)},
        {"2024-05-01T08:30:07.500Z", QDate(2024, 5, 1), QTime(8, 30)},
        {"2024--05--01TT08::30::00Z", QDate(2024, 5, 1), QTime(8, 30)},
        // "24:00:00" is replaced wherever it stands, before the text is split.
        {"2024-05-01T10:24:00:00Z", QDate(2024, 5, 1), QTime(10, 23, 59)},
        {"2024-05-01T08:30:00:24:00:00Z", QDate(2024, 5, 1), QTime(8, 30)},
        {"2024-05-01T24:00:00Z+08:00+08:00+08:00+08:00+08:00+08:00+08:00+08:00+08:00",
         QDate(2024, 5, 1), QTime(23, 59, 59)},
        {"2024-05-01T+24:00:00Z", QDate(2024, 5, 1), QTime(23, 59, 59)},
        // An out-of-range time on a valid date is that date's midnight.
        {"2024-02-03T25:00:00Z", QDate(2024, 2, 3), QTime(0, 0)},
        {"2024-02-03T24:00:01Z", QDate(2024, 2, 3), QTime(0, 0)},
        // Times of day fall on the clock's day, milliseconds 0.
        {"08:30:00", today, QTime(8, 30)},
        {"24:00:00", today, QTime(23, 59, 59)},
        {"8:5:3", today, QTime(8, 5, 3)},
        {" 8: 5 :3 ", today, QTime(8, 5, 3)},
        {"99:99:99", today, QTime(0, 0)},
        {"::", today, QTime(0, 0)},
        {"1:2:3:4", today, QTime(1, 2, 3)},
        // Without an upper-case "Z" a full date is a time of day whose hour reads as 0.
        {"2024-05-01T08:30:00", today, QTime(0, 30)},
        {"2024-05-01T08:30:00z", today, QTime(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDateTime parsed;
        ASSERT_TRUE(DateHelper::getInstance().timeFormat(c.text, parsed));
        EXPECT_EQ(parsed.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(parsed.date(), c.date);
        EXPECT_EQ(parsed.time(), c.time);
        EXPECT_EQ(parsed, local(c.date.year(), c.date.month(), c.date.day(), c.time.hour(),
                                c.time.minute(), c.time.second()));
        EXPECT_EQ(DateHelper::getInstance().timeInfoParser(c.text), parsed);
    }
}

TEST_P(DateHelperTest, TheOffsetAfterZChangesNothing) {
    const QDateTime parsed = DateHelper::getInstance().timeInfoParser("2024-05-01T08:30:00Z+08:00");
    const std::string zone = GetParam();
    // 08:30 on the wall clock of the machine's zone, not 08:30 UTC and not 00:30 UTC.
    const QDateTime expectedUtc =
        zone == "UTC"             ? local(2024, 5, 1, 8, 30).toUTC()
        : zone == "Asia/Shanghai" ? QDateTime(QDate(2024, 5, 1), QTime(0, 30), QTimeZone::utc())
                                  : QDateTime(QDate(2024, 5, 1), QTime(6, 30), QTimeZone::utc());
    EXPECT_EQ(parsed.toMSecsSinceEpoch(), expectedUtc.toMSecsSinceEpoch());
}

TEST_P(DateHelperTest, AnImpossibleDateKeepsItsTimeAndStillCountsAsParsed) {
    QDateTime parsed;
    ASSERT_TRUE(DateHelper::getInstance().timeFormat("2024-02-30T10:00:00Z", parsed));
    EXPECT_FALSE(parsed.date().isValid());
    EXPECT_EQ(parsed.time(), QTime(10, 0));

    // Neither part valid: a null date-time, yet parsed.
    ASSERT_TRUE(DateHelper::getInstance().timeFormat("2024-13-01T25:00:00Z", parsed));
    EXPECT_TRUE(parsed.isNull());
    ASSERT_TRUE(DateHelper::getInstance().timeFormat("0000-00-00T00:00:00Z", parsed));
    EXPECT_FALSE(parsed.date().isValid());
    EXPECT_EQ(parsed.time(), QTime(0, 0));
}

TEST_P(DateHelperTest, FailuresLogAndLeaveANullDateTime) {
    TestClock clock(localMs(2024, 7, 9, 12));
    struct Case {
        const char* text;
        const char* log;
    };
    const Case cases[] = {
        {"2024-05-01 08:30:00Z",
         "DateHelper::timeInfoParser time: 2024-05-01 08:30:00Z is not valid"},
        {"Z", "DateHelper::timeInfoParser time: Z is not valid"},
        {"--::TT24:00:00Z", "DateHelper::timeInfoParser time: --::TT24:00:00Z is not valid"},
        {"12:00", "DateHelper::timeInfoParser time: 12:00 is not valid, timeDetail size is 2"},
        {"", "DateHelper::timeInfoParser time:  is not valid, timeDetail size is 1"},
        {"noon", "DateHelper::timeInfoParser time: noon is not valid, timeDetail size is 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::LogCapture log;
        QDateTime parsed = local(2000, 1, 1, 1, 1, 1);
        EXPECT_FALSE(DateHelper::getInstance().timeFormat(c.text, parsed));
        EXPECT_TRUE(parsed.isNull());
        EXPECT_TRUE(DateHelper::getInstance().timeInfoParser(c.text).isNull());
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
}

TEST_P(DateHelperTest, GarbageNeverCrashes) {
    TestClock clock(localMs(2024, 7, 9, 12));
    const std::string cases[] = {
        "99999999999-99999999999-99999999999T99999999999:99999999999:99999999999Z",
        "-2147483648-1-1T0:0:0Z",
        "\xff\xfe\xfd:\xff:\xff",
        "\xe4\xb8\xad-\xe6\x96\x87-TZ",
        std::string(10000, ':'),
        std::string(10000, '-') + "Z",
        "24:00:0024:00:00",
        std::string("12:00:00\0junk", 13),
    };
    testsupport::LogCapture log;  // the long texts would flood the test output
    for (const std::string& text : cases) {
        QDateTime parsed;
        DateHelper::getInstance().timeFormat(text, parsed);
        DateHelper::getInstance().timeInfoParser(text);
    }
    // A long run of colons is a time of day with empty (zero) fields.
    QDateTime parsed;
    EXPECT_TRUE(DateHelper::getInstance().timeFormat(std::string(10000, ':'), parsed));
    EXPECT_EQ(parsed, local(2024, 7, 9));
}

// 31 March 2024 in Berlin: the clocks jump from 02:00 to 03:00, so 02:30 never happens on the
// wall. The parts are kept as written, as QDateTime keeps them.
TEST(DateHelperBerlinTest, ATimeInTheDaylightSavingGapKeepsItsParts) {
    validitytest::ScopedTimeZone zone("Europe/Berlin");
    TestClock clock(localMs(2024, 3, 31, 12));
    for (const char* text : {"2024-03-31T02:30:00Z", "02:30:00"}) {
        SCOPED_TRACE(text);
        QDateTime parsed;
        ASSERT_TRUE(DateHelper::getInstance().timeFormat(text, parsed));
        EXPECT_EQ(parsed.date(), QDate(2024, 3, 31));
        EXPECT_EQ(parsed.time(), QTime(2, 30));
    }
}

}  // namespace
