// A web page widget on screen for a long run, its page reloaded every 10 s by the widget's own
// refresh timer (the record's "refreshPeriod" 10000, the reload the player's scene does on this
// system), the page (tests/fixtures/web/page.html) served by a server on 127.0.0.1.
// Every 10 s, half-way between two reloads, the resident memory (VmRSS) of the player process
// (this one, hosting the widget as the player does) and of each of the web engine's helper
// processes (QtWebEngineProcess, by kind: zygote, renderer, gpu-process, utility:<service>) is
// sampled, with the anonymous part of each (RssAnon: heap, stacks, private mappings; the rest,
// pages of the mapped libraries, comes and goes with the machine's page cache) and the player's
// allocator bytes in use (objects never freed show there, fragmentation only in the resident
// size). Reported after a warm-up: the growth per hour (goal < 1 MB) of the player, of the
// helpers together, of each kind and of the total, each the slope of a least-squares line
// through the samples with the slopes of the first and the second half beside it; the reloads the
// server saw; the machine's load average; whether the page was on screen at the end (the page's
// blue at the window's centre). The same run with Qt WebEngine's view alone, reloaded by a timer,
// is the baseline: what the web engine grows by itself, in this process and in its own.
// KINORA_WEB_SOAK_MINUTES sets each run's length (default 2), KINORA_WEB_SOAK_WARM_UP_MINUTES
// the samples left out (default a third of the run, at most 5 minutes). KINORA_WEB_SOAK_OUT
// names a folder for every sample (widget.csv, bare-view.csv) and the grabs at the end (.png).
// Needs a display (run it under xvfb-run) and Qt WebEngine's environment: without a graphics
// card QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu, as root QTWEBENGINE_DISABLE_SANDBOX=1.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include "growth.h"
#include "processes.h"
#include "scene/qmltypes.h"
#include "support/feedserver.h"

namespace {

constexpr int kRefreshMs = 10000;
constexpr int kSampleMs = 10000;
constexpr double kSecondsPerHour = 3600;
constexpr double kMegabyte = 1048576.0;
const char* const kPage = "/file/page.html";

struct Sample {
    double seconds = 0;
    double playerMb = 0;
    double playerAnonMb = 0;  // the resident anonymous part: heap, stacks, private mappings
    double playerHeapMb = 0;
    std::map<std::string, double> helperMb;  // by kind
    double helpersAnonMb = 0;
    int helpers = 0;

    double helpersMb() const {
        double sum = 0;
        for (const auto& [kind, mb] : helperMb) {
            sum += mb;
        }
        return sum;
    }
};

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atof(text) : fallback;
}

// Whether the process is one of the web engine's helpers.
bool isHelper(pid_t pid) {
    const std::vector<std::string> arguments = benchsupport::commandLine(pid);
    return !arguments.empty() && arguments[0].find("QtWebEngineProcess") != std::string::npos;
}

// The kind of a web engine helper process: its "--type=" ("zygote", "gpu-process", "utility",
// ...), a utility with the first word of its service ("utility:network"); empty for a process
// that is not one of the web engine's (the page server). A process forked by a zygote keeps the
// zygote's command line: it is a "renderer" (the graphics and network services run inside the
// player here, so the zygotes fork renderers only).
std::string helperKind(pid_t pid) {
    if (!isHelper(pid)) {
        return {};
    }
    if (isHelper(benchsupport::parentOf(pid))) {
        return "renderer";
    }
    std::string text;
    for (const std::string& argument : benchsupport::commandLine(pid)) {
        text += argument + ' ';
    }
    const auto value = [&text](const std::string& option) {
        const auto at = text.find(option);
        if (at == std::string::npos) {
            return std::string();
        }
        const auto from = at + option.size();
        return text.substr(from, text.find(' ', from) - from);
    };
    const std::string type = value("--type=");
    const std::string service = value("--utility-sub-type=");
    std::string kind = type.empty() ? std::string("other") : type;
    if (!service.empty()) {
        kind += ':';
        kind += service.substr(0, service.find('.'));
    }
    return kind;
}

Sample takeSample(double seconds) {
    Sample sample;
    sample.seconds = seconds;
    const std::string status = benchsupport::processStatus();
    sample.playerMb = benchsupport::statusMegabytes(status, "VmRSS:");
    sample.playerAnonMb = benchsupport::statusMegabytes(status, "RssAnon:");
    const struct mallinfo2 info = mallinfo2();
    sample.playerHeapMb = static_cast<double>(info.uordblks + info.hblkhd) / kMegabyte;
    for (const pid_t pid : benchsupport::descendantsOf(getpid())) {
        const std::string kind = helperKind(pid);
        const std::string helper = kind.empty() ? std::string() : benchsupport::processStatus(pid);
        const double mb = benchsupport::statusMegabytes(helper, "VmRSS:");
        if (mb > 0) {  // a helper, still alive
            sample.helperMb[kind] += mb;
            sample.helpersAnonMb += benchsupport::statusMegabytes(helper, "RssAnon:");
            ++sample.helpers;
        }
    }
    return sample;
}

