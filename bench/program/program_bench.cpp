// The player program as a user runs it, against the mpv program: KinoraCore playing a generated
// solution and mpv playing the same clips, each as a process of its own under one X server, both
// drawing through OpenGL on Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1; mpv with
// --vo=gpu --gpu-context=x11egl --hwdec=no), alternating, KINORA_PROGRAM_PAIRS pairs (default 3).
// Three layouts, each a benchmark:
// - full: one page with one 1920x1080 region showing a 1920x1080 30 fps H.264 clip; mpv in one
//   1920x1080 window;
// - grid: four 960x540 regions, each showing a 960x540 clip; mpv in four 960x540 windows;
// - text: the full-window clip with a region over its bottom scrolling a line of text; mpv as in
//   full.
// Every frame of a clip carries its number in a row of squares at its top left
// (testsupport::withFrameNumbers); the benchmark reads those rows from the screen every 4 ms, a
// thread of its own, and counts per clip the frames shown and the frames passed over. Printed per
// run: CPU seconds per second of play (user and system time of the program's processes over 15 s
// that start 8 s after the first frame), the ratio of the pair, frames shown and passed over (of
// 900 per clip), start to first frame (from starting the process to the first frame read on the
// screen; with several clips, to the last of their first frames), the X server's CPU seconds per
// second over the same 15 s, the machine's load; then per program the CPU seconds of its threads
// over those 15 s, by thread name (summed over the pairs, divided by their number).
// The screen is read from before each program starts, so a frame that reaches the screen is
// seen. mpv passes over the clip's first frame ("start-1" on the error output): it draws it into
// its window before the window is viewable (with its option --force-window=immediate, which
// makes the window first, the first frame shows).
// A fourth benchmark, BM_ProgramStartAgainstMpv/full, measures only the start to the first frame of
// the full-window clip, KINORA_PROGRAM_START_PAIRS pairs (default 10), each program ended once its
// first frame has shown, and prints the medians, their ratio and the ratio without the video item's
// 200 ms prepared hold.
//
// Goals (full): KinoraCore <= 1.1x mpv's CPU (median of the pairs), 0 frames passed over, start
// to first frame <= 1.2x mpv's. Needs the mpv program; without a display the benchmark runs
// itself again under xvfb-run at 1920x1080.
#include <sys/types.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "processes.h"
#include "support/mediaclips.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kClipFrames = 900;  // 30 s at 30 frames per second
constexpr int kFrameRate = 30;
constexpr int kBox = 64;
constexpr int kNumberBits = 5;
constexpr int kNumberModulo = 1 << kNumberBits;
constexpr int kSampleMs = 4;
constexpr int kWarmUpMs = 8000;
constexpr int kMeasureMs = 15000;
constexpr int kFirstFrameTimeoutMs = 60000;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---- What a layout shows

struct Layout {
    const char* name;
    QSize clipSize;
    std::vector<QRect> videos;  // on the screen, each showing the clip
    bool textLine = false;      // a scrolling line over the bottom of the first video
};

const Layout kFull{"full", {1920, 1080}, {{0, 0, 1920, 1080}}, false};
const Layout kGrid{"grid",
                   {960, 540},
                   {{0, 0, 960, 540}, {960, 0, 960, 540}, {0, 540, 960, 540}, {960, 540, 960, 540}},
                   false};
const Layout kText{"text", {1920, 1080}, {{0, 0, 1920, 1080}}, true};

QString clipName(const QSize& size) {
    return QString("clip%1x%2.mp4").arg(size.width()).arg(size.height());
}

// The folder of the solution and media the benchmark plays; the clips are made once. A temporary
// folder, or the folder KINORA_PROGRAM_FOLDER names, kept (with KinoraCore's log) for playing them
// again by hand, under a profiler for example. KINORA_PROGRAM_CORE runs another KinoraCore.
class Material {
public:
    QString mediaFolder() const { return path("media"); }
    QString path(const QString& name) const {
        const QString kept = qEnvironmentVariable("KINORA_PROGRAM_FOLDER");
        return kept.isEmpty() ? m_dir.filePath(name) : QDir(kept).filePath(name);
    }

