#include "playerbase/validity/cronhelper.h"

#include <charconv>
#include <cstdlib>

#include <common/lumotime.h>

#include "validity/validitytext.h"

namespace {

using validitytext::digitOf;
using validitytext::localDateTime;
using validitytext::toInt;

enum Field : std::size_t {
    kSeconds = 0,
    kMinutes = 1,
    kHours = 2,
    kDayOfMonth = 3,
    kMonth = 4,
    kDayOfWeek = 5,
    kYear = 6,
    kFieldCount = 7,
};

using CronFields = validitytext::Pieces<kFieldCount>;

CronFields fieldsOf(std::string_view cron) {
    return validitytext::split<kFieldCount>(cron, ' ');
}

bool isZeroText(std::string_view text) {
    return text == "0" || text == "00";
}

// The time of day of the hour, minute and second fields; hours "24" with zero minutes and
// seconds is the last second of the day. Out-of-range fields give an invalid time.
QTime timeOf(const CronFields& f) {
    if (f.at(kHours) == "24" && isZeroText(f.at(kMinutes)) && isZeroText(f.at(kSeconds))) {
        return QTime(23, 59, 59);
    }
    return QTime(toInt(f.at(kHours)), toInt(f.at(kMinutes)), toInt(f.at(kSeconds)));
}

QDate dateOf(const CronFields& f) {
    return QDate(toInt(f.at(kYear)), toInt(f.at(kMonth)), toInt(f.at(kDayOfMonth)));
}

// Sets the days of the week a day-of-week field names: each digit d from 1 to 7 sets index
// d - 1, commas and other characters are skipped. With `wildcardsMeanAll`, a field that is "*"
// or "?" (commas aside) sets every day.
void markWeekDays(std::string_view field, bool wildcardsMeanAll, CronHelper::WeekMask& mask) {
    if (wildcardsMeanAll) {
        char only = 0;
        int kept = 0;
        for (const char c : field) {
            if (c != ',') {
                only = c;
                ++kept;
            }
        }
        if (kept == 1 && (only == '*' || only == '?')) {
            mask.fill(true);
            return;
        }
    }
    for (const char c : field) {
        const int d = c == ',' ? 0 : digitOf(c);
        if (d >= 1 && d <= 7) {
            mask[static_cast<std::size_t>(d - 1)] = true;
        }
    }
}

// The week mask of the cron texts of six fields or more, as markWeekDays reads them.
CronHelper::WeekMask weekMaskOf(const std::vector<std::string>& crons, bool wildcardsMeanAll) {
    CronHelper::WeekMask mask{};
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count >= 6) {
            markWeekDays(f.at(kDayOfWeek), wildcardsMeanAll, mask);
        }
    }
    return mask;
}

// Hands each (month, day) pair that one cron text (five fields or more) gives to
// getDayAndMonth to `sink` -- the month as getDayAndMonth writes it, the day item as the text
// holds it -- and stops as soon as the sink answers true (then answering true itself).
// `buffer` is the caller's, so that a walk over many texts allocates nothing.
template <class Sink>
bool forEachDayAndMonthOf(const CronFields& f, std::string& buffer, Sink&& sink) {
    // The month field without its commas.
    std::string_view monthText = f.at(kMonth);
    if (monthText.find(',') != std::string_view::npos) {
        buffer.clear();
        for (const char c : monthText) {
            if (c != ',') {
                buffer += c;
            }
        }
        monthText = buffer;
    }
    if (monthText == "*" || monthText == "?") {
        return false;
    }
    const std::string_view days = f.at(kDayOfMonth);
    const auto emitMonth = [&](std::string_view month) {
        return validitytext::anyPiece(days, ',',
                                      [&](std::string_view day) { return sink(month, day); });
    };
    if (monthText.find('/') == std::string_view::npos) {
        return emitMonth(monthText);
    }
    // "S/T": start month S and step T, one character each.
    const int start = digitOf(monthText[0]);
    const int step = monthText.size() > 2 ? digitOf(monthText[2]) : 0;
    if (step == 0) {
        return false;  // no walk at all rather than an endless one
    }
    const auto emitNumber = [&](int month) {
        char digits[8];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, month);
        return emitMonth(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    };
    for (int month = start; month > 0; month -= step) {
        if (emitNumber(month)) {
            return true;
        }
    }
    for (int month = start + step; month <= 12; month += step) {
        if (emitNumber(month)) {
            return true;
        }
    }
    return false;
}

