// The daily play log against a real configuration database: day files, upload rows, failed
// writes, the day change, and the timer's end with its thread.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <regex>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <common/lumotime.h>
#include <common/testclock.h>

#include "libs/playerbase/database/databasefixture.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playerbase/utilities/playerpath.h"
#include "playlog/playlog.h"
#include "support/logcapture.h"
#include "support/privateplaylog.h"
#include "support/timezone.h"
#include "support/treetesting.h"

namespace {

using testsupport::juneAt;
using testsupport::onThreadThatEnds;

// Runs `work` on a thread of its own, which then ends.
std::string readAll(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty text, which linesOf turns into no lines.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

// Splits on line feeds: a final line feed adds no empty line, and a last line without a line feed
// still counts as a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The member names of the object `line` holds, in the order the line lists them, as jq reads
// them; empty when jq cannot read the line.
std::string jqKeys(const std::string& line) {
    // jq runs as a child process with keys_unsorted, so the key order written in the line is kept;
    // waitForFinished(-1) waits with no time limit, and a nonzero exit, as for text jq cannot
    // parse, gives an empty string that no expected key list equals.
    QProcess jq;
    jq.start(QStringLiteral("jq"), {QStringLiteral("-c"), QStringLiteral("keys_unsorted")});
    jq.write(QByteArray::fromStdString(line));
    jq.closeWriteChannel();
    jq.waitForFinished(-1);
    if (jq.exitStatus() != QProcess::NormalExit || jq.exitCode() != 0) {
        return {};
    }
    return jq.readAllStandardOutput().trimmed().toStdString();
}

// A folder on a nearly full disk: a small tmpfs mounted on it where the process may mount one;
// elsewhere the file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored), which makes writes past
// it fall short and then fail just as a full disk does. room() makes space again.
class FullDisk {
public:
    // Tries the tmpfs mount first, which needs privilege; when it fails, lowers the file size
    // limit instead and keeps the previous limit and SIGXFSZ handler for room() to restore.
    explicit FullDisk(const std::string& folder, std::size_t bytes) : m_folder(folder) {
        const std::string size = "size=" + std::to_string(bytes);
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
        if (!m_mounted) {
            // Without ignoring SIGXFSZ, a write past the limit would kill the process; with it
            // ignored, the write falls short or fails with EFBIG.
            m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_previousLimit);
            // Only the soft limit is lowered; the hard limit stays as it was, so room() can raise
            // the soft limit back.
            const rlimit limit{static_cast<rlim_t>(bytes), m_previousLimit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    // room() runs before the lazy unmount, so the folder regains space even while a file in it is
    // still open.
    ~FullDisk() {
        room();
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    const char* kind() const { return m_mounted ? "a small tmpfs" : "a file size limit"; }
    // On tmpfs this remounts the folder with 1 MiB; otherwise it restores the limit and handler
    // once, then resets m_previousSignal to SIG_ERR so a second call, such as the one from the
    // destructor, does nothing.
    void room() {
        if (m_mounted) {
            ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT, "size=1m");
        } else if (m_previousSignal != SIG_ERR) {
            ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
            std::signal(SIGXFSZ, m_previousSignal);
            m_previousSignal = SIG_ERR;
        }
    }

private:
    std::string m_folder;
    bool m_mounted = false;
    rlimit m_previousLimit{};
    // SIG_ERR here means there is nothing to restore.
    void (*m_previousSignal)(int) = SIG_ERR;
};

// A widget with a fixed duration of 15; start and end become the entry's in and out times.
lw::Widget played(int mid, const std::string& name, std::int64_t start, std::int64_t end) {
    lw::Widget widget;
    widget.mid = mid;
    widget.name = name;
    widget.duration = 15;
    widget.mStartTimeMillis = start;
    widget.mEndTimeMillis = end;
    return widget;
}

class PlayLogTest : public dbtest::DatabaseTest {
protected:
    // With the zone set to UTC and the clock at 10:00 on juneAt's day, every write lands in the
    // 2024-06-15 day file that the tests name.
    PlayLogTest() : m_zone("UTC"), clock(juneAt(10)) {}

    void SetUp() override {
        DatabaseTest::SetUp();
        ConfigDatabase database;
        ASSERT_TRUE(m_dir.isValid());
        folder = m_dir.path().toStdString();
        // init runs on a thread that then ends, so the timer it makes ends with that thread, as
        // the first test checks, and no timer fires during a test.
        onThreadThatEnds([this] { log.init(folder); });
    }

    void TearDown() override {
        // Nothing stays pending for the next test, and later ones log into the default folder.
        QFile::remove(dayFile("2024-06-15"));
        log.flush();
        onThreadThatEnds([this] { log.init(""); });
        DatabaseTest::TearDown();
    }

    QString dayFile(const std::string& day) const {
        return QString::fromStdString(folder + "/" + day + ".json");
    }

    // Reads upload_info with the sqlite3 tool, one row per line as
    // date|path|startPosition|totalSize|finishType, oldest day first; rows with an empty path are
    // left out.
    static std::string uploadRows() {
        return dbtest::sqlite3(databaseFile(),
                               "select date, srcFilePath, startPosition, totalSize, finishType "
                               "from upload_info where srcFilePath != '' order by date;");
    }

    testsupport::ScopedTimeZone m_zone;
    TestClock clock;
    QTemporaryDir m_dir;
    std::string folder;
    // The log is one instance shared by all tests, which is why SetUp and TearDown init it again
    // each time.
    PlayLog& log = PlayLog::getInstance();
    const ProgramIdentity identity{"0123456789abcdef0123456789abcdef", "Lobby"};
};

TEST_F(PlayLogTest, TheTimerEndsWithItsThreadAndALaterInitMakesANewOne) {
    // The fixture's init ran on a thread that has already ended, so no timer is left.
    EXPECT_FALSE(log.hasTimer());
    bool madeOne = false;
    onThreadThatEnds([this, &madeOne] {
        log.init(folder);
        madeOne = log.hasTimer();
    });
    EXPECT_TRUE(madeOne);
    // The timer made on the worker thread is gone once that thread has ended.
    EXPECT_FALSE(log.hasTimer());
}

TEST_F(PlayLogTest, LinesAreCompactJsonWithTheKeysInOrderAndATimeLedId) {
    const lw::Widget first = played(7, "Poster \"A\"", juneAt(9, 59, 45), juneAt(10));
    const lw::Widget second = played(8, "海报", juneAt(10), juneAt(10, 0, 15));
    log.writeLog(&first, identity);
    // One step of the clock, so the time part of the second uuid is exactly one more than the
    // first.
    clock.advance(1);
    log.writeLog(&second, identity);

    const auto lines = linesOf(readAll(dayFile("2024-06-15")));
    ASSERT_EQ(lines.size(), 2u);
    // The whole line must match: compact output with no spaces, keys in alphabetical order, 0.0
    // coordinates, and a uuid whose first 12 hex digits are captured, with version digit 4 and
    // variant digit 8, 9, a or b.
    const std::regex shape(
        R"(\{"duration":15,"in":"[^"]+","latitude":0\.0,"longitude":0\.0,"md5":"0123456789abcdef0123456789abcdef","mediaName":".+","mid":[78],"name":"Lobby","out":"[^"]+","uuid":"([0-9a-f]{12})-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{8}"\})");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(
            jqKeys(lines[i]),
            R"(["duration","in","latitude","longitude","md5","mediaName","mid","name","out","uuid"])");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, shape));
        // The captured hex is the clock at write time: juneAt(10) for the first line, and
        // juneAt(10) + 1 after advance(1) for the second.
        EXPECT_EQ(std::stoll(match[1].str(), nullptr, 16), juneAt(10) + static_cast<int>(i));
    }
    EXPECT_NE(lines[0].find(R"("mediaName":"Poster \"A\"")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("mediaName":"海报")"), std::string::npos);
    EXPECT_NE(lines[0].find("\"in\":\"" + LumoTime::formatDateTime(juneAt(9, 59, 45)) + "\""),
              std::string::npos);
}

TEST_F(PlayLogTest, OneUploadRowPerDayWithTheFilesPathAndItsSizeBeforeTheFlush) {
    {
        // An existing 8 byte day file, "earlier\n", sets the size the upload row has to record.
        QFile existing(dayFile("2024-06-15"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("earlier\n");
    }
    const lw::Widget widget = played(7, "Poster", juneAt(9), juneAt(9, 0, 15));
    log.writeLog(&widget, identity);
    // startPosition 0, totalSize 8 (the file's size before this entry went in) and finishType 0.
    const std::string row = "2024-06-15|" + folder + "/2024-06-15.json|0|8|0\n";
    EXPECT_EQ(uploadRows(), row);
    log.writeLog(&widget, identity);
    // A second write on the same day adds a line but no second row, and the recorded size stays 8.
    EXPECT_EQ(uploadRows(), row);
    // The earlier line plus two entries gives 3 lines.
    EXPECT_EQ(linesOf(readAll(dayFile("2024-06-15"))).size(), 3u);
}

TEST_F(PlayLogTest, ZeroTimesRecordNothingAndAFlushWithoutEntriesTouchesNothing) {
    const lw::Widget none = played(7, "Poster", 0, 0);
    // Both times are 0, so nothing is recorded; a null widget is accepted and records nothing
    // either.
    log.writeLog(&none, identity);
    log.writeLog(nullptr, identity);
    log.flush();
    // A flush with nothing pending creates no day file and no upload row.
    EXPECT_FALSE(QFile::exists(dayFile("2024-06-15")));
    EXPECT_EQ(uploadRows(), "");

    // Only one of the two times 0: recorded.
    const lw::Widget half = played(7, "Poster", 0, juneAt(9));
    log.writeLog(&half, identity);
    EXPECT_EQ(linesOf(readAll(dayFile("2024-06-15"))).size(), 1u);
}

TEST_F(PlayLogTest, AFailingDayFileKeepsEntriesPendingUntilItIsWritable) {
    // The day file is a link to /dev/full, so it opens, but every write to it fails with ENOSPC.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dayFile("2024-06-15")));
    const lw::Widget first = played(1, "first", juneAt(9), juneAt(9, 0, 15));
    const lw::Widget second = played(2, "second", juneAt(9, 0, 15), juneAt(9, 0, 30));
    log.writeLog(&first, identity);
    log.writeLog(&second, identity);
    // Both entries wait in memory instead of being lost.
    EXPECT_EQ(log.pendingCount(), 2u);

    // With the link removed, the flush creates a real file and writes the waiting entries in the
    // order they came.
    ASSERT_TRUE(QFile::remove(dayFile("2024-06-15")));
    log.flush();
    EXPECT_EQ(log.pendingCount(), 0u);
    const auto lines = linesOf(readAll(dayFile("2024-06-15")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"mid\":1"), std::string::npos);
    EXPECT_NE(lines[1].find("\"mid\":2"), std::string::npos);
}

TEST_F(PlayLogTest, AFullDiskLeavesNoPartLineAndTheEntriesFollowWholeOnceThereIsRoom) {
    const QString diskFolder = m_dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(diskFolder));
    const std::string disk = diskFolder.toStdString();
    onThreadThatEnds([&disk, this] { log.init(disk); });
    const QString onDisk = QString::fromStdString(disk + "/2024-06-15.json");
    constexpr int kEntries = 40;
    {
        // 8192 bytes are meant to hold fewer than the 40 lines, so later writes fail partway
        // through.
        FullDisk full(disk, 8192);
        SCOPED_TRACE(full.kind());
        for (int mid = 1; mid <= kEntries; ++mid) {
            const lw::Widget widget =
                played(mid, "entry " + std::to_string(mid), juneAt(9), juneAt(9, 0, 15));
            log.writeLog(&widget, identity);
        }
        EXPECT_GT(log.pendingCount(), 0u);
        const std::string text = readAll(onDisk);
        ASSERT_FALSE(text.empty());
        // What did reach the disk ends in a line feed and reads line by line as JSON, so a short
        // write left no part line behind.
        EXPECT_EQ(text.back(), '\n');
        for (const auto& line : linesOf(text)) {
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        }

        // After room(), one flush writes what was pending: the file then holds all 40 entries in
        // mid order, none lost and none twice.
        full.room();
        log.flush();
        EXPECT_EQ(log.pendingCount(), 0u);
        const auto lines = linesOf(readAll(onDisk));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kEntries));
        for (int i = 0; i < kEntries; ++i) {
            SCOPED_TRACE(lines[i]);
            ASSERT_TRUE(nlohmann::json::accept(lines[i]));
            EXPECT_EQ(nlohmann::json::parse(lines[i])["mid"], i + 1);
        }
    }
    // Points the log back at the fixture's folder, where TearDown flushes and cleans up.
    onThreadThatEnds([this] { log.init(folder); });
}

// A day file whose last line was cut short (a power cut while it was written): the first flush
// takes the file back to its last line feed, says so once, and every entry after it is a line
// of its own that reads back as JSON.
TEST_F(PlayLogTest, APartLineAtTheEndOfADayFileIsDroppedBeforeTheFirstEntry) {
    const std::string whole =
        R"({"duration":15,"in":"2024-06-15 08:00:00","latitude":0.0,"longitude":0.0,)"
        R"("md5":"m","mediaName":"earlier","mid":5,"name":"Lobby","out":"2024-06-15 08:00:15",)"
        R"("uuid":"018fe0a5c800-1234-4abc-8def-0123456789ab"})";
    // Cut in the middle, the entry is neither valid JSON nor ended by a line feed.
    const std::string half = whole.substr(0, whole.size() / 2);
    struct Case {
        const char* name;
        std::string before;        // the day file as the last run left it
        std::size_t linesKept;     // its whole lines, kept
        std::size_t bytesDropped;  // its part line
    };
    const Case cases[] = {
        {"half an entry alone", half, 0, half.size()},
        {"a whole entry without its line feed", whole, 0, whole.size()},
        {"whole lines, then half an entry", whole + "\n" + whole + "\n" + half, 2, half.size()},
        {"whole lines only", whole + "\n", 1, 0},
        {"an empty file", "", 0, 0},
    };
    // Each case gets its own folder, so one case's day file cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString caseFolder = m_dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(caseFolder));
        const std::string torn = caseFolder.toStdString();
        onThreadThatEnds([&torn, this] { log.init(torn); });
        const QString path = QString::fromStdString(torn + "/2024-06-15.json");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before.data(), static_cast<qint64>(c.before.size()));
        }

        // Captures the log output from here on, so the drop message is checked for this case
        // alone.
        testsupport::LogCapture capture;
        const lw::Widget first = played(1, "first", juneAt(9), juneAt(9, 0, 15));
        const lw::Widget second = played(2, "second", juneAt(9, 0, 15), juneAt(9, 0, 30));
        log.writeLog(&first, identity);
        log.writeLog(&second, identity);

        const std::string text = readAll(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        const auto lines = linesOf(text);
        // The kept whole lines plus the two new entries; for "whole lines, then half an entry"
        // that is 2 + 2 = 4 lines, with the half entry gone.
        EXPECT_EQ(lines.size(), c.linesKept + 2);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const bool json = nlohmann::json::accept(lines[i]);
            EXPECT_TRUE(json);
            if (!json) {
                continue;
            }
            const int mid = nlohmann::json::parse(lines[i])["mid"];
            // Kept lines carry mid 5 from the earlier entry; the new lines follow as mid 1, then
            // mid 2.
            EXPECT_EQ(mid, i < c.linesKept ? 5 : static_cast<int>(i - c.linesKept + 1));
        }
        // For "a whole entry without its line feed", the whole entry counts as a part line, so all
        // of its bytes are reported as dropped.
        const std::string said = "play log: " + path.toStdString() + " ended in a part line; " +
                                 std::to_string(c.bytesDropped) + " bytes dropped";
        EXPECT_EQ(capture.contains(said), c.bytesDropped > 0) << capture.text();
        // With nothing dropped, as for whole lines only or an empty file, no message appears at
        // all.
        EXPECT_EQ(capture.contains("ended in a part line"), c.bytesDropped > 0);
    }
    onThreadThatEnds([this] { log.init(folder); });
}

