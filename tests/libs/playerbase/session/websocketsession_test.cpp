#include "playerbase/session/websocketsession.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <common/testclock.h>

#include "../device/guiapplication.h"
#include "session/packetcodec.h"
#include "session/watchdog.h"
#include "sessiontesting.h"
#include "support/logcapture.h"

namespace {

using Entries = std::vector<std::string>;

QByteArray response(int sequence, int result, const QByteArray& payload) {
    return controlpacket::build(0, 0, sequence, PType::Response, 64, (15 << 8) | result, payload,
                                static_cast<int>(payload.size()));
}

QByteArray post(int argument, const QByteArray& payload) {
    return controlpacket::build(0, 0, 0, PType::Post, 64, argument, payload,
                                static_cast<int>(payload.size()));
}

// The transport's events reach the session through its private slots.
void transportConnected(WebSocketSession& session) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&session, "WebSocketClient_Connected"));
}

void transportDisconnected(WebSocketSession& session) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&session, "WebSocketClient_DisConnected"));
}

TEST(WebSocketSession, ResponsesReachTheCallbacksOfTheirSequence) {
    WebSocketSession session;
    sessiontesting::Journal journal;
    session.setCallback(1, journal.callback("ok 1"));
    session.setCallback(1, journal.callback("second ok 1"));  // discarded: the first stays
    session.setErrorCallback(1, journal.callback("error 1"));
    session.setCallback(2, journal.callback("ok 2"));
    session.setErrorCallback(2, journal.callback("error 2"));
    session.setErrorCallback(2, journal.callback("second error 2"));
    session.setCallback(3, journal.callback("ok 3"));
    session.setCallback(4, {});  // an empty callback is not registered
    session.setCallback(4, journal.callback("ok 4"));

    struct Step {
        QByteArray message;
        Entries expected;
    };
    const Step steps[] = {
        // Success: called once, then gone.
        {response(1, 0, "a"), {"ok 1: a"}},
        {response(1, 0, "b"), {}},
        // Its error callback is still there.
        {response(1, 2, "c"), {"error 1: c"}},
        // Error: the error callback runs and the plain callback goes; the error callback stays.
        {response(2, 2, "d"), {"error 2: d"}},
        {response(2, 0, "e"), {}},
        {response(2, 2, "f"), {"error 2: f"}},
        // Other results run nothing and remove nothing.
        {response(3, 1, "g"), {}},
        {response(3, 7, "h"), {}},
        {response(3, 0, "i"), {"ok 3: i"}},
        {response(4, 0, "j"), {"ok 4: j"}},
        // Unknown sequences are ignored.
        {response(99, 0, "k"), {}},
        {response(99, 2, "l"), {}},
    };
    for (const auto& step : steps) {
        journal.clear();
        session.OnDataReceived(step.message);
        EXPECT_EQ(journal.entries(), step.expected) << step.message.mid(31).toStdString();
    }
}

TEST(WebSocketSession, ACallbackThatDispatchesAgainIsSafe) {
    WebSocketSession session;
    Entries seen;
    session.setErrorCallback(
        5, [&](QString payload) { seen.push_back("error 5: " + payload.toStdString()); });
    session.setCallback(5, [&](QString payload) {
        seen.push_back("ok 5: " + payload.toStdString());
        // While this callback runs, an error for its own sequence removes it from the table.
        session.OnDataReceived(response(5, 2, "inner"));
        seen.push_back("ok 5 still running");
    });
    session.OnDataReceived(response(5, 0, "outer"));
    session.OnDataReceived(response(5, 0, "late"));
    EXPECT_EQ(seen, (Entries{"ok 5: outer", "error 5: inner", "ok 5 still running"}));
}

TEST(WebSocketSession, PostsGoToTheirCallbackAndThenToThePushHandler) {
    WebSocketSession session;
    sessiontesting::Journal journal(session);
    const QByteArray heartbeat = R"({"statusCode":["0"]})";

    // No callbacks set: the push handler still gets the post.
    session.OnDataReceived(post((15 << 8) | 1, heartbeat));
    EXPECT_EQ(journal.entries(), (Entries{"onHeartBeat [0]"}));

    session.setPostCallback(journal.callback("post"));
    session.setErrorPostCallback(journal.callback("error post"));
    journal.clear();
    session.OnDataReceived(post((15 << 8) | 1, heartbeat));
    session.OnDataReceived(post((15 << 8) | 0, "{}"));
    session.OnDataReceived(post((14 << 8) | 2, "x"));
    EXPECT_EQ(journal.entries(), (Entries{"error post: " + heartbeat.toStdString(),
                                          "onHeartBeat [0]", "post: {}", "error post: x"}));

    // Replacing and clearing.
    session.setPostCallback(journal.callback("new post"));
    session.setErrorPostCallback({});
    journal.clear();
    session.OnDataReceived(post(0, "1"));
    session.OnDataReceived(post(1, "2"));
    EXPECT_EQ(journal.entries(), (Entries{"new post: 1"}));
}

