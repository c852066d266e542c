/*
 * Tests ConfigDataCommon, the instance getInstance answers for reading and writing the
 * configuration tables, against a database that SetUp creates by starting ConfigDatabase once.
 * Settings in systemset_info are written through updateValue in typed forms and read back through
 * getValue. sqlite3 queries on the file check each type's stored text and how it parses back, the
 * refusal of writes without a row condition, rows made on first write, and several threads writing
 * at once. The record tables for upload, download, account, spots and task are checked through
 * updateData, getData, insertdata and the clearing calls, with quotes, non-ASCII text and values
 * beyond 32 bits.
 */
#include "playerbase/database/configdatacommon.h"

#include <atomic>
#include <barrier>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "databasefixture.h"
#include "playerbase/database/configdatabase.h"
#include "support/logcapture.h"

namespace {

using dbtest::tablesAndRows;
using dbtest::sqlite3;

class ConfigDataCommonTest : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A ConfigDatabase is made and destroyed once, so the tables and their default rows exist
        // before any test uses ConfigDataCommon.
        ConfigDatabase database;
    }

    // What sqlite3 shows for `select` on the configuration database.
    static std::string query(const std::string& select) {
        // sqlite3 reads the file directly, so a check sees what is stored rather than what
        // ConfigDataCommon would answer.
        return sqlite3(databaseFile(), QByteArray::fromStdString(select + ";"));
    }

    // funcType, value and number of rows of a setting, as sqlite3 shows them.
    static std::string settingRow(const std::string& identifier) {
        // The count column shows duplicates. "1|3|1" is funcType 1, value 3 and one row, and a
        // setting with no row gives "||0", since an aggregate without grouping always answers one
        // line.
        return query("select funcType, value, count(*) from systemset_info where identifier = '" +
                     identifier + "'");
    }

    ConfigDataCommon& data = ConfigDataCommon::getInstance();
};

TEST_F(ConfigDataCommonTest, ReadsSettingRowsByTheirCondition) {
    // The row comes back as all six columns, _id first, and the windowId default row has _id 14.
    EXPECT_EQ(data.getTableLineData(TABLE_SYSTEMSET, CONTENT_WINDOW_ID),
              (std::vector<QString>{"14", "V3", "windowId", "1", "0", ""}));
    const auto admin = data.getTableLineData(TABLE_ACCOUNT, CONTENT_ADMIN_USER);
    ASSERT_EQ(admin.size(), 6u);
    EXPECT_EQ(admin[2], "admin");
    // No condition: every settings row.
    EXPECT_EQ(data.getTableLineData(TABLE_SYSTEMSET, CONTENT_NONE).size(), 24u * 6u);
    // The value 40 reads every row as well: 24 rows of 6 columns, like CONTENT_NONE.
    EXPECT_EQ(data.getTableLineData(TABLE_SYSTEMSET, static_cast<FieldContent>(40)).size(),
              24u * 6u);
}

TEST_F(ConfigDataCommonTest, WritesSettingsInTheirStoredForms) {
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* identifier;
        const char* row;  // funcType|value|number of rows
    };
    // Each case shows one type's stored form. An int is stored as digits with funcType 1, a bool
    // as "true" with 5, and text as it is with 4. A screen mode of 7 is stored as "CLOSE", and an
    // unknown spots status as empty text. Settings with no row get one on their first write.
    const Case cases[] = {
        {"int", [&] { data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_WINDOW_ID, 3); }, "windowId",
         "1|3|1\n"},
        {"bool", [&] { data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_SYNC_PLAY, true); },
         "syncPlay", "5|true|1\n"},
        {"text into a row with an empty value",
         [&] { data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_SN, std::string("it's \"序列\"")); },
         "sn", "4|it's \"序列\"|1\n"},
        {"screen mode into a missing row",
         [&] {
             data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_SCREEN_POWER_MODE,
                              static_cast<ScreenOpenMode>(7));
         },
         "SCREEN_POWER_MODE", "4|CLOSE|1\n"},
        {"legality into a missing row",
         [&] { data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_PROGRAM_LEGALITY, PLAY_ILLEGAL); },
         "programLegality", "5|0|1\n"},
        {"spots status",
         [&] { data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_ALIAS_NAME, SPOTS_PLAY_STATUS_2); },
         "aliasName", "4|2|1\n"},
        {"unknown spots status",
         [&] {
             data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_HOME_DIR,
                              static_cast<SpotsPlayStatus>(9));
         },
         "homeDir", "4||1\n"},
    };
    // The cases run in order on one database and write different identifiers, so each checks only
    // its own row.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(settingRow(c.identifier), c.row) << c.name;
    }

    // A second write into a setting that has its row adds none.
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_SN, std::string("second"));
    EXPECT_EQ(settingRow("sn"), "4|second|1\n");
}

