/*
 * Builds, reads and checks NTP packets held as byte arrays. request fills a client request,
 * milliseconds and utcMilliseconds decode the 64-bit timestamps, writeTimestamp encodes one,
 * replyProblem checks a reply against its request, and clockOffset combines the four times of an
 * exchange. Every word is big-endian. Conversions between Unix milliseconds and era seconds shift
 * by kEraOffsetMilliseconds and round the seconds toward negative infinity.
 */
#include "device/ntppacket.h"

#include <fmt/core.h>

namespace ntppacket {

namespace {

// Reads four bytes, most significant first. Offsets outside the packet, negative ones included,
// read as 0, so a short packet decodes without reading out of bounds; bytes 00 00 01 02 give 258.
std::uint32_t readWord(const QByteArray& packet, int offset) {
    std::uint32_t value = 0;
    for (int i = offset; i < offset + 4; ++i) {
        const std::uint32_t byte =
            i >= 0 && i < packet.size() ? static_cast<std::uint8_t>(packet.at(i)) : 0;
        value = value * 256 + byte;
    }
    return value;
}

// The low byte lands at offset + 3. The caller must keep offset + 3 inside the packet, as request
// does with its 48 bytes and writeTimestamp does by growing the packet first.
void writeWord(QByteArray& packet, int offset, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        packet[offset + i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

// value / divisor rounded toward negative infinity (divisor > 0).
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    // C++ division truncates toward zero, so negative values are corrected: -1500 / 1000 gives -1
    // with remainder -500, and the result becomes -2, the second that holds that instant.
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

}  // namespace

QByteArray request(std::int64_t utcMilliseconds, std::uint32_t fraction) {
    QByteArray packet(kSize, '\0');
    // The first byte packs leap, version and mode as leap << 6 | version << 3 | mode: 0 << 6 | 3
    // << 3 | 3 = 0x1B.
    packet[0] = static_cast<char>(0x1B);
    packet[1] = 0;
    packet[2] = 4;
    packet[3] = static_cast<char>(0xFA);
    packet[5] = 1;
    packet[9] = 1;
    // Only whole seconds are taken; the milliseconds are dropped and the random fraction fills the
    // low word. The cast keeps the low 32 bits, so the count wraps at the era boundary.
    const std::int64_t seconds = floorDiv(utcMilliseconds + kEraOffsetMilliseconds, 1000);
    writeWord(packet, kTransmitTimestamp, static_cast<std::uint32_t>(seconds));
    writeWord(packet, kTransmitTimestamp + 4, fraction);
    return packet;
}

std::int64_t milliseconds(const QByteArray& packet, int offset) {
    const std::int64_t seconds = readWord(packet, offset);
    const std::int64_t fraction = readWord(packet, offset + 4);
    // The fraction scales from units of 2^-32 s to ms and truncates, e.g. 0x80000000 gives 500.
    // The product stays below 2^42, so it can't overflow.
    return seconds * 1000 + (fraction * 1000) / (std::int64_t{1} << 32);
}

std::int64_t utcMilliseconds(const QByteArray& packet, int offset,
                             std::int64_t nearUtcMilliseconds) {
    // The seconds since 1900 that the local clock reads, and how far the timestamp's seconds
    // lie from them within one era, forwards or backwards (a wrapping 32-bit difference).
    const std::int64_t nearSeconds = floorDiv(nearUtcMilliseconds + kEraOffsetMilliseconds, 1000);
    const std::uint32_t seconds = readWord(packet, offset);
    // Reading the wrapped difference as signed picks the era. With nearSeconds 4294967290 and
    // seconds 5 the distance is 11, so the result lies just past the era boundary and not 136
    // years back.
    const auto distance =
        static_cast<std::int32_t>(seconds - static_cast<std::uint32_t>(nearSeconds));
    const std::int64_t sinceEraZero = nearSeconds + distance;
    // The sub-second part comes back by subtracting the whole seconds from the full decode.
    const std::int64_t fractionMs = milliseconds(packet, offset) - std::int64_t{seconds} * 1000;
    return sinceEraZero * 1000 + fractionMs - kEraOffsetMilliseconds;
}

void writeTimestamp(QByteArray& packet, int offset, std::int64_t utcMilliseconds) {
    if (packet.size() < offset + 8) {
        packet.append(QByteArray(offset + 8 - packet.size(), '\0'));
    }
    const std::int64_t sinceEra = utcMilliseconds + kEraOffsetMilliseconds;
    const std::int64_t seconds = floorDiv(sinceEra, 1000);
    // Thanks to floorDiv the remainder is always 0 to 999, even before 1970.
    const std::int64_t remainder = sinceEra - seconds * 1000;
    writeWord(packet, offset, static_cast<std::uint32_t>(seconds));
    // Milliseconds become a fraction as remainder * 2^32 / 1000, e.g. 500 gives 2147483648.
    writeWord(packet, offset + 4, static_cast<std::uint32_t>((remainder << 32) / 1000));
}

std::string replyProblem(const QByteArray& reply, const QByteArray& request) {
    if (reply.size() < kSize) {
        return fmt::format("{} bytes, fewer than {}", reply.size(), kSize);
    }
    const auto first = static_cast<std::uint8_t>(reply.at(0));
    const int leap = first >> 6;
    const int version = (first >> 3) & 0x7;
    const int mode = first & 0x7;
    const int stratum = static_cast<std::uint8_t>(reply.at(1));
    if (leap == 3) {
        return "leap indicator 3, the server's clock is not synchronised";
    }
    if (version != 3 && version != 4) {
        return fmt::format("version {}", version);
    }
    if (mode != 4) {
        return fmt::format("mode {}, not a server reply", mode);
    }
    if (stratum < 1 || stratum > 15) {
        return fmt::format("stratum {}", stratum);
    }
    // A request too short to hold a transmit timestamp can't be matched, so every reply to it is
    // refused.
    if (request.size() < kTransmitTimestamp + 8 ||
        reply.mid(kOriginateTimestamp, 8) != request.mid(kTransmitTimestamp, 8)) {
        return "originate timestamp does not match the request";
    }
    return {};
}

std::int64_t clockOffset(std::int64_t t1, std::int64_t t2, std::int64_t t3, std::int64_t t4) {
    // For example, t1 1000, t2 1600, t3 1610 and t4 1020 give (600 + 590) / 2 = 595.
    return ((t2 - t1) + (t3 - t4)) / 2;
}

}  // namespace ntppacket
