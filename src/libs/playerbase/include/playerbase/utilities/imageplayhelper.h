#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "playerbase/playerbase_global.h"
#include "playerbase/utilities/guarded.h"

// Remembers, per play task, the cached image files the task has produced and whether the task
// plays for the first time, and deletes a task's images (or all of them) in the background.
//
// Any thread may call it: the task table is read and changed under the object's lock. The
// deleting threads work on their own copies of the file lists.
class PLAYERBASE_EXPORT ImagePlayHelper {
public:
    static ImagePlayHelper& getInstance();

    // Adds `path` to the task's list (a new task starts with its first-play flag false).
    void appendImageName(const QString& task, const QString& path);
    // The task's image paths in the order they were added; empty for an unknown task.
    QList<QString> getImageName(const QString& task) const;
    void setFirstPlayFlag(const QString& task, bool flag);
    // True for a task without an entry.
    bool getFirstPlayFlag(const QString& task) const;
    // Forgets the task and deletes its files on a detached thread.
    void clearTaskImageCache(const QString& task);
    // Forgets every task and deletes their files, one detached thread per task.
    void clearCache();

private:
    struct Entry {
        bool firstPlay = false;
        QList<QString> images;
    };
    Guarded<QMap<QString, Entry>> m_tasks;
};
