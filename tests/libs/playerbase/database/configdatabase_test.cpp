/*
 * Tests how the configuration database starts up, on the files the dbtest::DatabaseTest fixture
 * points at: a first start, a second start, default settings rows made where missing, migration
 * from the older playlist and system databases, and a migration cut short in a forked child and
 * then redone. Whole databases are compared as the text tablesAndRows prints against fixture
 * files, and single values through sqlite3 queries on the database file. Further tests call the
 * static readers, InsertData, copyData and IsExistTable directly, check the configured
 * administrator digest, and create and upgrade the binding schema, reading the log through
 * LevelLog or LogCapture.
 */
#include "playerbase/database/configdatabase.h"

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <string>

#include <QDir>
#include <QSqlDatabase>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <gtest/gtest.h>

#include "database/configsql.h"
#include "databasefixture.h"
#include "playerbase/jsonserializer/config/configrecords.h"
#include "support/logcapture.h"

namespace {

using dbtest::tablesAndRows;
using dbtest::fixture;
using dbtest::readFile;
using dbtest::sqlite3;

class ConfigDatabaseTest : public dbtest::DatabaseTest {};

// Counts where `part` starts in `text`, overlaps included, because each search resumes one past
// the previous hit: "aa" is found twice in "aaa".
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ConfigDatabaseTest, FirstStartCreatesTheTablesWithTheirDefaultRowsInOrder) {
    const QString oldDir = oldDbDir();  // exists, but holds no older database

    { ConfigDatabase database; }

    // The braces above end the ConfigDatabase before the file is read back, and the whole table
    // listing must equal the fixture text.
    EXPECT_EQ(tablesAndRows(databaseFile()), readFile(fixture("first_start.tables")));
    // The older databases are opened read-only: a missing one is not created.
    EXPECT_TRUE(QDir(oldDir).isEmpty());
}

TEST_F(ConfigDatabaseTest, FirstStartLogsNoError) {
    dbtest::LevelLog log;
    { ConfigDatabase database; }
    // LevelLog is set up before the start, so an empty "error" text means the start logged no
    // error line.
    EXPECT_EQ(log.lines("error"), "");
}

TEST_F(ConfigDatabaseTest, SecondStartChangesNothingAndLogsNoError) {
    { ConfigDatabase database; }
    // The state after the first start is the baseline, and the second start must leave it exactly
    // as it was.
    const std::string first = tablesAndRows(databaseFile());

    dbtest::LevelLog log;
    { ConfigDatabase database; }

    EXPECT_EQ(tablesAndRows(databaseFile()), first);
    EXPECT_EQ(log.lines("error"), "");
}

// Making the default settings rows again adds only the rows the table lacks.
TEST_F(ConfigDatabaseTest, DefaultSettingsRowsAreMadeOnlyWhereMissing) {
    ConfigDatabase database;
    // The database stays open while sqlite3 changes the file directly, so InitSystem_info below
    // works on rows it did not write itself.
    sqlite3(databaseFile(),
            "update systemset_info set value = 'kept' where identifier = 'sn';"
            "delete from systemset_info where identifier in ('windowId', 'plugin');");

    dbtest::LevelLog log;
    // Called twice. The first call restores the two deleted rows, and the second must find all 24
    // and add none. Neither call may overwrite the edited sn value.
    database.InitSystem_info();
    database.InitSystem_info();

    EXPECT_EQ(log.lines("error"), "");
    EXPECT_EQ(sqlite3(databaseFile(), "select count(*) from systemset_info;"), "24\n");
    EXPECT_EQ(sqlite3(databaseFile(), "select value from systemset_info where identifier = 'sn';"),
              "kept\n");
    // A restored row takes its default, so windowId comes back with funcType 1 and value 0.
    EXPECT_EQ(sqlite3(databaseFile(),
                      "select funcType, value from systemset_info where identifier = 'windowId';"),
              "1|0\n");
}

TEST_F(ConfigDatabaseTest, MigratesTheOlderDatabasesCompletely) {
    makeOldDatabases();
    // The older databases are listed before the start, so the checks below can show that migration
    // only read them.
    const std::string oldPlaylist = tablesAndRows(oldDbDir() + "/playlist_info.db");
    const std::string oldSystem = tablesAndRows(oldDbDir() + "/system.db");

    { ConfigDatabase database; }

    EXPECT_EQ(tablesAndRows(databaseFile()), readFile(fixture("migrated.tables")));
    EXPECT_EQ(tablesAndRows(oldDbDir() + "/playlist_info.db"), oldPlaylist);
    EXPECT_EQ(tablesAndRows(oldDbDir() + "/system.db"), oldSystem);
}

// Ends the process, as a crash would, when a line holding `mark` is logged.
class CrashSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit CrashSink(std::string mark) : m_mark(std::move(mark)) {}

