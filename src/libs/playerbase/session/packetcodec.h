#pragma once

// Building and reading control packets (layout in playerbase/session/controlpacket.h).

#include <cstdint>
#include <optional>

#include <QByteArray>

#include "playerbase/session/controlpacket.h"

namespace controlpacket {

inline constexpr int kHeaderSize = 31;
inline constexpr std::uint16_t kMagic = 0x4C4D;  // "LM"

// The header fields a receiver passes on, and the payload (bytes 31 to the end).
struct Received {
    std::int32_t sequence = 0;
    std::uint8_t type = 0;  // a PType value, or any other byte
    std::int16_t code = 0;
    std::int32_t argument = 0;
    QByteArray payload;
};

// One packet: the header, then the whole payload when `payloadLength` is above 0 (the length
// only decides whether the payload goes in), else the header alone.
QByteArray build(std::int32_t valueA, std::int32_t valueB, std::int32_t sequence, PType type,
                 std::int16_t code, std::int32_t argument, const QByteArray& payload,
                 int payloadLength);

// The packet a message carries; nothing for a message without the magic or shorter than the
// header (the length field is never checked: every byte after the header is payload).
std::optional<Received> read(const QByteArray& message);

}  // namespace controlpacket