// Whether the text month + "#" + day names the month and day when split again at "#" and read
// as numbers: the first two pieces of that text, found without building it.
bool namesDay(std::string_view monthText, std::string_view dayItem, int month, int day) {
    const std::size_t hash = monthText.find('#');
    if (hash == std::string_view::npos) {
        return toInt(monthText) == month && toInt(dayItem.substr(0, dayItem.find('#'))) == day;
    }
    const std::string_view rest = monthText.substr(hash + 1);
    return toInt(monthText.substr(0, hash)) == month &&
           toInt(rest.substr(0, rest.find('#'))) == day;
}

// Whether the clock's now lies within a second of `date` at `time`; a moment that is not a
// valid local date-time is never due.
bool isDue(const QDateTime& now, QDate date, QTime time) {
    const QDateTime at = localDateTime(date, time);
    if (!at.isValid()) {
        return false;
    }
    return std::llabs(now.msecsTo(at)) <= 1000;
}

// A text without all seven fields has no time of day: its moment is midnight.
bool isDueToday(const QDateTime& now, const CronFields& f) {
    return isDue(now, now.date(), f.count < kFieldCount ? QTime() : timeOf(f));
}

}  // namespace

CronHelper& CronHelper::getInstance() {
    static CronHelper instance;
    return instance;
}

SpotsType CronHelper::getSpotsType(const std::vector<std::string>& crons) const {
    if (crons.empty()) {
        return SpotsType::NONE;
    }
    const CronFields f = fieldsOf(crons.front());
    if (f.at(kSeconds).find('/') == std::string_view::npos) {
        return SpotsType::POINT;
    }
    if (f.at(kYear) != "*") {
        return SpotsType::SPECIFY;
    }
    if (f.at(kDayOfWeek) != "*") {
        return SpotsType::WEEKDAY;
    }
    if (f.at(kDayOfMonth) != "*") {
        return SpotsType::MONTHDAY;
    }
    return SpotsType::EVERYDAY;
}

std::int32_t CronHelper::analysisCycle(const std::vector<std::string>& crons) const {
    for (const std::string& cron : crons) {
        const auto seconds = validitytext::split<2>(fieldsOf(cron).at(kSeconds), '/');
        const int cycle = toInt(seconds.at(1));
        if (cycle != 0) {
            return cycle;
        }
    }
    return 0;
}

std::vector<QDateTime> CronHelper::analysisCycleSpots(const std::vector<std::string>& crons) const {
    std::vector<QDateTime> dates;
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count >= kFieldCount) {
            dates.push_back(localDateTime(dateOf(f), QTime(0, 0)));
        }
    }
    return dates;
}

std::vector<QDateTime> CronHelper::analysisTimePoint(const std::vector<std::string>& crons) const {
    std::vector<QDateTime> points;
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count >= kFieldCount) {
            points.push_back(localDateTime(dateOf(f), timeOf(f)));
        }
    }
    return points;
}

std::vector<std::string> CronHelper::analysisMonthCycleSpots(
    const QDateTime& start, const QDateTime& /*end*/, const std::vector<std::string>& crons) const {
    const int startMonth = start.date().month();  // 0 for an invalid date
    std::vector<std::string> entries;
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count < 4) {
            continue;
        }
        const auto addMonth = [&](int month) {
            validitytext::anyPiece(f.at(kDayOfMonth), ',', [&](std::string_view day) {
                std::string entry = std::to_string(month);
                entry += '#';
                entry.append(day);
                entries.push_back(std::move(entry));
                return false;
            });
        };
        for (int month = startMonth; month >= 1; --month) {
            addMonth(month);
        }
        for (int month = startMonth + 1; month <= 12; ++month) {
            addMonth(month);
        }
    }
    return entries;
}