protected:
    // Each message's text is searched for the mark, and a hit ends the process with status 0.
    // _exit skips destructors and atexit handlers, so the database files stay as they were when
    // that line was logged.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (std::string_view(msg.payload.data(), msg.payload.size()).find(m_mark) !=
            std::string_view::npos) {
            ::_exit(0);
        }
    }
    // Nothing is buffered, so there is nothing to flush.
    void flush_() override {}

private:
    std::string m_mark;
};

TEST_F(ConfigDatabaseTest, MigrationCutShortIsRedoneOnTheNextStart) {
    makeOldDatabases();

    // The interrupted start runs in a child, so its _exit ends only the child, and the parent then
    // starts again over what the child left.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // media_info is migrated by now, playlist_info has just been created.
        auto logger = std::make_shared<spdlog::logger>(
            "crash", std::make_shared<CrashSink>("migrating rows into playlist_info"));
        // Trace level lets the mark line reach the sink whatever level it is logged at.
        logger->set_level(spdlog::level::trace);
        // The crashing logger is installed only in the child, so the parent's logging is
        // unchanged.
        SpdLogger::getInstance().setSpdLog(logger);
        { ConfigDatabase database; }
        ::_exit(3);  // the mark never came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 means the sink met the mark. Status 3 means the start finished without logging it,
    // so nothing was interrupted and the test would prove nothing.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the start-up was not cut short at the mark";

    { ConfigDatabase database; }

    // The start after the interruption must end with the same tables as a migration that ran
    // through.
    EXPECT_EQ(tablesAndRows(databaseFile()), readFile(fixture("migrated.tables")));
}

TEST_F(ConfigDatabaseTest, OlderAccountTableWithoutRowsLeavesNoAdministrator) {
    // An older system.db with an account_table but no rows. Its migration copies nothing, and no
    // default administrator is added in its place.
    sqlite3(oldDbDir() + "/system.db",
            "CREATE TABLE account_table(_id INTEGER PRIMARY KEY, _username TEXT, _password TEXT, "
            "_type INTEGER, _tags TEXT);");

    { ConfigDatabase database; }

    EXPECT_EQ(sqlite3(databaseFile(), "select count(*) from account_info;"), "0\n");
    // No older settings table: the 24 default settings rows.
    EXPECT_EQ(sqlite3(databaseFile(), "select count(*) from systemset_info;"), "24\n");
}

TEST_F(ConfigDatabaseTest, NewAdministratorRowTakesTheConfiguredDigest) {
    const std::string configured = "00112233445566778899aabbccddeeff";
    ConfigDatabase::setDefaultAdminPasswordDigest(configured);
    // A value that is not a digest is refused, and the configured one stays, as the next check
    // shows.
    ConfigDatabase::setDefaultAdminPasswordDigest("not a digest' or '1'='1");
    EXPECT_EQ(ConfigDatabase::defaultAdminPasswordDigest(), configured);

    { ConfigDatabase database; }
    // Put back before the checks, since the digest is static state and later tests must see the
    // default even if a check here fails.
    ConfigDatabase::setDefaultAdminPasswordDigest(lw::kDefaultAdminPasswordDigest);

    EXPECT_EQ(sqlite3(databaseFile(), "select username, password from account_info;"),
              "admin|" + configured + "\n");
}

TEST_F(ConfigDatabaseTest, CopyDataWritesTheDefaultSettingsWhenTheOlderTableIsMissing) {
    ConfigDatabase database;
    sqlite3(databaseFile(), "delete from systemset_info;");

    // There is no older database connection and the older settings table is missing, so copyData
    // writes the 24 default rows, productName first.
    database.copyData(4, configsql::g_sqlHasOldSyssetSpTable, QSqlDatabase(),
                      configsql::g_sqlSelectOldSyssetSpTable, configsql::g_sqlInsertSystemset);

    EXPECT_EQ(
        sqlite3(databaseFile(), "select identifier from systemset_info order by _id limit 1;"),
        "productName\n");
    EXPECT_EQ(sqlite3(databaseFile(), "select count(*) from systemset_info;"), "24\n");
}

