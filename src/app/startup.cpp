#include "startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QMetaType>

#include <nlohmann/json.hpp>

#include <common/spdlogger.h>
#include <lumoplayer/playerhost.h>
#include <winpipe/pipeserver.h>

#include "playercontrol/pipecontrol.h"
#include "playercontrol/playercontrol.h"

namespace {

const char* const kPlayLogFolder = "play_log";

// Makes `folder` owner-only: a missing one is made with that mode, an existing one set to it.
// 0, or the error.
int makePrivateFolder(const QByteArray& folder) {
    if (::mkdir(folder.constData(), 0700) == 0) {
        return 0;
    }
    if (errno != EEXIST) {
        return errno;
    }
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0) {
        return errno;
    }
    if (!S_ISDIR(info.st_mode)) {
        return ENOTDIR;
    }
    return ::chmod(folder.constData(), 0700) == 0 ? 0 : errno;
}

// Whether a file can be made in `folder`: an unnamed file is made and goes again (where the
// file system can't make one, the folder's rights are asked). 0, or the error.
int probeWritable(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        return errno;
    }
    return ::access(folder.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

bool initLogger(const std::string& logPath) {
    return SpdLogger::getInstance().init(logPath + "/KinoraCore/lmplayer.log", 20, 20,
                                         LogLevel::Debug, {});
}

QString usePlayLogFolder() {
    // The base folder ends with its separator: the play log appends "play_log" to it.
    const QString base = playerhost::usePlayLogBase();
    const QString folder = base + QLatin1String(kPlayLogFolder);
    const QByteArray native = QFile::encodeName(folder);
    int error = makePrivateFolder(native);
    if (error == 0) {
        error = probeWritable(native);
    }
    if (error != 0) {
        LOG_ERROR("the play log can't be written in {}: {}; play goes on unrecorded",
                  folder.toStdString(), std::strerror(error));
    }
    return folder;
}

std::string startInfo(const StartSettings& settings, const QString& playLogFolder) {
    const nlohmann::ordered_json options = {
        {"planlistPath", settings.playData.planlistPath},
        {"mediaPath", settings.playData.mediaPath},
        {"x", settings.x},
        {"y", settings.y},
        {"w", settings.w},
        {"h", settings.h},
        {"preview", settings.preview},
        {"overLength", settings.overLength},
        {"title", settings.title},
        {"startPage", settings.playData.startPage},
        {"programBarInfo", settings.programBarInfo},
        {"logPath", settings.logPath},
        {"fontPath", settings.fontPath},
    };
    const std::string socket = settings.preview ? std::string("none (preview)")
                                                : winpipe::pipePath(PipeControl::kPipeName);
    return fmt::format(
        "KinoraCore {} starts; options as read: {}; data folder: {}; configuration database: "
        "{}; play log: {}; control socket: {}",
        KINORA_VERSION, options.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        playerhost::dataFolder().toStdString(), playerhost::configDatabaseFile().toStdString(),
        playLogFolder.toStdString(), socket);
}

int runPlayer(const StartSettings& settings) {
    // Compact, UTF-8 kept; text that is not UTF-8 can't be written. The text is not logged.
    std::string startRecord;
    if (!playerhost::writeStartRecord(settings.playData, startRecord)) {
        return -1;
    }
    qRegisterMetaType<std::string>("std::string");
    // The configuration database gets its missing tables before anything uses it: the play log
    // records its upload progress there from the first widget on. It closes after the player
    // is gone, whose last play-log entries register there too.
    playerhost::ConfigStore database;
    const QString playLogFolder = usePlayLogFolder();
    LOG_INFO("{}", startInfo(settings, playLogFolder));

    auto control = std::make_unique<PlayerControl>();
    control->setupPlayer(settings.preview, settings.overLength);
    control->setFontPath(settings.fontPath);
    control->setRect(settings.x, settings.y, settings.w, settings.h);
    control->startPlay(startRecord);
    if (settings.preview) {
        control->setTop(0);
    }
    control->setTitle(settings.title);
    control->setVisible(true);
    control->setProgramBarInfo(settings.programBarInfo);

    const int result = QCoreApplication::exec();
    control.reset();
    return result;
}
