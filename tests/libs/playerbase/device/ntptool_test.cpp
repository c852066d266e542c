#include "playerbase/device/ntptool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <common/testclock.h>
#include <gtest/gtest.h>

#include "guiapplication.h"
#include "ntptesting.h"
#include "support/logcapture.h"

namespace {

using ntptesting::OneShotServer;
using ntptesting::RecordingClockSetter;
using ntptesting::serverReply;

// 2024-01-10 08:00:00 UTC, the local clock of the tests: winter, 09:00 in Berlin.
constexpr std::int64_t kLocalMs = 1'704'873'600'000;
// 2024-07-15 10:00:00.500 UTC, the server's time: summer, 12:00:00.500 in Berlin.
constexpr std::int64_t kServerMs = 1'721'037'600'500;

// Counts non-overlapping matches by resuming each search just past the previous match, so a
// message logged twice counts 2.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class NtpToolTest : public ::testing::Test {
protected:
    // QEventLoop and the timers in runExchange need the application object, so a test stops here
    // without one.
    void SetUp() override { ASSERT_NE(devicetesting::application(), nullptr); }

    // The exchange that startNtp starts with the server on 127.0.0.1:port, run to its end.
    static void exchange(quint16 port) {
        NtpTool& ntp = NtpTool::getInstance();
        ntp.setServerPort(port);
        // stopNtp right after startNtp does not cut the running exchange short (the silent-server
        // test shows the exchange goes on), so runExchange still waits for exchangeEnded; the
        // assertion fails when it does not come within 10 s.
        ASSERT_TRUE(ntptesting::runExchange([&ntp] {
            ntp.startNtp(QStringLiteral("127.0.0.1"), 3'600'000);
            ntp.stopNtp();
        }));
    }

    TestClock m_clock{kLocalMs};
};

TEST_F(NtpToolTest, RequestIsTheClientPacketWithTheSendSecondsAndARandomFraction) {
    RecordingClockSetter setter;
    // kLocalMs + 999 still sends the seconds of kLocalMs, 0xE948CD00.
    m_clock.set(kLocalMs + 999);  // the milliseconds are dropped
    QList<QByteArray> requests;
    for (int i = 0; i < 2; ++i) {
        OneShotServer server([](const QByteArray& request) {
            return QList<QByteArray>{serverReply(request, kServerMs, kServerMs)};
        });
        exchange(server.port());
        requests.append(server.request());
    }

    // 0xE948CD00 s after 1900 is 2024-01-10 08:00:00 UTC; the fraction follows.
    for (const QByteArray& request : requests) {
        // The first 44 bytes are fixed; only the fraction in bytes 44 to 47 may vary between
        // requests.
        EXPECT_EQ(request.left(44).toHex(), QByteArray("1b0004fa0001000000010000") +
                                                QByteArray(56, '0') + QByteArray("e948cd00"));
    }
    // A fraction that a forger could not know: it changes with every request.
    EXPECT_NE(requests[0].mid(44).toHex(), requests[1].mid(44).toHex());
}

TEST_F(NtpToolTest, TickReturnsAtOnceWhileASilentServerIsAsked) {
    testsupport::LogCapture log;
    RecordingClockSetter setter;
    OneShotServer server([](const QByteArray&) { return QList<QByteArray>{}; });
    NtpTool& ntp = NtpTool::getInstance();
    ntp.setServerPort(server.port());
    bool ended = false;
    const QMetaObject::Connection connection =
        QObject::connect(&ntp, &NtpTool::exchangeEnded, [&ended] { ended = true; });

    ntp.startNtp(QStringLiteral("127.0.0.1"), 3'600'000);
    ntp.stopNtp();
    // Back before the server could have answered: the exchange goes on.
    EXPECT_FALSE(ended);
    EXPECT_FALSE(log.contains("readyRead error!"));
    QObject::disconnect(connection);

    // An empty start only waits for the exchange already running; it must end with a single read
    // error, a 48-byte request at the server, and no clock set.
    ASSERT_TRUE(ntptesting::runExchange([] {}));
    EXPECT_EQ(server.request().size(), 48);
    EXPECT_EQ(occurrences(log.text(), "NtpTools::errorReadyLog readyRead error!"), 1);
    EXPECT_TRUE(setter.calls().empty());
}