    QString clip(const QSize& size) {
        const QString file = QDir(mediaFolder()).filePath(clipName(size));
        if (!QFile::exists(file)) {
            QDir().mkpath(mediaFolder());
            testsupport::VideoClip clip;
            clip.videoFilter = testsupport::withFrameNumbers(QString("testsrc2=size=%1x%2:rate=%3")
                                                                 .arg(size.width())
                                                                 .arg(size.height())
                                                                 .arg(kFrameRate),
                                                             kBox, kNumberBits);
            clip.seconds = static_cast<double>(kClipFrames) / kFrameRate;
            clip.sine = false;
            if (!testsupport::makeVideoClip(file, clip)) {
                std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(file));
            }
        }
        return file;
    }

private:
    QTemporaryDir m_dir;
};

void writeText(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

const char* const kAlways =
    R"("constraints":[{"startTime":"2000-01-01T00:00:00Z","endTime":"2099-12-31T23:59:59Z"}])";

std::string regionText(int id, const QRect& r, int z, const std::string& widget) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"region " + std::to_string(id) +
           "\",\"zOrder\":" + std::to_string(z) + ",\"layout\":{\"x\":\"" + std::to_string(r.x()) +
           "\",\"y\":\"" + std::to_string(r.y()) + "\",\"width\":\"" + std::to_string(r.width()) +
           "\",\"height\":\"" + std::to_string(r.height()) + "\"},\"contents\":{\"widgets\":[" +
           widget + "]}}";
}

std::string videoWidget(int id, const QString& clip) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"clip\",\"type\":\"VIDEO\",\"duration\":" +
           std::to_string(kClipFrames * 1000 / kFrameRate) +
           ",\"repeatCount\":1,\"dataSource\":\"" + clip.toStdString() + "\"," + kAlways + "}";
}

// A line of white text moving left at 120 px/s, over what lies beneath its region.
std::string textWidget(int id) {
    return "{\"id\":" + std::to_string(id) +
           R"(,"name":"news line","type":"RICH_TEXT","duration":60000,"repeatCount":1,)"
           R"("backgroundColor":"#00000000","metadata":{"textAntialiasing":false,"content":{)"
           R"("paragraphs":[{"horizontalAlignment":"LEFT","verticalAlignment":"CENTER",)"
           R"("lineSpacing":0,"letterSpacing":0,"backgroundColor":"#00000000","lines":[{"segs":[)"
           R"({"attributeKey":1,"content":"Kinora plays pictures, video, text and clocks on )"
           R"(every screen, day and night, by the clock"}]}]}],"textAttributes":[{"key":1,)"
           R"("attributes":{"backgroundColor":"#00000000","textColor":"#FFFFFF","font":{)"
           R"("family":["DejaVu Sans"],"size":64,"style":"NORMAL","isUnderline":false}}}],)"
           R"("backgroundMusic":{"isTextSync":false,"duration":0},"displayStyle":{"type":"SCROLL",)"
           R"("scrollAttributes":{"effects":{"animation":"MARQUEE_LEFT","speed":120,)"
           R"("speedByPixelEnable":true,"isHeadTail":true,"headTailSpacing":"80"}}}}},)" +
           kAlways + "}";
}

