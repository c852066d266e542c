#pragma once

// Helpers of the NTP client tests: a recording clock setter, a time-zone switch, a one-shot UDP
// time server whose answers the test writes, and a wait for the client's exchange.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QTimer>

#include <common/systemclock.h>

#include "playerbase/device/ntptool.h"

#include "support/timezone.h"

namespace ntptesting {

// From 1900-01-01 to 1970-01-01, in milliseconds.
constexpr std::int64_t kEraOffsetMs = 2'208'988'800'000;

inline std::int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Records every time handed to the system clock, with the real time of the call; the real
// clock is never set. Answers `answer`.
class RecordingClockSetter {
public:
    struct Call {
        std::int64_t ms;
        std::int64_t realMs;
    };

    explicit RecordingClockSetter(bool answer = true) {
        m_previous = SystemClock::replaceSetter([this, answer](std::int64_t ms) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back({ms, realNowMs()});
            return answer;
        });
    }
    ~RecordingClockSetter() { SystemClock::replaceSetter(m_previous); }
    RecordingClockSetter(const RecordingClockSetter&) = delete;
    RecordingClockSetter& operator=(const RecordingClockSetter&) = delete;

    std::vector<Call> calls() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    std::vector<std::int64_t> times() const {
        std::vector<std::int64_t> result;
        for (const Call& call : calls()) {
            result.push_back(call.ms);
        }
        return result;
    }

private:
    SystemClock::Setter m_previous;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// Sets TZ for the test's lifetime.
using testsupport::ScopedTimeZone;

// An NTP timestamp of `utcMs`, its fraction rounded up so that reading it back truncates to
// exactly `utcMs`.
inline QByteArray timestamp(std::int64_t utcMs) {
    const std::int64_t since1900 = utcMs + kEraOffsetMs;
    const std::uint64_t seconds = static_cast<std::uint64_t>(since1900 / 1000);
    const std::uint64_t fraction =
        (static_cast<std::uint64_t>(since1900 % 1000) * (std::uint64_t{1} << 32) + 999) / 1000;
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((seconds >> (24 - 8 * i)) & 0xFF);
        bytes[4 + i] = static_cast<char>((fraction >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

// A server's answer to `request`: leap 0, version 4, mode 4, stratum 1, the request's
// transmit timestamp as originate timestamp, then the given receive and transmit times.
inline QByteArray serverReply(const QByteArray& request, std::int64_t receiveMs,
                              std::int64_t transmitMs) {
    QByteArray reply(48, '\0');
    reply[0] = 0x24;
    reply[1] = 1;
    reply[2] = 4;
    reply[3] = static_cast<char>(0xE9);
    reply.replace(24, 8, request.mid(40, 8));
    reply.replace(32, 8, timestamp(receiveMs));
    reply.replace(40, 8, timestamp(transmitMs));
    return reply;
}

// Serves one request on 127.0.0.1: it waits (up to 10 s) for a datagram and sends back the
// datagrams `answer` makes of it.
class OneShotServer {
public:
    using Answer = std::function<QList<QByteArray>(const QByteArray& request)>;

    explicit OneShotServer(Answer answer) : m_answer(std::move(answer)) {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        timeval timeout{10, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        m_thread = std::thread([this] { serve(); });
    }
    ~OneShotServer() {
        wait();
        ::close(m_socket);
    }
    OneShotServer(const OneShotServer&) = delete;
    OneShotServer& operator=(const OneShotServer&) = delete;

    quint16 port() const { return m_port; }

    // The request received (empty when none came); waits for the server to finish.
    QByteArray request() {
        wait();
        return m_request;
    }

private:
    void wait() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    void serve() {
        char buffer[512];
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        const ssize_t received = ::recvfrom(m_socket, buffer, sizeof(buffer), 0,
                                            reinterpret_cast<sockaddr*>(&peer), &length);
        if (received < 0) {
            return;
        }
        m_request = QByteArray(buffer, static_cast<int>(received));
        for (const QByteArray& datagram : m_answer(m_request)) {
            ::sendto(m_socket, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
                     reinterpret_cast<sockaddr*>(&peer), length);
        }
    }

    Answer m_answer;
    int m_socket = -1;
    quint16 m_port = 0;
    QByteArray m_request;
    std::thread m_thread;
};

// A UDP port on 127.0.0.1 that nobody listens on (free when asked).
inline quint16 unusedPort() {
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Runs `start` (which starts an exchange of the client), then this thread's event loop until the
// exchange has ended, for at most 10 s; false when it did not end.
template <class Start>
bool runExchange(Start&& start) {
    NtpTool& ntp = NtpTool::getInstance();
    QEventLoop loop;
    bool ended = false;
    const QMetaObject::Connection connection =
        QObject::connect(&ntp, &NtpTool::exchangeEnded, &loop, [&] {
            ended = true;
            loop.quit();
        });
    start();
    if (!ended) {
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(connection);
    return ended;
}

}  // namespace ntptesting
