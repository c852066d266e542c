/*
 * Checks the control packet codec and the session's receive path against reference packets read
 * from fixtures. referencePackets pairs each fixture's build arguments with its stored bytes, and
 * the tests use those pairs both ways: build must reproduce the bytes, read must recover the
 * header fields, and OnDataReceived on a WebSocketSession must route each packet to the callbacks
 * and push signals that a Journal records. The packet helper builds hand-made packets whose
 * payload always goes in, for the boundary and rejection tests. The tests rely on this layout: a
 * 31-byte header, a 4-byte big-endian length field at offset 2 that counts everything after the
 * first 6 bytes, and the type byte at offset 24.
 */
#include "playerbase/session/controlpacket.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/session/pushhandler.h"
#include "playerbase/session/requesthandler.h"
#include "playerbase/session/websocketsession.h"
#include "session/packetcodec.h"
#include "sessiontesting.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using sessiontesting::Journal;

// One reference packet of tests/fixtures/control: the arguments it was built from and its bytes.
struct ReferencePacket {
    // Name of the binary file under control/packets that holds the expected bytes; it also tags
    // each failure message.
    std::string file;
    int valueA = 0;
    int valueB = 0;
    int sequence = 0;
    PType type = PType::Request;
    short code = 0;
    int argument = 0;
    QByteArray payload;
    // Argument passed to build; the payload goes in only when this is positive, even when it
    // differs from the payload's real size.
    int payloadLength = 0;
    QByteArray bytes;
};

// Reads control/packets.json and, for each entry, the binary file it names. A missing file fails
// through EXPECT_TRUE but does not stop the load, which leaves that packet's bytes empty. The
// count check catches a fixture set that has lost or gained entries.
std::vector<ReferencePacket> referencePackets() {
    std::vector<ReferencePacket> packets;
    for (const auto& entry : testsupport::loadFixture("control/packets.json")) {
        ReferencePacket p;
        p.file = entry.at("file").get<std::string>();
        p.valueA = entry.at("valueA").get<int>();
        p.valueB = entry.at("valueB").get<int>();
        p.sequence = entry.at("sequence").get<int>();
        // The fixture stores the type as its integer value.
        p.type = static_cast<PType>(entry.at("type").get<int>());
        p.code = entry.at("code").get<short>();
        p.argument = entry.at("argument").get<int>();
        p.payload = QByteArray::fromStdString(entry.at("payload").get<std::string>());
        p.payloadLength = entry.at("payloadLength").get<int>();
        std::ifstream in(testsupport::fixturePath("control/packets/" + p.file), std::ios::binary);
        EXPECT_TRUE(in.good()) << p.file;
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        p.bytes = QByteArray::fromStdString(bytes);
        packets.push_back(p);
    }
    EXPECT_EQ(packets.size(), 7u);
    return packets;
}

// Passes the payload's own size as payloadLength, so a non-empty payload is always appended;
// valueA and valueB are zero.
QByteArray packet(PType type, short code, int argument, const QByteArray& payload,
                  int sequence = 5) {
    return controlpacket::build(0, 0, sequence, type, code, argument, payload,
                                static_cast<int>(payload.size()));
}

TEST(ControlPacket, BuiltPacketsEqualTheReferencePacketsByteForByte) {
    WebSocketSession session;
    for (const auto& p : referencePackets()) {
        EXPECT_EQ(controlpacket::build(p.valueA, p.valueB, p.sequence, p.type, p.code, p.argument,
                                       p.payload, p.payloadLength)
                      .toHex(),
                  p.bytes.toHex())
            << p.file;
        // Nothing carries a packet anywhere.
        EXPECT_EQ(session.SendPacket(p.valueA, p.valueB, p.sequence, p.type, p.code, p.argument,
                                     p.payload, 0, p.payloadLength),
                  -1)
            << p.file;
    }
}

