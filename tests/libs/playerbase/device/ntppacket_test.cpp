/*
 * Checks the ntppacket helpers against hand-worked byte layouts: building a request, reading and
 * writing 64-bit timestamps (seconds since 1900 plus a 2^-32 s fraction), choosing the 2^32-second
 * era nearest a local clock, judging whether a reply can be trusted, and the offset formula. Every
 * expected value is derived from kSummerMs, whose seconds since 1900 are 0xEA3F71A0, so a failing
 * case points at a single field.
 */
#include "device/ntppacket.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <QByteArray>

namespace {

// 2024-07-15 10:00:00 UTC: 1721037600 s after 1970, 3930026400 (0xEA3F71A0) s after 1900.
constexpr std::int64_t kSummerMs = 1'721'037'600'000;

// Each int becomes one byte through the char cast, so values above 0x7F such as 0xEA keep their
// low eight bits.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (const int v : values) {
        result.append(static_cast<char>(v));
    }
    return result;
}

TEST(NtpPacketTest, RequestCarriesTheSendSecondsSince1900InUtcAndTheGivenFraction) {
    // The request ends in the transmit timestamp: its seconds come from the send time and its four
    // fraction bytes are the second argument copied unchanged, so kSummerMs + 999 still gives
    // 0xEA3F71A0.
    const QByteArray expected =
        bytes({0x1B, 0x00, 0x04, 0xFA, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}) +
        QByteArray(28, '\0') + bytes({0xEA, 0x3F, 0x71, 0xA0, 0x9C, 0x12, 0x00, 0x7F});

    // The milliseconds are dropped, not rounded.
    EXPECT_EQ(ntppacket::request(kSummerMs + 999, 0x9C12007F).toHex(), expected.toHex());
}

TEST(NtpPacketTest, TimestampFractionGivesTruncatedMilliseconds) {
    struct Case {
        QByteArray timestamp;
        std::int64_t utcMs;
    };
    // Fractions are read in units of 2^-32 s and truncated: 0x80000000 is exactly 500 ms,
    // 0xFFFFFFFF is 999.9999 ms and gives 999, and 0x00418937 (4294967 units) falls just short of
    // 1 ms and gives 0.
    const Case cases[] = {
        {bytes({0xEA, 0x3F, 0x71, 0xA0, 0x80, 0x00, 0x00, 0x00}), kSummerMs + 500},
        {bytes({0xEA, 0x3F, 0x71, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF}), kSummerMs + 999},
        {bytes({0xEA, 0x3F, 0x71, 0xA0, 0x00, 0x41, 0x89, 0x37}), kSummerMs},  // 0.99999 ms
        {bytes({0xEA, 0x3F, 0x71, 0xA1, 0x00, 0x00, 0x00, 0x00}), kSummerMs + 1000},
        // The era's first second is 1900-01-01 00:00:00 UTC.
        {bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), -2'208'988'800'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timestamp.toHex().toStdString());
        // The 0x55 filler puts the timestamp at the transmit offset and would show in the result
        // if the reader strayed outside those eight bytes; milliseconds counts from 1900, so it
        // exceeds the UTC value by the 1900-to-1970 span.
        const QByteArray packet = QByteArray(40, '\x55') + c.timestamp;
        EXPECT_EQ(ntppacket::utcMilliseconds(packet, ntppacket::kTransmitTimestamp, c.utcMs),
                  c.utcMs);
        EXPECT_EQ(ntppacket::milliseconds(packet, ntppacket::kTransmitTimestamp),
                  c.utcMs + 2'208'988'800'000);
    }
}

TEST(NtpPacketTest, BytesPastTheEndCountAsZero) {
    // The packet stops after the four seconds bytes, so the fraction reads as zero and the result
    // is the whole second.
    const QByteArray shortPacket = QByteArray(40, '\0') + bytes({0xEA, 0x3F, 0x71, 0xA0});
    EXPECT_EQ(ntppacket::utcMilliseconds(shortPacket, ntppacket::kTransmitTimestamp, kSummerMs),
              kSummerMs);
}

