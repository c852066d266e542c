/*
 * Builds and parses control packets that have a fixed 31-byte header and an optional payload,
 * writing and reading each header field at a fixed offset through BitConverter. The header holds
 * the magic (0–1), the length (2–5), a fixed short and byte (6–8), two caller values (9–16), zeros
 * (17–19), the sequence (20–23), the type (24), the code (25–26) and the argument (27–30).
 */
#include "session/packetcodec.h"

#include <common/bitconverter.h>
#include <common/spdlogger.h>

namespace controlpacket {

namespace {

// The header's offsets.
constexpr int kLengthAt = 2;
constexpr int kFixed11At = 6;
constexpr int kFixed1At = 8;
constexpr int kValueAAt = 9;
constexpr int kValueBAt = 13;
constexpr int kZero16At = 17;
constexpr int kZero8At = 19;
constexpr int kSequenceAt = 20;
constexpr int kTypeAt = 24;
constexpr int kCodeAt = 25;
constexpr int kArgumentAt = 27;

}  // namespace

QByteArray build(std::int32_t valueA, std::int32_t valueB, std::int32_t sequence, PType type,
                 std::int16_t code, std::int32_t argument, const QByteArray& payload,
                 int payloadLength) {
    // The header is zero-filled first, so the payload already sits at offset 31 when the fields
    // are written over the first 31 bytes.
    QByteArray packet(kHeaderSize, '\0');
    if (payloadLength > 0) {
        packet.append(payload);
    }
    BitConverter::ShortToBytes(packet, 0, static_cast<short>(kMagic));
    // The length counts everything after the magic and the length field itself: a 10-byte payload
    // gives a 41-byte packet and a length of 35.
    BitConverter::IntToBytes(packet, kLengthAt, static_cast<int>(packet.size() - 6));
    BitConverter::ShortToBytes(packet, kFixed11At, 11);
    BitConverter::ByteToBytes(packet, kFixed1At, 1);
    BitConverter::IntToBytes(packet, kValueAAt, valueA);
    BitConverter::IntToBytes(packet, kValueBAt, valueB);
    BitConverter::ShortToBytes(packet, kZero16At, 0);
    BitConverter::ByteToBytes(packet, kZero8At, 0);
    BitConverter::IntToBytes(packet, kSequenceAt, sequence);
    BitConverter::ByteToBytes(packet, kTypeAt, static_cast<std::uint8_t>(type));
    BitConverter::ShortToBytes(packet, kCodeAt, code);
    BitConverter::IntToBytes(packet, kArgumentAt, argument);
    return packet;
}

std::optional<Received> read(const QByteArray& message) {
    if (message.size() < 2 || BitConverter::ByteToShort(message) != kMagic) {
        return std::nullopt;
    }
    if (message.size() < kHeaderSize) {
        LOG_DEBUG("control packet too short: {} bytes", message.size());
        return std::nullopt;
    }
    Received packet;
    // valueA and valueB are skipped; only the fields a receiver passes on are taken.
    packet.sequence = BitConverter::ByteToInt(message.mid(kSequenceAt, 4));
    packet.type = static_cast<std::uint8_t>(message.at(kTypeAt));
    packet.code = static_cast<std::int16_t>(BitConverter::ByteToShort(message.mid(kCodeAt, 2)));
    packet.argument = BitConverter::ByteToInt(message.mid(kArgumentAt, 4));
    packet.payload = message.mid(kHeaderSize);
    return packet;
}

}  // namespace controlpacket