TEST(WebSocketSession, ConnectToKeepsThePeerOnlyWhileDisconnected) {
    ASSERT_NE(devicetesting::application(), nullptr);  // for the reconnect timer
    WebSocketSession session;
    session.Init();
    QSignalSpy connected(&session, &WebSocketSession::webSocketConnected);
    QSignalSpy disconnected(&session, &WebSocketSession::webSocketDisConnected);

    session.ConnectTo(QStringLiteral("192.168.1.20"), QStringLiteral("8080"));
    EXPECT_EQ(session.peerUrl(), QStringLiteral("ws://192.168.1.20:8080"));

    session.setWatchdogInterval(60'000);
    transportConnected(session);
    EXPECT_TRUE(session.isConnected());
    EXPECT_EQ(connected.count(), 1);
    session.ConnectTo(QStringLiteral("10.0.0.1"), QStringLiteral("9"));
    EXPECT_EQ(session.host(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(session.port(), QStringLiteral("8080"));
    EXPECT_EQ(session.peerUrl(), QStringLiteral("ws://192.168.1.20:8080"));

    transportDisconnected(session);
    EXPECT_FALSE(session.isConnected());
    EXPECT_EQ(disconnected.count(), 1);
    session.ConnectTo(QStringLiteral("10.0.0.1"), QStringLiteral("9"));
    EXPECT_EQ(session.peerUrl(), QStringLiteral("ws://10.0.0.1:9"));

    // The session's own announcements.
    session.OnConnected();
    session.OnDisconnected();
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(disconnected.count(), 2);
}

TEST(WatchdogState, TickWrapsAfter99999) {
    WatchdogState state;
    state.tick = 99998;
    state.advanceTick();
    EXPECT_EQ(state.tick.load(), 99999);
    state.advanceTick();
    EXPECT_EQ(state.tick.load(), 0);
}

// A session whose watchdogs run on the test clock with a 200 ms interval. The test thread is the
// session's thread: it "blocks" by not handling the session's events, and lets the session answer
// by handling them.
class Watchdog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(devicetesting::application(), nullptr);
        m_session = std::make_unique<WebSocketSession>();
        m_session->Init();
        m_session->setWatchdogInterval(200);
        // Connections without a context object are direct: counted on the watchdog thread as
        // they happen.
        QObject::connect(m_session.get(), &WebSocketSession::signalTickChange,
                         [this] { m_tickRequests.fetch_add(1); });
        QObject::connect(m_session.get(), &WebSocketSession::stuck,
                         [this] { m_stuck.fetch_add(1); });
    }

    void TearDown() override {
        m_session.reset();
        waitFor([] { return runningWatchdogs() == 0; });
    }

    // Waits (in real time, without handling events) until `condition` holds; gives up after 30 s.
    static bool waitFor(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    // The session's thread handles what arrived for it: the watchdogs' tick requests.
    static void answer() { QCoreApplication::processEvents(); }

    TestClock m_clock{1'000'000};
    std::unique_ptr<WebSocketSession> m_session;
    std::atomic<int> m_tickRequests{0};
    std::atomic<int> m_stuck{0};
};

TEST_F(Watchdog, AShortBlockIsNotReported) {
    testsupport::LogCapture log;
    transportConnected(*m_session);
    for (int interval = 1; interval <= 4; ++interval) {
        ASSERT_TRUE(waitFor([&] { return m_tickRequests.load() == interval; }));
        m_clock.advance(100);  // blocked for 100 ms
        answer();
        m_clock.advance(100);  // the interval ends; the watchdog asks again
    }
    ASSERT_TRUE(waitFor([&] { return m_tickRequests.load() == 5; }));
    EXPECT_EQ(m_stuck.load(), 0);
    EXPECT_FALSE(log.contains("Main thread stuck detected")) << log.text();
}

TEST_F(Watchdog, ALongBlockIsReportedOnceInTheSessionsLife) {
    testsupport::LogCapture log;
    transportConnected(*m_session);
    ASSERT_TRUE(waitFor([&] { return m_tickRequests.load() == 1; }));
    m_clock.advance(500);  // blocked for 500 ms, longer than two intervals
    ASSERT_TRUE(waitFor([&] { return m_stuck.load() == 1; }));
    ASSERT_TRUE(waitFor([] { return runningWatchdogs() == 0; }));
    answer();

    // Blocking again later, and a new connection's watchdog, report nothing.
    m_clock.advance(500);
    transportConnected(*m_session);
    ASSERT_TRUE(waitFor([] { return runningWatchdogs() == 0; }));
    m_clock.advance(500);
    EXPECT_EQ(m_stuck.load(), 1);
    EXPECT_EQ(m_tickRequests.load(), 1);
    int reports = 0;
    for (const auto& message : log.messages()) {
        reports += message == "Main thread stuck detected , emit signal" ? 1 : 0;
    }
    EXPECT_EQ(reports, 1) << log.text();
}

TEST_F(Watchdog, WithoutInitEveryIntervalIsAStall) {
    WebSocketSession session;
    session.setWatchdogInterval(200);
    std::atomic<int> requests{0};
    std::atomic<int> stuck{0};
    QObject::connect(&session, &WebSocketSession::signalTickChange, [&] { requests.fetch_add(1); });
    QObject::connect(&session, &WebSocketSession::stuck, [&] { stuck.fetch_add(1); });
    transportConnected(session);
    ASSERT_TRUE(waitFor([&] { return requests.load() == 1; }));
    answer();  // the request reaches nothing
    m_clock.advance(200);
    ASSERT_TRUE(waitFor([&] { return stuck.load() == 1; }));
}

TEST_F(Watchdog, DestroyingTheSessionEndsItsWatchdogsAtOnce) {
    m_session->setWatchdogInterval(8000);
    for (int i = 0; i < 3; ++i) {
        transportConnected(*m_session);
    }
    ASSERT_TRUE(waitFor([&] { return m_tickRequests.load() == 3; }));
    EXPECT_EQ(runningWatchdogs(), 3);

    // The destructor's own wait of 200 ms runs on the test clock; the watchdogs end because the
    // session retires them, not because their interval passes.
    const std::int64_t before = m_clock.now();
    m_session.reset();
    EXPECT_EQ(m_clock.now() - before, 200);
    ASSERT_TRUE(waitFor([] { return runningWatchdogs() == 0; }));
    EXPECT_EQ(m_stuck.load(), 0);
    EXPECT_EQ(m_tickRequests.load(), 3);
}

}  // namespace