TEST(NtpPacketTest, TimestampIsReadInTheEraNearestTheLocalClock) {
    // 2036-02-07 06:28:16 UTC, where the seconds since 1900 wrap to 0.
    constexpr std::int64_t kRolloverMs = 2'085'978'496'000;
    // A 365-day year; 60 of them stay inside the half era of 2^31 seconds, about 68 years.
    constexpr std::int64_t kYearMs = 365LL * 24 * 3600 * 1000;
    struct Case {
        const char* what;
        QByteArray timestamp;
        std::int64_t nearMs;
        std::int64_t utcMs;
    };
    // Seconds 10 with fraction 0x80000000 reads as 10.5 s after the rollover even with the clock
    // 30 s before it, because era 0 would put it about 136 years away; 0xFFFFFFF6 is 2^32 - 10, so
    // a clock 1 s after the rollover reads it as 10 s before.
    const Case cases[] = {
        {"era 0, clock near", bytes({0xEA, 0x3F, 0x71, 0xA0, 0, 0, 0, 0}), kSummerMs + 5'000,
         kSummerMs},
        {"era 1, clock just before the rollover", bytes({0, 0, 0, 10, 0x80, 0, 0, 0}),
         kRolloverMs - 30'000, kRolloverMs + 10'500},
        {"era 1, clock after the rollover", bytes({0, 0, 0, 10, 0, 0, 0, 0}), kRolloverMs + 60'000,
         kRolloverMs + 10'000},
        {"era 0, clock just after the rollover", bytes({0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 0}),
         kRolloverMs + 1'000, kRolloverMs - 10'000},
        // Half an era (68 years) either way is the limit.
        {"era 1, clock 60 years before", bytes({0, 0, 0, 10, 0, 0, 0, 0}),
         kRolloverMs - 60 * kYearMs, kRolloverMs + 10'000},
        {"era 0, clock 60 years after", bytes({0xEA, 0x3F, 0x71, 0xA0, 0, 0, 0, 0}),
         kSummerMs + 60 * kYearMs, kSummerMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray packet = QByteArray(40, '\0') + c.timestamp;
        EXPECT_EQ(ntppacket::utcMilliseconds(packet, ntppacket::kTransmitTimestamp, c.nearMs),
                  c.utcMs);
    }
}

TEST(NtpPacketTest, WrittenTimestampHoldsSecondsAndFraction) {
    QByteArray packet;
    ntppacket::writeTimestamp(packet, ntppacket::kReceiveTimestamp, kSummerMs + 500);

    // Writing into an empty packet grows it only to the end of the receive timestamp at bytes 32
    // to 39, zero-filling the bytes before it.
    ASSERT_EQ(packet.size(), 40);
    EXPECT_EQ(packet.mid(32).toHex(), QByteArray("ea3f71a080000000"));
    EXPECT_EQ(packet.left(32), QByteArray(32, '\0'));
}

TEST(NtpPacketTest, WrittenFractionTruncates) {
    QByteArray packet(ntppacket::kSize, '\0');
    // 1 ms is 4294967.296 units of 2^-32 s.
    ntppacket::writeTimestamp(packet, ntppacket::kTransmitTimestamp, kSummerMs + 1);
    // 1 ms gives 4294967 units, which is 0x418937, with the .296 dropped; writing into a full
    // packet leaves its size unchanged.
    EXPECT_EQ(packet.size(), ntppacket::kSize);
    EXPECT_EQ(packet.mid(40).toHex(), QByteArray("ea3f71a000418937"));
}

// A well-formed server reply to `request`: leap 0, version 4, mode 4, stratum 2.
QByteArray validReply(const QByteArray& request) {
    QByteArray reply(ntppacket::kSize, '\0');
    reply[0] = 0x24;
    reply[1] = 2;
    // Copies the request's transmit timestamp (bytes 40 to 47) into the reply's originate field
    // (bytes 24 to 31), which replyProblem compares with the request.
    reply.replace(24, 8, request.mid(40, 8));
    return reply;
}

TEST(NtpPacketTest, ReplyChecksRejectWhatCannotBeTrusted) {
    const QByteArray request = ntppacket::request(kSummerMs, 0x5A5AA5A5);
    struct Case {
        const char* what;
        QByteArray reply;
        bool trusted;
    };
    // Starts from a valid reply and changes one byte, so each failing case breaks exactly one
    // check.
    auto with = [&request](int index, int value) {
        QByteArray reply = validReply(request);
        reply[index] = static_cast<char>(value);
        return reply;
    };
    const Case cases[] = {
        {"valid, version 4", validReply(request), true},
        {"valid, version 3", with(0, 0x1C), true},
        {"leap second announced", with(0, 0x64), true},
        {"stratum 15", with(1, 15), true},
        {"longer than 48 bytes", validReply(request) + QByteArray(20, '\0'), true},
        {"40 bytes", validReply(request).left(40), false},
        {"empty", QByteArray(), false},
        {"leap indicator 3", with(0, 0xE4), false},
        {"version 2", with(0, 0x14), false},
        {"version 5", with(0, 0x2C), false},
        {"mode 3 (client)", with(0, 0x23), false},
        {"mode 5 (broadcast)", with(0, 0x25), false},
        {"stratum 0 (kiss-o'-death)", with(1, 0), false},
        {"stratum 16", with(1, 16), false},
        {"originate seconds differ", with(27, 0xA1), false},
        {"originate fraction differs", with(31, 0x01), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty problem text means the reply is trusted; otherwise the text is printed when the
        // expectation fails.
        EXPECT_EQ(ntppacket::replyProblem(c.reply, request).empty(), c.trusted)
            << ntppacket::replyProblem(c.reply, request);
    }
}

TEST(NtpPacketTest, OffsetIsHalfTheSumOfBothDifferencesTruncatedTowardZero) {
    // Arguments are send, server receive, server transmit and arrival; (1001 + 0) / 2 truncates to
    // 500 and -1001 to -500, and the third case gives (10050 + 9950) / 2 = 10000.
    EXPECT_EQ(ntppacket::clockOffset(0, 1001, 0, 0), 500);
    EXPECT_EQ(ntppacket::clockOffset(0, -1001, 0, 0), -500);
    // Server 10 s ahead, 50 ms on the way there and back, 1 ms to answer.
    EXPECT_EQ(ntppacket::clockOffset(1'000, 11'050, 11'051, 1'101), 10'000);
}

}  // namespace
