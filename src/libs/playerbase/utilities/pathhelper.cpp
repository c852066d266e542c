/*
 * File and folder utilities that take paths in either separator style and work in native ones:
 * creating, sizing, listing, copying and removing, plus deletion in the background. Two hooks in
 * pathhelper_internal, the birth-time reader and the task starter, are function-local statics;
 * creationTime and startDetached call through them, and setBirthTimeReader and setTaskStarter
 * replace them, with an empty function restoring the default. Recursive walks skip linked folders.
 * The remove calls answer whether every removal succeeded, while removeCatchFiles deletes only
 * files older than 180 seconds and always answers true.
 */
#include "playerbase/utilities/pathhelper.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <common/lumotime.h>
#include <common/signalstack.h>

#include "utilities/pathhelper_p.h"

namespace pathhelper_internal {

namespace {

QDateTime fileSystemBirthTime(const QFileInfo& info) {
    return info.fileTime(QFileDevice::FileBirthTime);
}

void startThread(std::function<void()> work) {
    // The work is moved into a thread that nobody joins, so it must own everything it uses; the
    // thread's signal stack is set up before the work runs.
    std::thread([work = std::move(work)] {
        SignalStack::ensureForThisThread();
        work();
    }).detach();
}

BirthTimeReader& birthTimeReader() {
    // Being built on first use, the hook exists even when a setter is called before any read.
    static BirthTimeReader reader = fileSystemBirthTime;
    return reader;
}

TaskStarter& taskStarter() {
    static TaskStarter starter = startThread;
    return starter;
}

}  // namespace

void setBirthTimeReader(BirthTimeReader reader) {
    // An empty function puts the default back, so the call through the hook always has a target.
    birthTimeReader() = reader ? std::move(reader) : BirthTimeReader(fileSystemBirthTime);
}

void setTaskStarter(TaskStarter starter) {
    taskStarter() = starter ? std::move(starter) : TaskStarter(startThread);
}

QDateTime creationTime(const QFileInfo& info) {
    const QDateTime birth = birthTimeReader()(info);
    if (birth.isValid()) {
        return birth;
    }
    // Without a birth time every file would look ancient; its last change stands in for it.
    return info.fileTime(QFileDevice::FileModificationTime);
}

void startDetached(std::function<void()> work) {
    taskStarter()(std::move(work));
}

void removeExistingFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (QFile::exists(path)) {
            QFile::remove(path);  // a folder is not a file and stays
        }
    }
}

}  // namespace pathhelper_internal

namespace {

using pathhelper_internal::creationTime;

constexpr QDir::Filters kFileListing = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
constexpr QDir::Filters kFolderListing = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
// The sub-folders a walk descends into: linked folders are left out, so that a link back to a
// parent cannot make the walk endless.
constexpr QDir::Filters kWalkedFolders = kFolderListing | QDir::NoSymLinks;
constexpr QDir::Filters kFullListing =
    QDir::Dirs | QDir::Files | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot;
constexpr qint64 kCacheLifetimeSeconds = 180;

// A path from outside may separate its components with "\" as well as "/".
QString toNative(const QString& path) {
    QString text = path;
    // Where the native separator is "/", "a\b" becomes "a/b" first; on Windows the backslashes are
    // already native.
    if (QDir::separator() != QLatin1Char('\\')) {
        text.replace(QLatin1Char('\\'), QDir::separator());
    }
    return QDir::toNativeSeparators(text);
}

// `folder` and an entry name of its listing, one native separator between them.
QString join(const QString& folder, const QString& name) {
    // Example: both join("/x/", "f") and join("/x", "f") give "/x/f".
    if (folder.endsWith(QDir::separator())) {
        return folder + name;
    }
    return folder + QDir::separator() + name;
}

// The folder in native separators with one trailing separator.
QString withTrailingSeparator(const QString& folder) {
    QString text = toNative(folder);
    if (!text.endsWith(QDir::separator())) {
        text += QDir::separator();
    }
    return text;
}

QFileInfoList listing(const QString& folder, QDir::Filters filters) {
    return QDir(folder, QString(), QDir::Unsorted, filters).entryInfoList();
}

// Gives a regular file its owner's write permission, keeping every other permission bit.
// A symbolic link is left alone, and so is whatever it points to.
void addOwnerWritePermission(const QString& path) {
    // lstat does not follow a link; masking with 07777 and AT_SYMLINK_NOFOLLOW keep the type bits
    // out of the mode. Example: mode 0444 becomes 0644.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR)) {
        return;
    }
    ::fchmodat(AT_FDCWD, name.constData(), (st.st_mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW);
}

void collectFiles(const QString& folder, std::vector<std::pair<qint64, QString>>& files) {
    for (const QFileInfo& info : listing(folder, kFileListing)) {
        const QDateTime created = creationTime(info);
        // A file with no valid time gets the lowest key, so it sorts last when the list is ordered
        // newest first.
        files.emplace_back(
            created.isValid() ? created.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
            join(folder, info.fileName()));
    }
    for (const QFileInfo& info : listing(folder, kWalkedFolders)) {
        collectFiles(join(folder, info.fileName()), files);
    }
}

}  // namespace

