// A 30 s 1080p30 H.264 clip played through the QML video item in a 1920x1080 window, against
// the mpv program playing it (--vo=gpu on X11 with EGL, same size, --ao=null, the kit's hwdec),
// both shown through the same OpenGL renderer. Where that renderer is llvmpipe, the kit has mpv
// convert each frame in memory and uploads it, and Qt Quick draws it to the window; the mpv
// program converts and draws it with its shaders. Needs a display (run under xvfb-run) and the
// mpv program. Reported:
// - cpu_per_frame_ratio: CPU time per frame drawn, the item's over mpv's (goal <= 1.1);
// - dropped_frames: the clip's frames less the frames that reached the item's window (goal 0),
//   read from the frame number each frame of the clip carries in a row of boxes at its top
//   left, and mpv's own frame-drop-count as mpv_dropped_frames;
// - start_ratio: from loading to the first frame drawn, the item's over mpv's time from an IPC
//   loadfile to an idle mpv until its "playback-restart" (goal <= 1.2).
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <mdk/player.h>

#include "avplayer/qmlvideo.h"
#include "avplayer/qmlvideoprivate.h"
#include "processes.h"
#include "support/mediaclips.h"

class QMLVideoTestAccess {
public:
    static QMLVideoPrivate* d(QMLVideo& video) { return video.d; }
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClipFrames = 900;  // 30 s at 30 frames per second
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Every frame of the clip carries its number at its top left (testsupport::withFrameNumbers).
constexpr int kBox = 64;
constexpr int kNumberBits = 5;
constexpr int kNumberModulo = 1 << kNumberBits;  // a window stalled this many frames would alias

// The frame number (modulo kNumberModulo) shown in the window's framebuffer, or -1 while no
// frame of the clip is there. Called on the render thread inside the window's render pass.
int shownFrameNumber(QQuickWindow& window) {
    std::array<unsigned char, 4 * kBox*(kNumberBits + 1)> row{};
    window.beginExternalCommands();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glReadPixels(0, kHeight - 1 - kBox / 2, kBox * (kNumberBits + 1), 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, row.data());
    window.endExternalCommands();
    return testsupport::frameNumberInRow(row.data(), kBox, kNumberBits);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString clipPath() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath("bench1080p30.mp4");
        testsupport::VideoClip clip;
        clip.videoFilter = testsupport::withFrameNumbers(
            QString("testsrc2=size=%1x%2:rate=30").arg(kWidth).arg(kHeight), kBox, kNumberBits);
        clip.seconds = 30;
        if (!testsupport::makeVideoClip(path, clip)) {
            std::fprintf(stderr, "ffmpeg could not make the clip\n");
        }
    }
    return path;
}

struct Run {
    double cpuSeconds = 0;
    int framesDrawn = 0;
    int framesSkipped = 0;  // frames of the clip passed over between two shown ones
    int droppedByMpv = 0;
    double startSeconds = 0;
    bool ok = false;
};

// The clip through QMLVideo.
Run playThroughItem() {
    Run run;
    QQuickWindow window;
    window.setFlags(Qt::FramelessWindowHint);
    window.resize(kWidth, kHeight);
    auto* video = new QMLVideo(window.contentItem());
    video->setSize(QSizeF(kWidth, kHeight));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return run;
    }
    (void)window.grabWindow();  // the renderer and the kit's drawing context exist

    // Written on the render thread while the window draws, read once the clip has ended.
    std::atomic<int> drawn{0};
    std::atomic<int> skipped{0};
    std::atomic<int> windowFrames{0};
    std::atomic<int> callbacks{0};
    std::atomic<bool> firstSeen{false};
    std::atomic<int> lastNumber{-1};
    std::atomic<int> firstNumber{-1};
    Clock::time_point start;
    Clock::time_point firstFrame;
    QObject::connect(
        &window, &QQuickWindow::afterRenderPassRecording, &window,
        [&] {
            ++windowFrames;
            const int number = shownFrameNumber(window);
            if (number < 0 || number == lastNumber) {
                return;
            }
            if (lastNumber < 0) {
                firstFrame = Clock::now();
                firstNumber.store(number);
                firstSeen.store(true);
            } else {
                skipped += (number - lastNumber + kNumberModulo) % kNumberModulo - 1;
            }
            lastNumber = number;
            ++drawn;
        },
        Qt::DirectConnection);

    video->init(1.0, clipPath(), "{}");
    // Count the frames the kit hands over; the item still draws each.
    QMLVideoPrivate* priv = QMLVideoTestAccess::d(*video);
    priv->m_player->setRenderCallback([&callbacks, priv] {
        ++callbacks;
        priv->frameReady();
    });
    const double cpuBefore = processCpuSeconds();
    start = Clock::now();
    video->play();
    const bool ended =
        QTest::qWaitFor([&] { return video->mediaStatus() == QMLVideo::End; }, 60000);
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    QTest::qWait(200);  // a window frame already asked for shows the last frame
    run.framesDrawn = drawn.load();
    run.framesSkipped = skipped.load();
    std::fprintf(stderr,
                 "item: %d frame callbacks, %d window frames, %d frames of the clip shown (the "
                 "first numbered %d, the last %d modulo %d), %d passed over\n",
                 callbacks.load(), windowFrames.load(), drawn.load(), firstNumber.load(),
                 lastNumber.load(), kNumberModulo, skipped.load());
    run.startSeconds = std::chrono::duration<double>(firstFrame - start).count();
    run.ok = ended && firstSeen.load();
    delete video;
    return run;
}

