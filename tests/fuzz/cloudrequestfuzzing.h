#pragma once

// One input of the cloud requests' fuzzing, shared by the libFuzzer target
// (fuzz_cloudrequests) and the bounded random-input test of the normal suite.

#include <cstddef>
#include <cstdint>

namespace cloudfuzzing {

struct Outcome {
    bool read = false;   // lw::from_string accepted the text
    bool stable = true;  // written, read and written again, the record gave the same text
};

// Byte 0 chooses one of the readers of the cloud requests and reports (modulo their count),
// the rest is the JSON text read through lw::from_string (which lets no std::exception out).
Outcome cloudRequestRecord(const std::uint8_t* data, std::size_t size);

int cloudRequestReaders();

}  // namespace cloudfuzzing