TEST_F(ConfigDataCommonTest, ReadsSettingsFromTheirStoredForms) {
    struct Case {
        const char* stored;
        bool asBool;
        ScreenOpenMode asMode;
        PlayLegality asLegality;
        int asInt;
    };
    // Each case stores its text in aliasName and reads it as every type. A bool is false only for
    // "false" in either letter case, a mode is open only for "OPEN", legality is illegal only for
    // "0", and an int takes the number or 0.
    const Case cases[] = {
        {"false", false, SCREEN_CLOSE, PLAY_LEGAL, 0},
        {"FALSE", false, SCREEN_CLOSE, PLAY_LEGAL, 0},
        {"no", true, SCREEN_CLOSE, PLAY_LEGAL, 0},
        {"", true, SCREEN_CLOSE, PLAY_LEGAL, 0},
        {"OPEN", true, SCREEN_OPEN, PLAY_LEGAL, 0},
        {"close", true, SCREEN_CLOSE, PLAY_LEGAL, 0},
        {"0", true, SCREEN_CLOSE, PLAY_ILLEGAL, 0},
        {"42", true, SCREEN_CLOSE, PLAY_LEGAL, 42},
    };
    for (const Case& c : cases) {
        query(std::string("update systemset_info set value = '") + c.stored +
              "' where identifier = 'aliasName'");
        // Outputs start at values that no case expects, so a read that left them unchanged would
        // fail its check.
        bool asBool = !c.asBool;
        ScreenOpenMode asMode = static_cast<ScreenOpenMode>(5);
        PlayLegality asLegality = static_cast<PlayLegality>(5);
        int asInt = -1;
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_ALIAS_NAME, asBool));
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_ALIAS_NAME, asMode));
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_ALIAS_NAME, asLegality));
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_ALIAS_NAME, asInt));
        EXPECT_EQ(asBool, c.asBool) << c.stored;
        EXPECT_EQ(asMode, c.asMode) << c.stored;
        EXPECT_EQ(asLegality, c.asLegality) << c.stored;
        EXPECT_EQ(asInt, c.asInt) << c.stored;
    }
}

TEST_F(ConfigDataCommonTest, MissingSettingsAndOtherTablesReadNothing) {
    PlayLegality legality = PLAY_ILLEGAL;
    // The programLegality setting has no row in a new database, so the read answers false and
    // keeps the output.
    EXPECT_FALSE(data.getValue(TABLE_SYSTEMSET, CONTENT_PROGRAM_LEGALITY, legality));
    EXPECT_EQ(legality, PLAY_ILLEGAL);

    std::string text = "kept";
    // The same condition on the account table finds nothing, and on systemset_info it finds the
    // productName row.
    EXPECT_FALSE(data.getValue(TABLE_ACCOUNT, CONTENT_PRODUCT_NAME, text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_PRODUCT_NAME, text));
    EXPECT_EQ(text, "Kinora");

    lw::SQLNetTime netTime;
    netTime.ntp.server = "kept";
    EXPECT_FALSE(data.getValue(TABLE_SYSTEMSET, CONTENT_NET_TIME, netTime));  // empty value
    query("update systemset_info set value = '{\"enable\":true,' where identifier = 'NET_TIME'");
    // NET_TIME is read as JSON. An empty, cut-off or wrongly typed text fails, and ntp.server
    // keeps "kept" through every failed read.
    EXPECT_FALSE(data.getValue(TABLE_SYSTEMSET, CONTENT_NET_TIME, netTime));
    query(
        "update systemset_info set value = '{\"ntp\":{},\"enable\":\"yes\"}' where "
        "identifier = 'NET_TIME'");
    EXPECT_FALSE(data.getValue(TABLE_SYSTEMSET, CONTENT_NET_TIME, netTime));
    EXPECT_FALSE(netTime.enable);
    EXPECT_EQ(netTime.ntp.server, "kept");
}

