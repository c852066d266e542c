#pragma once

#include <string>
#include <string_view>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "playerbase/playerbase_global.h"

// Reads the date-time texts of the schedule model (the "startTime" and "endTime" of validity
// windows and schedule constraints) as local date-times. Two forms are accepted:
//   - a full date and time marked by an upper-case "Z", "2024-05-01T08:30:00Z": the "Z" and
//     everything after it (an offset such as "+08:00") are ignored, the fields are local time;
//   - a time of day, "08:30:00", taken on the current day of the common clock.
// "24:00:00" stands for 23:59:59 in both forms, and a field that is not a whole number reads
// as 0. A date that does not exist leaves the result's date part invalid (its time part is
// kept); a time out of range on a valid date gives midnight of that date.
// Stateless; any thread.
class PLAYERBASE_EXPORT DateHelper {
public:
    static DateHelper& getInstance();

    // The local date-time the text names (milliseconds 0), or a null QDateTime after an error
    // log when the text does not parse.
    QDateTime timeInfoParser(const std::string& text) const;

    // Stores timeInfoParser(text) in `dateTime` and answers false when the text did not parse.
    // A text that names an impossible date or time still counts as parsed.
    bool timeFormat(const std::string& text, QDateTime& dateTime) const;

private:
    friend class AvalidHelper;

    // The numbers read from a text, before they are made into a date-time.
    struct Fields {
        bool timeOfDay = false;  // no date in the text: it falls on the current day
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // Reads `text` into `fields`; false, after the error log, when it does not parse.
    bool readFields(std::string_view text, Fields& fields) const;

    // The date and time parts that the date-time of `fields` has (what QDateTime::date() and
    // QDateTime::time() would answer), with `today` as the day of a time of day.
    static void partsOf(const Fields& fields, QDate today, QDate& date, QTime& time);
};
