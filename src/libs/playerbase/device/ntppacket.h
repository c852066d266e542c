#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>

// The NTP packet as the client uses it: 48 bytes, big-endian fields. A timestamp is 32 bits of
// whole seconds and 32 bits of fraction in units of 2^-32 s. The seconds count from the start
// of an era of 2^32 s: era 0 began 1900-01-01 00:00:00 UTC, era 1 begins 2036-02-07 06:28:16
// UTC.
namespace ntppacket {

constexpr int kSize = 48;
constexpr int kReferenceTimestamp = 16;
constexpr int kOriginateTimestamp = 24;
constexpr int kReceiveTimestamp = 32;
constexpr int kTransmitTimestamp = 40;
// From 1900-01-01 00:00:00 UTC to 1970-01-01 00:00:00 UTC.
constexpr std::int64_t kEraOffsetMilliseconds = 2'208'988'800'000;

// The request sent at `utcMilliseconds`: leap 0, version 3, mode 3 (client), stratum 0, poll
// 4, precision -6, root delay and dispersion 1/65536 s, and as transmit timestamp the whole
// seconds since 1900 (low 32 bits) with `fraction`. The client gives a random fraction: the
// server echoes it, and a reply has to hold it.
QByteArray request(std::int64_t utcMilliseconds, std::uint32_t fraction);

// The timestamp at `offset` in milliseconds since the start of its era, its fraction's
// milliseconds truncated. Bytes past the end of the packet count as 0.
std::int64_t milliseconds(const QByteArray& packet, int offset);

// The instant of the timestamp at `offset` in milliseconds since 1970-01-01 00:00:00 UTC, in the
// era that puts it nearest `nearUtcMilliseconds` (the local clock): within 68 years of it.
std::int64_t utcMilliseconds(const QByteArray& packet, int offset,
                             std::int64_t nearUtcMilliseconds);

// Writes the instant `utcMilliseconds` as a timestamp at `offset`, growing the packet with
// zero bytes when it is too short.
void writeTimestamp(QByteArray& packet, int offset, std::int64_t utcMilliseconds);

// Why `reply` can't be trusted as the answer to `request`, or empty when it can: it must be at
// least 48 bytes, leap indicator other than 3 (clock not synchronised), version 3 or 4, mode 4
// (server), stratum 1 to 15, and its originate timestamp must echo the request's transmit
// timestamp.
std::string replyProblem(const QByteArray& reply, const QByteArray& request);

// How far the local clock is behind the server: ((t2 - t1) + (t3 - t4)) / 2, truncated toward
// zero, from the request's send time t1, the server's receive time t2 and transmit time t3,
// and the reply's arrival time t4.
std::int64_t clockOffset(std::int64_t t1, std::int64_t t2, std::int64_t t3, std::int64_t t4);

}  // namespace ntppacket