// For 0 and -3 the payload is dropped, which leaves the bare 31-byte header with length field 25.
// For 5 the whole 20-byte payload still goes in, giving 51 bytes and length 45, so a positive
// value is not used as a byte count.
TEST(ControlPacket, PayloadLengthOnlyDecidesWhetherThePayloadGoesIn) {
    struct Case {
        int payloadLength;
        QByteArray payload;
        int size;
        int lengthField;
    };
    const Case cases[] = {
        {0, "{\"dropped\":1}", 31, 25},
        {-3, "abc", 31, 25},
        {5, "01234567890123456789", 51, 45},
        {100, "xy", 33, 27},
    };
    for (const auto& c : cases) {
        const QByteArray p =
            controlpacket::build(1, 2, 3, PType::Post, 64, 0, c.payload, c.payloadLength);
        ASSERT_EQ(p.size(), c.size) << c.payloadLength;
        // Compares the 4 bytes at offset 2 with the expected length written as 8 hex digits, which
        // makes the field big-endian; for example 45 must read 0000002d.
        EXPECT_EQ(p.mid(2, 4).toHex(),
                  QByteArray::number(c.lengthField, 16).rightJustified(8, '0'));
        // The bytes past the 31-byte header are exactly the payload, or nothing when it was
        // dropped.
        EXPECT_EQ(p.mid(31), c.size > 31 ? c.payload : QByteArray());
    }
}

TEST(ControlPacket, ReadBackGivesTheHeaderFieldsAndPayload) {
    for (const auto& p : referencePackets()) {
        // read returns an empty optional for a message it rejects, and every reference packet must
        // be accepted.
        const auto read = controlpacket::read(p.bytes);
        ASSERT_TRUE(read.has_value()) << p.file;
        EXPECT_EQ(read->sequence, p.sequence) << p.file;
        EXPECT_EQ(read->type, static_cast<std::uint8_t>(p.type)) << p.file;
        EXPECT_EQ(read->code, p.code) << p.file;
        EXPECT_EQ(read->argument, p.argument) << p.file;
        // A payload built with payloadLength zero or less was never written, so read gives an
        // empty one.
        EXPECT_EQ(read->payload, p.payloadLength > 0 ? p.payload : QByteArray()) << p.file;
    }
}

// Arg splits the 32-bit argument into three parts: the lowest byte is type, the next byte is
// action and the top 16 bits are extra. 3841 is 0x0F01, which gives action 15 and type 1. -1 gives
// all ones in each part, so the parts are read unsigned.
TEST(ControlPacket, ArgumentSplitsIntoActionTypeAndExtra) {
    struct Case {
        std::int32_t argument;
        int action;
        int type;
        int extra;
    };
    const Case cases[] = {
        {3841, 15, 1, 0},
        {0x1503, 21, 3, 0},
        {static_cast<std::int32_t>(0xABCD0F01u), 15, 1, 0xABCD},
        {-1, 255, 255, 0xFFFF},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Arg arg(c.argument);
        EXPECT_EQ(arg.action, c.action) << c.argument;
        EXPECT_EQ(arg.type, c.type) << c.argument;
        EXPECT_EQ(arg.extra, c.extra) << c.argument;
    }
    // The three fields share the argument's 4 bytes with nothing added.
    static_assert(sizeof(Arg) == 4);
}

// The callbacks for id 77 and the post callbacks are registered before any data arrives, so every
// reference packet finds a receiver. Entries follow fixture order. The heartbeat and
// time-correction payloads each appear twice, once through the error-post callback and once as a
// push signal.
TEST(ControlPacket, ReceivedReferencePacketsReachTheirReceivers) {
    WebSocketSession session;
    Journal journal(session);
    session.setCallback(77, journal.callback("ok 77"));
    session.setErrorCallback(77, journal.callback("error 77"));
    session.setPostCallback(journal.callback("post"));
    session.setErrorPostCallback(journal.callback("error post"));

    for (const auto& p : referencePackets()) {
        session.OnDataReceived(p.bytes);
    }
    EXPECT_EQ(
        journal.entries(),
        (std::vector<std::string>{
            "createPage 1234 page 1/2/3/4 1920x1080 #000000 PLAYING from 0", "ok 77: {\"ok\":true}",
            "error 77: {\"error\":\"no\"}", "error post: {\"statusCode\":[\"0\"]}",
            "onHeartBeat [0]",
            "error post: {\"enable\":true,\"ntp\":{\"server\":\"ntp.example.org\","
            "\"enable\":true}}",
            "onCorrrectionTime enable 1 ntp ntp.example.org 1", "post: 01234567890123456789"}));
}

