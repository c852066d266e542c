#include "playlog/playlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <common/filehelper.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "playerbase/database/configdatacommon.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/scenetree.h"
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

// Appends all of `text` to the file open at `fd` (in append mode), or nothing: a write that
// fails or falls short is taken back, so that the file never holds part of a line. 0, or the
// error.
int appendWhole(int fd, const std::string& text) {
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        return errno;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            const int error = count < 0 ? errno : EIO;
            if (done > 0 && ::ftruncate(fd, before.st_size) != 0) {
                LOG_ERROR("play log: can't take back a part line: {}", std::strerror(errno));
            }
            return error;
        }
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

// Takes the file at `path` back to the end of its last whole line, and makes that lasting:
// what follows its last line feed is what remains of a line whose write was cut short (a power
// cut, a crash of the machine), never a whole entry. A missing file, or one that is not a
// regular file, is left as it is. 0, or the error.
int dropPartLine(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    int error = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISREG(st.st_mode) && st.st_size > 0) {
        // Back from the end, a block at a time, to the last line feed.
        off_t end = st.st_size;
        off_t keep = 0;
        char block[4096];
        constexpr off_t kBlock = sizeof block;
        bool found = false;
        while (end > 0 && !found && error == 0) {
            const off_t start = end > kBlock ? end - kBlock : 0;
            const ssize_t count = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count != end - start) {
                error = count < 0 ? errno : EIO;
                break;
            }
            for (ssize_t i = count; i > 0 && !found; --i) {
                if (block[i - 1] == '\n') {
                    keep = start + i;
                    found = true;
                }
            }
            end = start;
        }
        if (error == 0 && keep < st.st_size) {
            if (::ftruncate(fd, keep) != 0 || ::fdatasync(fd) != 0) {
                error = errno;
            } else {
                LOG_WARN("play log: {} ended in a part line; {} bytes dropped", path.toStdString(),
                         static_cast<std::int64_t>(st.st_size - keep));
            }
        }
    }
    ::close(fd);
    return error;
}

// Makes a new entry of `folder` lasting (the day file it has just created).
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::fsync(fd) != 0) {
        LOG_ERROR("play log: can't sync the folder {}: {}", folder, std::strerror(errno));
    }
    ::close(fd);
}

}  // namespace

PlayLog::PlayLog() = default;

// No flush and no call out of the object: at process exit the database, the logger and the
// timer's thread may be gone already. The last flush ran when the timer's thread ended. The
// lock is taken once so that the members are destroyed after the last thread that changed them
// (the timer's thread, dropping the timer as it ended) let go of it: that thread's end is not
// otherwise ordered before this destructor for a race checker.
PlayLog::~PlayLog() {
    std::lock_guard lock(m_mutex);
}

PlayLog& PlayLog::getInstance() {
    static PlayLog log;
    return log;
}

std::string PlayLog::folder() const {
    std::lock_guard lock(m_mutex);
    return m_folder;
}

std::size_t PlayLog::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

bool PlayLog::hasTimer() const {
    std::lock_guard lock(m_mutex);
    return m_timer != nullptr;
}

void PlayLog::init(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    m_folder = folder.empty()
                   ? PlayerPath::getInstance().getorvaneBaseDir().toStdString() + "play_log"
                   : folder;
    if (std::string reason; !FileHelper::makePrivateDir(m_folder, &reason)) {
        LOG_ERROR("path {} not created successful: {}", m_folder, reason);
    }
    if (m_timer) {
        return;
    }
    // The log itself may live on another thread, so the timer cannot be its child: it belongs
    // to this thread alone.
    m_timer = new QTimer();
    connect(m_timer, &QTimer::timeout, this, &PlayLog::slotTimerOut, Qt::DirectConnection);
    // The last flush runs on the timer's thread as it ends; the timer goes with it.
    connect(
        QThread::currentThread(), &QThread::finished, m_timer, [this] { dropTimer(); },
        Qt::DirectConnection);
    LOG_DEBUG("PlayLog::init() enter other");
    m_timer->start(kFlushIntervalMs);
}

void PlayLog::dropTimer() {
    std::lock_guard lock(m_mutex);
    if (!m_timer) {
        return;
    }
    m_timer->stop();
    flush();
    // Deleted on its own thread, by the deferred deletions its thread's end delivers.
    m_timer->deleteLater();
    m_timer = nullptr;
}

void PlayLog::writeLog(const lw::Widget* widget, const ProgramIdentity& programme) {
    std::lock_guard lock(m_mutex);
    if (widget == nullptr) {
        flush();
        return;
    }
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
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        const QString location = JniHelper::getLongAndLatitudeInfo();
        LOG_DEBUG("get fixed point info is {}", location.toStdString());
        try {
            lw::FixedPoint point;
            lw::from_json(nlohmann::json::parse(location.toStdString()), point);
            entry.longitude = point.longitude;
            entry.latitude = point.latitude;
        } catch (const std::exception&) {
            LOG_DEBUG("cannot parse fixed fixed point play {}", location.toStdString());
        }
    }
    m_pending.push_back(std::move(entry));
    if (m_pending.size() > kMaxPending) {
        if (m_dropped == 0) {
            LOG_ERROR("play log: more than {} entries wait to be written; the oldest are dropped",
                      kMaxPending);
        }
        m_pending.erase(m_pending.begin());
        ++m_dropped;
    }
    flush();
}

