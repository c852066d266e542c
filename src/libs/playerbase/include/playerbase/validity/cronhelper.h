#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "playerbase/playerbase_global.h"

// The kind of an inserted (spots) programme, read from the first cron text of its list.
enum class SpotsType : std::int32_t {
    POINT = 0,     // no "/" in the seconds field: fixed time points
    SPECIFY = 1,   // a cycle on the dates that the year, month and day fields name
    EVERYDAY = 2,  // a cycle every day
    WEEKDAY = 3,   // a cycle on the days of the week that the day-of-week field names
    MONTHDAY = 4,  // a cycle on the days of the month that the day-of-month field names
    NONE = 5,      // no cron text
};

// Reads the cron texts of the schedule model: seven fields separated by single blanks,
// seconds, minutes, hours, day of month, month, day of week (1 Sunday to 7 Saturday), year.
// Splitting keeps empty fields, so two blanks in a row shift the later fields. A field or
// list item is read as a whole decimal number, and anything else ("*", "?", "", "1-5") reads
// as 0; only the forms each operation names are understood. Hours "24" with minutes and
// seconds "0" or "00" mean 23:59:59.
//
// Stateless: texts are parsed afresh on every call, nothing is logged or thrown. Date-times
// are local; the timer checks read "now" from the common clock.
class PLAYERBASE_EXPORT CronHelper {
public:
    // Seven flags, index 0 Sunday to 6 Saturday.
    using WeekMask = std::array<bool, 7>;

    static CronHelper& getInstance();

    // NONE for an empty list; otherwise the kind of the first cron text (fields a text lacks
    // read as empty texts).
    SpotsType getSpotsType(const std::vector<std::string>& crons) const;

    // The cycle length in seconds: the number after the first "/" of the seconds field of the
    // first cron text where it is not 0; 0 when there is none.
    std::int32_t analysisCycle(const std::vector<std::string>& crons) const;

    // One date-time at 00:00:00 per cron text of seven or more fields, on the date of its year,
    // month and day-of-month fields; invalid when they name no date.
    std::vector<QDateTime> analysisCycleSpots(const std::vector<std::string>& crons) const;

    // One date-time per cron text of seven or more fields: its date (as analysisCycleSpots) at
    // its time of day (midnight when that time is not valid).
    std::vector<QDateTime> analysisTimePoint(const std::vector<std::string>& crons) const;

    // "month#day" for every month 1 to 12 (the month of `start` first, then down to 1, then up
    // to 12) and every item of the day-of-month field of each cron text of four or more fields.
    // `end` is not read.
    std::vector<std::string> analysisMonthCycleSpots(const QDateTime& start, const QDateTime& end,
                                                     const std::vector<std::string>& crons) const;

    // The days of week the cron texts (six or more fields) name, "*" and "?" naming none.
    WeekMask analysisWeekCycleSpots(const std::vector<std::string>& crons) const;

    // "month#day" texts from the month and day-of-month fields of each cron text of five or
    // more fields: a month "*" or "?" gives nothing, a month "S/T" the months S, S-T, ... down
    // to 1 and then S+T, ... up to 12 (S and T one character each; a step 0 gives nothing).
    std::vector<std::string> getDayAndMonth(const std::vector<std::string>& crons) const;

    // The days of week the cron texts (six or more fields) name, "*" and "?" naming all.
    WeekMask getWeek(const std::vector<std::string>& crons) const;

    // The time of day of a cron text of seven or more fields; a null time otherwise or when the
    // fields are out of range.
    QTime timeCommandDateParse(const std::string& cron) const;

    // Whether a timer is due now, within 1000 ms either side of its time: every day; on the
    // days of the month it lists; on the days of the week it lists; once, on the date its
    // fields name. A moment that is not a valid local date-time (an impossible date, a time in
    // a daylight-saving gap) is never due.
    bool isValidTimerTaskEveryDay(const std::string& cron) const;
    bool isValidTimerTaskMonth(const std::string& cron) const;
    bool isValidTimerTaskWeek(const std::string& cron) const;
    bool isValidTimerTaskSingle(const std::string& cron) const;

    // The weekday of the moment's local date, 0 Sunday to 6 Saturday.
    std::int32_t weekDays(const QDateTime& time) const;

private:
    friend class AvalidHelper;

    // The weekday of a date, 0 Sunday to 6 Saturday.
    static int weekDayOf(int year, int month, int day);
    // Whether getWeek(crons) holds `weekDay` and getDayAndMonth(crons) is empty or names the
    // month and day: the day filter of a validity window, in one walk over the texts and
    // without building the lists.
    bool letsDayPass(const std::vector<std::string>& crons, int month, int day, int weekDay) const;
};
