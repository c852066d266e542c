#pragma once

// A control packet is one WebSocket message: a 31-byte header, big-endian throughout, then the
// payload (UTF-8 JSON text, absent when empty).
//
//   offset  width  field
//   0       2      magic "LM" (0x4C4D)
//   2       4      length: the bytes after this field, 25 plus the payload's
//   6       2      11
//   8       1      1
//   9       4      caller value A
//   13      4      caller value B
//   17      2      0
//   19      1      0
//   20      4      sequence (signed)
//   24      1      packet type (PType)
//   25      2      code: the command family (64 for player control)
//   27      4      argument (see Arg)
//   31      n      payload

#include <cstdint>

// The packet type byte.
enum class PType : std::uint8_t {
    Request = 1,   // a request of the peer
    Response = 2,  // the peer's response to a request of the player
    Post = 3,      // a message the peer pushes without a request
};

// The 32-bit argument of a packet as the handlers receive it. In a response the type byte is
// the result (0 success, 2 error); in a post it selects the post's kind.
struct Arg {
    Arg() = default;
    explicit Arg(std::int32_t argument)
        : action(static_cast<std::uint8_t>((argument >> 8) & 0xFF)),
          type(static_cast<std::uint8_t>(argument & 0xFF)),
          extra(static_cast<std::uint16_t>((static_cast<std::uint32_t>(argument) >> 16) & 0xFFFF)) {
    }

    std::uint8_t action = 0;  // bits 8 to 15
    std::uint8_t type = 0;    // bits 0 to 7
    std::uint16_t extra = 0;  // bits 16 to 31, read by no handler
};
