/*
 * Each LumoPlayer operation is forwarded to a LumoPlayerManager, and the manager's pointer is the
 * handle. createPlaycorePlayer allocates and configures the manager. destroyPlaycorePlayer tears
 * it down. Every other per-player call casts the handle back and answers -1, false or nothing when
 * it is null. startPlaycorePlay reads the start text twice, once as the main record and once for
 * its extra parts, then sets the play-log folder under a mutex. getLocalPlayLog reads that folder
 * under the same mutex on the control pipe's thread and appends today's file name, so the folder
 * is the only state shared across threads.
 */
#include "lumoplayer/lumoplayer.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>
#include <playerbase/jsonserializer/kit/jsontext.h>
#include <playerbase/utilities/playerpath.h>
#include <showrunner/base/playdatainfo.h>
#include <showrunner/front/lumoplayermanager.h>

namespace {

// The cast checks nothing. The handle must come from createPlaycorePlayer and must not be
// destroyed yet. Null stays null, and every caller tests for it.
LumoPlayerManager* managerOf(void* handle) {
    return static_cast<LumoPlayerManager*>(handle);
}

// Indexed by the stays-on-top style: 0 gives "ALWAYS", 1 "NEVER", 2 "PLAYING". Its size is the
// bound that setTopPlaycore checks.
const char* const kTopTypes[] = {"ALWAYS", "NEVER", "PLAYING"};

}  // namespace

struct LumoPlayer::Private {
    // The play-log folder of the playing solution, set at each start of play; read by the
    // control pipe's thread.
    mutable std::mutex playLogMutex;
    QString playLogFolder;
};

// Private is owned here and freed in the destructor; copying is deleted, so d has one owner.
LumoPlayer::LumoPlayer() : d(new Private) {}

LumoPlayer::~LumoPlayer() {
    delete d;
}

LumoPlayer& LumoPlayer::getInstance() {
    // A function-local static is built on the first call, once even with threads racing, and
    // destroyed at process exit.
    static LumoPlayer player;
    return player;
}

void* LumoPlayer::createPlaycorePlayer(WindowCallback callback, bool preview, bool overLength) {
    auto* manager = new LumoPlayerManager;
    // Preview chooses the scene and the window, so it comes before the player is created.
    manager->setIsPreview(preview);
    manager->setIsOverLength(overLength);
    if (callback != nullptr) {
        manager->setWindowsCallback(callback);
    }
    // Created last, so the player is built with the preview, over-length and callback settings
    // already in place.
    manager->createPlayer();
    return manager;
}

void LumoPlayer::destroyPlaycorePlayer(void* handle) {
    if (auto* manager = managerOf(handle)) {
        manager->destroyPlayer();
        // The manager releases its player before the manager itself is deleted.
        delete manager;
    }
}

int LumoPlayer::setPlaycoreRect(void* handle, int x, int y, int width, int height) {
    if (auto* manager = managerOf(handle)) {
        manager->setRect(lw::LayoutRect{x, y, width, height});
        return 0;
    }
    return -1;
}

int LumoPlayer::startPlaycorePlay(void* handle, const std::string& playJson) {
    auto* manager = managerOf(handle);
    lw::PlayDataInfo data;
    // A null handle and an unreadable text both answer -1 before anything starts, and the play-log
    // folder keeps its earlier value.
    if (manager == nullptr || !lw::from_string(playJson, data)) {
        return -1;
    }
    // The parts of a multi-part programme travel in the same text, as "extraList".
    std::vector<lw::PlayDataInfo> extraList;
    // Its result is not checked; only the main record decides whether play starts.
    lw::from_string(playJson, extraList);
    const int result = manager->startPlay(data, extraList);
    {
        // KinoraCore gives the player no play-log folder of its own: the log is written into
        // the default one.
        std::lock_guard lock(d->playLogMutex);
        // Set whatever startPlay answered, so after any readable start text getLocalPlayLog
        // answers a path under the base folder.
        d->playLogFolder = PlayerPath::getInstance().getorvaneBaseDir() + "play_log";
    }
    return result;
}

