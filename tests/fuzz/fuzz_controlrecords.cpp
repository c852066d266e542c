// libFuzzer target: see controlfuzzing.h.

#include <cstddef>
#include <cstdint>

#include "fuzz/controlfuzzing.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    controlfuzzing::quietLogger();
    return 0;
}

// The answer is dropped: a run fails only on a crash, a hang or a read outside the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    controlfuzzing::controlRecord(data, size);
    return 0;
}