PathHelper& PathHelper::getInstance() {
    static PathHelper instance;
    return instance;
}

void PathHelper::checkDir(const QString& folder) {
    const QString native = toNative(folder);
    QDir dir(native);
    if (!dir.exists()) {
        dir.mkpath(native);
    }
}

QString PathHelper::mkMutiDir(const QString& path) {
    const QString native = toNative(path);
    if (QFileInfo::exists(native)) {
        return path;
    }
    const qsizetype last = native.lastIndexOf(QDir::separator());
    if (last < 0) {
        QDir().mkdir(native);
        return native;
    }
    // Parents are made before the child. Example: for "/a/b/c" with only "/a" present, the
    // recursion returns "/a", creates "b" in it, then "c". At last == 0 the parent is the root
    // "/". A path that already exists comes back as given, not in native form.
    const QString parent = mkMutiDir(last == 0 ? native.left(1) : native.left(last));
    const QString name = native.mid(last + 1);
    // A trailing separator leaves an empty name; nothing is created and the parent's path plus a
    // separator is returned.
    if (!name.isEmpty()) {
        QDir(toNative(parent)).mkdir(name);
    }
    return join(toNative(parent), name);
}

bool PathHelper::copyDirectoryFiles(const QString& source, const QString& target, bool overwrite) {
    const QDir sourceDir(toNative(source));
    if (!sourceDir.exists()) {
        return false;
    }
    const QString targetFolder = toNative(target);
    QDir targetDir(targetFolder);
    if (!targetDir.exists() && !targetDir.mkpath(targetDir.absolutePath())) {
        return false;
    }
    const QFileInfoList entries =
        QDir(sourceDir.path(), QString(), QDir::Unsorted, QDir::AllEntries).entryInfoList();
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            continue;
        }
        const QString targetPath = join(targetFolder, name);
        if (info.isDir()) {
            if (info.isSymLink()) {
                continue;  // a linked folder could lead back into this one
            }
            if (!copyDirectoryFiles(info.filePath(), targetPath, overwrite)) {
                return false;
            }
            continue;
        }
        // Without overwrite, QFile::copy refuses an existing target, and the copy ends with false.
        if (overwrite && QFileInfo::exists(targetPath)) {
            QFile::remove(targetPath);
        }
        if (!QFile::copy(info.filePath(), targetPath)) {
            return false;
        }
    }
    return true;
}

qint64 PathHelper::getDirSize(const QString& folder) {
    const QString native = toNative(folder);
    qint64 size = 0;
    for (const QFileInfo& info : listing(native, kFileListing)) {
        size += info.size();
    }
    for (const QFileInfo& info : listing(native, kWalkedFolders)) {
        size += getDirSize(join(native, info.fileName()));
    }
    return size;
}

QList<QString> PathHelper::getSubDirs(const QString& folder) {
    return QDir(toNative(folder), QString(), QDir::Unsorted, kFolderListing).entryList();
}

