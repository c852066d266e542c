/*
 * Builds the folder and file paths the player uses, under the user's data folder, the documents
 * folder, a machine-wide folder taken from the environment and the temp folder, and makes folders
 * when they are asked for. Several getters keep their path in a function-local static, so their
 * folder is made, and its mode set, only on the first call in a process. Later calls return the
 * same string even if the folder has since been removed. Log, database, dump and pending-crash
 * folders are made owner-only through makePrivateFolder, the others with the default mode through
 * createDir, and addSubDir does every join.
 */
#include "playerbase/utilities/playerpath.h"

#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <common/lumotime.h>

namespace {

const QString kProductFolder = QStringLiteral("Lumoworks/Kinora");
const QString kDbFolder = QStringLiteral("db");
const QString kDumpFolder = QStringLiteral("dump");
const QString kLogFolder = QStringLiteral("log");
const QString kLogBackupFolder = QStringLiteral("logbackup");
const QString kImageCacheFolder = QStringLiteral("tempimage");
const QString kUploadCrashesFolder = QStringLiteral("pendinguploadcrashes");
const QString kMainLogFile = QStringLiteral("lumoplayer.log");
const QString kScheduleLogFile = QStringLiteral("schedule.log");
const QString kVlcLogFile = QStringLiteral("vlc.log");
const QString kVlcLogBackupFile = QStringLiteral("vlc_1.log");
const QString kBindingInfoFile = QStringLiteral("bindingInfo.json");
const QString kProgramDataVariable = QStringLiteral("ProgramData");
const QString kOldNimbexFolder = QStringLiteral("NIMBEX2.0");
const QString kOldConfigDatabase = QStringLiteral("/NIMBEX2.0/db/Config.sqlite");
const QString kSelfCheckBase = QStringLiteral("/sdcard/lumo/orvane_terminal");
const QString kSelfCheckFolder = QStringLiteral("tempzip");

// The machine-wide data folder of the older cloud client when the variable "ProgramData" is
// unset.
const QString kDefaultProgramData = QStringLiteral("/var/lib");

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share): the base of the application
// data root and of the terminal data tree.
QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The variable's value is used whenever it is set; kDefaultProgramData is used only when it is
// absent.
QString programDataFolder() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return env.contains(kProgramDataVariable) ? env.value(kProgramDataVariable)
                                              : kDefaultProgramData;
}

// Makes the folder `path` accessible to its owner only. A missing folder is created with that
// mode (its missing parents with the usual one), so it is never open to others, not even for
// a moment; an existing one is set to it.
void makePrivateFolder(const QString& path) {
    // Missing parents are made first, so the single-level mkdir below can succeed; the target
    // folder itself is not made here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // Any failure other than an existing entry, such as no permission or a parent that could not
    // be made, is ignored and leaves nothing made or changed.
    if (::mkdir(native.constData(), 0700) != 0 && errno == EEXIST) {
        ::chmod(native.constData(), 0700);
    }
}

}  // namespace

// One instance per process, made on the first call; C++ runs a function static's initialisation
// once even when first calls overlap.
PlayerPath& PlayerPath::getInstance() {
    static PlayerPath instance;
    return instance;
}

// Exactly one separator goes between the parts: "/a/b" and "/a/b/" joined with "db" both give
// "/a/b/db". `sub` is appended unchanged.
QString PlayerPath::addSubDir(const QString& dir, const QString& sub) const {
    QString path = QDir::toNativeSeparators(dir);
    if (!path.endsWith(QDir::separator())) {
        path += QDir::separator();
    }
    return path + sub;
}

// mkpath also makes missing parents; its failure is not reported, and the path is returned either
// way.
QString PlayerPath::createDir(const QString& path) const {
    if (!QDir(path).exists()) {
        QDir().mkpath(path);
    }
    return path;
}

QString PlayerPath::getHomeLocationDirectory() const {
    const QStringList homes = QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
    return homes.isEmpty() ? QString() : homes.first();
}

QString PlayerPath::createSpecialDir(const QString& dir, const QString& sub) const {
    return createDir(addSubDir(dir, sub));
}

QString PlayerPath::createPrivateDir(const QString& dir, const QString& sub) const {
    const QString path = addSubDir(dir, sub);
    makePrivateFolder(path);
    return path;
}

