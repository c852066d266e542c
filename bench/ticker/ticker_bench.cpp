// A one-line ticker scrolled sharp at 120 px/s in a 1920x200 area, by the scene (the scene
// harness playing a "RICH_TEXT" left marquee, ticker.jsonl) and by headless Chromium (a page
// moving the same text, font and size one whole-pixel step of 2 px per requestAnimationFrame),
// each for the same 20 s after two seconds of warm-up. Reported:
// - scene_cpu_s, chromium_cpu_s: user and system time of each program's processes over those
//   20 s (the X server's own time is left out of both);
// - ratio: scene_cpu_s / chromium_cpu_s (goal <= 0.5);
// - missed_frames, p95_frame_ms: the scene's refresh periods without a new frame and its 95th
//   percentile frame time;
// - chromium_fps: the frames Chromium's page drew per second, so that a throttled page shows.
// The scene draws through OpenGL on Mesa's software renderer (software:0, as the player draws
// without a graphics card) and through Qt Quick's own software renderer (software:1). Needs a
// display: without one the benchmark runs itself again under xvfb-run. Installs Debian's
// chromium when it is missing.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "processes.h"

namespace {

constexpr int kWarmUpMs = 2000;
constexpr int kMeasureMs = 20000;
const char* const kText =
    "Kinora ticker: news, weather and prices scrolling sharp, one whole-pixel step per frame";

// User and system time, in seconds, of the process `root` and of all its descendants alive now.
double treeCpuSeconds(pid_t root) {
    double total = benchsupport::cpuSeconds(root);
    for (const pid_t pid : benchsupport::descendantsOf(root)) {
        total += benchsupport::cpuSeconds(pid);
    }
    return total;
}

// Reads the process's standard output line by line until `done` says so or `ms` pass.
bool readLines(QProcess& process, int ms, const std::function<bool(const QByteArray&)>& done) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        while (process.canReadLine()) {
            if (done(process.readLine().trimmed())) {
                return true;
            }
        }
        if (process.state() == QProcess::NotRunning) {
            return false;
        }
        process.waitForReadyRead(100);
    }
    return false;
}

// Ends the process group led by `leader`, the process of `process`, and waits until every one of
// its processes is gone.
void endGroup(pid_t leader, QProcess& process) {
    ::kill(-leader, SIGTERM);
    if (!process.waitForFinished(10000)) {
        ::kill(-leader, SIGKILL);
        process.waitForFinished(10000);
    }
    QElapsedTimer timer;
    timer.start();
    while (::kill(-leader, 0) == 0 && timer.elapsed() < 10000) {
        QThread::msleep(50);
    }
    ::kill(-leader, SIGKILL);
}

QString chromiumProgram() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) {
            return path;
        }
    }
    return {};
}

// Debian's chromium, installed with apt-get (through sudo when not root) when it is missing.
QString ensureChromium() {
    if (!chromiumProgram().isEmpty()) {
        return chromiumProgram();
    }
    const QString prefix = geteuid() == 0 ? QString() : QStringLiteral("sudo ");
    const QString command = "set -e; " + prefix +
                            "apt-get update -q; DEBIAN_FRONTEND=noninteractive " + prefix +
                            "apt-get install -y -q --no-install-recommends chromium";
    std::fprintf(stderr, "installing chromium: %s\n", qPrintable(command));
    QProcess::execute("sh", {"-c", command});
    return chromiumProgram();
}

QString tickerPage() {
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; width: 1920px; height: 200px; overflow: hidden; background: #000; }
#row { position: absolute; left: 0; top: 0; height: 200px; line-height: 200px; white-space: pre;
       color: #fff; font-family: 'DejaVu Sans'; font-size: 64px; will-change: transform; }
</style></head><body><div id="row">%1</div><script>
const row = document.getElementById('row');
let x = 1920, frames = 0, first = 0;
function step(now) {
  x -= 2;
  if (x < -row.offsetWidth) x = 1920;
  row.style.transform = 'translateX(' + x + 'px)';
  if (frames === 0) first = now;
  if (++frames % 120 === 0) console.log('ticker frames ' + frames + ' ms ' + (now - first));
  requestAnimationFrame(step);
}
requestAnimationFrame(step);
</script></body></html>
)")
        .arg(QString::fromUtf8(kText));
}

