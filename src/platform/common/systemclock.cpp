/*
 * Sets the wall clock through a replaceable setter kept in a global guarded by a mutex. An empty
 * setter stands for clock_settime. toTimespec splits milliseconds into the seconds and nanoseconds
 * that call takes.
 */
#include "common/systemclock.h"

#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

#include "common/spdlogger.h"

namespace {

std::mutex g_setterMutex;
SystemClock::Setter g_setter;  // empty: the real clock

}  // namespace

bool SystemClock::setCurrentMilliseconds(std::int64_t utcMilliseconds) {
    Setter setter;
    {
        const std::lock_guard<std::mutex> lock(g_setterMutex);
        setter = g_setter;
    }
    // Called outside the lock, so that a setter may itself replace the setter.
    return setter ? setter(utcMilliseconds) : setRealtimeClock(utcMilliseconds);
}

SystemClock::Setter SystemClock::replaceSetter(Setter setter) {
    const std::lock_guard<std::mutex> lock(g_setterMutex);
    // Answers the previous setter, which may be empty when the real clock was in use.
    return std::exchange(g_setter, std::move(setter));
}

bool SystemClock::setRealtimeClock(std::int64_t utcMilliseconds) {
    const timespec time = toTimespec(utcMilliseconds);
    if (clock_settime(CLOCK_REALTIME, &time) != 0) {
        // errno is saved before logging, which could change it.
        const int error = errno;
        LOG_ERROR("SystemClock: can't set the clock to {} ms: {}", utcMilliseconds,
                  std::system_category().message(error));
        return false;
    }
    return true;
}

timespec SystemClock::toTimespec(std::int64_t utcMilliseconds) {
    std::int64_t seconds = utcMilliseconds / 1000;
    std::int64_t milliseconds = utcMilliseconds % 1000;
    // % keeps the sign of the dividend: -1 ms gives 0 s and -1 ms, corrected here to -1 s and 999
    // ms (999000000 ns), while 1500 ms gives 1 s and 500000000 ns.
    if (milliseconds < 0) {
        seconds -= 1;
        milliseconds += 1000;
    }
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds);
    time.tv_nsec = static_cast<long>(milliseconds * 1'000'000);
    return time;
}
