#pragma once

// One input of the cloud binding's fuzzing, shared by the libFuzzer target (tests/fuzz) and the
// bounded random-input test of the normal suite. Any bytes must pass without a crash, a hang or
// a read outside the input.

#include <cstddef>
#include <cstdint>

namespace cloudfuzzing {

// Byte 0 chooses one of the readers of the cloud binding and LAN control messages (modulo their
// count); the rest is parsed with lw::parseJson and read into a fresh record, whose writer (if
// it has one) then writes it. Only a std::exception of the parse or the read is caught. For the
// records whose writers and readers bind the same keys, the written record is read into another
// fresh record and written again: a different text aborts the process. Answers whether the text
// was read without an error.
bool cloudRecord(const std::uint8_t* data, std::size_t size);

// How many readers the selector byte chooses among.
int cloudRecordReaders();

}  // namespace cloudfuzzing