void PlayLog::flush() {
    std::lock_guard lock(m_mutex);
    // Before init there is no folder: the entries wait for it instead of going to "/".
    if (m_pending.empty() || m_folder.empty()) {
        return;
    }
    const std::string day = LumoTime::formatDate(LumoTime::getCurrentMilliseconds());
    const QString path = QString::fromStdString(m_folder + "/" + day + ".json");
    LOG_DEBUG("will record {} play log to file.", m_pending.size());
    // A day file this log has not written whole itself (one a last run left, perhaps cut short
    // by a power cut) is first taken back to its last whole line, so that the entries start on
    // a line of their own.
    if (path != m_wholeFile) {
        if (const int error = dropPartLine(path)) {
            LOG_ERROR("play log: can't take {} back to its last whole line: {}",
                      path.toStdString(), std::strerror(error));
            return;
        }
        m_wholeFile = path;
    }
    writeUploadData();
    const bool created = !QFileInfo::exists(path);
    // Readable by the owner only: with fixed-point play the entries hold the device's positions.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        LOG_ERROR("play long file {} open error: {}", path.toStdString(), std::strerror(errno));
        return;
    }
    struct stat before {};
    const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    // Entries leave the list once written whole and on the disk (or once found unserialisable);
    // a failed write leaves nothing of its line in the file and keeps that entry and those after
    // it for a later flush, in order.
    std::size_t done = 0;
    bool wrote = false;
    for (; done < m_pending.size(); ++done) {
        const auto& entry = m_pending[done];
        std::string text;
        if (!lw::to_string(entry, text)) {
            LOG_ERROR("write log failed, media mid:{}, name:{}, in:{}", entry.mid, entry.mediaName,
                      entry.in);
            continue;
        }
        text += '\n';
        if (const int error = appendWhole(fd, text)) {
            LOG_ERROR("write log failed, media mid:{}, name:{}, in:{}: {}", entry.mid,
                      entry.mediaName, entry.in, std::strerror(error));
            // Where the part line could not be taken back, the next flush finds it and drops it.
            m_wholeFile.clear();
            break;
        }
        wrote = true;
    }
    // One data sync for the batch: a power cut loses at most the entries still pending.
    if (wrote && regular && ::fdatasync(fd) != 0) {
        const int error = errno;
        LOG_ERROR("play log: {} could not be synced to the disk: {}", path.toStdString(),
                  std::strerror(error));
        // Not on the disk: the batch is taken back and written again by a later flush. Where it
        // cannot be taken back it stays in the file, and counts as written.
        if (::ftruncate(fd, before.st_size) == 0) {
            done = 0;
        } else {
            m_wholeFile.clear();
        }
    }
    ::close(fd);
    if (created && wrote) {
        syncFolder(m_folder);
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
    if (m_pending.empty() && m_dropped > 0) {
        LOG_ERROR("play log: {} entries were dropped while the day file could not be written",
                  m_dropped);
        m_dropped = 0;
    }
    JniHelper bridge;
    bridge.flushPlayLog(QString::fromStdString(day));
}

void PlayLog::writeUploadData() {
    LOG_INFO("PlayLog::writeUploadData() begin:{}", LumoTime::getCurrentMilliseconds());
    const std::string day = LumoTime::formatDate(LumoTime::getCurrentMilliseconds());
    // The path of the file itself: a backslash would name another file here.
    const std::string registered = m_folder + "/" + day + ".json";
    LOG_INFO("PlayLog::writeUploadData() fileCachePath:{}", registered);
    auto& database = ConfigDataCommon::getInstance();
    UploadTableData found;
    const bool haveRow = database.getData(TABLE_UPLOAD, QString::fromStdString(day), found);
    LOG_INFO("PlayLog::writeUploadData() getDataInfo.srcFilePath:{}", found.srcFilePath);
    if (haveRow && found.srcFilePath == registered) {
        return;
    }
    LOG_INFO("PlayLog::writeUploadData() getDataInfo success");
    UploadTableData row;
    row.id = 0;
    row.dbversion = found.dbversion;
    row.date = day;
    row.srcFilePath = registered;
    row.startPosition = 0;
    const QFileInfo info(QString::fromStdString(registered));
    row.totalSize = info.exists() ? info.size() : 0;
    row.finishType = 0;
    database.updateData(TABLE_UPLOAD, row);
    LOG_INFO("PlayLog::writeUploadData() end:{}", LumoTime::getCurrentMilliseconds());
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
