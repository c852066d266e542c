#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "playerbase/playerbase_global.h"

// File-system toolbox offered to the programs that host the player: folder creation, copy,
// size, listings, the daily play-log files and several ways of deleting files.
//
// Folder paths are absolute. Paths from outside may use "\" or "/" as separators; entry paths
// are built as the folder, the native separator and the entry name taken from the folder's own
// listing. The creation time of a file is its birth time, or its modification time where the
// file system keeps no birth time. Nothing is cached between calls, and no call reports an
// error beyond its result.
class PLAYERBASE_EXPORT PathHelper {
public:
    // Answers whether an entry (a file or folder name) is to be removed.
    using NameFilter = std::function<bool(const QString& name)>;

    PathHelper() = default;
    PathHelper(const PathHelper&) = default;
    PathHelper(PathHelper&&) = default;
    PathHelper& operator=(const PathHelper&) { return *this; }
    PathHelper& operator=(PathHelper&&) { return *this; }

    static PathHelper& getInstance();

    // Creates `folder` with its missing parents when it doesn't exist.
    void checkDir(const QString& folder);
    // Makes the folder chain of `path` one component at a time and answers the resulting path
    // in native separators; an existing path is answered as given.
    QString mkMutiDir(const QString& path);
    // Copies the folder `source` into `target` (created when missing), sub-folders included.
    // Without `overwrite`, a file already present in the target makes the copy fail. The first
    // failure ends the copy with false; what was copied before it stays.
    bool copyDirectoryFiles(const QString& source, const QString& target, bool overwrite);
    // Total size in bytes of the files below `folder`; 0 for a missing folder.
    qint64 getDirSize(const QString& folder);
    // Names of the sub-folders of `folder`, hidden ones too, unsorted.
    QList<QString> getSubDirs(const QString& folder);
    // Full paths of every file below `folder`, newest creation time first.
    QList<QString> getFilesAscWithCreatedTime(const QString& folder);
    // Replaces `names` with the names of the readable "*-*-*.json" files of `folder` (UTF-8),
    // in ascending name order; empty for a missing folder.
    void getPlayLogNames(const std::string& folder, QList<QString>& names);

    // Removes the file `path`; false when it is missing or could not be removed.
    bool removeFile(const QString& path);
    // Removes the files and symbolic links of `folder` that `filter` accepts (all without a
    // filter), and with `recursive` its sub-folders through removeDir. A file gets its owner's
    // write permission first (no other permission bit changes; a symbolic link is never
    // followed). True when nothing failed or the folder is missing.
    bool removeFiles(const QString& folder, bool recursive, const NameFilter& filter = {});
    // Empties `folder` through removeFiles and removes it, unless `filter` rejects the folder's
    // own name (then it stays and the answer is true). False when an entry or the folder itself
    // could not be removed.
    bool removeDir(const QString& folder, const NameFilter& filter = {});
    // Removes the files of `folder` (not its sub-folders) created more than 180 seconds ago.
    // Always true.
    bool removeCatchFiles(const QString& folder);
    // Lists `folder` now and removes its files on a detached thread; sub-folders stay.
    // Throws std::system_error when the thread cannot be started.
    void asyncRemoveFiles(const QString& folder);
};
