#pragma once

// Page figures of the solution that plays (page count, current page, total play time, each
// page's play time and repeat count), carried from the schedule tree to the front's progress
// display, and the two signals that link them. Written on the schedule thread and read on the
// GUI thread: every member is read and written under the object's own lock, maps are handed
// out as copies.

#include <QObject>
#include <QString>

#include <map>
#include <mutex>

class PlayInfo : public QObject {
    Q_OBJECT

public:
    static PlayInfo* getInstance();

    void setPageCount(int count);
    int getPageCount() const;
    void setCurrentPage(int index);
    int getCurrentPage() const;
    void setTotalPlayTime(qint64 seconds);
    qint64 getTotalPlayTime() const;

    // Each adds an entry only for an index not there yet; an existing entry keeps its value.
    void insertPageTime(int index, qint64 milliseconds);
    void insertPageRepeatCount(int index, int count);
    // Empties both maps, so that they describe the solution that starts next.
    void clearPageMaps();

    std::map<int, qint64> getPageTimeMap() const;
    // The stored repeat count of `index`, or 1 when it has none.
    int getPageRepeatCount(int index) const;

    // The duration from `start` to `end` seconds as "hh:mm:ss"; hours are not limited to 24.
    static QString formatPlayTime(qint64 start, qint64 end);

signals:
    void pageChanged(int index);
    void volumeChanged(float volume);

private:
    PlayInfo() = default;

    mutable std::mutex m_mutex;
    int m_pageCount = 0;
    int m_currentPage = 0;
    qint64 m_totalPlayTime = 0;
    std::map<int, qint64> m_pageTimeMap;
    std::map<int, int> m_pageRepeatMap;
};
