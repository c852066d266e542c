/*
 * Decides whether schedule windows are open; a window is a start text, an end text and an optional
 * list of cron texts that filter days. Each public check builds one Moment, a given second or the
 * clock's now, so all its windows are judged at one instant. windowOpen asks the Moment's verdict
 * cache, else judgeWindow parses the texts with DateHelper, tests the day range and daily time
 * range apart and asks CronHelper about the day. Scene, page and widget checks stop at the first
 * open window; the play-list check runs TableCheck over a WindowTable cached on the list. Spots
 * schedules use cycleOn's arithmetic.
 */
#include "playerbase/validity/avalidhelper.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/model/dispatchconstraint.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/validity/cronhelper.h"
#include "playerbase/validity/datehelper.h"
#include "validity/validitytext.h"
#include "validity/widgetprefetch.h"
#include "validity/windowtable.h"

// The moment a check looks at, either given or the clock's now, with its local date and time;
// and "today" for time-of-day texts, which always comes from the clock. The clock is read at
// most once per check, and only when needed.
//
// One check judges every window at this one moment, so a window's verdict depends on its texts
// alone; the moment keeps the verdicts of the last few windows it saw (by their texts, which the
// caller's records hold for the whole check). A scene or a list of widgets repeats a few windows
// over its widgets: each is read once per check instead of once per widget. (The play-list check
// has its list's window table instead.)
class AvalidHelper::Moment {
public:
    // The verdict of the window with these texts, when this check has judged one already.
    std::optional<bool> knownVerdict(std::string_view start, std::string_view end,
                                     const std::vector<std::string>& cron) const {
        // A linear search of at most eight entries. windowOpen stores a verdict only after a miss
        // here, so no two entries hold the same texts.
        for (std::size_t i = 0; i < m_verdictCount; ++i) {
            const Verdict& v = m_verdicts[i];
            if (v.sameTexts(start, end, cron)) {
                return v.open;
            }
        }
        return std::nullopt;
    }
    void rememberVerdict(std::string_view start, std::string_view end,
                         const std::vector<std::string>& cron, bool open) {
        // Only views and a pointer are kept, so the texts and the cron vector must outlive this
        // Moment. The slots form a ring of eight: the ninth verdict overwrites slot 0, the oldest,
        // as m_nextVerdict wraps from 7 to 0, and m_verdictCount stays at 8.
        m_verdicts[m_nextVerdict] = Verdict{start, end, &cron, open};
        m_nextVerdict = (m_nextVerdict + 1) % m_verdicts.size();
        m_verdictCount = std::min(m_verdictCount + 1, m_verdicts.size());
    }

    Moment() = default;
    explicit Moment(std::int64_t seconds) : m_given(QDateTime::fromSecsSinceEpoch(seconds)) {}

    // A given moment is used as it is; without one, the clock is read at first need and kept.
    const QDateTime& dateTime() { return m_given ? *m_given : now(); }
    QDate date() {
        if (!m_date) {
            m_date = dateTime().date();
        }
        return *m_date;
    }
    QTime time() {
        if (!m_time) {
            m_time = dateTime().time();
        }
        return *m_time;
    }
    // With a given moment, "today" still comes from the clock, so time-of-day texts are set on the
    // real current date even for a check at another second. Without one, it is the moment's own
    // date and the clock is read only once.
    QDate today() { return m_given ? now().date() : date(); }
    // The month, day and weekday (0 Sunday) of the moment's date, worked out once.
    void dayParts(int& month, int& day, int& weekDay) {
        // A set m_weekDay also marks m_month and m_day as filled, so all three are worked out
        // together, once per Moment.
        if (!m_weekDay) {
            int year = 0;
            date().getDate(&year, &m_month, &m_day);
            m_weekDay = CronHelper::weekDayOf(year, m_month, m_day);
        }
        month = m_month;
        day = m_day;
        weekDay = *m_weekDay;
    }

private:
    struct Verdict {
        std::string_view start;
        std::string_view end;
        const std::vector<std::string>* cron = nullptr;
        bool open = false;

