#pragma once

#include <ctime>

#include <cstdint>
#include <functional>

#include <common/common_global.h>

// Sets the system's wall clock (CLOCK_REALTIME). The process must already hold the right to
// change it (CAP_SYS_TIME); nothing here asks for it. Tests install a setter of their own, so
// that no test ever changes the machine's clock.
class COMMON_EXPORT SystemClock {
public:
    // Receives the new time in milliseconds since 1970-01-01 00:00:00 UTC and answers whether
    // the clock was set.
    using Setter = std::function<bool(std::int64_t utcMilliseconds)>;

    // Sets the clock through the installed setter (by default setRealtimeClock). Safe to call
    // from any thread.
    static bool setCurrentMilliseconds(std::int64_t utcMilliseconds);

    // Installs `setter` and answers the one it replaces; an empty setter brings back
    // setRealtimeClock.
    static Setter replaceSetter(Setter setter);

    // clock_settime(CLOCK_REALTIME); a failure is logged with the system's reason.
    static bool setRealtimeClock(std::int64_t utcMilliseconds);

    // The time value of `utcMilliseconds`: whole seconds rounded down, nanoseconds 0 to
    // 999999999 (so -1 ms is -1 s plus 999 ms).
    static timespec toTimespec(std::int64_t utcMilliseconds);
};
