// The settings facade's records of their own tables: the administrator account, the download
// record and the spots play lists.

#include "playerbase/settings/confighelper.h"

#include <string>

#include <gtest/gtest.h>

#include "settingsfixture.h"
#include "support/logcapture.h"

namespace {

using settingstest::SettingsTest;

// Uses SettingsTest unchanged. The facade, query(), restart() and settingValue() all come from
// that fixture.
class ConfigHelperRecordsTest : public SettingsTest {};

TEST_F(ConfigHelperRecordsTest, AccountDownloadAndSpotsRecordsAreStoredAndReadBack) {
    facade->InitConfigInfo();
    // A 32-character hex string. The facade stores it as the password exactly as given, and reads
    // it back the same way.
    const std::string digest = "0123456789abcdef0123456789abcdef";
    facade->setPassword(digest);

    DownloadTableData download;
    download.srcFilePath = "https://cloud.test/a.zip";
    download.selfFilePath = "/tmp/a.zip";
    download.startPosition = 4096;
    // 5000000000 is larger than 32 bits. Reading it back after the restart shows that the download
    // record keeps 64-bit sizes.
    download.totalSize = 5000000000;
    download.finishType = 1;
    download.url = "https://cloud.test";
    facade->setDownloadInfo(download);

    SpotsPlaylistInfo spots;
    spots.playlistName = "spots";
    spots.delayTime = 30;
    spots.status = 1;
    // false here means no status-change handling; see the signal test below.
    facade->setSpotsPlaylistInfo(spots, false);
    // The start and end times are 64-bit millisecond-sized numbers. They are expected back
    // unchanged from the table and after the restart.
    facade->setSpotsPlayStartTime(1700000000000);
    facade->setSpotsPlayEndTime(1700000600000);
    facade->setSpotsPlayStatus(SPOTS_PLAY_STATUS_2);

    SpotsPlaylistInfo temporary;
    temporary.playlistName = "temporary";
    facade->setTempSpotsPlaylistInfo(temporary);

    // query() returns the fields joined by '|', with each row ending in "\n". An empty table
    // therefore gives "".
    EXPECT_EQ(query("select password from account_info where username = 'admin'"), digest + "\n");
    EXPECT_EQ(query("select srcFilePath, startPosition, totalSize, finishType from download_info"),
              "https://cloud.test/a.zip|4096|5000000000|1\n");
    EXPECT_EQ(query("select playlistName, delayTime, localStartTime, localEndTime, status "
                    "from spotsplaylist_info"),
              "spots|30|1700000000000|1700000600000|2\n");
    EXPECT_EQ(query("select playlistName from tempspotsplaylist_info"), "temporary\n");

    // The facade is released before restart(), so every value below has to be read from the
    // database.
    facade.reset();
    const auto restarted = restart();
    EXPECT_EQ(restarted->getUserName(), "admin");
    EXPECT_EQ(restarted->getPassword(), digest);
    EXPECT_EQ(restarted->getDownloadInfo().totalSize, 5000000000);
    EXPECT_EQ(restarted->getDownloadFinishType(), 1);
    EXPECT_EQ(restarted->getSpotsPlaylistInfo().playlistName, "spots");
    EXPECT_EQ(restarted->getSpotsPlayStartTime(), 1700000000000);
    EXPECT_EQ(restarted->getSpotsPlayEndTime(), 1700000600000);
    EXPECT_EQ(restarted->getSpotsPlayStatus(), SPOTS_PLAY_STATUS_2);
    // The temporary spots play list is not loaded.
    EXPECT_EQ(restarted->getTempSpotsPlaylistInfo().playlistName, "");
}

TEST_F(ConfigHelperRecordsTest, SpotsStatusSignalAndLogLineOnlyWhenAskedForAndTheStatusChanges) {
    facade->InitConfigInfo();
    int statusSignals = 0;
    int infoSignals = 0;
    // The lambdas count emissions. The counts are checked after each setSpotsPlaylistInfo call, so
    // each count is tied to one call.
    QObject::connect(facade.get(), &ConfigHelper::signalSpotsStatus, [&] { ++statusSignals; });
    QObject::connect(facade.get(), &ConfigHelper::signalSetSpotsPlayInfo, [&] { ++infoSignals; });
    SpotsPlaylistInfo record;
    record.status = 1;

    {
        testsupport::LogCapture log;
        // With false, the call only stores the record and emits signalSetSpotsPlayInfo. It logs no
        // status change and emits no signalSpotsStatus, even though the status goes from its start
        // value to 1.
        facade->setSpotsPlaylistInfo(record, false);
        EXPECT_FALSE(log.contains("status change"));
    }
    EXPECT_EQ(statusSignals, 0);
    EXPECT_EQ(infoSignals, 1);
    EXPECT_EQ(facade->getSpotsPlayStatus(), SPOTS_PLAY_STATUS_1);

    record.status = 0;
    {
        testsupport::LogCapture log;
        // With true and a status that changes from 1 to 0, the call writes the exact log line
        // below and emits signalSpotsStatus once. It also stores the new status.
        facade->setSpotsPlaylistInfo(record, true);
        EXPECT_TRUE(log.contains(
            "ConfigHelper::setSpotsPlaylistInfo status change last status  = 1, cur status = 0"));
    }
    EXPECT_EQ(statusSignals, 1);
    EXPECT_EQ(infoSignals, 2);
    EXPECT_EQ(query("select status from spotsplaylist_info"), "0\n");
}

TEST_F(ConfigHelperRecordsTest, SpotsDelayIsZeroWhileTheScreenIsClosed) {
    facade->InitConfigInfo();
    SpotsPlaylistInfo record;
    record.delayTime = 45;
    facade->setSpotsPlaylistInfo(record, false);
    EXPECT_EQ(facade->getSpotsDelayTime(), 45);
    // The stored delay stays 45. Only the getter reports 0 while the screen mode is SCREEN_CLOSE.
    facade->setSCREEN_OPEN_MODE(SCREEN_CLOSE);
    EXPECT_EQ(facade->getSpotsDelayTime(), 0);
}

TEST_F(ConfigHelperRecordsTest, AMissingAdministratorGetsTheConfiguredDefaultDigest) {
    // Set before the first load, which reads the application configuration (without a
    // configuration file here): the digest set earlier stays in force.
    const std::string configured = "fedcba9876543210fedcba9876543210";
    // The current digest is saved so it can be restored after the load. The ASSERT makes sure the
    // two digests differ, so the test can tell which one was used.
    const std::string previous = ConfigDatabase::defaultAdminPasswordDigest();
    ASSERT_NE(configured, previous);
    ConfigDatabase::setDefaultAdminPasswordDigest(configured);
    // With account_info empty, InitConfigInfo has to create the administrator row itself.
    query("delete from account_info");

    facade->InitConfigInfo();
    // The digest is restored right after the load. The value already written to the row must not
    // depend on it.
    ConfigDatabase::setDefaultAdminPasswordDigest(previous);

    EXPECT_EQ(facade->getUserName(), "admin");
    EXPECT_EQ(facade->getPassword(), configured);
    EXPECT_EQ(query("select username, password from account_info"), "admin|" + configured + "\n");
}

// Renaming the administrator must not bring the default account and its default password back
// at the next start: the renamed account is the administrator.
TEST_F(ConfigHelperRecordsTest, ARenamedAdministratorStaysTheOnlyAccountAfterARestart) {
    facade->InitConfigInfo();
    const std::string digest = "0123456789abcdef0123456789abcdef";
    facade->setUserName("operator");
    facade->setPassword(digest);
    // A single row shows that the rename changed the administrator row rather than adding a new
    // one.
    EXPECT_EQ(query("select username, password from account_info"), "operator|" + digest + "\n");

    facade.reset();
    const auto restarted = restart();
    EXPECT_EQ(restarted->getUserName(), "operator");
    EXPECT_EQ(restarted->getPassword(), digest);
    // After the restart the table still holds exactly one row. The load did not add a default
    // "admin" next to "operator".
    EXPECT_EQ(query("select username, password from account_info"), "operator|" + digest + "\n");
}

// The user-name and password setters write the administrator's row: a second account keeps
// its own name and password, before and after a restart.
TEST_F(ConfigHelperRecordsTest, AdministratorSettersLeaveTheOtherAccountsAlone) {
    // The NULL _id lets the database number the row. The administrator row already exists, so the
    // guest row sorts after it by _id.
    query("insert into account_info values(NULL, 'V3', 'guest', 'guestdigest', 2, '')");
    facade->InitConfigInfo();
    const std::string digest = "0123456789abcdef0123456789abcdef";

    facade->setUserName("operator");
    facade->setPassword(digest);

    EXPECT_EQ(query("select username, password from account_info order by _id"),
              "operator|" + digest + "\nguest|guestdigest\n");
    facade.reset();
    const auto restarted = restart();
    EXPECT_EQ(restarted->getUserName(), "operator");
    // After a restart, setPassword still changes only the renamed administrator's row, not the
    // guest row.
    restarted->setPassword("fedcba9876543210fedcba9876543210");
    EXPECT_EQ(query("select username, password from account_info order by _id"),
              "operator|fedcba9876543210fedcba9876543210\nguest|guestdigest\n");
}

TEST_F(ConfigHelperRecordsTest, AnExistingAdministratorIsReadAndKept) {
    query(
        "update account_info set password = 'aaaabbbbccccddddeeeeffff00001111' where "
        "username = 'admin'");
    facade->InitConfigInfo();
    EXPECT_EQ(facade->getPassword(), "aaaabbbbccccddddeeeeffff00001111");
    // A count of 1 shows that loading kept the existing administrator and did not add a default
    // one.
    EXPECT_EQ(query("select count(*) from account_info"), "1\n");
}

}  // namespace