// Writes the solution of `layout` (one task over the screen, one page) and answers its plan list.
QString writeSolution(Material& material, const Layout& layout) {
    const QString clip = QFileInfo(material.clip(layout.clipSize)).fileName();
    const QString folder = material.path(QString("solution-") + layout.name);
    QDir().mkpath(folder);
    std::string regions;
    int id = 1;
    for (const QRect& video : layout.videos) {
        regions +=
            (regions.empty() ? "" : ",") + regionText(id, video, 0, videoWidget(100 + id, clip));
        ++id;
    }
    if (layout.textLine) {
        regions += "," + regionText(id, QRect(0, kScreenHeight - 120, kScreenWidth, 120), 1,
                                    textWidget(100 + id));
    }
    writeText(folder + "/planlist.json",
              R"({"name":"bench","source":{"type":1,"platform":2},)"
              R"("playSolutions":[{"fileName":"play_solution.json"}],)"
              R"("playRelations":[{"fileName":"relation.json"}],)"
              R"("scheduleConstraints":[{"fileName":"constraint.json"}],)"
              R"("playlists":[{"fileName":"playlist.json"}],"medialists":[],)"
              R"("resources":[{"fileName":")" +
                  clip.toStdString() + R"(","type":"VIDEO","name":")" + clip.toStdString() +
                  R"("}]})");
    writeText(folder + "/play_solution.json",
              R"({"name":"bench","itemCount":1,"items":[{"id":1,"name":"main","layout":)"
              R"({"x":"0","y":"0","width":"1920","height":"1080"}}]})");
    writeText(folder + "/relation.json",
              R"({"playSolutionSource":"play_solution.json","relations":[{"taskId":1,)"
              R"("scheduleConstraints":[{"constraintId":0,"constraintSource":"constraint.json",)"
              R"("playlists":[{"playlistId":0,"playlistSource":"playlist.json"}]}]}]})");
    writeText(folder + "/constraint.json",
              R"({"constraints":[{"id":0,"type":"NORMAL","startTime":"2000-01-01T00:00:00Z",)"
              R"("endTime":"2099-12-31T23:59:59Z"}]})");
    writeText(folder + "/playlist.json",
              R"({"id":0,"name":"bench","pickPolicy":"ORDER_MODE","orderIDArray":[1],)"
              R"("sceneItems":[{"id":1,"name":"page","type":"PAGE","rules":"DURATION",)"
              R"("duration":120000,"repeatCount":1,)" +
                  std::string(kAlways) +
                  R"(,"page":{"id":1,"name":"page","backgroundColor":"#FF000000",)"
                  R"("widgetContainers":[)" +
                  regions + "]}}]}");
    return folder + "/planlist.json";
}

// ---- The screen, read every few milliseconds

// One clip's frames as read from the screen at its place.
struct ClipCount {
    QPoint at;  // the clip's top left on the screen
    int lastNumber = -1;
    int index = -1;      // the frame of the clip last seen, counted from the clip's start
    int shown = 0;       // distinct frames seen
    int passedOver = 0;  // frames between two seen ones, or before the first, never seen
    double firstMs = -1;
    bool done = false;  // the clip's last frame seen, or its time is over
    std::string gaps;   // where frames were passed over: "before-after" frame numbers
};

class ScreenReader {
public:
    explicit ScreenReader(const Layout& layout) {
        for (const QRect& video : layout.videos) {
            ClipCount clip;
            clip.at = video.topLeft();
            m_clips.push_back(clip);
        }
    }
    ~ScreenReader() { stop(); }

    // Reads the screen from now on; times count from `start`.
    bool start(Clock::time_point start) {
        m_start = start;
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection) != 0) {
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void stop() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_connection != nullptr) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }

    std::vector<ClipCount> clips() {
        std::lock_guard lock(m_mutex);
        return m_clips;
    }
    // The time of the last of the clips' first frames, -1 while one has not shown.
    double allFirstMs() {
        std::lock_guard lock(m_mutex);
        double last = 0;
        for (const ClipCount& clip : m_clips) {
            if (clip.firstMs < 0) {
                return -1;
            }
            last = std::max(last, clip.firstMs);
        }
        return last;
    }
    bool allDone() {
        std::lock_guard lock(m_mutex);
        return std::all_of(m_clips.begin(), m_clips.end(),
                           [](const ClipCount& clip) { return clip.done; });
    }

