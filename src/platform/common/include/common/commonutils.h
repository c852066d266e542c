#pragma once

#include <cstdint>

#include <common/common_global.h>

// Blocks the calling thread for `ms` milliseconds (returns at once for ms <= 0). While a
// TestClock exists it advances that clock instead and returns at once.
COMMON_EXPORT void sleepMS(int ms);

// Milliseconds of the monotonic clock, for measuring intervals: setting the system time does not
// move it, and its zero is no particular moment. While a TestClock exists, that clock's time.
COMMON_EXPORT std::int64_t steadyMS();

// Whether a TestClock stands in for the clocks. Its time moves only when a test moves it, so a
// thread that waits for a moment looks at the clock again now and then instead of sleeping
// until that moment.
COMMON_EXPORT bool clockIsSimulated();

// The operating system's id of the calling thread (gettid), as printed in log lines.
COMMON_EXPORT std::uint64_t getCurrentThreadId();
