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
    writeUploadData();
    // Readable by the owner only: with fixed-point play the entries hold the device's positions.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        LOG_ERROR("play long file {} open error: {}", path.toStdString(), std::strerror(errno));
        return;
    }
    // Entries leave the list once written whole (or once found unserialisable); a failed write
    // leaves nothing of its line in the file and keeps that entry and those after it for a later
    // flush, in order.
    std::size_t done = 0;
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
            break;
        }
    }
    ::close(fd);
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