private:
    int numberAt(QPoint at) {
        const int width = kBox * (kNumberBits + 1);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                          static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y() + kBox / 2),
                          static_cast<uint16_t>(width), 1, ~0u),
            nullptr);
        if (reply == nullptr) {
            return -1;
        }
        int number = -1;
        // 32 bits a pixel at depth 24, blue green red: the green byte is the second, as in RGBA.
        if (xcb_get_image_data_length(reply) >= 4 * width) {
            number = testsupport::frameNumberInRow(xcb_get_image_data(reply), kBox, kNumberBits);
        }
        std::free(reply);
        return number;
    }

    void run() {
        const double clipMs = 1000.0 * kClipFrames / kFrameRate;
        auto next = Clock::now();
        while (!m_stop) {
            std::vector<int> numbers;
            for (const ClipCount& clip : m_clips) {
                numbers.push_back(numberAt(clip.at));
            }
            const double now = msBetween(m_start, Clock::now());
            {
                std::lock_guard lock(m_mutex);
                for (std::size_t i = 0; i < m_clips.size(); ++i) {
                    count(m_clips[i], numbers[i], now, clipMs);
                }
            }
            next += std::chrono::milliseconds(kSampleMs);
            std::this_thread::sleep_until(next);
        }
    }

    static void count(ClipCount& clip, int number, double now, double clipMs) {
        if (clip.done) {
            return;
        }
        if (clip.firstMs >= 0 && now - clip.firstMs > clipMs + 2000) {
            // The rest of the clip never showed.
            clip.passedOver += kClipFrames - 1 - clip.index;
            clip.gaps += " " + std::to_string(clip.index) + "-end";
            clip.done = true;
            return;
        }
        if (number < 0 || number == clip.lastNumber) {
            return;
        }
        if (clip.lastNumber < 0) {
            clip.firstMs = now;
            clip.index = number;
            clip.passedOver = number;
            if (number > 0) {
                clip.gaps += " start-" + std::to_string(number);
            }
        } else {
            const int step = (number - clip.lastNumber + kNumberModulo) % kNumberModulo;
            if (step > 1) {
                clip.gaps +=
                    " " + std::to_string(clip.index) + "-" + std::to_string(clip.index + step);
            }
            clip.index += step;
            clip.passedOver += step - 1;
        }
        clip.lastNumber = number;
        ++clip.shown;
        clip.done = clip.index >= kClipFrames - 1;
    }

    std::vector<ClipCount> m_clips;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    Clock::time_point m_start;
};

// ---- CPU time from /proc

// User and system time of each thread of the processes, in seconds, by thread name with any
// trailing number taken off (llvmpipe-0 ... llvmpipe-7 are one entry).
std::map<std::string, double> threadSeconds(const std::vector<pid_t>& pids) {
    std::map<std::string, double> seconds;
    for (const pid_t pid : pids) {
        for (auto [name, value] : benchsupport::threadCpuSeconds(pid)) {
            while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) != 0) {
                name.pop_back();
            }
            seconds[name] += value;
        }
    }
    return seconds;
}

// The processes and all their descendants alive now.
std::vector<pid_t> withDescendants(const std::vector<pid_t>& roots) {
    std::vector<pid_t> all = roots;
    for (const pid_t root : roots) {
        for (const pid_t pid : benchsupport::descendantsOf(root)) {
            all.push_back(pid);
        }
    }
    return all;
}

double cpuSeconds(const std::vector<pid_t>& pids) {
    double total = 0;
    for (const pid_t pid : pids) {
        total += benchsupport::cpuSeconds(pid);
    }
    return total;
}

// The X server of this display (Xvfb), found by its command line; 0 when not found.
pid_t xServer() {
    const QString display = qEnvironmentVariable("DISPLAY");
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (!number) {
            continue;
        }
        const std::vector<std::string> arguments = benchsupport::commandLine(pid);
        if (arguments.empty() || arguments[0].find("Xvfb") == std::string::npos) {
            continue;
        }
        if (std::find(arguments.begin(), arguments.end(), display.toStdString()) !=
            arguments.end()) {
            return pid;
        }
    }
    return 0;
}

// ---- One run of a program

struct Run {
    bool ok = false;
    double cpuPerSecond = 0;
    double xServerPerSecond = 0;
    double startMs = -1;
    int shown = 0;
    int passedOver = 0;
    std::map<std::string, double> threads;  // over the measured time
    std::string load;
};

QProcessEnvironment programEnvironment(const QString& runtime, const QString& data) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QSG_RHI_BACKEND", "opengl");
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_DATA_HOME", data);
    return environment;
}