// Only the base is cached, so the product folder is checked on every call and made again if it has
// gone.
QString PlayerPath::getAppRootDirectory() const {
    static const QString base = userDataFolder();
    return createSpecialDir(base, kProductFolder);
}

QString PlayerPath::getdbPath() const {
    static const QString path = createPrivateDir(getAppRootDirectory(), kDbFolder);
    return path;
}

QString PlayerPath::getDumpPath() const {
    static const QString path = createPrivateDir(getAppRootDirectory(), kDumpFolder);
    return path;
}

QString PlayerPath::getLogDirectory() const {
    static const QString path = createPrivateDir(getAppRootDirectory(), kLogFolder);
    return path;
}

QString PlayerPath::getLogBackupDirectory() const {
    static const QString path = createPrivateDir(getAppRootDirectory(), kLogBackupFolder);
    return path;
}

// The date is read once, at the first call, and cached with the path, so every later call in the
// process returns that day's folder.
QString PlayerPath::getLogDailyDirectory() const {
    static const QString path = createPrivateDir(
        getLogBackupDirectory(),
        QString::fromStdString(LumoTime::formatDate(LumoTime::getCurrentMilliseconds())));
    return path;
}

QString PlayerPath::getImageCachePath() const {
    static const QString path = createSpecialDir(getAppRootDirectory(), kImageCacheFolder);
    return path;
}

QString PlayerPath::getUploadCrashesDirectory() const {
    static const QString path = createPrivateDir(getAppRootDirectory(), kUploadCrashesFolder);
    return path;
}

// The log file getters build file names only; they make no file, though the log folder is made on
// its first use.
QString PlayerPath::getLogPath() const {
    return addSubDir(getLogDirectory(), kMainLogFile);
}

QString PlayerPath::getScheduleLog() const {
    return addSubDir(getLogDirectory(), kScheduleLogFile);
}

QString PlayerPath::getVlcLogPath() const {
    return addSubDir(getLogDirectory(), kVlcLogFile);
}

QString PlayerPath::getBindingInfoPath() const {
    return addSubDir(getLogDirectory(), kBindingInfoFile);
}

// A non-empty vlc.log becomes vlc_1.log. The previous backup is deleted first because
// QFile::rename will not replace an existing file. A missing or empty log is left alone.
void PlayerPath::backupVlcLog() const {
    const QString source = addSubDir(getLogDirectory(), kVlcLogFile);
    const QFileInfo info(source);
    if (!info.exists() || info.size() <= 0) {
        return;
    }
    const QString target = addSubDir(getLogDirectory(), kVlcLogBackupFile);
    if (QFile::exists(target)) {
        QFile::remove(target);
    }
    QFile::rename(source, target);
}

// Not cached: the folder is checked, and made if missing, on every call.
QString PlayerPath::getDefDownloadDirectory() const {
    return createSpecialDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            kProductFolder);
}

// The older client's paths are only built, never created.
QString PlayerPath::getOldNimbexPath() const {
    return addSubDir(programDataFolder(), kOldNimbexFolder);
}

QString PlayerPath::getOldDbDir() const {
    return addSubDir(getOldNimbexPath(), kDbFolder);
}

QString PlayerPath::getOldDbPath() const {
    return addSubDir(programDataFolder(), kOldConfigDatabase);
}

QString PlayerPath::getOnekeySelfCheckDir() const {
    // The base is joined to the data folder without an added separator, since kSelfCheckBase
    // already starts with one.
    static const QString path =
        createSpecialDir(userDataFolder() + kSelfCheckBase, kSelfCheckFolder);
    return path;
}

QString PlayerPath::getWindowsTemp() const {
    return QDir::tempPath();
}

QString PlayerPath::getorvaneBaseDir() const {
    return m_orvaneBaseDir.get();
}

void PlayerPath::setorvaneBaseDir(std::string dir) {
    m_orvaneBaseDir.set(QString::fromStdString(dir));
}

QString PlayerPath::getorvanelanguageJsonDir() const {
    return m_orvaneLanguageJsonDir.get();
}

void PlayerPath::setorvanelanguageJsonDir(std::string dir) {
    m_orvaneLanguageJsonDir.set(QString::fromStdString(dir));
}
