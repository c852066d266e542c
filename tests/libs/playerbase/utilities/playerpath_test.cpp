#include "playerbase/utilities/playerpath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <common/testclock.h>
#include <gtest/gtest.h>

#include "libs/playerbase/database/databasefixture.h"

namespace {

using dbtest::mode;
using dbtest::processHome;

class PlayerPathTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { processHome(); }

    static QString appRoot() { return processHome() + "/.local/share/Lumoworks/Kinora"; }

    PlayerPath& paths = PlayerPath::getInstance();
};

TEST_F(PlayerPathTest, JoinsWithOneSeparator) {
    struct Case {
        const char* dir;
        const char* sub;
        const char* joined;
    };
    const Case cases[] = {
        {"/a/", "b", "/a/b"},
        {"/a", "b/c", "/a/b/c"},
        {"", "b", "/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths.addSubDir(c.dir, c.sub), c.joined) << c.dir << " + " << c.sub;
    }
}

TEST_F(PlayerPathTest, FoldersLieBelowTheUserDataFolder) {
    EXPECT_EQ(paths.getAppRootDirectory(), appRoot());
    EXPECT_EQ(paths.getdbPath(), appRoot() + "/db");
    EXPECT_EQ(paths.getLogPath(), appRoot() + "/log/lumoplayer.log");
    EXPECT_EQ(paths.getBindingInfoPath(), appRoot() + "/log/bindingInfo.json");
    EXPECT_EQ(paths.getDumpPath(), appRoot() + "/dump");
    EXPECT_EQ(paths.getDefDownloadDirectory(), processHome() + "/Documents/Lumoworks/Kinora");
    EXPECT_EQ(paths.getOnekeySelfCheckDir(),
              processHome() + "/.local/share/sdcard/lumo/orvane_terminal/tempzip");
    EXPECT_EQ(paths.getWindowsTemp(), QDir::tempPath());
    for (const QString& folder :
         {paths.getdbPath(), paths.getDumpPath(), paths.getDefDownloadDirectory()}) {
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    }
    // The folders of the database and of the binding backup are their owner's only.
    EXPECT_EQ(mode(paths.getdbPath()), 0700);
    EXPECT_EQ(mode(paths.getLogDirectory()), 0700);
    // Asking for the binding backup's path creates no file.
    QFile::remove(appRoot() + "/log/bindingInfo.json");
    EXPECT_FALSE(QFile::exists(paths.getBindingInfoPath()));
}

TEST_F(PlayerPathTest, CachedFolderIsNotCreatedAgain) {
    const QString dump = paths.getDumpPath();
    ASSERT_TRUE(QDir(dump).removeRecursively());
    EXPECT_EQ(paths.getDumpPath(), dump);
    EXPECT_FALSE(QDir(dump).exists());
}

TEST_F(PlayerPathTest, DailyLogFolderIsTheFirstDays) {
    TestClock clock(QDateTime(QDate(2024, 3, 31), QTime(23, 59)));
    const QString first = paths.getLogDailyDirectory();
    EXPECT_EQ(first, appRoot() + "/logbackup/2024-03-31");
    clock.advance(2 * 60 * 1000);
    EXPECT_EQ(paths.getLogDailyDirectory(), first);
}

TEST_F(PlayerPathTest, OlderClientFoldersFollowProgramData) {
    qputenv("ProgramData", "/srv/pd");
    EXPECT_EQ(paths.getOldNimbexPath(), "/srv/pd/NIMBEX2.0");
    EXPECT_EQ(paths.getOldDbDir(), "/srv/pd/NIMBEX2.0/db");
    EXPECT_EQ(paths.getOldDbPath(), "/srv/pd//NIMBEX2.0/db/Config.sqlite");
    qunsetenv("ProgramData");
    EXPECT_EQ(paths.getOldDbDir(), "/var/lib/NIMBEX2.0/db");
}

TEST_F(PlayerPathTest, VideoLogBackupMovesOnlyANonEmptyLog) {
    const QString log = paths.getVlcLogPath();
    const QString backup = paths.getLogDirectory() + "/vlc_1.log";
    const auto write = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };

    write(log, "");
    write(backup, "old");
    paths.backupVlcLog();
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_EQ(dbtest::readFile(backup), "old");

    write(log, "new");
    paths.backupVlcLog();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_EQ(dbtest::readFile(backup), "new");
    QFile::remove(backup);
}

TEST_F(PlayerPathTest, KeepsTheTextsItIsGiven) {
    PlayerPath own;
    own.setorvaneBaseDir("/数据/orvane");
    own.setorvanelanguageJsonDir("/lang");
    EXPECT_EQ(own.getorvaneBaseDir(), QString::fromUtf8("/数据/orvane"));
    EXPECT_EQ(own.getorvanelanguageJsonDir(), "/lang");
}

}  // namespace
