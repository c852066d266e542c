/*
 * Tests SpdLogger, the process-wide holder of the spdlog logger that the LOG_* macros write
 * through, along with the logExcerpt helper. Each fixture test saves the installed logger in SetUp
 * and puts it back in TearDown, so a test that installs stream loggers or calls init leaves
 * nothing behind for the next. The tests cover the suffix naming file, function and line, and
 * level filtering done before any argument is formatted. They also cover the stderr logger a
 * process starts with, and init's file creation, stderr echo, callback and failure paths. The rest
 * check size limits on messages and files, file permissions, and replacing the logger while other
 * threads log.
 */
#include <common/spdlogger.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <common/logexcerpt.h>

namespace {

// Formatting it counts, so a test can tell whether a message was formatted at all.
struct Counted {
    // The formatter below dereferences this without a check, so it must point at a live counter
    // whenever a Counted is formatted.
    int* formats = nullptr;
};

}  // namespace

// Writes every Counted as the constant 7 through the int formatter and counts each call, so a
// message that is never formatted leaves the counter unchanged.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(const Counted& c, fmt::format_context& ctx) const {
        ++*c.formats;
        return fmt::formatter<int>::format(7, ctx);
    }
};

namespace {

class SpdLoggerTest : public ::testing::Test {
protected:
    // The logger is one per process, so it is saved before each test and restored after, undoing
    // both installStreamLogger and init.
    void SetUp() override { m_previous = SpdLogger::getInstance().getSpdLog(); }
    void TearDown() override { SpdLogger::getInstance().setSpdLog(m_previous); }

    // Installs a logger writing into m_out, by default "<level>|<message>" lines.
    void installStreamLogger(spdlog::level::level_enum level, const char* pattern = "%l|%v") {
        // The _mt sink locks around each write, so several threads may log into m_out. m_out is a
        // fixture member, and TearDown replaces the logger before the fixture goes away.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_out);
        auto logger = std::make_shared<spdlog::logger>("test", sink);
        logger->set_pattern(pattern);
        logger->set_level(level);
        SpdLogger::getInstance().setSpdLog(logger);
    }

    std::ostringstream m_out;
    std::shared_ptr<spdlog::logger> m_previous;
};

// Returns the line of its LOG_INFO so the test can expect that number in the suffix. The "{}"
// passed as an argument must come out literally, not as a format field.
int logFromNamedFunction() {
    LOG_INFO("x={} and {}", 5, "{}");
    return __LINE__ - 1;
}

TEST_F(SpdLoggerTest, MessageCarriesFileFunctionAndLineSuffix) {
    installStreamLogger(spdlog::level::info);

    const int line = logFromNamedFunction();

    // The doubled braces are fmt's escape, so the text expected is "info|x=5 and {} \n
    // //spdlogger_test.cpp:logFromNamedFunction()#<line>.", where the suffix brings a space, a
    // line break and the file name without its folder.
    EXPECT_EQ(m_out.str(), fmt::format("info|x=5 and {{}} \n //spdlogger_test.cpp:"
                                       "logFromNamedFunction()#{}.\n",
                                       line));
}

TEST_F(SpdLoggerTest, EachMacroWritesAtItsLevelAndBelowThresholdFormatsNothing) {
    struct Case {
        spdlog::level::level_enum threshold;
        std::string expected;
        int expectedFormats;
    };
    // Each threshold passes its own level and those above it. At info, three of the four macros
    // write and Counted is formatted three times, so LOG_DEBUG skipped formatting altogether. At
    // off, nothing is written or formatted.
    const Case cases[] = {
        {spdlog::level::debug, "debug\ninfo\nwarning\nerror\n", 4},
        {spdlog::level::info, "info\nwarning\nerror\n", 3},
        {spdlog::level::warn, "warning\nerror\n", 2},
        {spdlog::level::err, "error\n", 1},
        {spdlog::level::off, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.threshold));
        // Clears the stream the sinks share, so each case sees only its own output.
        m_out.str("");
        installStreamLogger(c.threshold, "%l");
        int formats = 0;
        const Counted counted{&formats};

        LOG_DEBUG("{}", counted);
        LOG_INFO("{}", counted);
        LOG_WARN("{}", counted);
        LOG_ERROR("{}", counted);

        EXPECT_EQ(m_out.str(), c.expected);
        EXPECT_EQ(formats, c.expectedFormats);
    }
}

