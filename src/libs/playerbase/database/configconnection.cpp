/*
 * Each thread gets its own Qt SQLite connection to the one configuration file. A thread_local
 * holder registers the connection on first use, then closes and removes it when the thread ends.
 * database() opens only after makePrivateFile has created the file or tightened its mode, so when
 * that fails the handle stays closed. The recursive mutex is one for the whole process and
 * serialises statements across all threads' connections.
 */
#include "database/configconnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "playerbase/utilities/playerpath.h"

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
const QString kDatabaseFileName = QStringLiteral("/lumoconfigdatabase.db");

// The name of the calling thread's connection while it is registered; removes the connection
// when the thread ends.
class ThreadConnectionName {
public:
    ThreadConnectionName() = default;
    ThreadConnectionName(const ThreadConnectionName&) = delete;
    ThreadConnectionName& operator=(const ThreadConnectionName&) = delete;
    ~ThreadConnectionName() { release(); }

    const QString& name() {
        if (m_name.isEmpty()) {
            // The thread id keeps the names of live threads' connections apart; the name is
            // registered once and reused until release.
            m_name = QStringLiteral("lumoconfig-%1").arg(getCurrentThreadId());
            QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_name);
            db.setDatabaseName(ConfigConnection::databaseFile());
        }
        return m_name;
    }

    void release() {
        if (m_name.isEmpty()) {
            return;
        }
        {
            // The handle is scoped so that it is destroyed before removeDatabase, which Qt expects
            // when no handle to the connection remains.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

private:
    QString m_name;
};

// The destructor runs at thread exit and releases that thread's connection.
thread_local ThreadConnectionName t_connection;

}  // namespace

QString ConfigConnection::databaseFile() {
    return PlayerPath::getInstance().getdbPath() + kDatabaseFileName;
}

QSqlDatabase ConfigConnection::database() {
    QSqlDatabase db = QSqlDatabase::database(t_connection.name(), false);
    // While closed, each call tries again; a failed open returns the closed handle.
    if (!db.isOpen() && makePrivateFile(db.databaseName())) {
        db.open();
    }
    return db;
}

bool ConfigConnection::isOpen() {
    return QSqlDatabase::database(t_connection.name(), false).isOpen();
}

QString ConfigConnection::connectionName() {
    return t_connection.name();
}

void ConfigConnection::closeThreadConnection() {
    t_connection.release();
}

std::recursive_mutex& ConfigConnection::mutex() {
    // Recursive, so a method holding it can take it again through another method: copyData calls
    // InitSystem_info, and createProtoDatabase calls copyData.
    static std::recursive_mutex lock;
    return lock;
}

bool ConfigConnection::makePrivateFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_CREAT with mode 0600 makes a new file owner-only, since the umask can only narrow it.
    // O_RDONLY leaves an existing file's contents untouched.
    const int fd = ::open(native.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // fchmod also narrows a file that existed with a wider mode. A failure is only logged, because
    // the file exists and can still be opened.
    const bool isPrivate = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!isPrivate) {
        LOG_WARN("could not make {} private to its owner", path.toStdString());
    }
    return true;
}

bool ConfigConnection::makePrivateFolder(const QString& path) {
    if (!QFileInfo(path).isDir()) {
        return false;
    }
    // Owner read, write and execute, which is 0700. A path that is not a folder answers false and
    // is left unchanged.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
