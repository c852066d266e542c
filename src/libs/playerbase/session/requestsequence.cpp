/*
 * Hands out request sequence numbers from one shared atomic counter: next returns the counter plus
 * one (101 on the first call), wraps from 1,000,000 back to 100, and retries its compare-exchange
 * so concurrent callers get distinct numbers.
 */
#include "session/requestsequence.h"

#include <atomic>

namespace requestsequence {

namespace {

constexpr std::uint32_t kFirst = 100;
constexpr std::uint32_t kLast = 1'000'000;

std::atomic<std::uint32_t> g_counter{kFirst};

}  // namespace

std::uint32_t next() {
    std::uint32_t current = g_counter.load();
    std::uint32_t taken = 0;
    do {
        taken = current >= kLast ? kFirst : current + 1;
    } while (!g_counter.compare_exchange_weak(current, taken));
    return taken;
}

void set(std::uint32_t value) {
    g_counter.store(value);
}

}  // namespace requestsequence