        // Lengths first (they sit beside the texts' addresses), the characters only when every
        // length agrees: most windows that differ differ in a length.
        bool sameTexts(std::string_view otherStart, std::string_view otherEnd,
                       const std::vector<std::string>& otherCron) const {
            if (start.size() != otherStart.size() || end.size() != otherEnd.size() ||
                cron->size() != otherCron.size()) {
                return false;
            }
            // When both sides are the same vector object, the per-element length pass and the
            // final comparison are both skipped.
            if (cron != &otherCron) {
                for (std::size_t i = 0; i < otherCron.size(); ++i) {
                    if ((*cron)[i].size() != otherCron[i].size()) {
                        return false;
                    }
                }
            }
            return start == otherStart && end == otherEnd &&
                   (cron == &otherCron || *cron == otherCron);
        }
    };

    const QDateTime& now() {
        if (!m_now) {
            m_now = LumoTime::currentDateTime();
        }
        return *m_now;
    }

    std::optional<QDateTime> m_given;
    std::optional<QDateTime> m_now;
    std::optional<QDate> m_date;
    std::optional<QTime> m_time;
    std::optional<int> m_weekDay;
    int m_month = 0;
    int m_day = 0;
    std::array<Verdict, 8> m_verdicts;
    std::size_t m_verdictCount = 0;
    std::size_t m_nextVerdict = 0;
};

// The date and time parts of a window's start and end, as the parsed date-times have them.
struct AvalidHelper::Bounds {
    QDate startDate;
    QTime startTime;
    QDate endDate;
    QTime endTime;
};