TEST_F(ConfigDatabaseTest, InsertDataStoresEveryValueUnchanged) {
    ConfigDatabase database;
    QSqlDatabase db = ConfigConnection::database();
    struct Case {
        QMap<int, QString> row;
        int count;
        const char* stored;  // the new row's quoted values as sqlite3 shows them, or nothing
    };
    // The row maps column positions to values. With count 4 the row is stored, 'V3' is filled in
    // as dbversion, a missing position is stored as empty text, and quotes, non-ASCII and SQL text
    // are kept as plain values. With counts 2 and 7 nothing is stored.
    const Case cases[] = {
        {{{0, "x"}, {1, "y"}}, 4, "'V3'|'x'|'y'|''|''\n"},
        {{{0, "a'b"}, {1, "\"q\""}, {2, "中文"}, {3, "'); DROP TABLE account_info; --"}},
         4,
         "'V3'|'a''b'|'\"q\"'|'中文'|'''); DROP TABLE account_info; --'\n"},
        {{{0, "x"}}, 2, ""},
        {{{0, "x"}}, 7, ""},
    };
    for (const Case& c : cases) {
        sqlite3(databaseFile(), "delete from account_info;");
        const bool inserted =
            ConfigDatabase::InsertData(db, c.row, configsql::g_sqlInsertAccount, c.count);
        // An empty expected text means no row may exist, and then InsertData must also answer
        // false.
        EXPECT_EQ(inserted, c.stored[0] != '\0') << c.count;
        EXPECT_EQ(sqlite3(databaseFile(),
                          "select quote(dbversion), quote(username), quote(password), "
                          "quote(type), quote(tags) from account_info;"),
                  c.stored)
            << c.count;
    }
}

TEST_F(ConfigDatabaseTest, ReadersFlattenAndSplitRows) {
    ConfigDatabase database;
    QSqlDatabase db = ConfigConnection::database();
    sqlite3(databaseFile(),
            "insert into task_info values(NULL,'V3','a','b','c');"
            "insert into task_info values(NULL,'V3','d','e','f');");
    const QString select = "select updateinfo, rebootTimeJob, screenTimeJob from task_info";

    // getLineData flattens two rows of three columns into six values, row after row, so index 3 is
    // the second row's first column, "d".
    const auto flat = ConfigDatabase::getLineData(db, select, 3);
    ASSERT_EQ(flat.size(), 6u);
    EXPECT_EQ(flat[3], "d");

    auto table = ConfigDatabase::getTableData(db, select, 3);
    ASSERT_EQ(table.size(), 2u);
    // Changing the first row leaves the second as it was, so the rows do not share storage.
    table[0][0] = "changed";
    EXPECT_EQ(table[1].value(0), "d");

    // readFieldData answers the first column of each row.
    EXPECT_EQ(ConfigDatabase::readFieldData(db, select), (std::vector<QString>{"a", "d"}));
    // A failing statement and a bound value that matches no row both give an empty answer.
    EXPECT_TRUE(ConfigDatabase::getTableData(db, "select * from no_such_table", 3).empty());
    EXPECT_TRUE(
        ConfigDatabase::getLineData(db, select + " where updateinfo = ?", 3, {"a'"}).empty());
}

TEST_F(ConfigDatabaseTest, IsExistTableAnswersFalseForADatabaseThatCannotBeOpened) {
    ConfigDatabase database;
    QSqlDatabase missing = QSqlDatabase::addDatabase("QSQLITE", "isexist-missing");
    missing.setDatabaseName(m_programData.path() + "/no/such/folder/x.db");
    // The folder does not exist, so the database cannot be opened, and IsExistTable must answer
    // false.
    EXPECT_FALSE(database.IsExistTable(configsql::g_sqlHasOldMediaDb, missing));
    // The handle is released before removeDatabase, because Qt warns when a connection name is
    // removed while a QSqlDatabase still uses it.
    missing = QSqlDatabase();
    QSqlDatabase::removeDatabase("isexist-missing");
}

TEST_F(ConfigDatabaseTest, BindingSchemaIsCreatedOnceAndUpgradedAfterwards) {
    ConfigDatabase database;
    database.initBindDatabase();

    // Only the second call is logged. The schema already exists, so adding its columns fails and
    // is logged, while config keeps its single row.
    testsupport::LogCapture log;
    database.initBindDatabase();

    EXPECT_EQ(sqlite3(databaseFile(), "select count(*) from config;"), "1\n");
    EXPECT_EQ(sqlite3(databaseFile(), "select * from dbversion;"), "3.3.0\n");
    EXPECT_EQ(sqlite3(databaseFile(),
                      "select count(*) from pragma_table_info('config') where "
                      "name in ('NtpServer', 'HWAstatus');"),
              "2\n");
    EXPECT_TRUE(log.contains("Kinora::dataBaseInit,table config add new column failed"));
}

TEST_F(ConfigDatabaseTest, BindingSchemaGainsTheNtpServerColumn) {
    // A config table from before, holding only Language. initBindDatabase adds the two missing
    // columns, so the row reads with two empty fields after 'en'.
    sqlite3(databaseFile(),
            "create table config(_id integer PRIMARY KEY AUTOINCREMENT, "
            "Language varchar(100));"
            "insert into config values(1, 'en');");
    ConfigDatabase database;

    testsupport::LogCapture log;
    database.initBindDatabase();

    // countOf makes sure the missing column is reported exactly once, not once per check.
    EXPECT_EQ(countOf(log.text(), "The NtpServer doesn't exist"), 1);
    EXPECT_EQ(sqlite3(databaseFile(), "select * from config;"), "1|en||\n");
}

}  // namespace