TEST_F(PlayLogTest, AtMostKMaxPendingEntriesWaitAndTheDroppedOldestAreCounted) {
    // The same /dev/full link makes every write fail, so all entries queue up.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dayFile("2024-06-15")));
    constexpr int kOver = 3;
    // Three more entries than the queue can hold.
    const int total = static_cast<int>(PlayLog::kMaxPending) + kOver;
    testsupport::LogCapture capture;
    for (int mid = 1; mid <= total; ++mid) {
        const lw::Widget widget = played(mid, "w", juneAt(9), juneAt(9, 0, 15));
        log.writeLog(&widget, identity);
    }
    // The queue stops at kMaxPending, so three entries had to go.
    EXPECT_EQ(log.pendingCount(), PlayLog::kMaxPending);

    ASSERT_TRUE(QFile::remove(dayFile("2024-06-15")));
    log.flush();
    EXPECT_EQ(log.pendingCount(), 0u);
    const auto lines = linesOf(readAll(dayFile("2024-06-15")));
    ASSERT_EQ(lines.size(), PlayLog::kMaxPending);
    // The first line written is mid 4 (kOver + 1) and the last is mid total, so the oldest were
    // the ones dropped; the trailing comma keeps "mid":4 from matching a longer number such as 40.
    EXPECT_NE(lines.front().find("\"mid\":" + std::to_string(kOver + 1) + ","), std::string::npos);
    EXPECT_NE(lines.back().find("\"mid\":" + std::to_string(total) + ","), std::string::npos);
    // The number dropped is reported with exactly this text.
    EXPECT_TRUE(capture.contains("play log: " + std::to_string(kOver) +
                                 " entries were dropped while the day file could not be written"));
}

