/*
 * Checks the reader of the older player's settings against system.db files that the sqlite3 tool
 * builds below each test's own ProgramData folder. Values come back as text or as a boolean, a
 * missing file reads empty, the last of duplicate rows wins and identifiers are matched whole. The
 * log carries identifiers but not values, and a read made during the configuration database's
 * start-up migration leaves that migration complete. Each test starts from DatabaseTest's empty
 * state, so a table exists only if the test creates it.
 */
#include "playerbase/database/databaseoperation.h"

#include <memory>
#include <string_view>

#include <QDir>
#include <QFile>

#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <gtest/gtest.h>

#include <common/spdlogger.h>

#include "databasefixture.h"
#include "playerbase/database/configdatabase.h"
#include "support/logcapture.h"

namespace {

using dbtest::sqlite3;

class DataBaseOperationTest : public dbtest::DatabaseTest {
protected:
    // oldDbDir creates the folder, so the sqlite3 tool can make this file on its first write.
    QString systemDb() const { return oldDbDir() + "/system.db"; }

    // The value is spliced in as a raw SQL literal, so callers pass quoted text ('0') or bare NULL
    // and numbers. Without a syncPlay row the UPDATE changes nothing.
    void setSyncPlay(const char* value) {
        sqlite3(systemDb(), QByteArray("UPDATE sysset_sp_table SET _value = ") + value +
                                " WHERE _identifier = 'syncPlay';");
    }

    // One reader serves a whole test, and the loop below changes the file between calls. The
    // expectations therefore require each call to read the file again instead of reusing an
    // earlier answer.
    DataBaseOperation reader;
};

TEST_F(DataBaseOperationTest, ReadsTheOlderSettingsAsTextAndBoolean) {
    dbtest::makeDatabase(systemDb(), "old_system.sql");

    // The fixture path holds backslashes, non-ASCII text and an apostrophe, and must come back
    // unchanged.
    EXPECT_EQ(reader.readMediaPath(), "D:\\媒体\\it's");
    EXPECT_EQ(reader.readDataInfo("NET_TIME"),
              "{\"enable\":true,\"ntp\":{\"enable\":false,\"server\":\"ntp.example\"}}");
    EXPECT_EQ(reader.readVersion(), "");

    struct Case {
        const char* stored;  // SQL literal
        bool expected;
    };
    // 'true', '1' and the integer 2 read true; '0', 'false' in either case, empty text and NULL
    // read false. The quoting matters: 2 is stored as an integer, '1' as text.
    const Case cases[] = {{"'true'", true},   {"'1'", true},      {"2", true},   {"'0'", false},
                          {"'false'", false}, {"'FALSE'", false}, {"''", false}, {"NULL", false}};
    for (const Case& c : cases) {
        setSyncPlay(c.stored);
        EXPECT_EQ(reader.readSyncPlayInfo(), c.expected) << c.stored;
    }
    // With the row gone, the read falls back to false, just as for NULL.
    sqlite3(systemDb(), "DELETE FROM sysset_sp_table WHERE _identifier = 'syncPlay';");
    EXPECT_FALSE(reader.readSyncPlayInfo());
}

TEST_F(DataBaseOperationTest, TheLastOfSeveralRowsWins) {
    sqlite3(systemDb(),
            "CREATE TABLE sysset_sp_table(_identifier TEXT, _value TEXT);"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'first');"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'last');");
    // Two rows share homeDir, and the value of the later-inserted row is the expected answer.
    EXPECT_EQ(reader.readMediaPath(), "last");
}

TEST_F(DataBaseOperationTest, IdentifierIsMatchedWholeWhateverItHolds) {
    sqlite3(systemDb(),
            "CREATE TABLE sysset_sp_table(_identifier TEXT, _value TEXT);"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'media');"
            "INSERT INTO sysset_sp_table VALUES('it''s', 'quoted');");
    // The identifier must be compared as whole text. This one, spliced into SQL, would make the
    // condition true for every row, yet it finds nothing, while the apostrophe in it's still finds
    // its own row.
    EXPECT_EQ(reader.readDataInfo("x' or '1'='1"), "");
    EXPECT_EQ(reader.readDataInfo("it's"), "quoted");
}