TEST_F(SpdLoggerTest, BeforeInitLogsToStandardErrorAtInfo) {
    // Passing nullptr does not leave the holder empty: the logger fetched afterwards exists and
    // filters at info.
    SpdLogger::getInstance().setSpdLog(nullptr);  // back to the logger a process starts with
    const auto logger = SpdLogger::getInstance().getSpdLog();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->level(), spdlog::level::info);

    ::testing::internal::CaptureStderr();
    LOG_DEBUG("hidden {}", 1);
    LOG_INFO("shown {}", 42);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(err.find("hidden"), std::string::npos);
    // One line per message: the suffix's line break is folded.
    EXPECT_NE(err.find("shown 42 //spdlogger_test.cpp:TestBody()#"), std::string::npos) << err;
    // Counting breaks over the whole capture rules out any output from the debug message as well
    // as a second line from the info one.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(SpdLoggerTest, InitCreatesFolderAndWritesEveryLineToTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither folder below the temporary one exists yet, so init must create both before it can
    // open the file.
    const QString path = dir.path() + "/KinoraCore/deeper/lmplayer.log";

    ASSERT_TRUE(
        SpdLogger::getInstance().init(path.toStdString(), 20, 20, LogLevel::Debug, nullptr));
    LOG_DEBUG("written {}", 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string content = file.readAll().toStdString();
    // In the file the suffix keeps its line break, unlike the folded stderr form.
    EXPECT_NE(content.find("written 1 \n //spdlogger_test.cpp:TestBody()#"), std::string::npos)
        << content;
}

TEST_F(SpdLoggerTest, AfterInitErrorsAndWorseAlsoGoToStandardErrorOneLineEach) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/lmplayer.log";
    ASSERT_TRUE(
        SpdLogger::getInstance().init(path.toStdString(), 20, 20, LogLevel::Debug, nullptr));

    ::testing::internal::CaptureStderr();
    LOG_DEBUG("debug {}", 1);
    LOG_INFO("info {}", 2);
    LOG_WARN("warning {}", 3);
    // The message contains a line break and indentation of its own: on stderr it becomes "error 4
    // second", while the file keeps it as written.
    LOG_ERROR("error {}\n  second", 4);
    const int line = __LINE__ - 1;
    // Called on the spdlog logger directly, not through a macro, so the line carries no suffix. It
    // still reaches stderr, so the echo there is chosen by level, not by the macros.
    SpdLogger::getInstance().getSpdLog()->critical("critical {}", 5);
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Expected text: "[error] [<kernel thread id>] error 4 second
    // //spdlogger_test.cpp:TestBody()#<line>." followed by a line break.
    const std::string expectedError = fmt::format(
        "[error] [{}] error 4 second //spdlogger_test.cpp:TestBody()#{}.\n", ::gettid(), line);
    const std::size_t at = err.find("[error]");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.substr(at, err.find('\n', at) + 1 - at), expectedError);
    EXPECT_NE(err.find("[critical] [" + std::to_string(::gettid()) + "] critical 5\n"),
              std::string::npos)
        << err;
    // Two breaks in all: the error line and the critical one. Debug, info and warning wrote
    // nothing to stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;

    // The file keeps every level, as written.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string content = file.readAll().toStdString();
    for (const char* text : {"debug 1", "info 2", "warning 3", "error 4\n  second", "critical 5"}) {
        EXPECT_NE(content.find(text), std::string::npos) << text << "\n" << content;
    }
}

TEST_F(SpdLoggerTest, InitHandsMessagesAtItsLevelToTheCallback) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::pair<LogLevel, std::string>> seen;
    // The pair is checked right after LOG_WARN returns, so the callback must have run by then.
    const SpdLogger::Callback callback = [&seen](LogLevel level, const std::string& message) {
        seen.emplace_back(level, message);
    };

    // With Warning as level, the info message is dropped. The warning reaches the callback with
    // its suffix but without a trailing line break, as the expected text shows.
    ASSERT_TRUE(SpdLogger::getInstance().init((dir.path() + "/a.log").toStdString(), 1, 2,
                                              LogLevel::Warning, callback));
    LOG_INFO("dropped");
    LOG_WARN("kept {}", 2);
    const int line = __LINE__ - 1;

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, LogLevel::Warning);
    EXPECT_EQ(seen[0].second, fmt::format("kept 2 \n //spdlogger_test.cpp:TestBody()#{}.", line));
}