// The page's blue (#2040c0) at the window's centre; the picture is kept when `path` is given.
bool pageShown(QQuickWindow& window, const QString& path) {
    const QImage image = window.grabWindow();
    if (!path.isEmpty()) {
        image.save(path);
    }
    if (image.isNull()) {
        return false;
    }
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return centre.blue() > 150 && centre.red() < 80 && centre.green() < 100;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    file >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

void writeCsv(const std::string& path, const std::vector<Sample>& samples,
              const std::set<std::string>& kinds) {
    std::ofstream out(path);
    out << "seconds,player_rss_mb,player_anon_mb,player_heap_mb,helpers,helpers_rss_mb,"
           "helpers_anon_mb";
    for (const std::string& kind : kinds) {
        out << ',' << kind << "_rss_mb";
    }
    out << '\n';
    for (const Sample& sample : samples) {
        out << sample.seconds << ',' << sample.playerMb << ',' << sample.playerAnonMb << ','
            << sample.playerHeapMb << ',' << sample.helpers << ',' << sample.helpersMb() << ','
            << sample.helpersAnonMb;
        for (const std::string& kind : kinds) {
            const auto it = sample.helperMb.find(kind);
            out << ',' << (it == sample.helperMb.end() ? 0.0 : it->second);
        }
        out << '\n';
    }
}

// Qt WebEngine's view alone, reloaded by a timer of its own, at the widget's zoom: the baseline
// of the widget, what the web engine grows by itself.
const char* const kBareView = R"(
import QtQuick
import QtWebEngine
WebEngineView {
    id: view
    property bool loaded: false
    backgroundColor: "transparent"
    zoomFactor: Screen.desktopAvailableWidth > 0 ? width / Screen.desktopAvailableWidth : 1
    onLoadingChanged: function (request) {
        if (request.status === WebEngineView.LoadSucceededStatus)
            view.loaded = true
    }
    Timer {
        id: refresh
        repeat: true
        onTriggered: view.reload()
    }
    function play(address, period) {
        refresh.interval = period
        view.url = address
        refresh.start()
    }
}
)";

// How the page is put on screen: by the web widget, or by Qt WebEngine's view alone.
enum class Host { Widget, BareView };

