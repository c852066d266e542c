/*
 * Reads the process clock through Clock, which a TestClock may replace, and turns millisecond
 * times into local-time texts. Every text goes through the one format helper.
 */
#include "common/lumotime.h"

#include <QDateTime>
#include <QString>

#include "clock.h"

namespace {
// Uses the machine's local zone, so the same millisecond can give different texts on machines in
// other zones.
std::string format(std::int64_t ms, const char* pattern) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
        .toString(QString::fromLatin1(pattern))
        .toStdString();
}
}  // namespace

std::int64_t LumoTime::getCurrentMilliseconds() {
    return Clock::nowMilliseconds();
}

// Integer division truncates toward zero, so -1500 ms gives -1 s, not -2.
std::int64_t LumoTime::getCurrentSeconds() {
    return getCurrentMilliseconds() / 1000;
}

QDateTime LumoTime::currentDateTime() {
    return QDateTime::fromMSecsSinceEpoch(getCurrentMilliseconds(), Qt::LocalTime);
}

std::int64_t LumoTime::getFirstMillisecondOfToday() {
    // startOfDay also copes with days whose midnight falls into a daylight-saving gap.
    return currentDateTime().date().startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
}

std::string LumoTime::formatDate(std::int64_t ms) {
    return format(ms, "yyyy-MM-dd");
}

std::string LumoTime::formatDateTime(std::int64_t ms) {
    return format(ms, "yyyy-MM-dd hh:mm:ss.zzz");
}

std::string LumoTime::formatTime(std::int64_t ms) {
    return format(ms, "hh:mm:ss.zzz");
}
