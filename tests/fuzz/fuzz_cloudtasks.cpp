// libFuzzer target over the readers of the pushed cloud tasks, job messages and spot messages:
// see cloudtaskfuzzing.h. Only what lw::from_string lets through may happen, and a record with
// both a reader and a writer must give the same text when written, read and written again.
// Seeds: seeds/cloudtasks (makecloudtaskseeds.py, from tests/fixtures/cloud/tasks).

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/cloudtaskfuzzing.h"
#include "fuzz/controlfuzzing.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    controlfuzzing::quietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!cloudfuzzing::cloudTaskRecord(data, size).stable) {
        std::abort();  // what a writer writes its reader must read back unchanged
    }
    return 0;
}