TEST_F(NtpToolTest, ReplyWithTheRightSecondButAnotherFractionIsIgnored) {
    testsupport::LogCapture log;
    RecordingClockSetter setter;
    OneShotServer server([](const QByteArray& request) {
        // What a forger who knows the second sends: the request's seconds, a guessed fraction.
        QByteArray reply = serverReply(request, kServerMs, kServerMs);
        // The guess always differs from the real fraction (1 when the request's fraction is zero,
        // zero otherwise), so only the fraction comparison can reject this reply.
        const QByteArray guess = request.mid(44, 4) == QByteArray(4, '\0')
                                     ? QByteArray("\0\0\0\x01", 4)
                                     : QByteArray(4, '\0');
        reply.replace(28, 4, guess);
        return QList<QByteArray>{reply};
    });
    exchange(server.port());

    EXPECT_TRUE(setter.calls().empty());
    EXPECT_TRUE(log.contains("ntp reply ignored: originate timestamp")) << log.text();
}

TEST_F(NtpToolTest, RepliesAroundThe2036EraRolloverSetTheServersTime) {
    // 2036-02-07 06:28:16 UTC: the seconds since 1900 pass 2^32 and start again at 0.
    constexpr std::int64_t kRolloverMs = 2'085'978'496'000;
    struct Case {
        const char* what;
        std::int64_t localMs;
        std::int64_t serverMs;
    };
    // Receive and transmit are both serverMs and the local clock stands still, so the offset is
    // ((s - l) + (s - l)) / 2 = s - l and the clock is set to exactly s; local R - 10000 with
    // server R + 10500 gives an offset of 20500. The last case, about 95 years past 2036, only
    // works if the era is chosen near the local clock.
    const Case cases[] = {
        {"both after", kRolloverMs + 10'000, kRolloverMs + 20'500},
        {"local clock before, server after", kRolloverMs - 10'000, kRolloverMs + 10'500},
        {"local clock after, server before", kRolloverMs + 10'000, kRolloverMs - 10'500},
        {"both long after", kRolloverMs + 3'000'000'000'000, kRolloverMs + 3'000'000'001'250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_clock.set(c.localMs);
        RecordingClockSetter setter;
        OneShotServer server([&c](const QByteArray& request) {
            return QList<QByteArray>{serverReply(request, c.serverMs, c.serverMs)};
        });
        exchange(server.port());

        EXPECT_EQ(setter.times(), std::vector<std::int64_t>{c.serverMs});
    }
}

TEST_F(NtpToolTest, IntervalsTheTimerCannotHoldAreRefused) {
    // 0 would run exchanges back to back; the others would be narrowed to another interval.
    const qint64 intervals[] = {0, -1'000, qint64{1} << 31, (qint64{1} << 32) + 1'000};
    for (const qint64 interval : intervals) {
        SCOPED_TRACE(interval);
        testsupport::LogCapture log;
        NtpTool::getInstance().startNtp(QStringLiteral("127.0.0.1"), interval);

        EXPECT_TRUE(log.contains("NtpTool::startNtp refused")) << log.text();
        EXPECT_FALSE(log.contains("udpsocket connect,server"));
    }
}

TEST_F(NtpToolTest, TrustedReplySetsTheServersTimeWhateverTheLocalZone) {
    struct Case {
        const char* zone;
        const char* transmitText;  // the server's transmit time in the zone's local time
    };
    // Berlin is UTC+2 in July, so the logged transmit time reads 12:00 there while the setter
    // receives the same UTC milliseconds.
    const Case cases[] = {
        {"UTC", "getTransmitTimestamp:2024-07-15 10:00:00.500"},
        {"Europe/Berlin", "getTransmitTimestamp:2024-07-15 12:00:00.500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ntptesting::ScopedTimeZone zone(c.zone);
        testsupport::LogCapture log;
        RecordingClockSetter setter;
        OneShotServer server([](const QByteArray& request) {
            return QList<QByteArray>{serverReply(request, kServerMs, kServerMs)};
        });
        exchange(server.port());

        EXPECT_EQ(setter.times(), std::vector<std::int64_t>{kServerMs});
        EXPECT_TRUE(log.contains(c.transmitText)) << log.text();
        EXPECT_TRUE(log.contains("NtpTool::SetTimeFromTP ntp wMilliseconds:500"));
    }
}

TEST_F(NtpToolTest, CorrectionIsHalfOfBothDifferences) {
    struct Case {
        std::int64_t receiveAfterSend;
        std::int64_t transmitAfterArrival;
        std::int64_t expectedCorrection;
    };
    // The local clock stands still, so send and arrival are the same instant.
    const Case cases[] = {{1001, 0, 500}, {-1001, 0, -500}, {60'000, 60'002, 60'001}};
    // With send and arrival both at kLocalMs, the correction is (receiveAfterSend +
    // transmitAfterArrival) / 2: 1001 gives 500, -1001 gives -500, and 60000 + 60002 gives 60001.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receiveAfterSend);
        RecordingClockSetter setter;
        OneShotServer server([&c](const QByteArray& request) {
            return QList<QByteArray>{serverReply(request, kLocalMs + c.receiveAfterSend,
                                                 kLocalMs + c.transmitAfterArrival)};
        });
        exchange(server.port());

        EXPECT_EQ(setter.times(), std::vector<std::int64_t>{kLocalMs + c.expectedCorrection});
    }
}

TEST_F(NtpToolTest, ForgedRepliesSetNothing) {
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> forge;
    };
    const Case cases[] = {
        {"mode 3 (client)", [](QByteArray& r) { r[0] = 0x23; }},
        {"stratum 0", [](QByteArray& r) { r[1] = 0; }},
        {"stratum 16", [](QByteArray& r) { r[1] = 16; }},
        {"leap indicator 3", [](QByteArray& r) { r[0] = static_cast<char>(0xE4); }},
        {"version 2", [](QByteArray& r) { r[0] = 0x14; }},
        {"unmatched originate timestamp", [](QByteArray& r) { r[27] = r[27] ^ 1; }},
        {"40 bytes", [](QByteArray& r) { r.truncate(40); }},
    };
    // Each forge breaks one check of an otherwise valid reply; flipping the low bit of byte 27
    // changes the last seconds byte of the originate timestamp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        RecordingClockSetter setter;
        OneShotServer server([&c](const QByteArray& request) {
            QByteArray reply = serverReply(request, kServerMs, kServerMs);
            c.forge(reply);
            return QList<QByteArray>{reply};
        });
        exchange(server.port());

        EXPECT_TRUE(setter.calls().empty());
        EXPECT_TRUE(log.contains("ntp reply ignored")) << log.text();
        // An ignored reply never reaches the time computation, unlike the before-1970 case, which
        // logs the network time.
        EXPECT_FALSE(log.contains("ntp network time"));
    }
}

TEST_F(NtpToolTest, TimeBefore1970LeavesTheClockAlone) {
    testsupport::LogCapture log;
    RecordingClockSetter setter;
    OneShotServer server([](const QByteArray& request) {
        // -5000 ms is 5 s before 1970: the tool logs the network time but skips the wMilliseconds
        // line and leaves the clock alone.
        return QList<QByteArray>{serverReply(request, -5'000, -5'000)};
    });
    exchange(server.port());

    EXPECT_TRUE(setter.calls().empty());
    EXPECT_TRUE(log.contains("NtpTool::SetTimeFromTP ntp network time:"));
    EXPECT_FALSE(log.contains("wMilliseconds"));
}

TEST_F(NtpToolTest, UnansweredRequestLeavesTheClockAlone) {
    // Nobody listens on the port: the request is refused, no datagram comes back.
    testsupport::LogCapture log;
    RecordingClockSetter setter;
    // The probe socket behind unusedPort is closed before the exchange, so nothing answers; the
    // exchange still ends, with one read error and the connect-end log.
    exchange(ntptesting::unusedPort());

    EXPECT_TRUE(setter.calls().empty());
    EXPECT_EQ(occurrences(log.text(), "NtpTools::errorReadyLog readyRead error!"), 1);
    EXPECT_TRUE(log.contains("NtpTools::slotNtpTimerControl create  udpsocket connect end!"));
}

TEST_F(NtpToolTest, UnknownServerNameIsLoggedAndSetsNothing) {
    testsupport::LogCapture log;
    RecordingClockSetter setter;
    ASSERT_TRUE(ntptesting::runExchange([] {
        // An empty server name fails at connect, which is logged, and the exchange still ends, so
        // runExchange returns true.
        NtpTool::getInstance().startNtp(QString(), 3'600'000);
        NtpTool::getInstance().stopNtp();
    }));

    EXPECT_TRUE(setter.calls().empty());
    EXPECT_TRUE(log.contains("NtpTools::erroLog udpsocket connect error information:"));
}

TEST_F(NtpToolTest, FailingClockIsTriedFourTimes) {
    testsupport::LogCapture log;
    // The setter reports failure on every call, so the tool hands it the same server time four
    // times, logging three retries and one final message.
    RecordingClockSetter setter(false);
    OneShotServer server([](const QByteArray& request) {
        return QList<QByteArray>{serverReply(request, kServerMs, kServerMs)};
    });
    exchange(server.port());

    EXPECT_EQ(setter.times(), std::vector<std::int64_t>(4, kServerMs));
    EXPECT_EQ(occurrences(log.text(), "ConventionWidget::SetTimeFromTP ntp time set failed! retry"),
              3);
    EXPECT_EQ(occurrences(log.text(), "ntp time set successful! or failed 3 times"), 1);
}

}  // namespace
