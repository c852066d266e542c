#pragma once

#include <cstdint>
#include <string>

#include <common/common_global.h>

class QDateTime;

// The process clock and the texts of its times. Times are milliseconds since
// 1970-01-01 00:00:00 UTC; texts are in local time. Tests replace the clock with a TestClock.
class COMMON_EXPORT LumoTime {
public:
    static std::int64_t getCurrentMilliseconds();
    // The current time in whole seconds (milliseconds / 1000, truncated).
    static std::int64_t getCurrentSeconds();
    // The current time as a local QDateTime.
    static QDateTime currentDateTime();
    // The millisecond at which the current local day began (not always 24 h before the
    // next one: days with a daylight-saving change are 23 or 25 hours long).
    static std::int64_t getFirstMillisecondOfToday();

    // "yyyy-MM-dd", e.g. "2024-03-31".
    static std::string formatDate(std::int64_t ms);
    // "yyyy-MM-dd hh:mm:ss.zzz" (24-hour clock), e.g. "2024-03-31 14:05:09.042".
    static std::string formatDateTime(std::int64_t ms);
    // "hh:mm:ss.zzz" (24-hour clock), e.g. "14:05:09.042".
    static std::string formatTime(std::int64_t ms);
};
