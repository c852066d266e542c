// The HTTP client against servers on 127.0.0.1 that answer, fail, loop, hang, flood and show
// a certificate nobody signed.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <thread>

#include "network/httpclient.h"
#include "support/feedserver.h"
#include "support/logcapture.h"

namespace {

// Reads in binary mode so the text compares byte for byte with what the server sent. A file that
// cannot be opened gives an empty string, not an error.
std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(KINORA_FIXTURES_DIR) + "/rss/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until no request thread holds the client any more.
void waitForRequestThreads(const std::shared_ptr<HttpClient>& client) {
    // A use count above one is taken as a request thread still holding the client. The loop yields
    // for at most 30 seconds instead of failing at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (client.use_count() > 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // A fatal assertion in a helper returns only from the helper, so the calling test goes on
    // after reporting the failure.
    ASSERT_EQ(client.use_count(), 1);
}

// Both servers serve the rss fixture folder, and the second one is built with its TLS flag set.
// They are made once per suite and shared by every test in it.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_plain = new testsupport::FeedServer(KINORA_FIXTURES_DIR "/rss");
        s_tls = new testsupport::FeedServer(KINORA_FIXTURES_DIR "/rss", true);
    }
    // The pointers are reset after deletion, so a later setup of the suite starts from nothing.
    static void TearDownTestSuite() {
        delete s_plain;
        delete s_tls;
        s_plain = nullptr;
        s_tls = nullptr;
    }

    static testsupport::FeedServer* s_plain;
    static testsupport::FeedServer* s_tls;
};

testsupport::FeedServer* HttpClientTest::s_plain = nullptr;
testsupport::FeedServer* HttpClientTest::s_tls = nullptr;

TEST_F(HttpClientTest, BlockingGetAnswersOrFailsWithLibcurlsCode) {
    // A port of 0 or less means a server did not start. Checking it first stops every case below
    // from failing with a misleading message.
    ASSERT_GT(s_plain->port(), 0);
    ASSERT_GT(s_tls->port(), 0);
    // timeoutMs defaults to 20000 ms, so only the hanging case lowers it, to 1000 ms, to end
    // quickly.
    struct Case {
        const char* what;
        std::string url;
        bool ok;
        const char* code;  // the result code logged on failure
        long timeoutMs = 20000;
    };
    // Each path asks the test server for one behaviour. The "/huge/300000" case asks for 300000
    // bytes against the 100000-byte cap set below. The file scheme case expects the client to
    // refuse a non-HTTP URL with the listed code.
    const Case cases[] = {
        {"feed", s_plain->url("/file/allparts.xml"), true, ""},
        {"not found", s_plain->url("/status/404"), false, "ret:22"},
        {"server error", s_plain->url("/status/500"), false, "ret:22"},
        {"six redirects", s_plain->url("/redirect/0"), false, "ret:47"},
        {"never answers", s_plain->url("/hang"), false, "ret:28", 1000},
        {"over the cap", s_plain->url("/huge/300000"), false, "ret:23"},
        {"cut short", s_plain->url("/truncated"), false, "ret:18"},
        {"file scheme", "file:///etc/hostname", false, "ret:1"},
        {"self-signed", s_tls->url("/file/allparts.xml", true), false, "ret:60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new client, so no settings or state carry over from the case before.
        HttpClient client;
        client.m_timeoutMs = c.timeoutMs;
        client.m_maxBodyBytes = 100000;
        // The capture is opened inside each case, so contains() sees only this case's log lines.
        testsupport::LogCapture log;
        std::string body;
        EXPECT_EQ(client.httpGet(c.url, body), c.ok);
        if (c.ok) {
            EXPECT_EQ(body, fixtureText("allparts.xml"));
        } else {
            // The line must hold the exact URL followed by the case's code. On failure the whole
            // log is printed to show what was written instead.
            EXPECT_TRUE(log.contains("http get " + c.url + " error, " + c.code)) << log.text();
            // Even a failed transfer must not leave a body larger than the cap.
            EXPECT_LE(body.size(), client.m_maxBodyBytes);
        }
    }
}

TEST_F(HttpClientTest, AsyncGetCallsBackWithTheBodyOrRequestError) {
    // The client lives in a shared_ptr because waitForRequestThreads judges that request threads
    // are done from its use count.
    auto client = std::make_shared<HttpClient>();
    struct Case {
        std::string url;
        bool ok;
        std::string body;
    };
    const Case cases[] = {
        {s_plain->url("/file/single.xml"), true, fixtureText("single.xml")},
        {s_plain->url("/status/404"), false, "request error"},
    };
    for (const Case& c : cases) {
        // A new promise is made for each case because a promise can be set only once. Reusing one
        // would throw std::future_error on the second callback.
        std::promise<std::pair<bool, std::string>> answer;
        client->asyncGet(
            c.url,
            [&answer](bool ok, std::string body) {
                answer.set_value({ok, body});
            },
            client->allocRequestId());
        auto future = answer.get_future();
        // Waits at most 30 seconds, so a callback that never comes fails the test instead of
        // hanging it.
        ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        const auto [ok, body] = future.get();
        EXPECT_EQ(ok, c.ok);
        // On failure the callback gets the text "request error", not the server's 404 body.
        EXPECT_EQ(body, c.body);
    }
    waitForRequestThreads(client);
}

TEST_F(HttpClientTest, CancelDuringTheTransferSuppressesTheCallback) {
    auto client = std::make_shared<HttpClient>();
    // With a 300 ms timeout the "/hang" request ends soon, so the request thread reaches its
    // cancel check quickly.
    client->m_timeoutMs = 300;
    testsupport::LogCapture log;
    bool called = false;
    const int id = client->allocRequestId();
    client->asyncGet(
        s_plain->url("/hang"), [&called](bool, std::string) { called = true; }, id);
    // Cancelled right after starting, while "/hang" cannot have answered yet. The callback must
    // then never run, even when the transfer ends.
    client->cancelAsyncGetAndPost(id);
    waitForRequestThreads(client);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.contains("asynHttpPost this httpGet hased been cancel:" + std::to_string(id)));
    // Too late now: the request has been checked and forgotten.
    client->cancelAsyncGetAndPost(id);
    // Once the request thread has checked and ended, its entry is gone. A second cancel for the
    // same number finds nothing and only logs.
    EXPECT_TRUE(
        log.contains("cancelAsyncGetAndPost m_runnables not find requestId:" + std::to_string(id)));
}