int LumoPlayer::stopPlaycorePlay(void* handle) {
    auto* manager = managerOf(handle);
    return manager != nullptr ? manager->stopPlay() : -1;
}

int LumoPlayer::pausePlaycore(void* handle) {
    auto* manager = managerOf(handle);
    return manager != nullptr ? manager->pausePlay() : -1;
}

int LumoPlayer::resumePlaycore(void* handle) {
    auto* manager = managerOf(handle);
    return manager != nullptr ? manager->resumePlay() : -1;
}

int LumoPlayer::setTitlePlaycore(void* handle, const std::string& title) {
    if (auto* manager = managerOf(handle)) {
        manager->setTitle(title);
        return 0;
    }
    return -1;
}

int LumoPlayer::setProgramBarInfoPlaycore(void* handle, const std::string& info) {
    if (auto* manager = managerOf(handle)) {
        manager->setProgramBarInfo(info);
        return 0;
    }
    return -1;
}

int LumoPlayer::setTopPlaycore(void* handle, int style) {
    auto* manager = managerOf(handle);
    if (manager == nullptr) {
        return -1;
    }
    // The bound is checked before indexing: style 3 or -1 is logged and answers -1 without reading
    // past the table.
    if (style < 0 || style >= static_cast<int>(std::size(kTopTypes))) {
        LOG_WARN("LumoPlayer::setTopPlaycore: unknown style {}, ignored", style);
        return -1;
    }
    manager->setTopType(kTopTypes[style]);
    return 0;
}

int LumoPlayer::setVisiblePlaycore(void* handle, bool visible) {
    if (auto* manager = managerOf(handle)) {
        manager->setVisible(visible);
        return 0;
    }
    return -1;
}

bool LumoPlayer::getVisiblePlaycore(void* handle) {
    auto* manager = managerOf(handle);
    // The && stops on a null handle, so false is answered without calling into the manager.
    return manager != nullptr && manager->getVisible();
}

void LumoPlayer::setFontPath(void* handle, const std::string& path) {
    auto* manager = managerOf(handle);
    if (manager == nullptr) {
        return;
    }
    // The file name up to its first dot: "Noto.Sans.ttf" is known as "Noto".
    const QString key = QFileInfo(QString::fromStdString(path)).baseName();
    // Builds {"externalFontMap":[{"key":<base name>,"font":<path>}]}, which holds one entry per
    // call.
    nlohmann::json entry;
    entry["key"] = key.toStdString();
    entry["font"] = path;
    nlohmann::json fonts;
    fonts["externalFontMap"] = nlohmann::json::array({entry});
    // Compact output with ASCII escaping off. The replace handler puts U+FFFD in place of invalid
    // UTF-8 in the path instead of throwing.
    manager->setFontPath(fonts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LumoPlayer::startMonitor(const std::string& jsonFilePath, const std::string& jsonKey,
                              int width, int height, MonitorErrorCallback) {
    LOG_INFO("LumoPlayer::startMonitor: {} {} {}x{}: no monitor on this player", jsonFilePath,
             jsonKey, width, height);
}

void LumoPlayer::stopMonitor() {
    LOG_INFO("LumoPlayer::stopMonitor: no monitor on this player");
}

QString LumoPlayer::getLocalPlayLog() const {
    std::lock_guard lock(d->playLogMutex);
    if (d->playLogFolder.isEmpty()) {
        return {};
    }
    // The date is read on every call, so the path moves to the new day's file after midnight. The
    // file may not exist yet.
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".json";
    return QDir(d->playLogFolder).absoluteFilePath(name);
}

void LumoPlayer::getLocalPlayLog(char* buffer, std::size_t size) const {
    // There is nowhere to write, so the buffer is left as it was.
    if (buffer == nullptr || size == 0) {
        return;
    }
    const QByteArray path = getLocalPlayLog().toUtf8();
    // Example: with size 10 and a 25-byte path, 9 bytes are copied and the NUL goes to buffer[9];
    // a 4-byte path copies 4 bytes and puts the NUL at buffer[4].
    const std::size_t length = std::min(size - 1, static_cast<std::size_t>(path.size()));
    std::memcpy(buffer, path.constData(), length);
    buffer[length] = '\0';
}