TEST_F(PlayLogTest, TheFolderAndTheDayFilesAreTheOwnersOnly) {
    // A nested folder that does not exist yet, so init has to create it.
    const std::string fresh = folder + "/fresh/play_log";
    // With umask 022, default modes would come out as 0755 and 0644, so the 0700 and 0600 checked
    // below can only come from modes the log sets itself.
    const mode_t previousMask = ::umask(022);
    onThreadThatEnds([&fresh, this] { log.init(fresh); });
    const lw::Widget widget = played(1, "Poster", juneAt(9), juneAt(9, 0, 15));
    log.writeLog(&widget, identity);
    ::umask(previousMask);
    // The mask was restored just before, ahead of any ASSERT that could end the test early.
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((fresh + "/2024-06-15.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    onThreadThatEnds([this] { log.init(folder); });
}

TEST_F(PlayLogTest, AnEntryThatCannotBeWrittenAsJsonIsDropped) {
    // \xff is not valid UTF-8, so the name cannot be written as JSON; that entry is dropped rather
    // than left pending, and the next one is still written.
    const lw::Widget broken = played(1, "bad \xff name", juneAt(9), juneAt(9, 0, 15));
    const lw::Widget fine = played(2, "fine", juneAt(9), juneAt(9, 0, 15));
    log.writeLog(&broken, identity);
    log.writeLog(&fine, identity);
    EXPECT_EQ(log.pendingCount(), 0u);
    const auto lines = linesOf(readAll(dayFile("2024-06-15")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"mid\":2"), std::string::npos);
}

TEST_F(PlayLogTest, MidnightSwitchesTheFileAndRegistersTheNewDay) {
    // 100 ms before midnight; advance(200) puts the second write at 00:00:00.100 on the next day.
    clock.set(juneAt(23, 59, 59, 900));
    // The widget's own times all fall on the 15th, yet the second write goes to the 16th's file,
    // so the file follows the clock at write time, not the play times.
    const lw::Widget widget = played(1, "Poster", juneAt(23, 59, 50), juneAt(23, 59, 59));
    log.writeLog(&widget, identity);
    clock.advance(200);
    log.writeLog(&widget, identity);
    EXPECT_EQ(linesOf(readAll(dayFile("2024-06-15"))).size(), 1u);
    EXPECT_EQ(linesOf(readAll(dayFile("2024-06-16"))).size(), 1u);
    // One row for each day, each with size 0 because neither file existed when its row was made.
    EXPECT_EQ(uploadRows(), "2024-06-15|" + folder + "/2024-06-15.json|0|0|0\n2024-06-16|" +
                                folder + "/2024-06-16.json|0|0|0\n");
    // TearDown removes only the 15th's file, so the 16th's is removed here.
    QFile::remove(dayFile("2024-06-16"));
}

TEST_F(PlayLogTest, WithoutAPathTheFolderIsPlayLogUnderTheDataFolder) {
    // The base folder is saved here and restored at the end, so later tests see it unchanged.
    const std::string base = PlayerPath::getInstance().getorvaneBaseDir().toStdString();
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // With an empty base, the folder is the relative play_log, created under the working
    // directory, which is the temporary folder here.
    PlayerPath::getInstance().setorvaneBaseDir("");
    onThreadThatEnds([this] { log.init(""); });
    EXPECT_EQ(log.folder(), "play_log");
    EXPECT_TRUE(QDir(m_dir.path() + QStringLiteral("/play_log")).exists());

    PlayerPath::getInstance().setorvaneBaseDir(base);
    onThreadThatEnds([this] { log.init(""); });
    // The base and "play_log" are joined with no separator added.
    EXPECT_EQ(log.folder(), base + "play_log");
    ASSERT_TRUE(QDir::setCurrent(working));
}

}  // namespace
