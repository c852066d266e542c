#include "common/commonutils.h"

#include <unistd.h>

#include "clock.h"

void sleepMS(int ms) {
    Clock::sleepMilliseconds(ms);
}

std::uint64_t getCurrentThreadId() {
    return static_cast<std::uint64_t>(::gettid());
}