CronHelper::WeekMask CronHelper::analysisWeekCycleSpots(
    const std::vector<std::string>& crons) const {
    return weekMaskOf(crons, false);
}

std::vector<std::string> CronHelper::getDayAndMonth(const std::vector<std::string>& crons) const {
    std::vector<std::string> entries;
    std::string buffer;
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count > 4) {
            forEachDayAndMonthOf(f, buffer,
                                 [&entries](std::string_view month, std::string_view day) {
                                     std::string entry(month);
                                     entry += '#';
                                     entry.append(day);
                                     entries.push_back(std::move(entry));
                                     return false;
                                 });
        }
    }
    return entries;
}

bool CronHelper::letsDayPass(const std::vector<std::string>& crons, int month, int day,
                             int weekDay) const {
    // getWeek and getDayAndMonth in one walk over the texts, without building either.
    WeekMask week{};
    bool listed = false;
    bool named = false;
    std::string buffer;
    for (const std::string& cron : crons) {
        const CronFields f = fieldsOf(cron);
        if (f.count >= 6) {
            markWeekDays(f.at(kDayOfWeek), true, week);
        }
        if (f.count > 4 && !named) {
            named = forEachDayAndMonthOf(f, buffer, [&](std::string_view m, std::string_view d) {
                listed = true;
                return namesDay(m, d, month, day);
            });
        }
    }
    return week[static_cast<std::size_t>(weekDay)] && (named || !listed);
}

CronHelper::WeekMask CronHelper::getWeek(const std::vector<std::string>& crons) const {
    return weekMaskOf(crons, true);
}

QTime CronHelper::timeCommandDateParse(const std::string& cron) const {
    const CronFields f = fieldsOf(cron);
    if (f.count < kFieldCount) {
        return QTime();
    }
    return timeOf(f);
}

bool CronHelper::isValidTimerTaskEveryDay(const std::string& cron) const {
    return isDueToday(LumoTime::currentDateTime(), fieldsOf(cron));
}

bool CronHelper::isValidTimerTaskMonth(const std::string& cron) const {
    const CronFields f = fieldsOf(cron);
    if (f.count < 6) {
        return false;
    }
    const QDateTime now = LumoTime::currentDateTime();
    const int today = now.date().day();
    const bool listed = validitytext::anyPiece(
        f.at(kDayOfMonth), ',', [today](std::string_view item) { return toInt(item) == today; });
    return listed && isDueToday(now, f);
}

bool CronHelper::isValidTimerTaskWeek(const std::string& cron) const {
    const CronFields f = fieldsOf(cron);
    WeekMask mask{};
    if (f.count >= 6) {
        markWeekDays(f.at(kDayOfWeek), true, mask);
    }
    const QDateTime now = LumoTime::currentDateTime();
    return mask[static_cast<std::size_t>(weekDays(now))] && isDueToday(now, f);
}

bool CronHelper::isValidTimerTaskSingle(const std::string& cron) const {
    const CronFields f = fieldsOf(cron);
    if (f.count < kFieldCount) {
        return false;
    }
    return isDue(LumoTime::currentDateTime(), dateOf(f), timeOf(f));
}

std::int32_t CronHelper::weekDays(const QDateTime& time) const {
    int year = 0;
    int month = 0;
    int day = 0;
    time.date().getDate(&year, &month, &day);
    return weekDayOf(year, month, day);
}

int CronHelper::weekDayOf(int year, int month, int day) {
    std::int64_t y = year;
    std::int64_t m = month;
    const std::int64_t d = day;
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    // 0 Monday to 6 Sunday; kept in range for the years before 1 as well.
    std::int64_t w = (d + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    if (w < 0) {
        w += 7;
    }
    return w == 6 ? 0 : static_cast<int>(w + 1);
}
