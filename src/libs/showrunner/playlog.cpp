/*
 * Records each played media item as a JSON line in one file per day under a log folder. writeLog
 * builds an entry from a widget's play times, a fresh id and the caller's programme identity,
 * queues it and flushes at once. The timer that init starts flushes again every kFlushIntervalMs.
 * Identities for normal play and for the urgent spot are process-wide and sit behind their own
 * mutex, apart from the log.
 */
#include "playlog.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <random>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <common/filehelper.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/jsontext.h"
#include "playerbase/jsonserializer/scenetree.h"
#include "playerbase/utilities/playerpath.h"

namespace {

std::mutex& identityMutex() {
    static std::mutex mutex;
    return mutex;
}

ProgramIdentity& identity(bool spot) {
    static ProgramIdentity normal;
    static ProgramIdentity urgentSpot;
    return spot ? urgentSpot : normal;
}

}  // namespace

PlayLog::PlayLog() = default;

PlayLog::~PlayLog() {
    if (m_timer) {
        m_timer->stop();
        flush();
    }
}

PlayLog& PlayLog::getInstance() {
    static PlayLog log;
    return log;
}

// Calling init again moves later flushes to the new folder but keeps the first timer. An empty
// folder falls back to the base data directory with "play_log" appended.
void PlayLog::init(const std::string& folder) {
    m_folder = folder.empty()
                   ? PlayerPath::getInstance().getorvaneBaseDir().toStdString() + "play_log"
                   : folder;
    if (!FileHelper::checkDir(m_folder)) {
        LOG_ERROR("path {} not created successful", m_folder);
    }
    if (m_timer) {
        return;
    }
    m_timer = std::make_shared<QTimer>();
    connect(m_timer.get(), &QTimer::timeout, this, &PlayLog::slotTimerOut, Qt::DirectConnection);
    LOG_DEBUG("PlayLog::init() enter other");
    m_timer->start(kFlushIntervalMs);
}

void PlayLog::writeLog(const lw::Widget* widget, const ProgramIdentity& programme) {
    if (widget == nullptr) {
        flush();
        return;
    }
    // A widget with neither time set is logged and dropped, not recorded.
    if (widget->mStartTimeMillis == 0 && widget->mEndTimeMillis == 0) {
        LOG_INFO("writeLog mStartTimeMillis {} writeLog mEndTimeMillis{}", widget->mStartTimeMillis,
                 widget->mEndTimeMillis);
        return;
    }
    lw::LogFileInfo entry;
    entry.in = LumoTime::formatDateTime(widget->mStartTimeMillis);
    entry.out = LumoTime::formatDateTime(widget->mEndTimeMillis);
    entry.uuid = makeEntryId();
    LOG_INFO("writeLog generate uuid is : {}", entry.uuid);
    entry.duration = widget->duration;
    entry.mid = widget->mid;
    entry.mediaName = widget->name;
    entry.md5 = programme.first;
    entry.name = programme.second;
    m_pending.push_back(std::move(entry));
    // The timer then only retries entries that a failed open left waiting.
    flush();
}

void PlayLog::flush() {
    if (m_pending.empty()) {
        return;
    }
    // The day is read at flush time, so an entry queued before midnight but written after it lands
    // in the next day's file.
    const std::string day = LumoTime::formatDate(LumoTime::getCurrentMilliseconds());
    const QString path = QString::fromStdString(m_folder + "/" + day + ".json");
    LOG_DEBUG("will record {} play log to file.", m_pending.size());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        LOG_ERROR("play long file {} open error: {}", path.toStdString(),
                  file.errorString().toStdString());
        // Pending entries are kept, so the next flush or timer tick tries again.
        return;
    }
    for (const auto& entry : m_pending) {
        std::string text;
        if (!lw::to_string(entry, text)) {
            LOG_ERROR("write log failed, media mid:{}, name:{}, in:{}", entry.mid, entry.mediaName,
                      entry.in);
            // An entry that can't be serialised is skipped here and still dropped by the clear
            // below.
            continue;
        }
        text += '\n';
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.flush();
    }
    file.close();
    m_pending.clear();
}

void PlayLog::slotTimerOut() {
    flush();
}

ProgramIdentity PlayLog::programIdentity(bool spot) {
    std::lock_guard lock(identityMutex());
    return identity(spot);
}

void PlayLog::setProgramIdentity(bool spot, const ProgramIdentity& value) {
    std::lock_guard lock(identityMutex());
    identity(spot) = value;
}

// Example: at 255 ms the time part is "0000000000ff". Each digit takes the top 4 bits of a 32-bit
// draw (0 to 15), and the variant takes the top 2 bits to pick from "89ab". The id has 36
// characters in all.
std::string PlayLog::makeEntryId() {
    std::random_device source;
    std::mt19937 generator(source());
    const auto digit = [&generator] { return "0123456789abcdef"[generator() >> 28]; };
    char time[32];
    std::snprintf(time, sizeof time, "%012" PRIx64,
                  static_cast<std::uint64_t>(LumoTime::getCurrentMilliseconds()));
    std::string id = time;
    id += '-';
    for (int i = 0; i < 4; ++i) {
        id += digit();
    }
    id += "-4";
    for (int i = 0; i < 3; ++i) {
        id += digit();
    }
    id += '-';
    id += "89ab"[generator() >> 30];
    for (int i = 0; i < 3; ++i) {
        id += digit();
    }
    id += '-';
    for (int i = 0; i < 8; ++i) {
        id += digit();
    }
    return id;
}
