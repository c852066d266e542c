#pragma once

#include <cstdint>

#include <common/common_global.h>

// Blocks the calling thread for `ms` milliseconds (returns at once for ms <= 0). While a
// TestClock exists it advances that clock instead and returns at once.
COMMON_EXPORT void sleepMS(int ms);

// The operating system's id of the calling thread (gettid), as printed in log lines.
COMMON_EXPORT std::uint64_t getCurrentThreadId();