TEST_F(ConfigDataCommonTest, RecordSettingIsStoredAsCompactJson) {
    lw::SQLNetTime netTime;
    netTime.enable = true;
    netTime.ntp.server = "ntp.例子.cn";
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_NET_TIME, netTime);

    // The record is stored with no spaces, keys in order including the nested ntp, and non-ASCII
    // text unescaped.
    EXPECT_EQ(query("select value from systemset_info where identifier = 'NET_TIME'"),
              "{\"enable\":true,\"ntp\":{\"enable\":false,\"server\":\"ntp.例子.cn\"}}\n");
    lw::SQLNetTime back;
    ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_NET_TIME, back));
    EXPECT_TRUE(back.enable);
    EXPECT_EQ(back.ntp.server, "ntp.例子.cn");
}

TEST_F(ConfigDataCommonTest, SettingsWriteWithoutRowConditionIsRefused) {
    const std::string before = tablesAndRows(databaseFile());
    testsupport::LogCapture log;

    // Writes with CONTENT_NONE and with the value 40, into three settings columns. None may change
    // any table, and the refusal must be logged.
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_NONE, std::string("everywhere"));
    data.updateValue(FIELD_SYSTEMSET_TAGS, static_cast<FieldContent>(40), 1);
    data.updateValue(FIELD_SYSTEMSET_FUNCTYPE, CONTENT_NONE, SPOTS_PLAY_STATUS_1);

    EXPECT_EQ(tablesAndRows(databaseFile()), before);
    EXPECT_TRUE(log.contains("refused a write into systemset_info without a row condition"));
}

TEST_F(ConfigDataCommonTest, SpotsTimesPassedWithThePluginRowAreNotStored) {
    lw::ComponentsData plugins;
    lw::Module module;
    module.path = "plugins/clock";
    plugins.modules.push_back(module);
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_PLUGIN, plugins);
    const std::string stored = settingRow("plugin");

    // A number written with CONTENT_PLUGIN is not stored, so the row keeps the modules written
    // before and reads back as them.
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_PLUGIN, 1711870000000LL);

    EXPECT_EQ(settingRow("plugin"), stored);
    lw::ComponentsData back;
    ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_PLUGIN, back));
    ASSERT_EQ(back.modules.size(), 1u);
    EXPECT_EQ(back.modules.front().path, "plugins/clock");
}

TEST_F(ConfigDataCommonTest, PluginSettingReplacesTheModulesTheRecordHolds) {
    lw::ComponentsData stored;
    stored.modules.push_back({});
    stored.modules.back().path = "plugins/clock";
    stored.modules.push_back({});
    stored.modules.back().path = "plugins/weather";
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_PLUGIN, stored);

    lw::ComponentsData held;
    held.modules.push_back({});
    held.modules.back().path = "plugins/old";
    // Two reads into a record that already holds a module. Each read replaces the modules rather
    // than adding to them, so the count stays 2 both times.
    for (int read = 1; read <= 2; ++read) {
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_PLUGIN, held)) << read;
        ASSERT_EQ(held.modules.size(), 2u) << read;
        EXPECT_EQ(held.modules.front().path, "plugins/clock") << read;
        EXPECT_EQ(held.modules.back().path, "plugins/weather") << read;
    }
}

// The emergency download state has no row in a new database; its first write creates one,
// so the state survives a restart instead of being dropped.
TEST_F(ConfigDataCommonTest, FirstWriteOfTheEmergencyDownloadStateCreatesItsRow) {
    // The first write makes the row and the second updates it, so one row holds 2.
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE, 3);
    data.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE, 2);

    EXPECT_EQ(settingRow("cloudEmergencyDownloadState"), "1|2|1\n");
    int state = -1;
    EXPECT_TRUE(data.getValue(TABLE_SYSTEMSET, CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE, state));
    EXPECT_EQ(state, 2);
}