void BM_TickerAgainstChromium(benchmark::State& state) {
    QTemporaryDir folder;
    const QString chromium = ensureChromium();
    if (chromium.isEmpty()) {
        state.SkipWithError("chromium is not installed and could not be installed");
        return;
    }
    QFile page(folder.filePath("ticker.html"));
    page.open(QIODevice::WriteOnly);
    page.write(tickerPage().toUtf8());
    page.close();

    for (auto _ : state) {
        // The scene.
        QProcess scene;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        if (state.range(0) == 0) {
            environment.insert("QSG_RHI_BACKEND", "opengl");
            environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
        } else {
            environment.insert("QT_QUICK_BACKEND", "software");
        }
        scene.setProcessEnvironment(environment);
        scene.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        scene.start(
            QStringLiteral(SCENEHOST_PATH),
            {"--size", "1920x200", "--var", "OUT=" + folder.path(), QStringLiteral(TICKER_SCRIPT)});
        double sceneStart = -1;
        double sceneSeconds = -1;
        QJsonObject frames;
        readLines(scene, 60000 + kMeasureMs, [&](const QByteArray& line) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("event") == "error") {
                std::fprintf(stderr, "scene: %s\n", line.constData());
            }
            if (entry.value("tag") == "start") {
                sceneStart = treeCpuSeconds(static_cast<pid_t>(scene.processId()));
            } else if (entry.value("tag") == "frames" && sceneStart >= 0) {
                sceneSeconds = treeCpuSeconds(static_cast<pid_t>(scene.processId())) - sceneStart;
                frames = entry.value("value").toObject();
                return true;
            }
            return false;
        });
        scene.waitForFinished(30000);
        if (sceneSeconds < 0) {
            state.SkipWithError("the scene harness did not play the ticker");
            break;
        }

        // Chromium.
        QProcess browser;
        browser.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{"--headless=new",
                              "--window-size=1920,200",
                              "--hide-scrollbars",
                              "--no-first-run",
                              "--user-data-dir=" + folder.filePath("profile"),
                              "--enable-logging=stderr",
                              "--v=0",
                              "--autoplay-policy=no-user-gesture-required",
                              "--disable-background-timer-throttling",
                              "--disable-renderer-backgrounding",
                              QUrl::fromLocalFile(page.fileName()).toString()};
        if (geteuid() == 0) {
            arguments.prepend("--no-sandbox");
        }
        // A process group of its own, so that all of Chromium's processes can be ended.
        browser.setChildProcessModifier([] { setpgid(0, 0); });
        browser.start(chromium, arguments);
        readLines(browser, kWarmUpMs, [](const QByteArray&) { return false; });
        const pid_t browserPid = static_cast<pid_t>(browser.processId());
        const double browserStart = treeCpuSeconds(browserPid);
        // The page's last frame count before and after the measured time.
        static const QRegularExpression counted("ticker frames (\\d+) ms ([0-9.]+)");
        auto lastCount = std::make_pair(0.0, 0.0);
        auto countAtStart = std::make_pair(-1.0, 0.0);
        QElapsedTimer measured;
        measured.start();
        readLines(browser, kMeasureMs, [&](const QByteArray& line) {
            const auto match = counted.match(QString::fromUtf8(line));
            if (match.hasMatch()) {
                lastCount = {match.captured(1).toDouble(), match.captured(2).toDouble()};
                if (countAtStart.first < 0) {
                    countAtStart = lastCount;
                }
            }
            return false;
        });
        const double browserSeconds = treeCpuSeconds(browserPid) - browserStart;
        endGroup(browserPid, browser);

        state.SetIterationTime(sceneSeconds);
        state.counters["scene_cpu_s"] = sceneSeconds;
        state.counters["chromium_cpu_s"] = browserSeconds;
        state.counters["ratio"] = browserSeconds > 0 ? sceneSeconds / browserSeconds : 0;
        state.counters["missed_frames"] = frames.value("missed").toDouble();
        state.counters["p95_frame_ms"] = frames.value("p95").toDouble();
        state.counters["scene_frames"] = frames.value("frames").toDouble();
        const double pageMs = lastCount.second - countAtStart.second;
        state.counters["chromium_fps"] =
            pageMs > 0 ? (lastCount.first - countAtStart.first) * 1000.0 / pageMs : 0;
    }
}
BENCHMARK(BM_TickerAgainstChromium)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
