// The scene's text work against Qt's own text layout, measured in the same run: a rich text
// turned into pages of HTML (jsonToXml) for a full-screen and a small LED box, and sharp text
// painted at 1080p, each reported with "ratio", its time over one QTextDocument layout of the
// same text at the same width.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <common/spdlogger.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>
#include <nlohmann/json.hpp>

#include "nwquickitem/nwtext.h"
#include "qmlcallqtcommon.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

void ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "scene_bench";
        static char* argv[] = {name, nullptr};
        static auto* app = new QGuiApplication(argc, argv);
        (void)app;
        // jsonToXml logs at info and the painted text writes Qt debug messages on every call;
        // a player drops both below its log level, and so does the bench.
        SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>(
            "bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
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

}  // namespace