// Sends one IPC command line to mpv.
void send(QLocalSocket& socket, const QJsonObject& command) {
    socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
    socket.flush();
}

// The clip through the mpv program, started idle with its window shown.
Run playThroughMpv(const std::string& hwdec) {
    Run run;
    QTemporaryDir dir;
    const QString ipc = dir.filePath("mpv.sock");
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.start("mpv", {"--idle=yes", "--force-window=yes", "--vo=gpu", "--gpu-context=x11egl",
                      "--ao=null", "--hwdec=" + QString::fromStdString(hwdec), "--keepaspect=no",
                      "--geometry=1920x1080", "--no-border", "--no-config", "--really-quiet",
                      "--input-ipc-server=" + ipc});
    if (!mpv.waitForStarted(10000)) {
        std::fprintf(stderr, "the mpv program could not be started\n");
        return run;
    }
    QLocalSocket socket;
    (void)QTest::qWaitFor(
        [&] {
            socket.connectToServer(ipc);
            return socket.waitForConnected(100);
        },
        10000);
    if (socket.state() != QLocalSocket::ConnectedState) {
        return run;
    }
    QTest::qWait(1000);  // idle, its window up
    send(socket, {{"command", QJsonArray{"observe_property", 1, "frame-drop-count"}}});
    bool restarted = false;
    bool ended = false;
    Clock::time_point start;
    QByteArray pending;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] {
        pending += socket.readAll();
        int newline = 0;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QJsonObject message = QJsonDocument::fromJson(pending.left(newline)).object();
            pending.remove(0, newline + 1);
            const QString event = message.value("event").toString();
            if (event == "playback-restart" && !restarted) {
                restarted = true;
                run.startSeconds = secondsSince(start);
            } else if (event == "end-file") {
                ended = true;
            } else if (event == "property-change" && message.value("name") == "frame-drop-count") {
                run.droppedByMpv = message.value("data").toInt();
            }
        }
    });
    const double cpuBefore = benchsupport::cpuSeconds(static_cast<pid_t>(mpv.processId()));
    start = Clock::now();
    send(socket, {{"command", QJsonArray{"loadfile", clipPath()}}});
    (void)QTest::qWaitFor([&] { return ended; }, 60000);
    run.cpuSeconds = benchsupport::cpuSeconds(static_cast<pid_t>(mpv.processId())) - cpuBefore;
    run.framesDrawn = kClipFrames - run.droppedByMpv;
    run.ok = restarted && ended;
    send(socket, {{"command", QJsonArray{"quit"}}});
    mpv.waitForFinished(10000);
    return run;
}

void BM_VideoItemAgainstMpv(benchmark::State& state) {
    mdk::setGlobalOption("ao", "null");
    clipPath();
    Run item;
    Run baseline;
    for (auto _ : state) {
        item = playThroughItem();
        // The kit's choice for this machine's settings: the built-in decoder list.
        baseline = playThroughMpv("auto-copy");
        state.SetIterationTime(item.cpuSeconds);
    }
    if (!item.ok || !baseline.ok || item.framesDrawn == 0 || baseline.framesDrawn == 0) {
        std::fprintf(stderr, "item: complete %d, %d frames; mpv: complete %d, %d frames\n", item.ok,
                     item.framesDrawn, baseline.ok, baseline.framesDrawn);
        state.SkipWithError("a playback did not complete");
        return;
    }
    const double itemPerFrame = item.cpuSeconds / item.framesDrawn;
    const double mpvPerFrame = baseline.cpuSeconds / baseline.framesDrawn;
    state.counters["cpu_per_frame_ms"] = itemPerFrame * 1000;
    state.counters["mpv_cpu_per_frame_ms"] = mpvPerFrame * 1000;
    state.counters["cpu_per_frame_ratio"] = itemPerFrame / mpvPerFrame;
    state.counters["frames_drawn"] = item.framesDrawn;
    state.counters["dropped_frames"] = kClipFrames - item.framesDrawn;
    state.counters["frames_passed_over"] = item.framesSkipped;
    state.counters["mpv_dropped_frames"] = baseline.droppedByMpv;
    state.counters["start_ms"] = item.startSeconds * 1000;
    state.counters["mpv_start_ms"] = baseline.startSeconds * 1000;
    state.counters["start_ratio"] = item.startSeconds / baseline.startSeconds;
    std::printf(
        "CPU per frame: item %.2f ms, mpv %.2f ms, ratio %.2f (goal <= 1.1)\n"
        "Dropped frames: item %d of %d (goal 0); mpv frame-drop-count %d\n"
        "Start to first frame: item %.0f ms, mpv %.0f ms, ratio %.2f (goal <= 1.2)\n",
        itemPerFrame * 1000, mpvPerFrame * 1000, itemPerFrame / mpvPerFrame,
        kClipFrames - item.framesDrawn, kClipFrames, baseline.droppedByMpv,
        item.startSeconds * 1000, baseline.startSeconds * 1000,
        item.startSeconds / baseline.startSeconds);
}
BENCHMARK(BM_VideoItemAgainstMpv)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
