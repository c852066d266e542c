// The scene's text work against Qt's own text layout, measured in the same run: a rich text
// turned into pages of HTML (jsonToXml) for a full-screen and a small LED box, and sharp text
// painted at 1080p, each reported with "ratio", its time over one QTextDocument layout of the
// same text at the same width. And one tick of a scrolling table's cell pool
// (updateVisibleArea) on a large table, reported as a ratio to the same tick on a small one.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextDocument>
#include <QVariant>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <common/spdlogger.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>
#include <nlohmann/json.hpp>

#include "nwquickitem/nwtext.h"
#include "scene/qmlcallqtcommon.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// jsonToXml logs at info and the painted text writes Qt debug messages on every call; a player
// drops both below its log level, and so does the bench (the application is main's).
void ensureApplication() {
    static const bool quiet = [] {
        SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
        if (qEnvironmentVariableIsEmpty("KEEP"))
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
}

enum Script { Latin = 0, Cjk = 1 };

const char* familyOf(int script) {
    return script == Latin ? "DejaVu Sans" : "Noto Sans CJK SC";
}

// `characters` characters of running text in lines of 100.
QString sampleText(int script, int characters) {
    const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString cjk = QStringLiteral("数字标牌播放器在屏幕上显示文字图片和视频节目。");
    const QString& source = script == Latin ? latin : cjk;
    QString text;
    while (text.size() < characters) {
        text += source;
    }
    return text.left(characters);
}

json richText(const QString& text) {
    json lines = json::array();
    for (int at = 0; at < text.size(); at += 100) {
        lines.push_back({{"segs", json::array({{{"attributeKey", 1},
                                                {"content", text.mid(at, 100).toStdString()}}})}});
    }
    return json::array({{{"verticalAlignment", "TOP"},
                         {"horizontalAlignment", "LEFT"},
                         {"backgroundColor", "#00000000"},
                         {"lineSpacing", 0},
                         {"letterSpacing", 0},
                         {"lines", lines}}});
}

json formats(int script) {
    return {{"1",
             {{"backgroundColor", "#00000000"},
              {"shadowColor", ""},
              {"textColor", "#ffffff"},
              {"shadowEnable", false},
              {"shadowDy", 2},
              {"font",
               {{"size", 20},
                {"style", "NORMAL"},
                {"isUnderline", false},
                {"family", json::array({familyOf(script)})}}}}}};
}

// One layout of `text` by QTextDocument at `width`, in the same font.
double documentLayoutSeconds(const QString& text, int script, int width, bool html) {
    const auto start = Clock::now();
    QTextDocument document;
    QFont font(QString::fromLatin1(familyOf(script)));
    font.setPixelSize(20);
    document.setDefaultFont(font);
    if (html) {
        document.setHtml(text);
    } else {
        document.setPlainText(text);
    }
    document.setTextWidth(width);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Arguments: script, characters, box width, box height.
void BM_JsonToXml(benchmark::State& state) {
    ensureApplication();
    const int script = static_cast<int>(state.range(0));
    const QString text = sampleText(script, static_cast<int>(state.range(1)));
    const int width = static_cast<int>(state.range(2));
    const int height = static_cast<int>(state.range(3));
    const QString paragraphs = QString::fromStdString(richText(text).dump());
    const QString attributes = QString::fromStdString(formats(script).dump());
    QmlCallQtCommon helper;
    double converting = 0;
    double baseline = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(helper.jsonToXml(paragraphs, attributes, width, height));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        converting += seconds;
        baseline += documentLayoutSeconds(text, script, width, false);
    }
    state.counters["ratio"] = converting / baseline;
}
BENCHMARK(BM_JsonToXml)
    ->Args({Latin, 1000, 1920, 1080})
    ->Args({Latin, 5000, 1920, 1080})
    ->Args({Cjk, 1000, 1920, 1080})
    ->Args({Cjk, 5000, 1920, 1080})
    ->Args({Latin, 1000, 128, 32})
    ->Args({Latin, 5000, 128, 32})
    ->Args({Cjk, 1000, 128, 32})
    ->Args({Cjk, 5000, 128, 32})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Sharp text of `characters` characters painted into a 1920 by 1080 picture.
void BM_NWTextPaint1080p(benchmark::State& state) {
    ensureApplication();
    const int script = static_cast<int>(state.range(0));
    const QString html =
        "<span style=\"color:#ffffff;font-family:" + QString::fromLatin1(familyOf(script)) +
        ";font-size:20px\">" + sampleText(script, static_cast<int>(state.range(1))) + "</span>";
    NWText text;
    text.setNwWidth(1920);
    text.setNwHeight(1080);
    text.setNwBackgroundColor("#FF000000");
    text.setNwText(html);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    double painting = 0;
    double baseline = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QPainter painter(&image);
        text.paint(&painter);
        painter.end();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        painting += seconds;
        baseline += documentLayoutSeconds(html, script, 1920, true);
    }
    state.counters["ratio"] = painting / baseline;
}
BENCHMARK(BM_NWTextPaint1080p)
    ->Args({Latin, 1000})
    ->Args({Cjk, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cell pool of a scrolling table of `rows` rows of 20 px and two columns, in an area of
// 200 px, built and shown at the top.
class TablePool {
public:
    explicit TablePool(int rows) {
        QQmlComponent component(&m_engine,
                                QUrl("qrc:/qml/text/baseScheme/com/VirtualTableContainer.qml"));
        // The records, row heights and column widths made in JavaScript, as the table widget
        // makes them.
        const QJSValue make = m_engine.evaluate(R"(
            (function (rows) {
                var records = []
                var heights = []
                for (var row = 0; row < rows; ++row) {
                    heights.push(20)
                    records[row] = {}
                    for (var column = 0; column < 2; ++column) {
                        records[row][column] = {
                            text: "row " + row + " column " + column, x: column * 150,
                            y: row * 20, width: 150, height: 20,
                            backgroundColor: row % 2 ? "#ff0000" : "#0000ff",
                            borderColor: "#ffffff", borderWidth: 1, textColor: "#ffffff",
                            font: { size: 12, family: "DejaVu Sans", bold: false, italic: false,
                                    underline: false },
                            hAlignment: "LEFT", vAlignment: "TOP" }
                    }
                }
                return { records: records, heights: heights, columns: [150, 150] }
            }))");
        const QJSValue made = make.call({rows});
        m_table.reset(component.createWithInitialProperties(
            {{"cellRecords", QVariant::fromValue(made.property("records"))},
             {"rows", QVariant::fromValue(made.property("heights"))},
             {"columns", QVariant::fromValue(made.property("columns"))},
             {"areaHeight", 200}}));
        if (m_table == nullptr) {
            qFatal("%s", qPrintable(component.errorString()));
        }
        QMetaObject::invokeMethod(m_table.get(), "build");
        m_ticks = m_engine.evaluate(R"(
            (function (table, from, count) {
                for (var i = 0; i < count; ++i)
                    table.updateVisibleArea((from + i) % 1800)
            }))");
        QQmlEngine::setObjectOwnership(m_table.get(), QQmlEngine::CppOwnership);
        ticks(0, 1);
        // What the set-up left behind is collected before the ticks are measured.
        m_engine.collectGarbage();
    }

    // `count` ticks of 1 px from `scrollY` on, made from JavaScript as the scroller makes them.
    void ticks(int scrollY, int count) {
        m_ticks.call({m_engine.newQObject(m_table.get()), scrollY, count});
    }
    int cellCount() const { return m_table->property("cellCount").toInt(); }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_table;
    QJSValue m_ticks;
};

// CPU time of the calling thread, in seconds: a tick's cost, without the time the thread waited
// for a processor.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Ticks of the scroll (1 px each, as at 60 px/s) on a table of `rows` rows and on one of 100
// rows, timed in thread CPU time, 180 at a time (nine rows of 20 px): both scroll the same
// 1,800 px from the top and start again. "ratio" is the large table's mean time per tick over
// the small one's, "median_ratio" the same for the median batch, "cells" the pool's size; the
// time shown is per batch.
void BM_TableVisibleAreaTick(benchmark::State& state) {
    constexpr int kBatch = 180;
    ensureApplication();
    TablePool large(static_cast<int>(state.range(0)));
    TablePool small(100);
    int scrollY = 0;
    std::vector<double> largeBatches;
    std::vector<double> smallBatches;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        large.ticks(scrollY, kBatch);
        const double seconds = threadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        largeBatches.push_back(seconds);
        start = threadCpuSeconds();
        small.ticks(scrollY, kBatch);
        smallBatches.push_back(threadCpuSeconds() - start);
        scrollY = (scrollY + kBatch) % 1800;
    }
    const auto mean = [](const std::vector<double>& batches) {
        return std::accumulate(batches.begin(), batches.end(), 0.0) /
               static_cast<double>(batches.size());
    };
    const auto median = [](std::vector<double> batches) {
        std::nth_element(batches.begin(), batches.begin() + batches.size() / 2, batches.end());
        return batches[batches.size() / 2];
    };
    state.counters["ratio"] = mean(largeBatches) / mean(smallBatches);
    state.counters["median_ratio"] = median(largeBatches) / median(smallBatches);
    state.counters["cells"] = large.cellCount();
}
BENCHMARK(BM_TableVisibleAreaTick)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