TEST(HttpClientIdsTest, NumbersRunFromOneTo50001ThenAgainFromOne) {
    HttpClient client;
    testsupport::LogCapture log;
    // ASSERT stops at the first wrong number, instead of reporting up to 50001 failures.
    for (int expected = 1; expected <= 50001; ++expected) {
        ASSERT_EQ(client.allocRequestId(), expected);
    }
    // After 50001 the numbering wraps back to 1.
    EXPECT_EQ(client.allocRequestId(), 1);
    EXPECT_EQ(client.allocRequestId(), 2);
}

TEST(HttpClientIdsTest, ZeroNamesNoRequestAndAnUnknownNumberCountsAsCancelled) {
    HttpClient client;
    testsupport::LogCapture log;
    // Number 0 is ignored by initRunnables, cancelAsyncGetAndPost and checkIfCancel alike: nothing
    // is logged, and 0 never counts as cancelled.
    client.initRunnables(0);
    client.cancelAsyncGetAndPost(0);
    EXPECT_FALSE(client.checkIfCancel(0));
    EXPECT_EQ(log.text(), "");

    // A number that was never registered with initRunnables counts as cancelled, and the miss is
    // logged.
    EXPECT_TRUE(client.checkIfCancel(7));
    EXPECT_TRUE(log.contains("checkIfCancel m_runnables not find requestId:7, why?"));
    // A registered number starts out not cancelled, until cancelAsyncGetAndPost marks it.
    client.initRunnables(8);
    EXPECT_FALSE(client.checkIfCancel(8));
    client.initRunnables(9);
    client.cancelAsyncGetAndPost(9);
    EXPECT_TRUE(client.checkIfCancel(9));
}

}  // namespace
