#pragma once

// One input of the control session's fuzzing, shared by the libFuzzer targets (tests/fuzz) and
// the bounded random-input test of the normal suite. Each entry must survive any bytes: no
// crash, no hang, no read outside the input.

#include <cstddef>
#include <cstdint>

namespace controlfuzzing {

// Silences the process logger (a fuzzing run writes millions of error lines otherwise).
void quietLogger();

// The bytes as one received message of a session whose handlers' signals and callbacks are all
// connected. Answers how many signals and callbacks it reached.
int controlPacket(const std::uint8_t* data, std::size_t size);

// Byte 0 chooses one of the readers of the player-control records (modulo their count), the
// rest is the JSON text read through lw::from_string; the record is then written back. Answers
// whether the text was read.
bool controlRecord(const std::uint8_t* data, std::size_t size);

// The same over the readers of the binding-exchange records and the replies they share.
bool bindingRecord(const std::uint8_t* data, std::size_t size);

// How many readers the selector byte chooses among.
int controlRecordReaders();
int bindingRecordReaders();

}  // namespace controlfuzzing
