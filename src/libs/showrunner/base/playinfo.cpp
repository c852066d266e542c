/*
 * Implements the page-figure store as one function-local static instance. Each accessor holds
 * m_mutex for its single read or write, and the time map is returned as a copy.
 */
#include "base/playinfo.h"

PlayInfo* PlayInfo::getInstance() {
    static PlayInfo info;
    return &info;
}

void PlayInfo::setPageCount(int count) {
    std::lock_guard lock(m_mutex);
    m_pageCount = count;
}

int PlayInfo::getPageCount() const {
    std::lock_guard lock(m_mutex);
    return m_pageCount;
}

void PlayInfo::setCurrentPage(int index) {
    std::lock_guard lock(m_mutex);
    m_currentPage = index;
}

int PlayInfo::getCurrentPage() const {
    std::lock_guard lock(m_mutex);
    return m_currentPage;
}

void PlayInfo::setTotalPlayTime(qint64 seconds) {
    std::lock_guard lock(m_mutex);
    m_totalPlayTime = seconds;
}

qint64 PlayInfo::getTotalPlayTime() const {
    std::lock_guard lock(m_mutex);
    return m_totalPlayTime;
}

// emplace adds nothing when `index` is already present, so the first time recorded for a page
// stays.
void PlayInfo::insertPageTime(int index, qint64 milliseconds) {
    std::lock_guard lock(m_mutex);
    m_pageTimeMap.emplace(index, milliseconds);
}

void PlayInfo::insertPageRepeatCount(int index, int count) {
    std::lock_guard lock(m_mutex);
    m_pageRepeatMap.emplace(index, count);
}

void PlayInfo::clearPageMaps() {
    std::lock_guard lock(m_mutex);
    m_pageTimeMap.clear();
    m_pageRepeatMap.clear();
}

std::map<int, qint64> PlayInfo::getPageTimeMap() const {
    std::lock_guard lock(m_mutex);
    return m_pageTimeMap;
}

int PlayInfo::getPageRepeatCount(int index) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_pageRepeatMap.find(index);
    // A page with no stored count counts as played once.
    return it == m_pageRepeatMap.end() ? 1 : it->second;
}

// For example, start 0 and end 3725 give 1 hour, (3725 − 3600) / 60 = 2 minutes and 3725 % 60 = 5
// seconds, so "01:02:05"; an end of 90000 gives "25:00:00".
QString PlayInfo::formatPlayTime(qint64 start, qint64 end) {
    const qint64 duration = end - start;
    const qint64 hours = duration / 3600;
    const qint64 minutes = (duration - hours * 3600) / 60;
    const qint64 seconds = duration % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(static_cast<int>(hours), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(minutes), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(seconds), 2, 10, QLatin1Char('0'));
}
