// The RSS provider: the paragraphs made of hand-written feeds, downloads from a server on
// 127.0.0.1 that answers or fails, the reachability check, and providers destroyed while their
// downloads run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <nlohmann/json.hpp>

#include "base/globalplayercfg.h"
#include "network/httpclient.h"
#include "scene/rssfeedreader.h"
#include "scene/rssprovider.h"
#include "scene/workerthread.h"
#include "support/feedserver.h"
#include "support/guiapp.h"
#include "support/hostilefeed.h"
#include "support/logcapture.h"

namespace {

// Reads the whole fixture below KINORA_FIXTURES_DIR/rss as raw bytes. A file that cannot be opened
// leaves the stream failed, so the iterator range is empty and the result is an empty string.
std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(KINORA_FIXTURES_DIR) + "/rss/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each paragraph as "<key>:<text>|<key>:<text>…" and its horizontal alignment.
struct Shown {
    std::vector<std::string> lines;
    std::vector<int> alignments;
};

// Flattens each paragraph into one string of "attributeKey:content" pieces joined by "|" across
// all of its lines. For example, two key-3 segments "first line" and "second line" give "3:first
// line|3:second line". Line breaks inside a paragraph are not marked, so the test sees the
// segments and not where the lines split.
Shown shown(const lw::RichTextContent& content) {
    Shown result;
    for (const auto& paragraph : content.paragraphs) {
        std::string text;
        for (const auto& line : paragraph.lines) {
            for (const auto& seg : line.segs) {
                text += (text.empty() ? "" : "|") + std::to_string(seg.attributeKey) + ":" +
                        seg.content;
            }
        }
        result.lines.push_back(text);
        result.alignments.push_back(paragraph.horizontalAlignment);
    }
    return result;
}

// A port that accepts connections into its backlog and never reads or answers them.
class SilentListener {
public:
    // The address is zero-initialised, so sin_port is 0 and the kernel picks a free loopback port,
    // which getsockname reads back. If socket, bind, listen or getsockname fails, m_port stays 0.
    // The large backlog lets many clients finish connecting without an accept, and then they wait
    // until their own timeouts.
    SilentListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(m_fd, 4096) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~SilentListener() { ::close(m_fd); }
    // Any path would do, because the listener never reads a request.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/feed"; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// What a feed shows: its paragraphs, lines and characters.
struct Extent {
    std::size_t paragraphs = 0;
    std::size_t lines = 0;
    std::size_t characters = 0;
};

// Counts characters as QString length, so UTF-8 content is measured in UTF-16 code units rather
// than bytes.
Extent extentOf(const lw::RichTextContent& content) {
    Extent extent;
    extent.paragraphs = content.paragraphs.size();
    for (const auto& paragraph : content.paragraphs) {
        extent.lines += paragraph.lines.size();
        for (const auto& line : paragraph.lines) {
            for (const auto& seg : line.segs) {
                extent.characters += QString::fromStdString(seg.content).size();
            }
        }
    }
    return extent;
}

// Title and description go into the XML verbatim, with no escaping. Callers can therefore pass
// entity text such as "&lt;br&gt;" and the reader decodes it.
std::string feedOfItems(int items, const std::string& title, const std::string& description) {
    std::string feed = "<rss><channel>";
    for (int i = 0; i < items; ++i) {
        feed += "<item><title>" + title + "</title><description>" + description +
                "</description></item>";
    }
    return feed + "</channel></rss>";
}

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// Notes, when the reading of a downloaded feed begins and when it ends, how often a timer of
// the test's (GUI) thread had ticked by then.
class ReadingTicks {
public:
    // Replaces the SpdLogger singleton's logger with one that writes only to this Sink at trace
    // level, and keeps the previous logger. The destructor puts it back. The object must live
    // until the download's read has logged its end.
    explicit ReadingTicks(const std::atomic<int>& ticks)
        : m_sink(std::make_shared<Sink>(ticks)), m_previous(SpdLogger::getInstance().getSpdLog()) {
        auto logger = std::make_shared<spdlog::logger>("ticks", m_sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~ReadingTicks() { SpdLogger::getInstance().setSpdLog(m_previous); }

    // The ticks at the begin and at the end of the reading; -1 for what was not logged.
    std::pair<int, int> ticks() const { return {m_sink->begin.load(), m_sink->end.load()}; }

private:
    struct Sink final : spdlog::sinks::base_sink<std::mutex> {
        explicit Sink(const std::atomic<int>& ticks) : ticks(ticks) {}
        // Runs under base_sink's mutex on whichever thread logs. It stores the current tick count
        // when it sees the begin message and again on any message containing "rss feed read:".
        // Atomics let the test thread read both values without taking that mutex.
        void sink_it_(const spdlog::details::log_msg& message) override {
            const std::string_view text(message.payload.data(), message.payload.size());
            if (text.find("rss feed read begins") != std::string_view::npos) {
                begin = ticks.load();
            } else if (text.find("rss feed read:") != std::string_view::npos) {
                end = ticks.load();
            }
        }
        void flush_() override {}
        // Refers to the test's counter, which must outlive the logger installed above.
        const std::atomic<int>& ticks;
        std::atomic<int> begin{-1};
        std::atomic<int> end{-1};
    };
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

class RssProviderTest : public ::testing::Test {
protected:
    // The Qt application must exist before providers, timers and QSignalSpy::wait can run an event
    // loop.
    void SetUp() override { testsupport::ensureGuiApplication(); }
    void TearDown() override {
        // Resets the shared configuration, for example the check host set by the reachability
        // test. Then it destroys objects queued with deleteLater, so nothing from one test
        // survives into the next.
        GlobalPlayerCfg::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RssProviderTest, FeedsBecomeParagraphsOfTheSwitchedOnElements) {
    struct Case {
        const char* feed;
        bool title, pub, body;
        std::vector<std::string> lines;
        std::vector<int> alignments;
    };
    // The flags pick title, publication time and body. The expected keys show title as 1,
    // publication time as 2 and body as 3, and only the publication paragraph carries alignment 2.
    const Case cases[] = {
        {"allparts.xml",
         true,
         true,
         true,
         {"1:First title", "2:Sat, 12 Dec 2026 08:00:00 GMT", "3:First body", "3:Second body",
          "1:Second title"},
         {0, 2, 0, 0, 0}},
        {"allparts.xml", false, false, true, {"3:First body", "3:Second body"}, {0, 0}},
        {"allparts.xml", true, false, false, {"1:First title", "1:Second title"}, {0, 0}},
        // Markup and a line feed in a title, an empty publication time, a body of a line, an
        // empty line and an indented line.
        {"lines.xml", true, true, true, {"1:Bold newstoday", "3:first line|3:second line"}, {0, 0}},
        // What came before the fault is kept.
        {"malformed.xml", true, true, true, {"1:Before the fault"}, {0}},
        // Markup in a feed is only ever text: a title that reads like a tag stays that text.
        {"hostile.xml",
         true,
         false,
         true,
         {"1:<img src=\"http://127.0.0.1:{PORT}/x.png\">", "3:\xEF\xBF\xBCPicture-free body"},
         {0, 0}},
        {"missing.xml", true, true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        RssProvider provider;
        // parseFeed is synchronous, so content() can be read straight afterwards without waiting
        // for a signal.
        provider.parseFeed(fixtureText(c.feed), c.title, c.pub, c.body);
        const Shown result = shown(provider.content());
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.alignments, c.alignments);
    }
}

TEST_F(RssProviderTest, WhatAFeedShowsIsBounded) {
    using Reader = RssFeedReader;
    struct Case {
        const char* name;
        std::string feed;
        Extent shown;
    };
    // Each case goes past one limit of RssFeedReader. A single 40000-character description is cut
    // to 32768 characters. In the many-lines case, each decoded break starts a new line holding
    // just "a", so 5000 repetitions stop at 4096 lines and 4096 characters. Twenty 20000-character
    // bodies would total 400000 characters but are cut to 262144 across 14 paragraphs.
    const Case cases[] = {
        {"items", feedOfItems(Reader::kMaxItems + 100, "title", ""), {600, 300, 1500}},
        {"one long description", feedOfItems(1, "", std::string(40000, 'x')), {1, 1, 32768}},
        {"a description of many lines",
         feedOfItems(1, "", repeated("a&lt;br&gt;", 5000)),
         {1, 4096, 4096}},
        {"the characters of a feed",
         feedOfItems(20, "", std::string(20000, 'y')),
         {14, 14, 262144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RssProvider provider;
        // Captures the log only while this case parses, so the "rss feed bounded" check applies to
        // this feed alone.
        testsupport::LogCapture logs;
        provider.parseFeed(c.feed, true, false, true);
        const Extent shown = extentOf(provider.content());
        EXPECT_EQ(shown.paragraphs, c.shown.paragraphs);
        EXPECT_EQ(shown.lines, c.shown.lines);
        EXPECT_EQ(shown.characters, c.shown.characters);
        EXPECT_TRUE(logs.contains("rss feed bounded")) << logs.text();
    }
}

// An 8 MiB feed of markup (under the HTTP client's cap) is read on the download's thread: the
// GUI thread turns meanwhile and takes over only what the reading made, within the bounds.
TEST_F(RssProviderTest, TheGuiThreadTurnsWhileAHostileFeedIsRead) {
    QTemporaryDir root;
    {
        // The inner block closes the QFile, so all 8 MiB are written to disk before the server
        // serves the file.
        QFile file(root.filePath("hostile.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(testsupport::oneDescriptionFeed(8 * 1024 * 1024)));
    }
    testsupport::FeedServer server(root.path().toStdString());
    ASSERT_GT(server.port(), 0);
    std::atomic<int> ticks{0};
    QTimer timer;
    // The timer ticks every millisecond, but only while the GUI thread runs its event loop. Here
    // that happens inside success.wait below.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    ReadingTicks reading(ticks);
    RssProvider provider;
    QSignalSpy success(&provider, &RssProvider::loadSuccess);
    provider.requestNetData(QString::fromStdString(server.url("/file/hostile.xml")), true, true,
                            true);
    ASSERT_TRUE(success.wait(120000));
    // begin >= 0 shows the reading logged its start. end > begin shows the timer kept ticking
    // during the read, which could not happen if the reading blocked the GUI thread.
    const auto [begin, end] = reading.ticks();
    ASSERT_GE(begin, 0);
    EXPECT_GT(end, begin);
    const Extent shown = extentOf(provider.content());
    EXPECT_EQ(shown.paragraphs, 2u);
    // The one huge description is limited to the per-element character bound, however large the
    // downloaded markup is.
    EXPECT_LE(shown.characters, static_cast<std::size_t>(RssFeedReader::kMaxElementCharacters));
}

TEST_F(RssProviderTest, ResultIsRichTextJsonWithTheThreeFeedLooks) {
    RssProvider provider;
    provider.parseFeed(fixtureText("single.xml"), true, true, true);
    SCOPED_TRACE(provider.result().toStdString());
    // result() must be valid JSON. The test checks that every attribute entry carries the same
    // three looks, whatever its key, and that the first paragraph's first segment holds the feed's
    // title text.
    const auto json = nlohmann::json::parse(provider.result().toStdString());
    ASSERT_EQ(json.at("textAttributes").size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& attribute = json.at("textAttributes").at(i);
        EXPECT_EQ(attribute.at("key"), i + 1);
        EXPECT_EQ(attribute.at("title").at("textColor"), "#FFFF0000");
        EXPECT_EQ(attribute.at("pubTime").at("textColor"), "#FFFFFF00");
        EXPECT_EQ(attribute.at("body").at("textColor"), "#FF90EE90");
        EXPECT_EQ(attribute.at("body").at("font").at("size"), 14);
        EXPECT_EQ(attribute.at("attributes").at("textColor"), "#FFffffff");
    }
    EXPECT_EQ(json.at("autoPaging"), false);
    const auto& paragraph = json.at("paragraphs").at(0);
    EXPECT_EQ(paragraph.at("backgroundColor"), "#00000000");
    EXPECT_EQ(paragraph.at("verticalAlignment"), 1);
    EXPECT_EQ(paragraph.at("lines").at(0).at("segs").at(0).at("content"), "HELLO FEED");
}

TEST_F(RssProviderTest, DownloadsReportSuccessOrRequestError) {
    testsupport::FeedServer server(KINORA_FIXTURES_DIR "/rss");
    ASSERT_GT(server.port(), 0);
    struct Case {
        std::string url;
        bool ok;
    };
    // A file that exists succeeds. A 404 status and a server that never answers both end in
    // loadError. The 500 ms timeout set below makes the hanging case end quickly.
    const Case cases[] = {
        {server.url("/file/single.xml"), true},
        {server.url("/status/404"), false},
        {server.url("/hang"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RssProvider provider;
        provider.client().m_timeoutMs = 500;
        QSignalSpy success(&provider, &RssProvider::loadSuccess);
        QSignalSpy error(&provider, &RssProvider::loadError);
        provider.requestNetData(QString::fromStdString(c.url), true, true, true);
        // The test waits only for the signal this case expects. A wrong outcome therefore shows up
        // as a timeout here rather than as a later mismatch.
        ASSERT_TRUE((c.ok ? success : error).wait(30000));
        if (c.ok) {
            EXPECT_NE(provider.result().indexOf("HELLO FEED"), -1);
        } else {
            // Both failure kinds give the same error text, so the provider does not tell a status
            // error from a timeout.
            EXPECT_EQ(provider.errorString(), "request error");
        }
    }
}

TEST_F(RssProviderTest, ReachabilityFollowsTheLookUpOfTheConfiguredHost) {
    struct Case {
        const char* host;
        bool open;
    };
    for (const Case& c : {Case{"localhost", true}, Case{"kinora-no-such-host.invalid", false}}) {
        SCOPED_TRACE(c.host);
        // The host lives in the global configuration. TearDown resets it, so it does not leak into
        // other tests.
        GlobalPlayerCfg::instance().setNetCheckHost(c.host);
        RssProvider provider;
        // Limits the DNS lookup, so the .invalid host fails within two seconds instead of taking
        // the resolver's default time.
        provider.worker().m_lookupTimeoutMs = 2000;
        QSignalSpy checked(&provider, &RssProvider::netcheckResult);
        provider.checkInternet();
        ASSERT_TRUE(checked.wait(30000));
        EXPECT_EQ(provider.netResult(), c.open);
    }
}

TEST_F(RssProviderTest, ProviderDestroyedWhileItsDownloadRunsOneThousandTimes) {
    testsupport::FeedServer server(KINORA_FIXTURES_DIR "/rss");
    SilentListener silent;
    // Weak pointers only observe each client. A client can outlive its provider through shared
    // ownership, for example while a callback is still running.
    std::vector<std::weak_ptr<HttpClient>> clients;
    for (int i = 0; i < 1000; ++i) {
        auto provider = std::make_unique<RssProvider>();
        provider->client().m_connectTimeoutMs = 200;
        provider->client().m_timeoutMs = 200;
        clients.push_back(provider->client().shared_from_this());
        // Half of them answer at once, so that callbacks meet destructors.
        const std::string url = i % 2 == 0 ? server.url("/file/single.xml") : silent.url();
        provider->requestNetData(QString::fromStdString(url), true, true, true);
        if (i % 3 == 0) {
            provider->requestNetData(QString::fromStdString(url), true, true, true);
        }
        provider.reset();
        // Delivers any posted events, such as queued completions or deferred deletes, after their
        // provider is already gone.
        QCoreApplication::processEvents();
    }
    // One deadline covers all 1000 clients. Each client must have released its last owner by then,
    // whether it finished or timed out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (const auto& client : clients) {
        while (!client.expired() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(client.expired());
    }
    QCoreApplication::processEvents();
}

}  // namespace