TEST_F(SpdLoggerTest, FailedInitAnswersFalseAndKeepsTheLogger) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file stands where the first case needs a folder, so "file/sub" cannot be created.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    installStreamLogger(spdlog::level::info);
    const auto before = SpdLogger::getInstance().getSpdLog();

    struct Case {
        std::string path;
        int size;
        int files;
        LogLevel level;
    };
    // Each case fails for its own reason: a path under a file, a folder as path, an empty path, a
    // size of 0, a file count of -1, and a level cast from 9. After each, the stream logger
    // installed above must still be in place.
    const Case cases[] = {
        {(dir.path() + "/file/sub/x.log").toStdString(), 20, 20, LogLevel::Debug},  // no folder
        {dir.path().toStdString(), 20, 20, LogLevel::Debug},  // a folder, not a file
        {"", 20, 20, LogLevel::Debug},
        {(dir.path() + "/x.log").toStdString(), 0, 20, LogLevel::Debug},
        {(dir.path() + "/x.log").toStdString(), 20, -1, LogLevel::Debug},
        {(dir.path() + "/x.log").toStdString(), 20, 20, static_cast<LogLevel>(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(SpdLogger::getInstance().init(c.path, c.size, c.files, c.level, nullptr));
        EXPECT_EQ(SpdLogger::getInstance().getSpdLog(), before);
    }
    // The failures are logged at error level through the logger they left in place, which is why
    // they show up in m_out.
    EXPECT_NE(m_out.str().find("error|logger init"), std::string::npos);
}

TEST(LogExcerpt, ShortTextsStayWholeLongOnesAreCutOnACharacterAndNameTheirLength) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    // The limit counts bytes. A cut text keeps at most that many, drawn back to the start of a
    // UTF-8 character, and names the full length. "abc" plus the two-byte "é" is 5 bytes, and
    // keeping 4 would split "é", so 3 are kept.
    const Case cases[] = {
        {"", 4, ""},
        {"abcd", 4, "abcd"},
        {"abcde", 4, "abcd... (5 bytes)"},
        // "é" is two bytes, "字" three: the cut falls before a character it would split.
        {"abc\xc3\xa9", 4, "abc... (5 bytes)"},
        {"ab\xe5\xad\x97z", 4, "ab... (6 bytes)"},
        {"\xe5\xad\x97\xe5\xad\x97", 4, "\xe5\xad\x97... (6 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(logExcerpt(c.text, c.limit), c.shown);
    }
    // Without a limit argument, kLogExcerptBytes bytes are kept.
    EXPECT_EQ(logExcerpt(std::string(1000, 'x')),
              std::string(kLogExcerptBytes, 'x') + "... (1000 bytes)");
}

TEST_F(SpdLoggerTest, NoMessageOutgrowsTheLimitNorALogFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/lmplayer.log";
    // Files of 1 MiB: a 3 MiB message would be a line of its own larger than any file.
    ASSERT_TRUE(SpdLogger::getInstance().init(path.toStdString(), 1, 3, LogLevel::Debug, nullptr));
    // The expected excerpt names huge.size() + 10 bytes: the length of the formatted "document: "
    // plus the argument. So the cut applies to the whole message after formatting.
    const std::string huge(3 * 1024 * 1024, 'h');
    LOG_INFO("document: {}", huge);
    LOG_INFO("after");
    SpdLogger::getInstance().setSpdLog(nullptr);  // lets go of the files

    std::string all;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_LE(content.size(), 1024 * 1024) << name.toStdString();
        all += content.toStdString();
    }
    std::size_t longest = 0;
    // Splits the contents of all files at line breaks and keeps the longest line. The bound allows
    // 100 bytes beyond kMaxLogMessageBytes for what surrounds the message on its line.
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    EXPECT_LE(longest, kMaxLogMessageBytes + 100);
    EXPECT_NE(all.find("hhh... (" + std::to_string(huge.size() + 10) + " bytes) \n //"),
              std::string::npos);
    EXPECT_NE(all.find("after \n //"), std::string::npos);
}

TEST_F(SpdLoggerTest, TheFolderAndEveryLogFileAreTheOwnersOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/KinoraCore";
    // A mask of 022 would leave read access for group and others under the usual creation modes,
    // so the 0700 and 0600 checks pass only if the logger restricts the modes itself. The old mask
    // is restored before any assertion can return early.
    const mode_t previousMask = ::umask(022);
    const bool initialised = SpdLogger::getInstance().init((folder + "/lmplayer.log").toStdString(),
                                                           1, 2, LogLevel::Debug, nullptr);
    ::umask(previousMask);
    ASSERT_TRUE(initialised);
    // More than a file's worth: the logger rotates, and opens a new file.
    const std::string line(60 * 1024, 'l');
    for (int i = 0; i < 20; ++i) {
        LOG_INFO("{}", line);
    }
    SpdLogger::getInstance().setSpdLog(nullptr);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_GE(files.size(), 2) << files.join(' ').toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(::stat(QFile::encodeName(folder + "/" + name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST_F(SpdLoggerTest, LoggerCanBeReplacedWhileOtherThreadsLog) {
    // All loggers share one sink, so every line must arrive exactly once.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_out);
    // The pattern is set on the sink, so every logger built on it below writes bare messages.
    sink->set_pattern("%v");
    SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>("first", sink));
    // Workers spin until go is set, so their logging overlaps the 200 replacements below.
    std::atomic<bool> go{false};
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&go, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kLines; ++i) {
                LOG_INFO("thread {} line {}", t, i);
            }
        });
    }
    go = true;
    // Each replacement installs a new logger while workers may be inside LOG_INFO with the
    // previous one. A lost or doubled line would move the count away from 4 × 500 = 2 000.
    for (int i = 0; i < 200; ++i) {
        SpdLogger::getInstance().setSpdLog(std::make_shared<spdlog::logger>("swap", sink));
    }
    for (auto& thread : threads) {
        thread.join();
    }

    const std::string text = m_out.str();
    std::size_t count = 0;
    // Counts the occurrences of "thread ", searching again from one past each match.
    for (std::size_t at = text.find("thread "); at != std::string::npos;
         at = text.find("thread ", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
