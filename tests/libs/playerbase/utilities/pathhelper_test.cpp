/*
 * Tests PathHelper against real files in a fresh temporary folder for each test: making folder
 * chains, copying and sizing trees, listing files by age, and the removal calls with their
 * filters, link handling and permission changes. Two hooks from pathhelper_internal are replaced
 * where a test needs control. The birth-time reader lets ordering and cache expiry be tested with
 * no birth times or with chosen ones. The task starter makes background deletion run inline and
 * counts how often it is started. TearDown clears both hooks after every test, each test gets its
 * own PathHelper, and Unremovable makes one file impossible to delete whether or not the test runs
 * as root.
 */
#include "playerbase/utilities/pathhelper.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <common/lumotime.h>
#include <common/testclock.h>
#include <gtest/gtest.h>

#include "support/readonlyfolder.h"
#include "utilities/pathhelper_p.h"

namespace {

using pathhelper_internal::BirthTimeReader;
using pathhelper_internal::TaskStarter;

// Mode of the path itself, since lstat does not follow a link, masked to the permission bits plus
// setuid, setgid and sticky. If lstat fails, the zeroed struct gives 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // For example 0100644 for a regular file becomes 0644, and 0102450 keeps its setgid bit as
    // 02450.
    return st.st_mode & 07777;
}

