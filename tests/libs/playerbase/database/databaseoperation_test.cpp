#include "playerbase/database/databaseoperation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "databasefixture.h"
#include "support/logcapture.h"

namespace {

using dbtest::sqlite3;

class DataBaseOperationTest : public dbtest::DatabaseTest {
protected:
    QString systemDb() const { return oldDbDir() + "/system.db"; }

    void setSyncPlay(const char* value) {
        sqlite3(systemDb(), QByteArray("UPDATE sysset_sp_table SET _value = ") + value +
                                " WHERE _identifier = 'syncPlay';");
    }

    DataBaseOperation reader;
};

TEST_F(DataBaseOperationTest, ReadsTheOlderSettingsAsTextAndBoolean) {
    dbtest::makeDatabase(systemDb(), "old_system.sql");

    EXPECT_EQ(reader.readMediaPath(), "D:\\媒体\\it's");
    EXPECT_EQ(reader.readDataInfo("NET_TIME"),
              "{\"enable\":true,\"ntp\":{\"enable\":false,\"server\":\"ntp.example\"}}");
    EXPECT_EQ(reader.readVersion(), "");

    struct Case {
        const char* stored;  // SQL literal
        bool expected;
    };
    const Case cases[] = {{"'true'", true},   {"'1'", true},      {"2", true},   {"'0'", false},
                          {"'false'", false}, {"'FALSE'", false}, {"''", false}, {"NULL", false}};
    for (const Case& c : cases) {
        setSyncPlay(c.stored);
        EXPECT_EQ(reader.readSyncPlayInfo(), c.expected) << c.stored;
    }
    sqlite3(systemDb(), "DELETE FROM sysset_sp_table WHERE _identifier = 'syncPlay';");
    EXPECT_FALSE(reader.readSyncPlayInfo());
}

TEST_F(DataBaseOperationTest, TheLastOfSeveralRowsWins) {
    sqlite3(systemDb(),
            "CREATE TABLE sysset_sp_table(_identifier TEXT, _value TEXT);"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'first');"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'last');");
    EXPECT_EQ(reader.readMediaPath(), "last");
}

TEST_F(DataBaseOperationTest, IdentifierIsMatchedWholeWhateverItHolds) {
    sqlite3(systemDb(),
            "CREATE TABLE sysset_sp_table(_identifier TEXT, _value TEXT);"
            "INSERT INTO sysset_sp_table VALUES('homeDir', 'media');"
            "INSERT INTO sysset_sp_table VALUES('it''s', 'quoted');");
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

    testsupport::LogCapture log;
    EXPECT_EQ(reader.readCloudPlaylistUrlPath(), "https://cloud.test/list?token=tok-5e1f9a");
    EXPECT_EQ(reader.readDataInfo("aliasName"), "plainsecret-77c2");

    EXPECT_TRUE(log.contains("cloudPlaylistUrl")) << log.text();
    EXPECT_TRUE(log.contains("aliasName")) << log.text();
    EXPECT_FALSE(log.contains("tok-5e1f9a")) << log.text();
    EXPECT_FALSE(log.contains("plainsecret-77c2")) << log.text();
}

TEST_F(DataBaseOperationTest, MissingDatabaseReadsEmptyAndIsNotCreated) {
    EXPECT_EQ(reader.readVersion(), "");
    EXPECT_FALSE(reader.readIsLocal());
    EXPECT_FALSE(QFile::exists(systemDb()));
}

TEST_F(DataBaseOperationTest, PathsUseTheProgramDataFolder) {
    EXPECT_EQ(reader.getDataBasePath(), m_programData.path() + "/NIMBEX2.0/db/system.db");
    EXPECT_EQ(reader.switchDir("C:/a", "b\\c"), "C:/a/b/c");
    qunsetenv("ProgramData");
    EXPECT_EQ(reader.getDataBasePath(), "/var/lib/NIMBEX2.0/db/system.db");
}

}  // namespace