QList<QString> PathHelper::getFilesAscWithCreatedTime(const QString& folder) {
    std::vector<std::pair<qint64, QString>> files;
    collectFiles(toNative(folder), files);
    // Newest first: a larger creation time comes earlier. std::sort is not stable, so files with
    // equal times come in no set order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QString> paths;
    paths.reserve(static_cast<qsizetype>(files.size()));
    for (auto& file : files) {
        paths.append(std::move(file.second));
    }
    return paths;
}

void PathHelper::getPlayLogNames(const std::string& folder, QList<QString>& names) {
    // Only readable files matching "*-*-*.json" are listed, sorted by name; a missing folder gives
    // an empty list.
    const QDir dir(toNative(QString::fromStdString(folder)), QStringLiteral("*-*-*.json"),
                   QDir::Name, QDir::Files | QDir::Readable);
    names = dir.exists() ? dir.entryList() : QList<QString>();
}

bool PathHelper::removeFile(const QString& path) {
    const QString native = toNative(path);
    return QFile::exists(native) && QFile::remove(native);
}

bool PathHelper::removeFiles(const QString& folder, bool recursive, const NameFilter& filter) {
    if (!QDir(toNative(folder)).exists()) {
        return true;
    }
    const QString prefix = withTrailingSeparator(folder);
    bool ok = true;
    for (const QFileInfo& info : listing(prefix, kFullListing)) {
        const QString name = info.fileName();
        const QString path = prefix + name;
        // A link is removed as a link. Write permission is added even to a file the filter then
        // keeps.
        if (info.isFile() || info.isSymLink()) {
            addOwnerWritePermission(path);
            if ((!filter || filter(name)) && !QFile::remove(path)) {
                ok = false;
            }
        } else if (recursive && info.isDir()) {
            // A sub-folder goes through removeDir, which removes the folder itself only when the
            // filter accepts its name.
            if (!removeDir(path, filter)) {
                ok = false;
            }
        }
    }
    return ok;
}

bool PathHelper::removeDir(const QString& folder, const NameFilter& filter) {
    if (!removeFiles(folder, true, filter)) {
        return false;
    }
    QString native = toNative(folder);
    // Trailing separators are cut so that fileName gives the folder's own name, e.g. "/tmp/x/"
    // gives "x"; the size check keeps a lone "/" whole.
    while (native.size() > 1 && native.endsWith(QDir::separator())) {
        native.chop(1);
    }
    // A folder whose name the filter rejects is kept, and that counts as success.
    if (filter && !filter(QFileInfo(native).fileName())) {
        return true;
    }
    // rmdir fails while anything is left inside, such as files the filter kept.
    return QDir().rmdir(native);
}

bool PathHelper::removeCatchFiles(const QString& folder) {
    if (!QDir(toNative(folder)).exists()) {
        return true;
    }
    const QString prefix = withTrailingSeparator(folder);
    const qint64 nowSeconds = LumoTime::getCurrentMilliseconds() / 1000;
    for (const QFileInfo& info : listing(prefix, kFullListing)) {
        if (!info.isFile()) {
            continue;
        }
        const QDateTime created = creationTime(info);
        // Example: a file created 200 s ago is removed (200 > 180), while one exactly 180 s old
        // stays. Sub-folders are not entered.
        if (created.isValid() && nowSeconds - created.toSecsSinceEpoch() > kCacheLifetimeSeconds) {
            QFile::remove(prefix + info.fileName());
        }
    }
    return true;
}

void PathHelper::asyncRemoveFiles(const QString& folder) {
    if (!QDir(toNative(folder)).exists()) {
        return;
    }
    const QString prefix = withTrailingSeparator(folder);
    QStringList paths;
    for (const QFileInfo& info : listing(prefix, kFullListing)) {
        // The list is fixed now, so files added later are untouched; folders in it stay, because
        // removeExistingFiles removes only files.
        paths.append(prefix + info.fileName());
    }
    pathhelper_internal::startDetached(
        [paths = std::move(paths)] { pathhelper_internal::removeExistingFiles(paths); });
}
