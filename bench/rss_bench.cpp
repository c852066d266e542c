// RSS feeds of 8 MiB (the download cap) read by the feed reader: hostile ones (runs of escaped
// open tags, in one description or in many items) against an ordinary one of the same size,
// and the rich-text engine's own import, which the reader replaced, on the text of 200 KB of
// the hostile pattern. Then the whole provider downloading and reading the hostile feed from a
// local server while the GUI thread runs a 1 ms timer: the longest the GUI thread went without a
// tick ("gui_gap_ms") against a 16.7 ms frame.
#include <algorithm>
#include <chrono>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>

#include "scene/htmlplaintext.h"
#include "scene/rssfeedreader.h"
#include "scene/rssprovider.h"
#include "support/hostilefeed.h"
#include "support/httpfileserver.h"

namespace {

constexpr std::size_t kFeedBytes = 8 * 1024 * 1024;
constexpr double kFrameMs = 1000.0 / 60.0;

// The log at the player's level, written nowhere, while a benchmark runs.
class QuietLog {
public:
    QuietLog() {
        auto logger = std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>());
        logger->set_level(spdlog::level::info);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~QuietLog() { SpdLogger::getInstance().setSpdLog(nullptr); }
};

void readFeed(benchmark::State& state, const std::string& feed) {
    QuietLog quiet;
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        const lw::RichTextContent content = RssFeedReader::read(feed, {true, true, true});
        paragraphs = content.paragraphs.size();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
}

void BM_RssReadOrdinaryFeed(benchmark::State& state) {
    readFeed(state, testsupport::manyItemsFeed(kFeedBytes, 1000, false));
}
BENCHMARK(BM_RssReadOrdinaryFeed)->Unit(benchmark::kMillisecond);

void BM_RssReadHostileFeedOneDescription(benchmark::State& state) {
    readFeed(state, testsupport::oneDescriptionFeed(kFeedBytes));
}
BENCHMARK(BM_RssReadHostileFeedOneDescription)->Unit(benchmark::kMillisecond);

void BM_RssReadHostileFeedManyItems(benchmark::State& state) {
    readFeed(state, testsupport::manyItemsFeed(kFeedBytes, 1000));
}
BENCHMARK(BM_RssReadHostileFeedManyItems)->Unit(benchmark::kMillisecond);

// 200 KB of the hostile pattern ("&lt;b&gt;x") as the XML reader hands it over: "<b>x" 20,000
// times.
QString hostileMarkup() {
    QString markup;
    for (int i = 0; i < 20000; ++i) {
        markup += QStringLiteral("<b>x");
    }
    return markup;
}

void BM_RssPlainTextScannerOf200KBFeed(benchmark::State& state) {
    const QString markup = hostileMarkup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(htmlToPlainText(markup));
    }
}
BENCHMARK(BM_RssPlainTextScannerOf200KBFeed)->Unit(benchmark::kMillisecond);

void BM_RssPlainTextEngineImportOf200KBFeed(benchmark::State& state) {
    const QString markup = hostileMarkup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QTextDocumentFragment::fromHtml(markup).toPlainText());
    }
}
BENCHMARK(BM_RssPlainTextEngineImportOf200KBFeed)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RssProviderKeepsTheGuiThreadTurning(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("hostile.xml");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the feed");
            return;
        }
        file.write(QByteArray::fromStdString(testsupport::oneDescriptionFeed(kFeedBytes)));
    }
    testsupport::HttpFileServer server(path.toStdString());
    QuietLog quiet;
    double longestGapMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        RssProvider provider;
        bool read = false;
        QEventLoop loop;
        QObject::connect(&provider, &RssProvider::loadSuccess, [&] {
            read = true;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        qint64 lastTick = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGapMs = std::max(longestGapMs, static_cast<double>(now - lastTick) / 1e6);
            lastTick = now;
        });
        clock.start();
        timer.start(1);
        provider.requestNetData(QString::fromStdString(server.url("hostile.xml")), true, true,
                                true);
        loop.exec();
        if (!read) {
            state.SkipWithError("the feed was not read");
            return;
        }
        totalMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["gui_gap_ms"] = longestGapMs;
    state.counters["gui_gap_frames"] = longestGapMs / kFrameMs;
    state.counters["download_and_read_ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RssProviderKeepsTheGuiThreadTurning)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
