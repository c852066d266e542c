/*
 * Keeps, for each task name, the image files the task has shown and a first-play flag, all in one
 * map under a lock. Clearing a task or the whole cache erases the entries and hands their files to
 * a detached task for deletion.
 */
#include "playerbase/utilities/imageplayhelper.h"

#include "utilities/pathhelper_p.h"

namespace {

// The list is captured by value, so the deletion keeps its own copy after the map entry has been
// erased.
void deleteInBackground(const QList<QString>& images) {
    pathhelper_internal::startDetached(
        [images] { pathhelper_internal::removeExistingFiles(images); });
}

}  // namespace

ImagePlayHelper& ImagePlayHelper::getInstance() {
    static ImagePlayHelper instance;
    return instance;
}

void ImagePlayHelper::appendImageName(const QString& task, const QString& path) {
    m_tasks.with([&](QMap<QString, Entry>& tasks) {
        const auto it = tasks.find(task);
        if (it != tasks.end()) {
            it->images.append(path);
            return;
        }
        // A task created here by an image starts with firstPlay false, while a task never seen
        // answers true from getFirstPlayFlag.
        tasks.insert(task, Entry{false, {path}});
    });
}

QList<QString> ImagePlayHelper::getImageName(const QString& task) const {
    return m_tasks.with([&](const QMap<QString, Entry>& tasks) {
        const auto it = tasks.constFind(task);
        return it != tasks.cend() ? it->images : QList<QString>();
    });
}

void ImagePlayHelper::setFirstPlayFlag(const QString& task, bool flag) {
    // operator[] creates an entry for an unknown task, so the flag is kept even before any image
    // is added.
    m_tasks.with([&](QMap<QString, Entry>& tasks) { tasks[task].firstPlay = flag; });
}

bool ImagePlayHelper::getFirstPlayFlag(const QString& task) const {
    return m_tasks.with([&](const QMap<QString, Entry>& tasks) {
        const auto it = tasks.constFind(task);
        return it != tasks.cend() ? it->firstPlay : true;
    });
}

void ImagePlayHelper::clearTaskImageCache(const QString& task) {
    m_tasks.with([&](QMap<QString, Entry>& tasks) {
        const auto it = tasks.find(task);
        if (it == tasks.end()) {
            return;
        }
        if (!it->images.isEmpty()) {
            // Only the start happens under the lock; the files are removed on the detached task,
            // by default a thread of its own.
            deleteInBackground(it->images);
        }
        tasks.erase(it);
    });
}

void ImagePlayHelper::clearCache() {
    m_tasks.with([](QMap<QString, Entry>& tasks) {
        for (const Entry& entry : std::as_const(tasks)) {
            if (!entry.images.isEmpty()) {
                deleteInBackground(entry.images);
            }
        }
        tasks.clear();
    });
}
