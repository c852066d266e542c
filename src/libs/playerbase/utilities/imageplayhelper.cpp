#include "playerbase/utilities/imageplayhelper.h"

#include "utilities/pathhelper_p.h"

namespace {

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
    const auto it = m_tasks.find(task);
    if (it != m_tasks.end()) {
        it->images.append(path);
        return;
    }
    m_tasks.insert(task, Entry{false, {path}});
}

QList<QString> ImagePlayHelper::getImageName(const QString& task) const {
    const auto it = m_tasks.constFind(task);
    return it != m_tasks.cend() ? it->images : QList<QString>();
}

void ImagePlayHelper::setFirstPlayFlag(const QString& task, bool flag) {
    m_tasks[task].firstPlay = flag;
}

bool ImagePlayHelper::getFirstPlayFlag(const QString& task) const {
    const auto it = m_tasks.constFind(task);
    return it != m_tasks.cend() ? it->firstPlay : true;
}

void ImagePlayHelper::clearTaskImageCache(const QString& task) {
    const auto it = m_tasks.find(task);
    if (it == m_tasks.end()) {
        return;
    }
    if (!it->images.isEmpty()) {
        deleteInBackground(it->images);
    }
    m_tasks.erase(it);
}

void ImagePlayHelper::clearCache() {
    for (const Entry& entry : std::as_const(m_tasks)) {
        if (!entry.images.isEmpty()) {
            deleteInBackground(entry.images);
        }
    }
    m_tasks.clear();
}
