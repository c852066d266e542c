#include "common/commonutils.h"

#include <unistd.h>

#include "clock.h"

// Free-function wrappers over Clock for sleeping and time readings, plus the kernel thread id of
// the caller.
void sleepMS(int ms) {
    Clock::sleepMilliseconds(ms);
}

std::int64_t steadyMS() {
    return Clock::steadyMilliseconds();
}

bool clockIsSimulated() {
    return Clock::simulated();
}

std::uint64_t getCurrentThreadId() {
    return static_cast<std::uint64_t>(::gettid());
}