TEST(ControlPacket, HeaderBoundariesAndJoinedPackets) {
    WebSocketSession session;
    Journal journal(session);
    session.setPostCallback(journal.callback("post"));

    // An empty payload gives the bare header, which is still dispatched with an empty post
    // payload.
    const QByteArray header = packet(PType::Post, 64, 0, {});
    ASSERT_EQ(header.size(), 31);
    session.OnDataReceived(header);
    session.OnDataReceived(packet(PType::Post, 64, 0, "x"));
    // A second packet in the same message is the tail of the first one's payload.
    const QByteArray second = packet(PType::Post, 64, 0, "B");
    session.OnDataReceived(packet(PType::Post, 64, 0, "A") + second);
    // The length field is never checked.
    QByteArray lying = packet(PType::Post, 64, 0, "abc");
    // Offset 5 is the low byte of the length field, so the declared length drops from 28 (34 bytes
    // minus the 6-byte prefix) to 1, yet "abc" is still delivered.
    lying[5] = '\x01';
    session.OnDataReceived(lying);

    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"post: ", "post: x", "post: A" + second.toStdString(),
                                        "post: abc"}));
}

// Each message below is fed in turn. None may reach a callback, and only two may produce a log
// line.
TEST(ControlPacket, MessagesThatAreNotPacketsDispatchNothing) {
    WebSocketSession session;
    Journal journal(session);
    session.setCallback(5, journal.callback("ok"));
    session.setPostCallback(journal.callback("post"));
    session.setErrorPostCallback(journal.callback("error post"));
    const QByteArray valid = packet(PType::Post, 64, 0x0F01, "{\"statusCode\":[\"0\"]}");

    testsupport::LogCapture log;
    // Keeps the valid packet from offset 2 on but replaces its first two bytes with other bytes,
    // so the magic check fails.
    const QByteArray garbage = QByteArray::fromHex("00ff10203040506070") + valid.mid(2);
    QByteArray wrongType = packet(PType::Request, 64, 0x1501, "{}");
    // Offset 24 is the type byte; neither 4 nor 0 leads to a dispatch.
    wrongType[24] = 4;
    QByteArray zeroType = wrongType;
    zeroType[24] = 0;
    const QByteArray text = "LUMO0000000501004001000000000000000000";
    // Lengths 0 and 1 are too short to hold the magic. Lengths 2 and 30 open with it but end
    // inside the 31-byte header. mid(1) moves the magic off the start.
    const std::vector<QByteArray> messages = {
        {},           valid.left(1), valid.left(2), valid.left(30), garbage,
        valid.mid(1), wrongType,     zeroType,      text,
    };
    for (const auto& m : messages) {
        session.OnDataReceived(m);
    }
    // front() is streamed only when the check fails, which is when an entry exists, and it shows
    // the first unexpected one.
    EXPECT_TRUE(journal.entries().empty()) << journal.entries().front();
    // Only the messages that open with the magic but stop inside the header are mentioned.
    EXPECT_TRUE(log.contains("control packet too short: 2 bytes")) << log.text();
    EXPECT_TRUE(log.contains("control packet too short: 30 bytes")) << log.text();
    EXPECT_FALSE(log.contains("control packet too short: 1 bytes")) << log.text();
    EXPECT_FALSE(log.contains("control packet too short: 0 bytes")) << log.text();
}

}  // namespace
