#pragma once

#include <cstdint>

// The process-wide sequence numbers of request wrappers: 100 at load; each draw advances it by
// one and takes the new value, and a draw that finds 1,000,000 or more sets it back to 100 and
// takes 100.
namespace requestsequence {

std::uint32_t next();
// Sets the counter (tests).
void set(std::uint32_t value);

}  // namespace requestsequence