TEST_F(ConfigDataCommonTest, SettingsWrittenFromSeveralThreadsStayIntact) {
    // Each thread writes only its own setting, so what it reads back can only have been disturbed
    // by the others going wrong.
    const FieldContent owned[] = {
        CONTENT_SN,
        CONTENT_ALIAS_NAME,
        CONTENT_HOME_DIR,
        CONTENT_PLANLIST_PATH,
        CONTENT_NORMAL_PROGRAM_PLAN_MD5,
        CONTENT_SPOTS_PROGRAM_PLAN_MD5,
        CONTENT_NORMAL_TEMP_PROGRAM_PLAN_MD5,
        CONTENT_SPOTS_TEMP_PROGRAM_PLAN_MD5,
    };
    constexpr int kThreads = std::size(owned);
    constexpr int kRounds = 15;
    const auto valueOf = [](int thread, int round) {
        return fmt::format("线程{}-'{}'-\"x\"", thread, round);
    };

    // Between rounds the row "programLegality" is counted and removed, so that in every round
    // all threads race to write a setting that has no row yet.
    std::atomic<int> duplicated{0};
    // Runs in one thread after all threads arrive and before any is released, and is noexcept
    // because std::barrier needs a completion that cannot throw. A count above one means two
    // threads each added the row, and a failed count is counted too. The delete makes the next
    // round start without the row.
    const auto betweenRounds = [&duplicated]() noexcept {
        QSqlDatabase db = ConfigConnection::database();
        const auto count = ConfigDatabase::getLineData(
            db, "select count(*) from systemset_info where identifier = 'programLegality'", 1);
        if (count.empty() || count[0].toInt() > 1) {
            ++duplicated;
        }
        ConfigDatabase::clearTable(
            db, "delete from systemset_info where identifier = 'programLegality'");
    };
    // kThreads arrivals end a phase, so all eight threads start each round's writes together.
    std::barrier round(kThreads, betweenRounds);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ConfigDataCommon& shared = ConfigDataCommon::getInstance();
            for (int r = 0; r < kRounds; ++r) {
                round.arrive_and_wait();
                // Every thread writes the same missing row at about the same time, alternating
                // legal and illegal between rounds.
                shared.updateValue(FIELD_SYSTEMSET_VALUE, CONTENT_PROGRAM_LEGALITY,
                                   r % 2 == 0 ? PLAY_LEGAL : PLAY_ILLEGAL);
                shared.updateValue(FIELD_SYSTEMSET_VALUE, owned[t], valueOf(t, r));
                std::string back;
                // A failed read, or a value other than this thread's own latest one, counts as a
                // mismatch.
                if (!shared.getValue(TABLE_SYSTEMSET, owned[t], back) || back != valueOf(t, r)) {
                    ++mismatches;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(duplicated.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        std::string value;
        ASSERT_TRUE(data.getValue(TABLE_SYSTEMSET, owned[t], value));
        // Each setting must end at its thread's last value, round kRounds - 1 = 14.
        EXPECT_EQ(value, valueOf(t, kRounds - 1));
    }
    // No identifier may have more than one row after the race.
    EXPECT_EQ(query("select identifier from systemset_info group by identifier "
                    "having count(*) > 1"),
              "");
    // The last round's writes come after the final barrier, so the legality row exists at the end
    // with funcType 5.
    EXPECT_EQ(settingRow("programLegality").substr(0, 2), "5|");
}

TEST_F(ConfigDataCommonTest, UploadRowsAreInsertedUpdatedAndReadOnePerRecord) {
    query("delete from upload_info");
    UploadTableData upload;
    upload.date = "2024-03-31";
    upload.srcFilePath = "/logs/it's 日志.json";
    // Both numbers are above the 32-bit int range, so the checks below show the values kept all 64
    // bits.
    upload.startPosition = 3000000000;
    upload.totalSize = 5000000000;
    upload.finishType = 1;
    data.updateData(TABLE_UPLOAD, upload);
    upload.startPosition = 4000000000;
    // The second write for the same date updates the row, and the count check below shows no
    // second row was added.
    data.updateData(TABLE_UPLOAD, upload);

    UploadTableData read;
    ASSERT_TRUE(data.getData(TABLE_UPLOAD, QString("2024-03-31"), read));
    EXPECT_EQ(read.dbversion, "V3");
    EXPECT_EQ(read.srcFilePath, upload.srcFilePath);
    EXPECT_EQ(read.startPosition, 4000000000);
    EXPECT_EQ(read.totalSize, 5000000000);
    EXPECT_EQ(query("select count(*) from upload_info"), "1\n");

    // A row of that date without source path is left alone.
    query("insert into upload_info values(NULL,'V3','2024-04-01','',7,8,0)");
    upload.date = "2024-04-01";
    // The row for this date has an empty srcFilePath, so the write leaves startPosition at 7.
    data.updateData(TABLE_UPLOAD, upload);
    EXPECT_EQ(query("select startPosition from upload_info where date = '2024-04-01'"), "7\n");

    // Each row is read into a record of its own: an empty column stays empty.
    const auto all = data.getUploadTableData();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].srcFilePath, "/logs/it's 日志.json");
    EXPECT_EQ(all[1].srcFilePath, "");
    EXPECT_EQ(all[1].startPosition, 7);

    UploadTableData untouched;
    untouched.date = "kept";
    // An unknown date, and a table that is not the upload table, both answer false and leave the
    // record as it was.
    EXPECT_FALSE(data.getData(TABLE_UPLOAD, QString("1999-01-01"), untouched));
    EXPECT_FALSE(data.getData(TABLE_DOWNLOAD, QString("2024-03-31"), untouched));
    EXPECT_EQ(untouched.date, "kept");
}

