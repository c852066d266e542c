#pragma once

// Shared pieces of the configuration database tests: a private home for the test process, a
// fresh configuration database for every test, older databases made from the SQL fixtures,
// and the sqlite3 tool to look at a database independently of the code under test.

#include <memory>
#include <sstream>
#include <string>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "playerbase/utilities/playerpath.h"

namespace dbtest {

// The folder of the database fixtures.
inline QString fixture(const QString& name) {
    return QStringLiteral(KINORA_FIXTURES_DIR "/database/") + name;
}

inline std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll().toStdString();
}

// Runs the sqlite3 tool on `database` with `input` as its commands; answers its output.
inline std::string sqlite3(const QString& database, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {database});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "sqlite3 did not start";
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty()) {
        ADD_FAILURE() << "sqlite3: " << errors.toStdString();
    }
    return process.readAllStandardOutput().toStdString();
}

// The schema and the rows of every table of `database`, in the order the tables were made, as
// text that does not change with the sqlite3 tool's version: for each table a line
// "table <name>", one line per column as PRAGMA table_info gives it
// (position|name|type|not null|default|primary key), then one line per row in row order, each
// value quoted as an SQL literal (so that 3 and '3' differ). SQLite's own tables are left out.
inline std::string tablesAndRows(const QString& database) {
    std::istringstream names(
        sqlite3(database,
                "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' "
                "order by rowid;"));
    QByteArray script;
    for (std::string name; std::getline(names, name);) {
        const QByteArray table = QByteArray::fromStdString(name);
        script += ".mode list\n.print table " + table + "\nPRAGMA table_info(" + table +
                  ");\n.mode quote\nselect * from " + table + " order by rowid;\n";
    }
    return sqlite3(database, script);
}

// Makes a database from a fixture's SQL text.
inline void makeDatabase(const QString& database, const QString& sqlFixture) {
    sqlite3(database, QByteArray::fromStdString(readFile(fixture(sqlFixture))));
}

// Captures the log lines written while it exists, each led by its level ("error ...",
// "debug ..."), so that a test can look for lines of one level. Restores the previous logger.
class LevelLog {
public:
    LevelLog() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_out);
        sink->set_pattern("%l %v");
        auto logger = std::make_shared<spdlog::logger>("levels", sink);
        logger->set_level(spdlog::level::trace);
        SpdLogger::getInstance().setSpdLog(logger);
    }
    ~LevelLog() { SpdLogger::getInstance().setSpdLog(m_previous); }
    LevelLog(const LevelLog&) = delete;
    LevelLog& operator=(const LevelLog&) = delete;

    // The lines of `level` ("error", "warning", ...), one per line.
    std::string lines(const std::string& level) const {
        std::istringstream in(m_out.str());
        std::string result;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(level + " ", 0) == 0) {
                result += line + "\n";
            }
        }
        return result;
    }

private:
    std::ostringstream m_out;
    std::shared_ptr<spdlog::logger> m_previous;
};

// The permission bits of a file or folder.
inline int mode(const QString& path) {
    const QFileDevice::Permissions p = QFile::permissions(path);
    int bits = 0;
    bits |= p & QFileDevice::ReadOwner ? 0400 : 0;
    bits |= p & QFileDevice::WriteOwner ? 0200 : 0;
    bits |= p & QFileDevice::ExeOwner ? 0100 : 0;
    bits |= p & QFileDevice::ReadGroup ? 0040 : 0;
    bits |= p & QFileDevice::WriteGroup ? 0020 : 0;
    bits |= p & QFileDevice::ExeGroup ? 0010 : 0;
    bits |= p & QFileDevice::ReadOther ? 0004 : 0;
    bits |= p & QFileDevice::WriteOther ? 0002 : 0;
    bits |= p & QFileDevice::ExeOther ? 0001 : 0;
    return bits;
}

// The home of this test process: a temporary folder that HOME and the XDG folders point at
// before anything asks PlayerPath for a folder (PlayerPath keeps its folders for the life of
// the process), so that parallel test processes never share a database.
inline const QString& processHome() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kinora-dbtest-XXXXXX"));
    static const QString home = [] {
        const QString path = dir.path();
        qputenv("HOME", QFile::encodeName(path));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/.local/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
        return path;
    }();
    return home;
}

// Every test starts without a configuration database and with an empty "ProgramData"
// folder of its own for the older databases.
class DatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { processHome(); }

    void SetUp() override {
        removeDatabase();
        ASSERT_TRUE(m_programData.isValid());
        qputenv("ProgramData", QFile::encodeName(m_programData.path()));
    }

    void TearDown() override {
        removeDatabase();
        qunsetenv("ProgramData");
    }

    static QString databaseFile() { return ConfigConnection::databaseFile(); }

    // The folder of the older databases below this test's ProgramData, created.
    QString oldDbDir() const {
        const QString dir = m_programData.path() + QStringLiteral("/NIMBEX2.0/db");
        QDir().mkpath(dir);
        return dir;
    }

    void makeOldDatabases() {
        makeDatabase(oldDbDir() + QStringLiteral("/playlist_info.db"),
                     QStringLiteral("old_playlist_info.sql"));
        makeDatabase(oldDbDir() + QStringLiteral("/system.db"), QStringLiteral("old_system.sql"));
    }

    static void removeDatabase() {
        ConfigConnection::closeThreadConnection();
        QFile::remove(databaseFile());
        QFile::remove(databaseFile() + QStringLiteral("-journal"));
    }

    QTemporaryDir m_programData;
};

}  // namespace dbtest
