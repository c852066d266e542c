#pragma once

// The daily play log: every finished (or cut short) play of a media item becomes one JSON line
// in the day's file of the play-log folder ("yyyy-MM-dd.json"). Entries are written at once and
// every 30 seconds. Lives on the schedule thread, which starts it and feeds it.
//
// The programme identity that travels with each entry is a pair of texts: the MD5 text of the
// plan-list file and the solution's name. The schedule keeps one pair for normal play and one
// for the urgent spot; both are process-wide and readable from any thread.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "playerbase/jsonserializer/model/programrecords.h"

class QTimer;

namespace lw {
struct Widget;
}

using ProgramIdentity = std::pair<std::string, std::string>;

class PlayLog : public QObject {
    Q_OBJECT

public:
    static constexpr int kFlushIntervalMs = 30000;
    // The most entries kept waiting for a day file that can't be written; beyond it the oldest
    // are dropped, and counted in the log.
    static constexpr std::size_t kMaxPending = 5000;

    static PlayLog& getInstance();

    // Sets the folder (the data folder's "play_log" when `folder` is empty), creates it
    // accessible to its owner only (day files are 0600 too), and
    // starts the timed flushes once. The timer belongs to the calling thread: when that
    // thread finishes, the last flush runs there and the timer goes; a later init makes a new
    // one.
    void init(const std::string& folder);
    // Records the play of `widget` (its play times, a new entry id, its duration, name and
    // mid, and the programme identity) and flushes. A widget whose start and end times are
    // both 0 records nothing; a null widget only flushes.
    void writeLog(const lw::Widget* widget, const ProgramIdentity& identity);
    // Appends the pending entries to the day's file, registering the file for upload the
    // first time in a day. Before its first write to a day file that it has not written whole
    // itself, it takes the file back to its last line feed: what follows it is a line cut short
    // (by a power cut), and is dropped with a log line. The batch is synced to the disk before
    // its entries count as written. An entry whose write fails (a full disk) leaves nothing of
    // its line in the file and stays pending, with those after it, in order; an entry that
    // cannot be serialised is dropped. At most kMaxPending entries wait: a new one beyond them drops the
    // oldest (logged when dropping starts, and with their count once all are written).
    void flush();

    std::string folder() const;
    std::size_t pendingCount() const;
    bool hasTimer() const;

    // The programme identity of normal play, or of the urgent spot.
    static ProgramIdentity programIdentity(bool spot);
    static void setProgramIdentity(bool spot, const ProgramIdentity& identity);

    // A new entry id: the time in milliseconds as 12 hex digits, then random hex digits in the
    // groups 4-4-4-8, version 4 and variant 8 to b.
    static std::string makeEntryId();

private slots:
    void slotTimerOut();

private:
    PlayLog();
    // Touches nothing outside the object: the last flush ran when the timer's thread ended. It
    // takes the object's lock once, so that it follows the last thread that changed the object.
    ~PlayLog() override;

    // Registers the day's file in the upload table, unless its row already names it.
    void writeUploadData();
    void dropTimer();

    // The schedule thread writes; the last flush runs as that thread ends, and a later start
    // may run on another thread: one lock over the state.
    mutable std::recursive_mutex m_mutex;
    std::string m_folder;
    // The flush timer, on the thread that called init; null before and after.
    QTimer* m_timer = nullptr;
    std::vector<lw::LogFileInfo> m_pending;
    // Entries dropped since the pending list was last written whole.
    std::size_t m_dropped = 0;
    // The day file this log knows to end with a whole line: it checked the file's end, and
    // everything it wrote to it since went in whole. Any other day file is checked for a part
    // line before the first write to it.
    QString m_wholeFile;
};
