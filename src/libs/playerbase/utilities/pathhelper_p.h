#pragma once

// Internals that PathHelper and ImagePlayHelper share, with the two seams tests replace:
// where a file's birth time comes from, and how background deletions are started.

#include <functional>

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

namespace pathhelper_internal {

// The birth time of a file, or an invalid QDateTime where the file system keeps none.
using BirthTimeReader = std::function<QDateTime(const QFileInfo&)>;
// Runs a piece of work on its own, detached thread.
using TaskStarter = std::function<void(std::function<void()>)>;

// Replace the birth-time source or the task starter; an empty function brings the default
// back. Set them before any use, never while other threads call in.
void setBirthTimeReader(BirthTimeReader reader);
void setTaskStarter(TaskStarter starter);

// The file's birth time, else its modification time; invalid when neither is known.
QDateTime creationTime(const QFileInfo& info);

// Starts `work` through the task starter (by default a new detached std::thread, whose
// std::system_error reaches the caller).
void startDetached(std::function<void()> work);

// Removes every path of `paths` that is an existing file or symbolic link; failures are ignored.
void removeExistingFiles(const QStringList& paths);

}  // namespace pathhelper_internal