TEST_F(ConfigDataCommonTest, DownloadRecordKeepsSixtyFourBitPositions) {
    DownloadTableData download;
    EXPECT_FALSE(data.getData(TABLE_DOWNLOAD, download));  // the default row names no source

    // Quotes, non-ASCII text and positions above 32 bits must all come back unchanged.
    download.srcFilePath = "http://host/a'b.zip";
    download.selfFilePath = "/data/下载/a'b.zip";
    download.startPosition = 6000000000;
    download.totalSize = 9000000000;
    download.finishType = 2;
    download.url = "http://host/a'b.zip?x=\"1\"";
    data.updateData(TABLE_DOWNLOAD, download);

    DownloadTableData read;
    ASSERT_TRUE(data.getData(TABLE_DOWNLOAD, read));
    EXPECT_EQ(read.selfFilePath, download.selfFilePath);
    EXPECT_EQ(read.startPosition, 6000000000);
    EXPECT_EQ(read.totalSize, 9000000000);
    EXPECT_EQ(read.url, download.url);
    DownloadTableData keyed;
    // The same row is found when keyed by its source path.
    ASSERT_TRUE(data.getData(TABLE_DOWNLOAD, QString("http://host/a'b.zip"), keyed));
    EXPECT_EQ(keyed.finishType, 2);
}

TEST_F(ConfigDataCommonTest, AccountWriterWritesTheAdministratorRowOnly) {
    // A guest row given by column positions must survive the administrator write unchanged.
    data.insertdata(TABLE_ACCOUNT, {{0, "guest"}, {1, "guestdigest"}, {2, "2"}, {3, "0"}});
    AccountTableData admin;
    admin.username = "admin";
    admin.password = "0123456789abcdef0123456789abcdef";
    admin.type = 1;
    data.updateData(TABLE_ACCOUNT, CONTENT_ADMIN_USER, admin);

    EXPECT_EQ(query("select username, password, type from account_info order by _id"),
              "admin|0123456789abcdef0123456789abcdef|1\nguest|guestdigest|2\n");

    // Without an administrator row the default one comes first, then the record goes into it.
    data.clearTable(TABLE_ACCOUNT);
    // With the table empty, the default administrator row is created first and then takes the
    // record, so only one row exists.
    data.updateData(TABLE_ACCOUNT, CONTENT_ADMIN_USER, admin);
    AccountTableData read;
    ASSERT_TRUE(data.getData(TABLE_ACCOUNT, QString("admin"), read));
    EXPECT_EQ(read.password, admin.password);
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(query("select count(*) from account_info"), "1\n");
}

