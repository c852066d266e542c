/*
 * Tests the PlayerPath singleton: how paths are joined, where each folder lies below the home that
 * dbtest::processHome() gives, that private folders are created 0700 and never with a wider mode,
 * and that a folder's path is cached after the first request. The PlayerPathOwnProcess tests need
 * to be the first in their process to ask for certain folders, since the singleton keeps what it
 * made. It also checks the legacy paths taken from the ProgramData variable, the move of the video
 * log to its backup, and reads of texts set from another thread on an instance of its own.
 */
#include "playerbase/utilities/playerpath.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <latch>
#include <string>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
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

    // Every folder under test lies below this root in the user's data folder.
    static QString appRoot() { return processHome() + "/.local/share/Lumoworks/Kinora"; }

    // The shared singleton: folders it made or cached in one test stay for the later tests of the
    // same process.
    PlayerPath& paths = PlayerPath::getInstance();
};

// Checks of what happens the first time a process asks for a folder.
class PlayerPathOwnProcess : public PlayerPathTest {};

TEST_F(PlayerPathTest, JoinsWithOneSeparator) {
    struct Case {
        const char* dir;
        const char* sub;
        const char* joined;
    };
    // The joined text has exactly one '/' between the parts, also when the first part is empty.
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
    // Asking for these paths creates their folders.
    for (const QString& folder :
         {paths.getdbPath(), paths.getDumpPath(), paths.getDefDownloadDirectory()}) {
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    }
    // The folders of the database, the logs, their backups and the crash dumps are their
    // owner's only.
    for (const QString& folder :
         {paths.getdbPath(), paths.getLogDirectory(), paths.getLogBackupDirectory(),
          paths.getLogDailyDirectory(), paths.getDumpPath(), paths.getUploadCrashesDirectory()}) {
        EXPECT_EQ(mode(folder), 0700) << folder.toStdString();
    }
    // Asking for the binding backup's path creates no file.
    QFile::remove(appRoot() + "/log/bindingInfo.json");
    EXPECT_FALSE(QFile::exists(paths.getBindingInfoPath()));
}

// A private folder is made with its mode: it is never open to others, not even between its
// creation and a later change of its permissions (which inotify would report as IN_ATTRIB).
TEST_F(PlayerPathOwnProcess, PrivateFoldersAreCreatedWithTheirMode) {
    // Needs the singleton not to have made these folders yet; the assertion below fails the test
    // if an earlier test in the process did.
    const QString root = paths.getAppRootDirectory();
    const QStringList privateFolders = {"db", "log", "logbackup", "dump", "pendinguploadcrashes"};
    for (const QString& name : privateFolders) {
        ASSERT_FALSE(QFileInfo::exists(root + "/" + name))
            << "an earlier test of this process made the folders already";
    }
    // Non-blocking, so the read loop below stops once the queue is empty instead of waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(
        ::inotify_add_watch(watch, QFile::encodeName(root).constData(), IN_CREATE | IN_ATTRIB), 0);
    // With umask 0, a folder made with a wide mode and narrowed later would show a wide mode for a
    // moment and an IN_ATTRIB event; this test expects neither.
    const mode_t previousMask = ::umask(0);
    paths.getdbPath();
    paths.getLogDirectory();
    paths.getLogBackupDirectory();
    paths.getDumpPath();
    paths.getUploadCrashesDirectory();
    ::umask(previousMask);

    QStringList created;
    QStringList changed;
    alignas(inotify_event) char buffer[4096];
    // read returns whole events; each is a fixed header followed by len bytes of name, so the loop
    // steps by sizeof(inotify_event) + len until the buffer read is used up.
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QString name = QString::fromUtf8(event->name);
            (event->mask & IN_CREATE ? created : changed).append(name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    created.sort();
    QStringList expected = privateFolders;
    expected.sort();
    // The names are sorted on both sides, since inotify reports them in creation order.
    EXPECT_EQ(created, expected) << created.join(", ").toStdString();
    EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    for (const QString& name : privateFolders) {
        // Even with no umask at all.
        EXPECT_EQ(mode(root + "/" + name), 0700) << name.toStdString();
    }
}

TEST_F(PlayerPathTest, CachedFolderIsNotCreatedAgain) {
    // The path is cached after the first request, so removing the folder and asking again gives
    // the same text and does not recreate it.
    const QString dump = paths.getDumpPath();
    ASSERT_TRUE(QDir(dump).removeRecursively());
    EXPECT_EQ(paths.getDumpPath(), dump);
    EXPECT_FALSE(QDir(dump).exists());
}

TEST_F(PlayerPathOwnProcess, DailyLogFolderIsTheFirstDays) {
    // At 23:59 on 31 March the daily folder is that day's; two minutes later the clock is in 1
    // April, but the same folder is given back.
    TestClock clock(QDateTime(QDate(2024, 3, 31), QTime(23, 59)));
    const QString first = paths.getLogDailyDirectory();
    EXPECT_EQ(first, appRoot() + "/logbackup/2024-03-31");
    clock.advance(2 * 60 * 1000);
    EXPECT_EQ(paths.getLogDailyDirectory(), first);
}

TEST_F(PlayerPathTest, OlderClientFoldersFollowProgramData) {
    // ProgramData sets the base of every legacy path; with it unset the base is /var/lib.
    qputenv("ProgramData", "/srv/pd");
    EXPECT_EQ(paths.getOldNimbexPath(), "/srv/pd/NIMBEX2.0");
    EXPECT_EQ(paths.getOldDbDir(), "/srv/pd/NIMBEX2.0/db");
    EXPECT_EQ(paths.getOldDbPath(), "/srv/pd//NIMBEX2.0/db/Config.sqlite");
    qunsetenv("ProgramData");
    EXPECT_EQ(paths.getOldDbDir(), "/var/lib/NIMBEX2.0/db");
}

// Only a non-empty video log is moved to the backup: an empty log stays in place and the old
// backup keeps its content, while a non-empty log replaces the backup and is gone afterwards.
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
    // The backup is removed so later tests start without it.
    QFile::remove(backup);
}

// The texts the embedding program sets may be set on one thread and read on another.
TEST_F(PlayerPathTest, TextsSetOnOneThreadAreReadWholeOnAnother) {
    // An instance of its own, so the singleton's texts are left alone.
    PlayerPath own;
    // Two texts of equal shape, the first with non-ASCII characters; a read that mixed parts of
    // both would match neither.
    const std::string texts[] = {"/数据/" + std::string(60, 'a'), "/lang/" + std::string(60, 'b')};
    constexpr int kRounds = 2000;
    // The latch lets the writer and the reader start together, so reads overlap the writes.
    std::latch start(2);
    std::thread writer([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            own.setorvaneBaseDir(texts[i % 2]);
            own.setorvanelanguageJsonDir(texts[(i + 1) % 2]);
        }
    });
    start.arrive_and_wait();
    int torn = 0;
    for (int i = 0; i < kRounds; ++i) {
        for (const QString& read : {own.getorvaneBaseDir(), own.getorvanelanguageJsonDir()}) {
            const std::string text = read.toStdString();
            // Each read must be empty or one of the two whole texts; anything else counts as torn.
            torn += text.empty() || text == texts[0] || text == texts[1] ? 0 : 1;
        }
    }
    writer.join();

    EXPECT_EQ(torn, 0);
    // After 2000 rounds the last write to the base folder used index 1999 % 2 = 1.
    EXPECT_EQ(own.getorvaneBaseDir().toStdString(), texts[(kRounds - 1) % 2]);
}

}  // namespace