// A value read from the older settings never reaches the log, whatever its form: only the
// setting's identifier does.
TEST_F(DataBaseOperationTest, TheLogNamesTheSettingButNeverItsValue) {
    sqlite3(systemDb(),
            "CREATE TABLE sysset_sp_table(_identifier TEXT, _value TEXT);"
            "INSERT INTO sysset_sp_table VALUES('cloudPlaylistUrl', "
            "'https://cloud.test/list?token=tok-5e1f9a');"
            "INSERT INTO sysset_sp_table VALUES('aliasName', 'plainsecret-77c2');");

    // The capture holds what the two reads log while it lives, and both reads happen inside its
    // scope.
    testsupport::LogCapture log;
    EXPECT_EQ(reader.readCloudPlaylistUrlPath(), "https://cloud.test/list?token=tok-5e1f9a");
    EXPECT_EQ(reader.readDataInfo("aliasName"), "plainsecret-77c2");

    EXPECT_TRUE(log.contains("cloudPlaylistUrl")) << log.text();
    EXPECT_TRUE(log.contains("aliasName")) << log.text();
    // The token part of the URL is checked on its own, so logging the URL even in part fails the
    // test.
    EXPECT_FALSE(log.contains("tok-5e1f9a")) << log.text();
    EXPECT_FALSE(log.contains("plainsecret-77c2")) << log.text();
}

// Reads the older settings once, from inside the start-up migration of the configuration
// database (when it logs that it migrates the older media list), as anything else running on
// that thread at that moment might.
class ReadDuringTheMigration : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    // True once the sink has seen the migration message and made its read.
    bool didRead() const { return m_read; }

protected:
    // This runs for each message on the thread that logs it, here the one building ConfigDatabase,
    // so the read happens in the middle of the migration. m_read limits it to one read, so
    // messages logged by that read come back here without starting another.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string_view text(msg.payload.data(), msg.payload.size());
        if (!m_read && text.find("migrating rows into media_info") != std::string_view::npos) {
            m_read = true;
            DataBaseOperation().readVersion();
        }
    }
    // Nothing is buffered, so there is nothing to flush.
    void flush_() override {}

private:
    bool m_read = false;
};

// The older settings reader and the migration use connections of their own: a read during the
// migration leaves the migration of the older play lists and uploads whole.
TEST_F(DataBaseOperationTest, AReadDuringTheMigrationLeavesTheMigrationWhole) {
    // Both older databases exist, so building ConfigDatabase migrates them and logs the message
    // the sink waits for.
    makeOldDatabases();
    auto sink = std::make_shared<ReadDuringTheMigration>();
    auto logger = std::make_shared<spdlog::logger>("migration", sink);
    logger->set_level(spdlog::level::trace);
    const auto previous = SpdLogger::getInstance().getSpdLog();
    // The logger is swapped for the process, and the previous one is restored right after the
    // scope. The checks come only afterwards, because a failed ASSERT before the restore would
    // leave this logger installed for later tests.
    SpdLogger::getInstance().setSpdLog(logger);
    { ConfigDatabase database; }
    SpdLogger::getInstance().setSpdLog(previous);

    // Without this, the test would pass without ever reading during the migration.
    ASSERT_TRUE(sink->didRead());
    EXPECT_EQ(sqlite3(databaseFile(), "select identifier, source from playlist_info;"), "id-1|2\n");
    EXPECT_EQ(sqlite3(databaseFile(), "select date from upload_info order by _id;"),
              "2024-03-31\n2024-04-01\n");
}

TEST_F(DataBaseOperationTest, MissingDatabaseReadsEmptyAndIsNotCreated) {
    EXPECT_EQ(reader.readVersion(), "");
    EXPECT_FALSE(reader.readIsLocal());
    // Reading must not create system.db as a side effect, and nothing else in this test creates
    // it.
    EXPECT_FALSE(QFile::exists(systemDb()));
}

TEST_F(DataBaseOperationTest, PathsUseTheProgramDataFolder) {
    EXPECT_EQ(reader.getDataBasePath(), m_programData.path() + "/NIMBEX2.0/db/system.db");
    // The two parts are joined and backslashes turn into slashes: C:/a and b\c give C:/a/b/c.
    EXPECT_EQ(reader.switchDir("C:/a", "b\\c"), "C:/a/b/c");
    qunsetenv("ProgramData");
    // Without ProgramData the path falls back below /var/lib; TearDown unsets the variable anyway.
    EXPECT_EQ(reader.getDataBasePath(), "/var/lib/NIMBEX2.0/db/system.db");
}

}  // namespace
