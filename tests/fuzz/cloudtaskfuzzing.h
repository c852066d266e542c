#pragma once

// One input of the cloud tasks' fuzzing, shared by the libFuzzer target (fuzz_cloudtasks) and
// the bounded random-input test of the normal suite.

#include <cstddef>
#include <cstdint>

#include "fuzz/cloudrequestfuzzing.h"

namespace cloudfuzzing {

// Byte 0 chooses one of the readers of the pushed cloud tasks, job messages, spot messages and
// device tasks (modulo their count), the rest is the JSON text read through lw::from_string;
// records with a writer must write, read and write again to the same text (see readwriteread.h),
// except those whose written form is a reduced one.
Outcome cloudTaskRecord(const std::uint8_t* data, std::size_t size);

int cloudTaskReaders();

}  // namespace cloudfuzzing