void chmodTo(const QString& path, mode_t mode) {
    // ASSERT_EQ only works in a function returning void; a failed chmod ends the calling test with
    // the path in the message.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// A file whose removal fails whoever runs the test: below a folder without write permission
// for ordinary users, marked immutable for root. Undone when it goes.
class Unremovable {
public:
    // An ordinary user cannot unlink a file inside a folder without write permission, so the
    // parent is made 0555. Root ignores those permission bits, so for root the file itself is
    // marked immutable instead.
    explicit Unremovable(const QString& file) : m_file(file), m_folder(QFileInfo(file).path()) {
        if (::geteuid() != 0) {
            // The flag is set only when chmod succeeded, so the destructor undoes only what was
            // really done.
            m_madeReadOnly = ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0;
            return;
        }
        m_madeImmutable = testsupport::setImmutable(m_file, true);
    }
    // Restores the folder to 0755 rather than to its earlier mode, and clears the immutable flag,
    // so the temporary folder can be removed afterwards.
    ~Unremovable() {
        if (m_madeReadOnly) {
            ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        }
        if (m_madeImmutable) {
            testsupport::setImmutable(m_file, false);
        }
    }
    // False when neither change took effect; the caller then skips its test instead of asserting
    // on a file that could still be deleted.
    bool active() const { return m_madeReadOnly || m_madeImmutable; }

private:
    QString m_file;
    QString m_folder;
    bool m_madeReadOnly = false;
    bool m_madeImmutable = false;
};

class PathHelperTest : public ::testing::Test {
protected:
    // Every helper below builds its paths inside m_dir, so a temporary folder that could not be
    // made would send the tests elsewhere.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override {
        // Empty functions are installed in both hooks so a reader or starter set by one test
        // cannot leak into the next.
        pathhelper_internal::setBirthTimeReader({});
        pathhelper_internal::setTaskStarter({});
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Creates any missing parent folders first. The QFile closes when it goes out of scope, so the
    // content is on disk before the caller uses the returned path.
    QString write(const QString& relative, const QByteArray& content = "x") {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(content);
        return file;
    }

    void mkdir(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    // Files as if their file system kept no birth time: only modification times count.
    static void withoutBirthTimes() {
        // An invalid QDateTime is the reader's way to say no birth time is known for the file.
        pathhelper_internal::setBirthTimeReader([](const QFileInfo&) { return QDateTime(); });
    }

    static void setModified(const QString& file, const QDateTime& time) {
        // setFileTime works on an open file, so the file is opened read-write without truncating
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // Background deletions run at once, on the calling thread.
    void runDeletionsInline() {
        // Each started task bumps m_started and runs at once, so a test can assert on the files
        // right after the call returns and count how many tasks were started.
        pathhelper_internal::setTaskStarter([this](std::function<void()> work) {
            ++m_started;
            work();
        });
    }

    QTemporaryDir m_dir;
    // A fresh helper per test, so no state carries over between tests.
    PathHelper helper;
    int m_started = 0;
};

// Backslashes are read as separators and turned into '/', and every missing folder in the chain is
// made.
TEST_F(PathHelperTest, MkMutiDirMakesTheChainAlongEitherSeparator) {
    // The existing folder "a" is what lets the last case check that an existing path comes back
    // unchanged.
    mkdir(QStringLiteral("a"));
    const QString root = m_dir.path();
    struct Case {
        QString given;
        QString answer;
        const char* created;
    };
    const Case cases[] = {
        {root + QStringLiteral("\\a\\b"), root + QStringLiteral("/a/b"), "a/b"},
        {root + QStringLiteral("/x/y/z"), root + QStringLiteral("/x/y/z"), "x/y/z"},
        // A trailing separator makes the folder before it and stays in the answer.
        {root + QStringLiteral("/t\\"), root + QStringLiteral("/t/"), "t"},
        // An existing path is answered as given.
        {root + QStringLiteral("/a"), root + QStringLiteral("/a"), "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helper.mkMutiDir(c.given), c.answer) << c.given.toStdString();
        // The answer alone is not enough: each case also checks that the folder really exists on
        // disk.
        EXPECT_TRUE(QFileInfo(path(QLatin1String(c.created))).isDir()) << c.created;
    }
}

TEST_F(PathHelperTest, CheckDirCreatesMissingParents) {
    // Three levels are missing at once, so checkDir must make p and p/q before p/q/r.
    helper.checkDir(path(QStringLiteral("p/q/r")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("p/q/r"))).isDir());
}

// The target's parent "out" does not exist yet, so the copy must also create the folders above the
// target.
TEST_F(PathHelperTest, CopyDirectoryFilesCopiesTheTreeAndRespectsOverwrite) {
    write(QStringLiteral("src/one.txt"), "new one");
    write(QStringLiteral("src/sub/two.txt"), "two");
    const QString source = path(QStringLiteral("src"));
    const QString target = path(QStringLiteral("out/deeper"));

    ASSERT_TRUE(helper.copyDirectoryFiles(source, target, false));
    EXPECT_TRUE(exists(QStringLiteral("out/deeper/one.txt")));
    EXPECT_TRUE(exists(QStringLiteral("out/deeper/sub/two.txt")));

    // With a file already at the target, a copy without overwrite must fail, and one with
    // overwrite must replace the old content with the source's.
    write(QStringLiteral("out/deeper/one.txt"), "old one");
    EXPECT_FALSE(helper.copyDirectoryFiles(source, target, false));
    ASSERT_TRUE(helper.copyDirectoryFiles(source, target, true));
    QFile copied(path(QStringLiteral("out/deeper/one.txt")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new one");

    // A source that does not exist fails even with overwrite allowed.
    EXPECT_FALSE(helper.copyDirectoryFiles(path(QStringLiteral("missing")), target, true));
}

// Hidden files and hidden folders count like any others in both calls.
TEST_F(PathHelperTest, DirSizeAndSubDirsCountHiddenEntries) {
    write(QStringLiteral("d/a.bin"), QByteArray(10, 'a'));
    write(QStringLiteral("d/.hidden"), QByteArray(5, 'h'));
    write(QStringLiteral("d/sub/b.bin"), QByteArray(7, 'b'));
    write(QStringLiteral("d/.cache/c.bin"), QByteArray(3, 'c'));

    // 10 + 5 + 7 + 3 = 25 bytes: the hidden file and the file inside the hidden folder are both
    // included.
    EXPECT_EQ(helper.getDirSize(path(QStringLiteral("d"))), 25);
    // A folder that does not exist has size 0, not an error.
    EXPECT_EQ(helper.getDirSize(path(QStringLiteral("missing"))), 0);
    QList<QString> subDirs = helper.getSubDirs(path(QStringLiteral("d")));
    // getSubDirs gives bare names, not paths, in no set order, so the list is sorted before
    // comparing.
    std::sort(subDirs.begin(), subDirs.end());
    EXPECT_EQ(subDirs, (QList<QString>{QStringLiteral(".cache"), QStringLiteral("sub")}));
}

// A link from a sub-folder back to its parent would make every walk endless; walks skip linked
// folders instead.
TEST_F(PathHelperTest, WalksDoNotFollowALinkBackToAParentFolder) {
    // The link d/sub/loop points back at d, so following it would revisit d forever.
    write(QStringLiteral("d/a.bin"), QByteArray(10, 'a'));
    write(QStringLiteral("d/sub/b.bin"), QByteArray(7, 'b'));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("d")), path(QStringLiteral("d/sub/loop"))));

    // Only the two real files count, 10 + 7 = 17; the linked folder adds nothing.
    EXPECT_EQ(helper.getDirSize(path(QStringLiteral("d"))), 17);
    EXPECT_EQ(helper.getFilesAscWithCreatedTime(path(QStringLiteral("d"))).size(), 2);
    EXPECT_TRUE(helper.copyDirectoryFiles(path(QStringLiteral("d")), path(QStringLiteral("copy")),
                                          false));
    EXPECT_TRUE(exists(QStringLiteral("copy/sub/b.bin")));
    // The copy keeps the real file under sub but does not recreate the linked folder.
    EXPECT_FALSE(exists(QStringLiteral("copy/sub/loop")));
}

// Each file gets a modification time a minute apart, so with no birth times the list is newest
// first by modification time and includes the file in the sub-folder, with full paths.
TEST_F(PathHelperTest, FilesComeNewestFirstByModificationTimeWithoutBirthTimes) {
    withoutBirthTimes();
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    setModified(write(QStringLiteral("f/old.txt")), base);
    setModified(write(QStringLiteral("f/middle.txt")), base.addSecs(60));
    setModified(write(QStringLiteral("f/sub/newest.txt")), base.addSecs(120));

    const QString root = path(QStringLiteral("f"));
    EXPECT_EQ(
        helper.getFilesAscWithCreatedTime(root),
        (QList<QString>{root + QStringLiteral("/sub/newest.txt"),
                        root + QStringLiteral("/middle.txt"), root + QStringLiteral("/old.txt")}));
}

TEST_F(PathHelperTest, FilesAreOrderedByBirthTimeWhereTheFileSystemKeepsOne) {
    // Birth times decide even when modification times say the opposite.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    const QString first = write(QStringLiteral("g/first.txt"));
    const QString second = write(QStringLiteral("g/second.txt"));
    // The reader answers by bare file name; any other file would get an invalid time, which means
    // no birth time.
    const std::map<QString, QDateTime> births = {{QStringLiteral("first.txt"), base},
                                                 {QStringLiteral("second.txt"), base.addSecs(10)}};
    pathhelper_internal::setBirthTimeReader([births](const QFileInfo& info) {
        const auto it = births.find(info.fileName());
        return it != births.end() ? it->second : QDateTime();
    });
    // The modification times run the other way round from the birth times, so the expected order
    // can only come from birth times.
    setModified(first, base.addSecs(100));
    setModified(second, base);

    EXPECT_EQ(helper.getFilesAscWithCreatedTime(path(QStringLiteral("g"))),
              (QList<QString>{second, first}));
}

// Only files whose names are dates are listed, in ascending date order; notes.json and the folder
// named like a day are left out.
TEST_F(PathHelperTest, PlayLogNamesAreTheDayFilesInDateOrder) {
    write(QStringLiteral("logs/2025-03-08.json"));
    write(QStringLiteral("logs/2025-03-07.json"));
    write(QStringLiteral("logs/notes.json"));
    mkdir(QStringLiteral("logs/2025-03-09.json"));  // a folder, not a file

    // The list starts with a stale entry, so the call must replace the list's content rather than
    // append to it.
    QList<QString> names{QStringLiteral("stale")};
    helper.getPlayLogNames(path(QStringLiteral("logs")).toStdString(), names);
    EXPECT_EQ(names, (QList<QString>{QStringLiteral("2025-03-07.json"),
                                     QStringLiteral("2025-03-08.json")}));

    // A folder that does not exist leaves the list empty, clearing what the first call put there.
    helper.getPlayLogNames(path(QStringLiteral("missing")).toStdString(), names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(PathHelperTest, RemoveFileAnswersWhetherAFileWasRemoved) {
    const QString file = write(QStringLiteral("gone.txt"));
    EXPECT_TRUE(helper.removeFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // A second removal of the same path reports false, because no file was removed.
    EXPECT_FALSE(helper.removeFile(file));
}

// The filter answers true for a file that is to be removed; the call is not recursive here.
TEST_F(PathHelperTest, RemoveFilesAddsOwnerWriteAndKeepsEveryOtherBit) {
    const QString kept = write(QStringLiteral("r/kept.txt"));
    const QString removed = write(QStringLiteral("r/removed.txt"));
    const QString other = write(QStringLiteral("r/other.txt"));
    chmodTo(kept, 0444);
    chmodTo(removed, 0444);
    // 02450 has no owner write bit, so the expected 02650 shows that only 0200 is added and setgid
    // and the group bits survive.
    chmodTo(other, 02450);  // setgid, owner read, group read and execute

    const auto keepSome = [](const QString& name) { return name == QLatin1String("removed.txt"); };
    EXPECT_TRUE(helper.removeFiles(path(QStringLiteral("r")), false, keepSome));

    EXPECT_FALSE(QFileInfo::exists(removed));
    // Files the filter keeps are made writable for their owner all the same.
    EXPECT_EQ(modeOf(kept), 0644u);
    EXPECT_EQ(modeOf(other), 02650u);
}

// Both links are removed and neither is followed: the file behind one keeps its content and its
// 0444 mode, and the folder behind the other is not entered.
TEST_F(PathHelperTest, RemoveFilesRemovesALinkAndLeavesItsTargetAlone) {
    const QString target = write(QStringLiteral("outside/target.txt"));
    chmodTo(target, 0444);
    mkdir(QStringLiteral("links"));
    const QString link = path(QStringLiteral("links/link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString folderLink = path(QStringLiteral("links/folder"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), folderLink));

    EXPECT_TRUE(helper.removeFiles(path(QStringLiteral("links")), true));

    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo(folderLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    // Had the call made the link's target writable, this would read 0644.
    EXPECT_EQ(modeOf(target), 0444u);
}

TEST_F(PathHelperTest, RemoveFilesFollowsTheFilterAndTheRecursiveFlag) {
    write(QStringLiteral("t/a.txt"));
    write(QStringLiteral("t/sub/b.txt"));

    // A filter that rejects every name removes nothing, and that still counts as success.
    EXPECT_TRUE(
        helper.removeFiles(path(QStringLiteral("t")), true, [](const QString&) { return false; }));
    EXPECT_TRUE(exists(QStringLiteral("t/a.txt")));
    EXPECT_TRUE(exists(QStringLiteral("t/sub/b.txt")));

    // Without recursion only the top-level file goes; the file in the sub-folder stays.
    EXPECT_TRUE(helper.removeFiles(path(QStringLiteral("t")), false));
    EXPECT_FALSE(exists(QStringLiteral("t/a.txt")));
    EXPECT_TRUE(exists(QStringLiteral("t/sub/b.txt")));

    // With recursion the sub-folder itself goes too, but the folder named in the call is kept.
    EXPECT_TRUE(helper.removeFiles(path(QStringLiteral("t")), true));
    EXPECT_FALSE(exists(QStringLiteral("t/sub")));
    EXPECT_TRUE(exists(QStringLiteral("t")));

    // A folder that does not exist counts as success.
    EXPECT_TRUE(helper.removeFiles(path(QStringLiteral("missing")), true));
}

TEST_F(PathHelperTest, RemoveDirKeepsWhatTheFilterKeeps) {
    write(QStringLiteral("k/keep.txt"));
    write(QStringLiteral("k/drop.txt"));
    // The filter answers true for each name that may be removed, so keep.txt stays while drop.txt
    // goes.
    const auto notKeep = [](const QString& name) { return name != QLatin1String("keep.txt"); };
    // The folder still holds a kept file, so it cannot go.
    EXPECT_FALSE(helper.removeDir(path(QStringLiteral("k")), notKeep));
    EXPECT_TRUE(exists(QStringLiteral("k/keep.txt")));
    EXPECT_FALSE(exists(QStringLiteral("k/drop.txt")));

    // A folder whose own name the filter rejects stays, and that is a success.
    const auto notK = [](const QString& name) { return name != QLatin1String("k"); };
    // The trailing '/' checks that the folder's own name "k" is still found and matched by the
    // filter. keep.txt is no longer protected by this filter, so it goes.
    EXPECT_TRUE(helper.removeDir(path(QStringLiteral("k")) + QStringLiteral("/"), notK));
    EXPECT_TRUE(exists(QStringLiteral("k")));
    EXPECT_FALSE(exists(QStringLiteral("k/keep.txt")));

    // With no filter, everything goes, including the folder itself.
    EXPECT_TRUE(helper.removeDir(path(QStringLiteral("k"))));
    EXPECT_FALSE(exists(QStringLiteral("k")));
}

TEST_F(PathHelperTest, RemoveDirFailsAndKeepsTheFolderWhenAFileCannotGo) {
    const QString stuck = write(QStringLiteral("u/inner/stuck.txt"));
    write(QStringLiteral("u/inner/other.txt"));
    {
        // The guard is scoped to this block so the file can be removed again before the last
        // removeDir.
        Unremovable guard(stuck);
        if (!guard.active()) {
            // GTEST_SKIP returns from the test; the guard's destructor still runs.
            GTEST_SKIP() << "cannot make a file unremovable here";
        }
        // removeDir reports failure, and neither the unremovable file nor its folder is removed.
        EXPECT_FALSE(helper.removeDir(path(QStringLiteral("u"))));
        EXPECT_TRUE(QFileInfo::exists(stuck));
        EXPECT_TRUE(exists(QStringLiteral("u/inner")));
    }
    // Once the guard has undone its changes, the same call succeeds and the whole tree goes.
    EXPECT_TRUE(helper.removeDir(path(QStringLiteral("u"))));
}

TEST_F(PathHelperTest, CacheFilesGoAfter180SecondsOfTheirBirth) {
    const QString file = write(QStringLiteral("c/image.png"));
    mkdir(QStringLiteral("c/sub"));
    // Uses the helper's own creation-time reader, so the age compared below is the one
    // removeCatchFiles sees.
    const QDateTime created = pathhelper_internal::creationTime(QFileInfo(file));
    ASSERT_TRUE(created.isValid());
    // The birth time is truncated to whole seconds, so the clock settings below sit exactly 180 s
    // and 181 s after it.
    const qint64 createdMs = created.toSecsSinceEpoch() * 1000;

    TestClock clock(createdMs + 180 * 1000);
    // At exactly 180 s the file is kept; the limit is "older than", not "at least".
    EXPECT_TRUE(helper.removeCatchFiles(path(QStringLiteral("c"))));
    EXPECT_TRUE(QFileInfo::exists(file));

    clock.set(createdMs + 181 * 1000);
    EXPECT_TRUE(helper.removeCatchFiles(path(QStringLiteral("c"))));
    EXPECT_FALSE(QFileInfo::exists(file));
    // The sub-folder is still there after a removal round.
    EXPECT_TRUE(exists(QStringLiteral("c/sub")));  // folders are never removed

    // A folder that does not exist counts as success.
    EXPECT_TRUE(helper.removeCatchFiles(path(QStringLiteral("missing"))));
}

TEST_F(PathHelperTest, CacheCleanupUsesModificationTimesWithoutBirthTimes) {
    // With no birth times the age comes from the modification time: 180 s old stays and 181 s old
    // goes.
    withoutBirthTimes();
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
    const QString fresh = write(QStringLiteral("m/fresh.png"));
    const QString stale = write(QStringLiteral("m/stale.png"));
    setModified(fresh, now.addSecs(-180));
    setModified(stale, now.addSecs(-181));

    TestClock clock(now.toMSecsSinceEpoch());
    EXPECT_TRUE(helper.removeCatchFiles(path(QStringLiteral("m"))));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QFileInfo::exists(stale));
}

TEST_F(PathHelperTest, AsyncRemovalTakesFilesAndLeavesFolders) {
    // Runs the deletion inline, so the files are gone as soon as asyncRemoveFiles returns.
    runDeletionsInline();
    write(QStringLiteral("a/one.txt"));
    write(QStringLiteral("a/.two"));
    write(QStringLiteral("a/sub/three.txt"));

    helper.asyncRemoveFiles(path(QStringLiteral("a")));
    // One call starts exactly one task.
    EXPECT_EQ(m_started, 1);
    EXPECT_FALSE(exists(QStringLiteral("a/one.txt")));
    EXPECT_FALSE(exists(QStringLiteral("a/.two")));
    // Top-level files, hidden ones included, are removed; the file inside the sub-folder is not.
    EXPECT_TRUE(exists(QStringLiteral("a/sub/three.txt")));

    helper.asyncRemoveFiles(path(QStringLiteral("missing")));
    // For a folder that does not exist no task is started, so the count stays at 1.
    EXPECT_EQ(m_started, 1);
}

}  // namespace