namespace {

using validitytext::localDateTime;

// The day range and the daily time range, in whole days and whole seconds, both ends included.
// A part that is not valid gives a distance of 0 and so never closes the window.
bool withinBounds(QDate startDate, QTime startTime, QDate endDate, QTime endTime, QDate day,
                  QTime time) {
    // Day and time are tested apart, so a window is a daily time band within a day range. With
    // times 08:00 to 18:00, the time 07:59 gives startTime.secsTo(time) = -60 and is closed on
    // every day of the range, while 18:00:00 itself is still open.
    return startDate.daysTo(day) >= 0 && day.daysTo(endDate) >= 0 && startTime.secsTo(time) >= 0 &&
           time.secsTo(endTime) >= 0;
}

void logEmptyWindowList() {
    LOG_DEBUG("AvalidHelper::isAvalid widgetConstraints size = 0 bHasAvalidConstraint is false");
}

// Guards the window table each play list keeps, which checks on several threads may make and
// store at once.
std::mutex& windowTableMutex() {
    // A single mutex serves the tables of every play list. It is held only to read or replace a
    // list's table pointer, never while a table is built.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// One play-list check over the list's window table: the scenes are walked as the records would
// be, in the same order and stopping at the same places, and each distinct window is judged the
// first time it is met and then remembered for the rest of the check (one that does not parse
// is judged, and logged, each time).
class AvalidHelper::TableCheck {
public:
    // m_verdicts is indexed like table.windows() and starts all kUnknown, so each window that
    // parses is judged at most once per check.
    TableCheck(AvalidHelper& helper, const WindowTable& table, Moment& moment)
        : m_helper(helper),
          m_table(table),
          m_moment(moment),
          m_verdicts(table.windows().size(), kUnknown) {}

    // A scene counts only when one of its own windows is open and then a widget in one of its
    // regions has an open window; the first such widget ends the search.
    bool sceneValid(std::size_t index) {
        const WindowTable::Scene& scene = m_table.scenes()[index];
        if (!anyOpenNow(scene.windows)) {
            return false;
        }
        const std::vector<WindowTable::Range>& regions = m_table.regions();
        const std::vector<WindowTable::Range>& widgets = m_table.widgets();
        // Each region holds a range into widgets(), and each widget holds a range into
        // windowRefs(), whose entries index windows().
        for (std::uint32_t r = scene.regions.begin; r < scene.regions.end; ++r) {
            const WindowTable::Range regionWidgets = regions[r];
            for (std::uint32_t w = regionWidgets.begin; w < regionWidgets.end; ++w) {
                if (anyOpenNow(widgets[w])) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    enum Verdict : std::uint8_t { kUnknown, kClosed, kOpen };

    bool anyOpenNow(WindowTable::Range windows) {
        // An empty window list is closed and logged, as anyConstraintOpenNow treats empty records.
        if (windows.empty()) {
            logEmptyWindowList();
            return false;
        }
        const std::vector<std::uint32_t>& refs = m_table.windowRefs();
        for (std::uint32_t i = windows.begin; i < windows.end; ++i) {
            if (open(refs[i])) {
                return true;
            }
        }
        return false;
    }

    bool open(std::uint32_t window) {
        // This is a reference, so the verdict found below is written straight into the check's
        // table.
        std::uint8_t& verdict = m_verdicts[window];
        if (verdict != kUnknown) {
            return verdict == kOpen;
        }
        const WindowTable::Window& w = m_table.windows()[window];
        const std::optional<bool> judged =
            m_helper.judgeWindow(w.startTime, w.endTime, w.cron, m_moment);
        if (!judged) {
            return false;  // not remembered, as in windowOpen
        }
        verdict = *judged ? kOpen : kClosed;
        return *judged;
    }

    AvalidHelper& m_helper;
    const WindowTable& m_table;
    Moment& m_moment;
    std::vector<std::uint8_t> m_verdicts;
};

AvalidHelper& AvalidHelper::getInstance() {
    static AvalidHelper instance;
    return instance;
}

// Fails, leaving `bounds` unset, when either text does not parse; both texts are read before any
// part is filled.
bool AvalidHelper::readBounds(const std::string& startTime, const std::string& endTime,
                              Moment& moment, Bounds& bounds) {
    const DateHelper& dates = DateHelper::getInstance();
    DateHelper::Fields start;
    DateHelper::Fields end;
    if (!dates.readFields(startTime, start) || !dates.readFields(endTime, end)) {
        return false;
    }
    // The clock is read for today only when a text gives a time of day alone. Otherwise an invalid
    // QDate is passed and the clock is not read here.
    const QDate today = start.timeOfDay || end.timeOfDay ? moment.today() : QDate();
    DateHelper::partsOf(start, today, bounds.startDate, bounds.startTime);
    DateHelper::partsOf(end, today, bounds.endDate, bounds.endTime);
    return true;
}

// Returns empty when either text fails to parse. Otherwise it is true only when the moment's date
// and time lie within bounds and the cron lets the day pass; the cron is consulted only after the
// bounds pass.
std::optional<bool> AvalidHelper::judgeWindow(const std::string& startTime,
                                              const std::string& endTime,
                                              const std::vector<std::string>& cron,
                                              Moment& moment) {
    Bounds b;
    if (!readBounds(startTime, endTime, moment, b)) {
        return std::nullopt;
    }
    return withinBounds(b.startDate, b.startTime, b.endDate, b.endTime, moment.date(),
                        moment.time()) &&
           dayPasses(cron, moment);
}

bool AvalidHelper::windowOpen(const std::string& startTime, const std::string& endTime,
                              const std::vector<std::string>& cron, Moment& moment) {
    // A verdict already reached in this Moment for the same texts is reused without parsing again.
    if (const std::optional<bool> known = moment.knownVerdict(startTime, endTime, cron)) {
        return *known;
    }
    const std::optional<bool> open = judgeWindow(startTime, endTime, cron, moment);
    if (!open) {
        return false;  // not remembered: the parser logs every text it can't read
    }
    moment.rememberVerdict(startTime, endTime, cron, *open);
    return *open;
}

// An empty cron puts no limit on days. Otherwise CronHelper decides from the month, day of month
// and weekday of `day`; the time of day plays no part.
bool AvalidHelper::dayPasses(const std::vector<std::string>& cron, QDate day) {
    if (cron.empty()) {
        return true;
    }
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    return CronHelper::getInstance().letsDayPass(cron, month, dayOfMonth,
                                                 CronHelper::weekDayOf(year, month, dayOfMonth));
}

// Same rule as the QDate overload, but with the Moment's month, day and weekday, which are worked
// out once per check.
bool AvalidHelper::dayPasses(const std::vector<std::string>& cron, Moment& moment) {
    if (cron.empty()) {
        return true;
    }
    int month = 0;
    int day = 0;
    int weekDay = 0;
    moment.dayParts(month, day, weekDay);
    return CronHelper::getInstance().letsDayPass(cron, month, day, weekDay);
}

// Stops at the first open window; an empty list gives false with no log line.
bool AvalidHelper::anyConstraintOpen(const std::vector<lw::Constraint>& constraints,
                                     Moment& moment) {
    for (const lw::Constraint& c : constraints) {
        if (windowOpen(c.startTime, c.endTime, c.cron, moment)) {
            return true;
        }
    }
    return false;
}

// Same result as anyConstraintOpen, but an empty list is also logged.
bool AvalidHelper::anyConstraintOpenNow(const std::vector<lw::Constraint>& constraints,
                                        Moment& moment) {
    if (constraints.empty()) {
        logEmptyWindowList();
        return false;
    }
    return anyConstraintOpen(constraints, moment);
}

// Each isAvalid overload builds its own Moment: one given seconds judges at that second, while one
// without reads the clock when first needed.
bool AvalidHelper::isAvalid(const lw::Constraint& constraint, std::int64_t seconds) {
    Moment moment(seconds);
    return windowOpen(constraint.startTime, constraint.endTime, constraint.cron, moment);
}

bool AvalidHelper::isAvalid(const std::string& startTime, const std::string& endTime,
                            const std::vector<std::string>& cron) {
    Moment moment;
    return windowOpen(startTime, endTime, cron, moment);
}

bool AvalidHelper::isAvalid(const std::string& startTime, const std::string& endTime,
                            const std::vector<std::string>& cron, std::int64_t seconds) {
    Moment moment(seconds);
    return windowOpen(startTime, endTime, cron, moment);
}

bool AvalidHelper::isAvalid(const std::vector<lw::Constraint>& constraints) {
    Moment moment;
    return anyConstraintOpenNow(constraints, moment);
}

// This form uses anyConstraintOpen, so an empty list is false without the log line the overload
// without seconds writes.
bool AvalidHelper::isAvalid(const std::vector<lw::Constraint>& constraints, std::int64_t seconds) {
    Moment moment(seconds);
    return anyConstraintOpen(constraints, moment);
}

// Only the first cron text is judged. It is split on spaces into fields 0 to 6, of which 3 to 6
// are named dayOfMonth, month, dayOfWeek and year below; an empty list or fewer than seven fields
// gives false.
bool AvalidHelper::isAvalid(const std::vector<std::string>& cron, int /*unused*/) {
    if (cron.empty()) {
        return false;
    }
    const std::string& first = cron.front();
    const auto f = validitytext::split<7>(first, ' ');
    if (f.count < 7) {
        return false;
    }
    const CronHelper& crons = CronHelper::getInstance();
    const std::string_view dayOfMonth = f.piece[3];
    const std::string_view month = f.piece[4];
    const std::string_view dayOfWeek = f.piece[5];
    const std::string_view year = f.piece[6];
    // The tests run in this order and the first match picks the CronHelper check. Fields 3 and 6
    // both "*" choose the every-day test even when field 4 is "*" too, so the month test is
    // reached only when field 3 is neither "*" nor "?". A text matching none gives false.
    if (dayOfMonth == "*" && year == "*") {
        return crons.isValidTimerTaskEveryDay(first);
    }
    if (dayOfMonth == "?" && year == "*") {
        return crons.isValidTimerTaskWeek(first);
    }
    if (month == "*" && year == "*") {
        return crons.isValidTimerTaskMonth(first);
    }
    if (year != "*" && dayOfWeek == "?") {
        return crons.isValidTimerTaskSingle(first);
    }
    return false;
}

bool AvalidHelper::isScheduleConstrainAvalid(const lw::ScheduleConstraint& constraint) {
    return isCronslAvalid(constraint.startTime, constraint.endTime, constraint.cron,
                          constraint.duration, constraint.type);
}

// Both types must first lie inside the start and end bounds at the clock's now. NORMAL then needs
// only the cron's day filter, SPOTS is dispatched on the spots type its cron yields, and any other
// type gives false.
bool AvalidHelper::isCronslAvalid(const std::string& startTime, const std::string& endTime,
                                  const std::vector<std::string>& cron, std::int32_t duration,
                                  ScheduleConstraintTypeEnum type) {
    Moment moment;
    Bounds b;
    if (!readBounds(startTime, endTime, moment, b)) {
        return false;
    }
    if (!withinBounds(b.startDate, b.startTime, b.endDate, b.endTime, moment.date(),
                      moment.time())) {
        return false;
    }
    if (type == ScheduleConstraintTypeEnum::NORMAL) {
        return dayPasses(cron, moment);
    }
    if (type != ScheduleConstraintTypeEnum::SPOTS) {
        return false;
    }

    const SpotsType spotsType = CronHelper::getInstance().getSpotsType(cron);
    LOG_DEBUG("AvalidHelper::isAvalid() spotsType:{}", static_cast<int>(spotsType));
    const QDateTime& now = moment.dateTime();
    const QDateTime start = localDateTime(b.startDate, b.startTime);
    switch (spotsType) {
        case SpotsType::POINT:
            return pointSpotsValidFlag(cron, duration, now);
        case SpotsType::SPECIFY:
            return specifySpotsValidFlag(cron, duration, now, start);
        case SpotsType::EVERYDAY:
            return everydaySpotsValidFlag(cron, duration, now, start);
        case SpotsType::WEEKDAY:
            return weekDaySpotsVaildFlag(cron, duration, now, start);
        case SpotsType::MONTHDAY:
            return monthDaySpots(cron, duration, now, start, localDateTime(b.endDate, b.endTime));
        // NONE leaves the switch and gives false, as does a type the switch does not list.
        case SpotsType::NONE:
            break;
    }
    return false;
}

bool AvalidHelper::allDayOpen(const std::string& startTime, const std::string& endTime,
                              const std::vector<std::string>& cron, Moment& moment) {
    Bounds b;
    if (!readBounds(startTime, endTime, moment, b)) {
        LOG_ERROR(
            "AvalidHelper::isAllDayAvalid format datetime string error, startTime string = {}, "
            "endTime string = {}",
            startTime, endTime);
        return false;
    }
    // Exactly 00:00:00.000 and 23:59:59.000; then the start at or before today 00:00:00 and
    // the end at or after tomorrow 23:59:59, compared as date-times are: one whose date does not
    // exist lies before every real moment, so it passes as a start and fails as an end.
    if (b.startTime != QTime(0, 0) || b.endTime != QTime(23, 59, 59)) {
        return false;
    }
    // Example: if today is day D, an end date of D fails and D+1 passes. The cron is tested on
    // today only.
    const QDate today = moment.today();
    const bool startsInTime = !b.startDate.isValid() || b.startDate <= today;
    const bool endsInTime = b.endDate.isValid() && b.endDate >= today.addDays(1);
    if (!startsInTime || !endsInTime) {
        return false;
    }
    return dayPasses(cron, today);
}

bool AvalidHelper::isAllDayAvalid(const std::string& startTime, const std::string& endTime,
                                  const std::vector<std::string>& cron) {
    Moment moment;
    return allDayOpen(startTime, endTime, cron, moment);
}

// One Moment serves the whole list, so the clock is read once; an empty list gives false.
bool AvalidHelper::isPageAllDayValid(const std::vector<lw::Constraint>& constraints) {
    Moment moment;
    for (const lw::Constraint& c : constraints) {
        if (allDayOpen(c.startTime, c.endTime, c.cron, moment)) {
            return true;
        }
    }
    return false;
}

// POINT spots have no period and give 0; any other type gives the cycle length CronHelper derives,
// the value cycleOn uses as seconds.
std::int32_t AvalidHelper::getPeriodTime(const std::vector<std::string>& cron) {
    const CronHelper& crons = CronHelper::getInstance();
    if (crons.getSpotsType(cron) == SpotsType::POINT) {
        return 0;
    }
    return crons.analysisCycle(cron);
}

// True means over: a null or empty list, or no constraint whose end lies after the current second.
// One end still ahead makes it false, yet every end is still read and logged.
bool AvalidHelper::checkScheduleOverTime(std::vector<lw::DispatchConstraint>* constraints) {
    if (constraints == nullptr || constraints->empty()) {
        return true;
    }
    const DateHelper& dates = DateHelper::getInstance();
    bool running = false;
    for (const lw::DispatchConstraint& c : *constraints) {
        // The clock is read again for each constraint, not once for the loop.
        const std::int64_t now = LumoTime::getCurrentSeconds();
        QDateTime endTime;
        dates.timeFormat(c.endTime, endTime);
        // An end that is not a valid date-time counts as the epoch: long over.
        const std::int64_t end = endTime.isValid() ? endTime.toSecsSinceEpoch() : 0;
        LOG_DEBUG("The curent time = {}, end = {}", now, end);
        if (end > now) {
            running = true;
        }
    }
    return !running;
}

// Only the date of `time` is tested against the cron; its time of day is ignored.
bool AvalidHelper::peridTimePlay(const std::vector<std::string>& cron, const QDateTime& time) {
    return dayPasses(cron, time.date());
}

std::int32_t AvalidHelper::weekDays(const QDateTime& time) {
    return CronHelper::getInstance().weekDays(time);
}

bool AvalidHelper::cycleOn(const std::vector<std::string>& cron, std::int32_t duration,
                           const QDateTime& now, const QDateTime& start) {
    // A cycle of 0 is turned away before the modulo below, which would otherwise divide by zero.
    const std::int32_t cycle = CronHelper::getInstance().analysisCycle(cron);
    if (cycle == 0) {
        return false;  // no cycle to count in
    }
    // Whole seconds since the window's start (0 when it is not a valid date-time).
    const std::int64_t elapsed = std::llabs(now.secsTo(start));
    // Open for the first `duration` seconds of each cycle, both ends included. With a cycle of
    // 3600 and a duration of 600, an elapsed 7500 leaves 300 and is open; an elapsed 4300 leaves
    // 700 and is closed.
    return elapsed % cycle <= duration;
}

bool AvalidHelper::everydaySpotsValidFlag(const std::vector<std::string>& cron,
                                          std::int32_t duration, const QDateTime& now,
                                          const QDateTime& start) {
    return cycleOn(cron, duration, now, start);
}

bool AvalidHelper::weekDaySpotsVaildFlag(const std::vector<std::string>& cron,
                                         std::int32_t duration, const QDateTime& now,
                                         const QDateTime& start) {
    // Now's weekday must be set in the mask before the cycle is tested at all.
    const CronHelper::WeekMask week = CronHelper::getInstance().analysisWeekCycleSpots(cron);
    if (!week[static_cast<std::size_t>(weekDays(now))]) {
        return false;
    }
    return cycleOn(cron, duration, now, start);
}

bool AvalidHelper::monthDaySpots(const std::vector<std::string>& cron, std::int32_t duration,
                                 const QDateTime& now, const QDateTime& start,
                                 const QDateTime& end) {
    const QDate today = now.date();
    for (const std::string& entry :
         CronHelper::getInstance().analysisMonthCycleSpots(start, end, cron)) {
        // Each entry reads month#day. The first one equal to today's month and day decides through
        // cycleOn, and no match means closed.
        const auto parts = validitytext::split<2>(entry, '#');
        if (validitytext::toInt(parts.at(0)) == today.month() &&
            validitytext::toInt(parts.at(1)) == today.day()) {
            return cycleOn(cron, duration, now, start);
        }
    }
    return false;
}

bool AvalidHelper::specifySpotsValidFlag(const std::vector<std::string>& cron,
                                         std::int32_t duration, const QDateTime& now,
                                         const QDateTime& start) {
    const QDate today = now.date();
    // Only the date part of each listed date-time is compared; the first match decides through
    // cycleOn.
    for (const QDateTime& date : CronHelper::getInstance().analysisCycleSpots(cron)) {
        if (date.date() == today) {
            return cycleOn(cron, duration, now, start);
        }
    }
    return false;
}

bool AvalidHelper::pointSpotsValidFlag(const std::vector<std::string>& cron, std::int32_t duration,
                                       const QDateTime& now) {
    // A point is open from that instant through `duration` seconds later, both ends included: a
    // point at 10:00:00 with a duration of 30 stays open up to 10:00:30.
    for (const QDateTime& point : CronHelper::getInstance().analysisTimePoint(cron)) {
        // A point that names no real moment (an impossible date, a time in a daylight-saving
        // gap) is never due.
        if (point.isValid() && point <= now && now <= point.addSecs(duration)) {
            return true;
        }
    }
    return false;
}

// The scene tree.

bool AvalidHelper::widgetsValid(const std::vector<lw::Widget>& widgets, Moment& moment) {
    // Stops at the first widget with an open window. askAhead runs for each widget just before it
    // is checked, so widgets after the first open one never reach it. A widget with no windows is
    // closed and logged.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        widgetprefetch::askAhead(widgets, i);
        if (anyConstraintOpenNow(widgets[i].constraints, moment)) {
            return true;
        }
    }
    return false;
}

bool AvalidHelper::pageValid(const lw::SchedulePage& page,
                             const QMap<std::string, lw::MediaListFileInfo>& mediaLists,
                             Moment& moment) {
    // A container with an itemsSource takes its widgets from that media list instead of its own,
    // and one whose source is not in mediaLists is passed over.
    for (const lw::ScheduleWidgetContainer& container : page.widgetContainers) {
        const std::vector<lw::Widget>* widgets = &container.contents.widgets;
        if (!container.itemsSource.empty()) {
            const auto found = mediaLists.constFind(container.itemsSource);
            widgets = found == mediaLists.constEnd() ? nullptr : &found->contents.widgets;
        }
        if (widgets != nullptr && widgetsValid(*widgets, moment)) {
            return true;
        }
    }
    return false;
}

bool AvalidHelper::sceneValid(const lw::Scene& scene,
                              const QMap<std::string, lw::MediaListFileInfo>& mediaLists,
                              Moment& moment) {
    // The scene's own windows come first; its page is walked only when one of them is open.
    return anyConstraintOpenNow(scene.constraints, moment) &&
           pageValid(scene.page, mediaLists, moment);
}

// The stored table is read and replaced under the mutex only, while describes() and building a new
// table run unlocked. Two checks may therefore each build a table, and the later store stays. The
// returned shared_ptr keeps a table alive for its caller even after it is replaced.
std::shared_ptr<const WindowTable> AvalidHelper::windowTableOf(const lw::PlayList& playList) {
    std::shared_ptr<const WindowTable> table;
    {
        const std::lock_guard<std::mutex> lock(windowTableMutex());
        table = playList.m_windowTable.table;
    }
    // A stored table is reused only while describes() says it still matches this play list;
    // otherwise a new one is built and stored.
    if (table != nullptr && table->describes(playList)) {
        return table;
    }
    table = std::make_shared<const WindowTable>(playList);
    const std::lock_guard<std::mutex> lock(windowTableMutex());
    playList.m_windowTable.table = table;
    return table;
}

// One Moment and one TableCheck serve every scene. With no order array, every scene is tried in
// table order; otherwise orderedScenes() gives the order, and kNoScene entries are passed over.
bool AvalidHelper::isPlayListAvalid(const lw::PlayList& playList) {
    const std::shared_ptr<const WindowTable> table = windowTableOf(playList);
    Moment moment;
    TableCheck check(*this, *table, moment);
    if (playList.orderIDArray.empty()) {
        for (std::size_t i = 0; i < table->scenes().size(); ++i) {
            if (check.sceneValid(i)) {
                return true;
            }
        }
        return false;
    }
    for (const std::size_t scene : table->orderedScenes()) {
        if (scene != WindowTable::kNoScene && check.sceneValid(scene)) {
            return true;
        }
    }
    return false;
}

bool AvalidHelper::isSceneAvalid(const lw::Scene& scene,
                                 const QMap<std::string, lw::MediaListFileInfo>& mediaLists) {
    Moment moment;
    return sceneValid(scene, mediaLists, moment);
}

bool AvalidHelper::isPageAvalid(const lw::SchedulePage& page,
                                const QMap<std::string, lw::MediaListFileInfo>& mediaLists) {
    Moment moment;
    return pageValid(page, mediaLists, moment);
}

// No lookup is done here: a non-empty itemsSource means `mediaList` supplies the widgets.
bool AvalidHelper::isWidgetContainerAvalid(const lw::ScheduleWidgetContainer& container,
                                           const lw::MediaListFileInfo& mediaList) {
    Moment moment;
    return widgetsValid(
        container.itemsSource.empty() ? container.contents.widgets : mediaList.contents.widgets,
        moment);
}

bool AvalidHelper::isWidgetsAvalid(const std::vector<lw::Widget>& widgets) {
    Moment moment;
    return widgetsValid(widgets, moment);
}

// The page's own windows must be open first; after that, any container with an open widget makes
// the page valid.
bool AvalidHelper::isPageInfoValid(const lw::PageInfo& pageInfo) {
    Moment moment;
    if (!anyConstraintOpenNow(pageInfo.constraints, moment)) {
        return false;
    }
    for (const lw::WidgetContainerInfo& container : pageInfo.widgetContainers) {
        if (widgetsValid(container.contents.widgets, moment)) {
            return true;
        }
    }
    return false;
}

// Judged at the given second, and the page's own constraints are not looked at. Only widget
// windows count, and an empty widget list gives false without a log.
bool AvalidHelper::isPageConstrainValid(const lw::PageInfo& pageInfo, std::int64_t seconds) {
    Moment moment(seconds);
    for (const lw::WidgetContainerInfo& container : pageInfo.widgetContainers) {
        for (const lw::Widget& widget : container.contents.widgets) {
            if (anyConstraintOpen(widget.constraints, moment)) {
                return true;
            }
        }
    }
    return false;
}

// The page's list and some widget's list must both be open all day. Each list check builds its own
// Moment, so the clock is read once per list rather than once per page.
bool AvalidHelper::isPageAllDayValid(const lw::PageInfo& pageInfo) {
    return isPageAllDayValid(pageInfo.constraints) &&
           isWidgetContainerAllDayValid(pageInfo.widgetContainers);
}

bool AvalidHelper::isWidgetContainerAllDayValid(
    const std::vector<lw::WidgetContainerInfo>& containers) {
    for (const lw::WidgetContainerInfo& container : containers) {
        if (isWidgetAllDayValid(container.contents.widgets)) {
            return true;
        }
    }
    return false;
}

bool AvalidHelper::isWidgetAllDayValid(const std::vector<lw::Widget>& widgets) {
    for (const lw::Widget& widget : widgets) {
        if (isPageAllDayValid(widget.constraints)) {
            return true;
        }
    }
    return false;
}