void soak(benchmark::State& state, Host host) {
    const double minutes = envNumber("KINORA_WEB_SOAK_MINUTES", 2.0);
    const double warmUpMinutes =
        envNumber("KINORA_WEB_SOAK_WARM_UP_MINUTES", std::min(5.0, minutes / 3));
    const QString name = host == Host::Widget ? "widget" : "bare-view";
    const QString out = qEnvironmentVariable("KINORA_WEB_SOAK_OUT");
    registerShowrunnerQmlTypes();
    testsupport::FeedServer server(KINORA_FIXTURES_DIR "/web");
    if (server.port() <= 0) {
        state.SkipWithError("the local page server did not start");
        return;
    }

    QQuickView view;
    view.resize(800, 600);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    QQmlComponent component(view.engine());
    QVariantMap properties{{"width", 800}, {"height", 600}};
    if (host == Host::Widget) {
        component.loadUrl(QUrl("qrc:/qml/html/Web.qml"));
        const QJsonObject record{{"id", 7001},
                                 {"zOrder", 1},
                                 {"type", "HTML"},
                                 {"duration", 60000},
                                 {"backgroundColor", "#00000000"},
                                 {"dataSource", QString::fromStdString(server.url(kPage))},
                                 {"mediaPath", QJsonArray{}},
                                 {"metadata", QString(R"({"refreshPeriod":%1})").arg(kRefreshMs)}};
        properties["widgetStr"] =
            QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    } else {
        component.setData(kBareView, QUrl());
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto* web = qobject_cast<QQuickItem*>(object.get());
    if (web == nullptr) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    web->setParentItem(view.contentItem());
    // The widget reports its start 300 ms after the page loaded; the bare view its first load.
    QSignalSpy started(
        web, host == Host::Widget ? SIGNAL(baseMediaStart(QString)) : SIGNAL(loadedChanged()));

    std::vector<Sample> samples;
    std::set<std::string> kinds;
    bool shown = false;
    QElapsedTimer clock;
    for (auto _ : state) {
        if (host == Host::Widget) {
            QMetaObject::invokeMethod(web, "play");
        } else {
            QMetaObject::invokeMethod(web, "play",
                                      Q_ARG(QVariant, QString::fromStdString(server.url(kPage))),
                                      Q_ARG(QVariant, kRefreshMs));
        }
        clock.start();  // the refresh timer's start
        if (!QTest::qWaitFor([&] { return started.count() > 0; }, 60000)) {
            state.SkipWithError("the page did not load");
            return;
        }
        const qint64 endMs = static_cast<qint64>(minutes * 60000);
        for (qint64 next = kSampleMs / 2; next <= endMs; next += kSampleMs) {
            QTest::qWait(static_cast<int>(std::max<qint64>(0, next - clock.elapsed())));
            samples.push_back(takeSample(static_cast<double>(clock.elapsed()) / 1000.0));
            for (const auto& [kind, mb] : samples.back().helperMb) {
                kinds.insert(kind);
            }
            if (samples.size() % 6 == 0) {
                const std::vector<std::string> asked = server.requests();
                std::fprintf(
                    stderr,
                    "web soak (%s): %.0f s player %.1f MB (heap %.1f MB), %d web engine "
                    "processes %.1f MB, page asked for %ld times, load average %s\n",
                    qPrintable(name), samples.back().seconds, samples.back().playerMb,
                    samples.back().playerHeapMb, samples.back().helpers, samples.back().helpersMb(),
                    static_cast<long>(std::count(asked.begin(), asked.end(), std::string(kPage))),
                    loadAverage().c_str());
            }
        }
        // Grabbed once the samples are taken: a grab keeps some memory of its own.
        shown = pageShown(view, out.isEmpty() ? QString() : out + "/" + name + ".png");
    }

    if (!out.isEmpty()) {
        writeCsv((out + "/" + name + ".csv").toStdString(), samples, kinds);
    }
    std::vector<Sample> kept;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(kept),
                 [&](const Sample& s) { return s.seconds >= warmUpMinutes * 60; });
    if (kept.size() < 4) {
        state.SkipWithError("too short to measure");
        return;
    }
    std::vector<double> at;
    for (const Sample& sample : kept) {
        at.push_back(sample.seconds);
    }
    const auto growth = [&](auto value) {
        std::vector<double> values;
        for (const Sample& sample : kept) {
            values.push_back(value(sample));
        }
        return benchsupport::growthOf(at, values, kSecondsPerHour);
    };
    const auto report = [&](const std::string& what, const benchsupport::Growth& g, double first,
                            double last) {
        state.counters[what + "_growth_mb_per_hour"] = g.whole;
        state.counters[what + "_first_half_mb_per_hour"] = g.firstHalf;
        state.counters[what + "_second_half_mb_per_hour"] = g.secondHalf;
        std::printf(
            "Web soak (%s): %-22s %7.1f MB -> %7.1f MB; growth %6.2f MB/hour (goal < 1 MB), "
            "first half %6.2f, second half %6.2f\n",
            qPrintable(name), what.c_str(), first, last, g.whole, g.firstHalf, g.secondHalf);
    };
    const Sample& first = kept.front();
    const Sample& last = kept.back();
    const std::vector<std::string> requests = server.requests();
    const auto pageRequests = std::count(requests.begin(), requests.end(), std::string(kPage));
    std::printf(
        "Web soak (%s): %.1f min, page reloaded every %d s, asked for %ld times; %zu samples "
        "after a %.1f-minute warm-up; web engine processes %d -> %d; page on screen: %s; "
        "load average %s\n",
        qPrintable(name), static_cast<double>(clock.elapsed()) / 60000.0, kRefreshMs / 1000,
        static_cast<long>(pageRequests), kept.size(), warmUpMinutes, first.helpers, last.helpers,
        shown ? "yes" : "NO", loadAverage().c_str());
    report("player", growth([](const Sample& s) { return s.playerMb; }), first.playerMb,
           last.playerMb);
    report("player_anon", growth([](const Sample& s) { return s.playerAnonMb; }),
           first.playerAnonMb, last.playerAnonMb);
    report("player_heap", growth([](const Sample& s) { return s.playerHeapMb; }),
           first.playerHeapMb, last.playerHeapMb);
    report("webengine", growth([](const Sample& s) { return s.helpersMb(); }), first.helpersMb(),
           last.helpersMb());
    report("webengine_anon", growth([](const Sample& s) { return s.helpersAnonMb; }),
           first.helpersAnonMb, last.helpersAnonMb);
    for (const std::string& kind : kinds) {
        const auto mbOf = [&kind](const Sample& s) {
            const auto it = s.helperMb.find(kind);
            return it == s.helperMb.end() ? 0.0 : it->second;
        };
        report(kind, growth(mbOf), mbOf(first), mbOf(last));
    }
    report("total", growth([](const Sample& s) { return s.playerMb + s.helpersMb(); }),
           first.playerMb + first.helpersMb(), last.playerMb + last.helpersMb());
    report("total_anon", growth([](const Sample& s) { return s.playerAnonMb + s.helpersAnonMb; }),
           first.playerAnonMb + first.helpersAnonMb, last.playerAnonMb + last.helpersAnonMb);
    state.counters["reloads"] = static_cast<double>(pageRequests - 1);
    state.counters["page_shown"] = shown ? 1 : 0;
    state.counters["webengine_processes"] = last.helpers;
}

void BM_WebPageReloadedEvery10s(benchmark::State& state) {
    soak(state, Host::Widget);
}
BENCHMARK(BM_WebPageReloadedEvery10s)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BareWebViewReloadedEvery10s(benchmark::State& state) {
    soak(state, Host::BareView);
}
BENCHMARK(BM_BareWebViewReloadedEvery10s)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