TEST_F(ConfigDataCommonTest, SpotsRecordsAreReadAndWrittenPerTable) {
    SpotsPlaylistInfo spots;
    // The default spots row reads with status 3 and start time 0.
    ASSERT_TRUE(data.getSpotsplaylistData(spots));
    EXPECT_EQ(spots.status, 3);
    EXPECT_EQ(spots.localStartTime, 0);

    SpotsPlaylistInfo temp;
    temp.playlistName = "插播 'urgent'";
    temp.localEndTime = 1711870000123;
    temp.status = 1;
    // Only the temporary spots table is written, and the main one keeps its empty name and status
    // 3.
    data.updateData(TABLE_TEMPSPOTSPLAYLIST, temp);
    EXPECT_EQ(query("select playlistName, localEndTime, status from tempspotsplaylist_info"),
              "插播 'urgent'|1711870000123|1\n");
    EXPECT_EQ(query("select playlistName, status from spotsplaylist_info"), "|3\n");

    std::string start = "1711870000456";
    data.updateData(TABLE_SPOTSPLAYLIST, SPOTS_FIELD_LOCAL_START_TIME, start);
    // spotsType is set to 5, which is no spots type, so the read keeps the 2 the record held.
    query("update spotsplaylist_info set spotsType = 5, normalProgramStatus = 1");
    SpotsPlaylistInfo read;
    read.spotsType = 2;
    ASSERT_TRUE(data.getSpotsplaylistData(read));
    EXPECT_EQ(read.localStartTime, 1711870000456);
    EXPECT_EQ(read.spotsType, 2);  // 5 is no spots type
    EXPECT_EQ(read.normalProgramStatus, 1);
}

TEST_F(ConfigDataCommonTest, TaskRowIsWrittenOnlyOnceItExists) {
    // No task row exists yet, so this write changes nothing and the read below answers false.
    data.updateData(FIELD_TASK_UPDATEINFO, QString("early"));
    lw::taskInfoTableData task;
    EXPECT_FALSE(data.getData(TABLE_TASK, task));

    data.insertdata(TABLE_TASK, {{0, "u"}, {1, "reboot"}, {2, "screen"}});
    // Once insertdata has made the row, the update reaches it, and the other two columns keep
    // their inserted values.
    data.updateData(FIELD_TASK_UPDATEINFO, QString("{\"it's\":\"更新\"}"));
    ASSERT_TRUE(data.getData(TABLE_TASK, task));
    EXPECT_EQ(task.update, "{\"it's\":\"更新\"}");
    EXPECT_EQ(task.rebootTimeJob, "reboot");
    EXPECT_EQ(task.screenTimeJob, "screen");
}

TEST_F(ConfigDataCommonTest, ClearingRemovesOnlyTheNamedRows) {
    data.insertdata(TABLE_DOWNLOAD, {{0, "a'; DELETE FROM download_info; --"}});
    data.insertdata(TABLE_DOWNLOAD, {{0, "b"}});
    // The SQL text is only a value. The row equal to it is removed, and the default row with an
    // empty path stays along with "b".
    data.clearLineData(TABLE_DOWNLOAD, "a'; DELETE FROM download_info; --");
    EXPECT_EQ(query("select srcFilePath from download_info order by _id"), "\nb\n");

    // clearTable empties the settings table, so reading with no condition answers nothing.
    data.clearTable(TABLE_SYSTEMSET);
    EXPECT_TRUE(data.getTableLineData(TABLE_SYSTEMSET, CONTENT_NONE).empty());
}

TEST_F(ConfigDataCommonTest, ColumnWriteWithoutSettingsColumnReachesEveryRow) {
    data.insertdata(TABLE_PLAYLIST, {{0, "second"}});
    // FIELD_PLAYLIST_NAME is not a settings column, so no row condition applies. Both the row
    // already there and "second" get the name.
    data.updateValue(FIELD_PLAYLIST_NAME, CONTENT_SYNC_PLAY, std::string("all'"));
    EXPECT_EQ(query("select name from playlist_info"), "all'\nall'\n");
    // A table with no rows answers empty.
    EXPECT_TRUE(data.getTableData(TABLE_TEMPSPOTSPLAYLIST).empty());
}

}  // namespace
