/*
 * Stands in for the LumoPlayer playback library in tests: its playback methods each record their
 * name and JSON-encoded arguments in a process-wide journal. They return 0 or the one fixed
 * handle, except two answers taken from journal state: the visibility last set, and the play-log
 * path from KINORA_STANDIN_PLAYLOG or setLocalPlayLog. Tests read the journal through
 * standin::calls, and entries stay until standin::clearCalls. KINORA_STANDIN_STDOUT=1 also prints
 * each call, and KINORA_STANDIN_QUIT=1 makes player creation queue an application quit.
 */
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "lumoplayerjournal.h"

namespace {

using json = nlohmann::json;

// Only its address matters: createPlaycorePlayer always returns it, and handleOf compares against
// it.
int g_player = 0;  // the handle is its address

struct Journal {
    std::mutex mutex;
    std::vector<standin::Call> calls;
    QString playLog = qEnvironmentVariable("KINORA_STANDIN_PLAYLOG");
    std::atomic<bool> visible{false};
};

Journal& journal() {
    static Journal instance;
    return instance;
}

json handleOf(void* handle) {
    return handle == &g_player ? json("handle") : json(nullptr);
}

void record(const char* operation, const json& arguments) {
    standin::Call call;
    call.operation = operation;
    // The replace handler turns invalid UTF-8 in a string argument into U+FFFD instead of
    // throwing, so recording does not fail on odd text.
    call.arguments = arguments.dump(-1, ' ', false, json::error_handler_t::replace);
    call.threadId = ::syscall(SYS_gettid);
    call.onMainThread = call.threadId == ::getpid();
    // Read once, on the first recorded call; later changes to the variable have no effect.
    static const bool toStdout = qEnvironmentVariableIntValue("KINORA_STANDIN_STDOUT") == 1;
    // The write below stays under the lock, so printed lines keep the journal's order and do not
    // interleave between threads.
    std::lock_guard lock(journal().mutex);
    journal().calls.push_back(call);
    if (toStdout) {
        const std::string line = "lumoplayer " +
                                 std::string(call.onMainThread ? "main" : "thread") + " " +
                                 call.operation + " " + call.arguments + "\n";
        // Unbuffered, so that a reader sees each call as it happens.
        [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line.data(), line.size());
    }
}

}  // namespace

namespace standin {

// Returns a copy taken under the lock, so the caller may keep it while other threads go on
// recording.
std::vector<Call> calls() {
    std::lock_guard lock(journal().mutex);
    return journal().calls;
}

// Resets visibility to false as well, but leaves the play-log path as it is.
void clearCalls() {
    std::lock_guard lock(journal().mutex);
    journal().calls.clear();
    journal().visible = false;
}

void setLocalPlayLog(const QString& path) {
    std::lock_guard lock(journal().mutex);
    journal().playLog = path;
}

}  // namespace standin

struct LumoPlayer::Private {};

LumoPlayer::LumoPlayer() : d(nullptr) {}

LumoPlayer::~LumoPlayer() = default;

LumoPlayer& LumoPlayer::getInstance() {
    static LumoPlayer player;
    return player;
}

void* LumoPlayer::createPlaycorePlayer(WindowCallback callback, bool preview, bool overLength) {
    record("createPlaycorePlayer", json::array({callback != nullptr, preview, overLength}));
    // The quit is queued, so it takes effect only once control returns to the event loop, after
    // this call has returned the handle.
    if (qEnvironmentVariableIntValue("KINORA_STANDIN_QUIT") == 1) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
    return &g_player;
}

void LumoPlayer::destroyPlaycorePlayer(void* handle) {
    record("destroyPlaycorePlayer", json::array({handleOf(handle)}));
}

int LumoPlayer::setPlaycoreRect(void* handle, int x, int y, int width, int height) {
    record("setPlaycoreRect", json::array({handleOf(handle), x, y, width, height}));
    return 0;
}

int LumoPlayer::startPlaycorePlay(void* handle, const std::string& playJson) {
    record("startPlaycorePlay", json::array({handleOf(handle), playJson}));
    return 0;
}

int LumoPlayer::stopPlaycorePlay(void* handle) {
    record("stopPlaycorePlay", json::array({handleOf(handle)}));
    return 0;
}

int LumoPlayer::pausePlaycore(void* handle) {
    record("pausePlaycore", json::array({handleOf(handle)}));
    return 0;
}

int LumoPlayer::resumePlaycore(void* handle) {
    record("resumePlaycore", json::array({handleOf(handle)}));
    return 0;
}

int LumoPlayer::setTitlePlaycore(void* handle, const std::string& title) {
    record("setTitlePlaycore", json::array({handleOf(handle), title}));
    return 0;
}

int LumoPlayer::setProgramBarInfoPlaycore(void* handle, const std::string& info) {
    record("setProgramBarInfoPlaycore", json::array({handleOf(handle), info}));
    return 0;
}

int LumoPlayer::setTopPlaycore(void* handle, int style) {
    record("setTopPlaycore", json::array({handleOf(handle), style}));
    return 0;
}

int LumoPlayer::setVisiblePlaycore(void* handle, bool visible) {
    record("setVisiblePlaycore", json::array({handleOf(handle), visible}));
    journal().visible = visible;
    return 0;
}

// Answers the value last given to setVisiblePlaycore since the last clearCalls, whatever the
// handle.
bool LumoPlayer::getVisiblePlaycore(void* handle) {
    record("getVisiblePlaycore", json::array({handleOf(handle)}));
    return journal().visible;
}

void LumoPlayer::setFontPath(void* handle, const std::string& path) {
    record("setFontPath", json::array({handleOf(handle), path}));
}

void LumoPlayer::startMonitor(const std::string& jsonFilePath, const std::string& jsonKey,
                              int width, int height, MonitorErrorCallback callback) {
    record("startMonitor",
           json::array({jsonFilePath, jsonKey, width, height, callback != nullptr}));
}

void LumoPlayer::stopMonitor() {
    record("stopMonitor", json::array());
}

QString LumoPlayer::getLocalPlayLog() const {
    // record is called before the lock is taken because it locks the same non-recursive mutex
    // itself; holding the lock across it would deadlock.
    record("getLocalPlayLog", json::array());
    std::lock_guard lock(journal().mutex);
    return journal().playLog;
}

void LumoPlayer::getLocalPlayLog(char* buffer, std::size_t size) const {
    record("getLocalPlayLog", json::array({size}));
    if (buffer == nullptr || size == 0) {
        return;
    }
    QByteArray path;
    {
        std::lock_guard lock(journal().mutex);
        path = journal().playLog.toUtf8();
    }
    // Leaves room for the terminator: with size 8 and a 13-byte path, 7 bytes are copied and
    // buffer[7] gets the NUL.
    const std::size_t length = std::min(size - 1, static_cast<std::size_t>(path.size()));
    std::memcpy(buffer, path.constData(), length);
    buffer[length] = '\0';
}