// What a run measures: the whole play, or only the start to the first frame (the processes are
// ended as soon as it shows).
enum class Measure { Play, StartOnly };

// Starts the processes, reads the screen until every clip has ended, and measures them.
template <class Start>
Run measure(const Layout& layout, Measure what, Start startProcesses) {
    Run run;
    ScreenReader reader(layout);
    std::vector<std::unique_ptr<QProcess>> processes;
    const Clock::time_point start = Clock::now();
    if (!reader.start(start)) {
        std::fprintf(stderr, "the screen cannot be read\n");
        return run;
    }
    startProcesses(processes);
    std::vector<pid_t> roots;
    for (const auto& process : processes) {
        if (!process->waitForStarted(10000)) {
            std::fprintf(stderr, "%s could not be started\n", qPrintable(process->program()));
            return run;
        }
        roots.push_back(static_cast<pid_t>(process->processId()));
    }
    const pid_t server = xServer();
    while (reader.allFirstMs() < 0 && msBetween(start, Clock::now()) < kFirstFrameTimeoutMs) {
        sleepMs(20);
    }
    run.startMs = reader.allFirstMs();
    if (run.startMs >= 0 && what == Measure::Play) {
        std::this_thread::sleep_until(
            start + std::chrono::milliseconds(static_cast<long>(run.startMs) + kWarmUpMs));
        std::vector<pid_t> pids = withDescendants(roots);
        const double before = cpuSeconds(pids);
        const double serverBefore = server != 0 ? benchsupport::cpuSeconds(server) : 0;
        const std::map<std::string, double> threadsBefore = threadSeconds(pids);
        const Clock::time_point from = Clock::now();
        sleepMs(kMeasureMs);
        pids = withDescendants(roots);
        const double seconds = msBetween(from, Clock::now()) / 1000.0;
        run.cpuPerSecond = (cpuSeconds(pids) - before) / seconds;
        run.xServerPerSecond =
            server != 0 ? (benchsupport::cpuSeconds(server) - serverBefore) / seconds : 0;
        run.threads = threadSeconds(pids);
        for (const auto& [name, value] : threadsBefore) {
            run.threads[name] -= value;
        }
        run.load = benchsupport::loadAverage();
        while (!reader.allDone()) {
            sleepMs(50);
        }
    }
    reader.stop();
    for (const ClipCount& clip : reader.clips()) {
        run.shown += clip.shown;
        run.passedOver += clip.passedOver;
        if (!clip.gaps.empty()) {
            std::fprintf(stderr, "%s at %d,%d: frames passed over between%s\n",
                         qPrintable(QFileInfo(processes.front()->program()).fileName()),
                         clip.at.x(), clip.at.y(), clip.gaps.c_str());
        }
    }
    for (const auto& process : processes) {
        process->terminate();
    }
    for (const auto& process : processes) {
        if (!process->waitForFinished(20000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    run.ok = run.startMs >= 0;
    return run;
}

Run runProgram(Material& material, const Layout& layout, Measure what) {
    const QString planList = writeSolution(material, layout);
    static QTemporaryDir runtime;
    static QTemporaryDir data;  // one configuration database for all runs, as on a player
    static QTemporaryDir logs;
    // Kept beside the solution when that is kept.
    const QString logFolder =
        qEnvironmentVariableIsSet("KINORA_PROGRAM_FOLDER") ? material.path("logs") : logs.path();
    return measure(layout, what, [&](std::vector<std::unique_ptr<QProcess>>& processes) {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(programEnvironment(runtime.path(), data.path()));
        program->setStandardOutputFile(QProcess::nullDevice());
        program->setStandardErrorFile(QProcess::nullDevice());
        // Another build's KinoraCore, to compare two builds against the same mpv program.
        const QString other = qEnvironmentVariable("KINORA_PROGRAM_CORE");
        program->start(
            other.isEmpty() ? QStringLiteral(KINORACORE_PATH) : other,
            {"--planlistPath", planList, "--mediaPath", material.mediaFolder(), "--logPath",
             logFolder, "--x", "0", "--y", "0", "--w", QString::number(kScreenWidth), "--h",
             QString::number(kScreenHeight), "--title", "Kinora bench"});
        processes.push_back(std::move(program));
    });
}

Run runMpv(Material& material, const Layout& layout, Measure what) {
    const QString clip = material.clip(layout.clipSize);
    static QTemporaryDir runtime;
    static QTemporaryDir data;
    return measure(layout, what, [&](std::vector<std::unique_ptr<QProcess>>& processes) {
        for (const QRect& window : layout.videos) {
            auto mpv = std::make_unique<QProcess>();
            mpv->setProcessEnvironment(programEnvironment(runtime.path(), data.path()));
            mpv->setStandardOutputFile(QProcess::nullDevice());
            mpv->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            mpv->start("mpv",
                       {"--no-config", "--really-quiet", "--vo=gpu", "--gpu-context=x11egl",
                        "--hwdec=no", "--ao=null", "--osc=no", "--no-border", "--keepaspect=no",
                        QString("--geometry=%1x%2+%3+%4")
                            .arg(window.width())
                            .arg(window.height())
                            .arg(window.x())
                            .arg(window.y()),
                        clip});
            processes.push_back(std::move(mpv));
        }
    });
}

int pairCount() {
    const int pairs = qEnvironmentVariableIntValue("KINORA_PROGRAM_PAIRS");
    return pairs > 0 ? pairs : 3;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRun(const char* layout, int pair, const char* who, const Run& run, double ratio,
              double startRatio, int frames) {
    std::printf("%-5s %4d  %-10s %7.3f %6s %7d/%-5d %7d %9.0f %6s %8.3f   %s\n", layout, pair, who,
                run.cpuPerSecond, ratio > 0 ? QByteArray::number(ratio, 'f', 2).constData() : "",
                run.shown, frames, run.passedOver, run.startMs,
                startRatio > 0 ? QByteArray::number(startRatio, 'f', 2).constData() : "",
                run.xServerPerSecond, run.load.c_str());
}

void printThreads(const char* who, const std::map<std::string, double>& threads, int pairs) {
    std::vector<std::pair<double, std::string>> sorted;
    double total = 0;
    for (const auto& [name, seconds] : threads) {
        sorted.emplace_back(seconds / pairs, name);
        total += seconds / pairs;
    }
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("  %s threads, CPU s over %d s (mean of %d runs), total %.2f:\n", who,
                kMeasureMs / 1000, pairs, total);
    for (const auto& [seconds, name] : sorted) {
        if (seconds >= 0.005) {
            std::printf("    %-24s %7.2f\n", name.c_str(), seconds);
        }
    }
}

void BM_ProgramAgainstMpv(benchmark::State& state, const Layout* layout) {
    static Material material;
    const int pairs = pairCount();
    const int frames = kClipFrames * static_cast<int>(layout->videos.size());
    for (auto _ : state) {
        std::vector<double> ratios, startRatios, programCpu, mpvCpu;
        int passedOver = 0;
        std::map<std::string, double> programThreads, mpvThreads;
        std::printf("\n%-5s %4s  %-10s %7s %6s %13s %7s %9s %6s %8s   %s\n", "what", "pair",
                    "program", "cpu s/s", "ratio", "frames shown", "passed", "start ms", "ratio",
                    "X cpu/s", "load");
        for (int pair = 1; pair <= pairs; ++pair) {
            const Run program = runProgram(material, *layout, Measure::Play);
            const Run mpv = runMpv(material, *layout, Measure::Play);
            if (!program.ok || !mpv.ok) {
                std::fprintf(stderr, "pair %d: KinoraCore %s, mpv %s\n", pair,
                             program.ok ? "played" : "showed no frame",
                             mpv.ok ? "played" : "showed no frame");
                state.SkipWithError("a program showed no frame of the clip");
                return;
            }
            const double ratio = program.cpuPerSecond / mpv.cpuPerSecond;
            const double startRatio = program.startMs / mpv.startMs;
            printRun(layout->name, pair, "KinoraCore", program, ratio, startRatio, frames);
            printRun(layout->name, pair, "mpv", mpv, 0, 0, frames);
            std::fflush(stdout);
            ratios.push_back(ratio);
            startRatios.push_back(startRatio);
            programCpu.push_back(program.cpuPerSecond);
            mpvCpu.push_back(mpv.cpuPerSecond);
            passedOver = std::max(passedOver, program.passedOver);
            for (const auto& [name, seconds] : program.threads) {
                programThreads[name] += seconds;
            }
            for (const auto& [name, seconds] : mpv.threads) {
                mpvThreads[name] += seconds;
            }
        }
        printThreads("KinoraCore", programThreads, pairs);
        printThreads("mpv", mpvThreads, pairs);
        std::printf(
            "%s: median ratio %.2f (goal <= 1.1), most frames passed over %d of %d "
            "(goal 0), median start ratio %.2f (goal <= 1.2)\n",
            layout->name, median(ratios), passedOver, frames, median(startRatios));
        state.SetIterationTime(median(programCpu));
        state.counters["cpu_ratio"] = median(ratios);
        state.counters["program_cpu_s_per_s"] = median(programCpu);
        state.counters["mpv_cpu_s_per_s"] = median(mpvCpu);
        state.counters["frames_passed_over"] = passedOver;
        state.counters["start_ratio"] = median(startRatios);
    }
}
// The video item announces its media prepared 200 ms after the kit has it ready
// (QMLVideoPrivate::kPreparedDelayMs), and its page shows only then: that much of KinoraCore's
// start is the item's own wait, not work. The benchmark may run another build's KinoraCore, so
// it states the figure rather than taking it from this build's sources.
constexpr double kPreparedHoldMs = 200;

int startPairCount() {
    const int pairs = qEnvironmentVariableIntValue("KINORA_PROGRAM_START_PAIRS");
    return pairs > 0 ? pairs : 10;
}

// Start to first frame alone, alternating, many more pairs than the play runs allow (the start
// varies by tens of milliseconds from one to the next): each pair's figures, the medians, their
// ratio, and the ratio of KinoraCore's start without the video item's prepared hold.
void BM_ProgramStartAgainstMpv(benchmark::State& state, const Layout* layout) {
    static Material material;
    const int pairs = startPairCount();
    for (auto _ : state) {
        std::vector<double> programStarts, mpvStarts;
        std::printf("\n%-5s %4s  %14s %9s %6s\n", "start", "pair", "KinoraCore ms", "mpv ms",
                    "ratio");
        for (int pair = 1; pair <= pairs; ++pair) {
            const Run program = runProgram(material, *layout, Measure::StartOnly);
            const Run mpv = runMpv(material, *layout, Measure::StartOnly);
            if (!program.ok || !mpv.ok) {
                state.SkipWithError("a program showed no frame of the clip");
                return;
            }
            std::printf("%-5s %4d  %14.0f %9.0f %6.2f\n", layout->name, pair, program.startMs,
                        mpv.startMs, program.startMs / mpv.startMs);
            std::fflush(stdout);
            programStarts.push_back(program.startMs);
            mpvStarts.push_back(mpv.startMs);
        }
        const double program = median(programStarts);
        const double mpv = median(mpvStarts);
        std::printf(
            "%s start: medians KinoraCore %.0f ms, mpv %.0f ms, ratio %.2f (goal <= 1.2); "
            "without the video item's %.0f ms prepared hold %.0f ms, ratio %.2f\n",
            layout->name, program, mpv, program / mpv, kPreparedHoldMs, program - kPreparedHoldMs,
            (program - kPreparedHoldMs) / mpv);
        state.SetIterationTime(program / 1000);
        state.counters["program_start_ms"] = program;
        state.counters["mpv_start_ms"] = mpv;
        state.counters["start_ratio"] = program / mpv;
        state.counters["start_ratio_without_hold"] = (program - kPreparedHoldMs) / mpv;
    }
}
BENCHMARK_CAPTURE(BM_ProgramStartAgainstMpv, full, &kFull)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_ProgramAgainstMpv, full, &kFull)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramAgainstMpv, grid, &kGrid)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramAgainstMpv, text, &kText)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
