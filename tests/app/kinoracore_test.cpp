// KinoraCore over the player-core stand-in, run as a program: its command line, the order of its
// calls into the player, its log and crash files, and its control pipe beside another
// KinoraCore.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pipeclient.h"
#include "support/textfile.h"

namespace {

using nlohmann::json;
using testsupport::readText;

// One journal entry parsed from a stdout line "lumoplayer <thread> <operation> <json>". Equality
// covers all three fields, so comparing vectors checks order, thread and arguments.
struct Call {
    std::string thread;  // "main" or "thread"
    std::string operation;
    json arguments;
    bool operator==(const Call& other) const {
        return thread == other.thread && operation == other.operation &&
               arguments == other.arguments;
    }
};

// gtest finds this through argument-dependent lookup, so failures print readable calls instead of
// raw bytes.
void PrintTo(const Call& call, std::ostream* out) {
    *out << call.thread << " " << call.operation << " " << call.arguments.dump();
}

// One KinoraCore run: the program's environment is the test's, plus its own runtime folder and
// the stand-in's journal on standard output.
class KinoraCoreRun {
public:
    // The tests that signal the program or talk to its pipe pass false and leave
    // KINORA_STANDIN_QUIT out; the others set it and use finish().
    explicit KinoraCoreRun(const QString& runtimeFolder, bool quitAtOnce = true) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // socketPath() lives under this folder, so each test sees only its own program's socket.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("KINORA_STANDIN_STDOUT"), QStringLiteral("1"));
        if (quitAtOnce) {
            environment.insert(QStringLiteral("KINORA_STANDIN_QUIT"), QStringLiteral("1"));
        }
        m_process.setProcessEnvironment(environment);
        // Runs in the child between fork and exec, so the core limit applies to the program and
        // not to the test.
        m_process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};  // crashes on purpose leave no core file
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
    }
    // Keeps a failed assertion that returns early from leaving the program running;
    // waitForFinished reaps it.
    ~KinoraCoreRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QProcess& process() { return m_process; }
    // Takes effect only on the next start, so it must be called before start().
    void setEnvironment(const QString& name, const QString& value) {
        auto environment = m_process.processEnvironment();
        environment.insert(name, value);
        m_process.setProcessEnvironment(environment);
    }

    void start(const QStringList& arguments) {
        m_process.start(QStringLiteral(KINORACORE_PATH), arguments);
    }
    // Runs until the program ends; false when it did not within a minute.
    bool finish() {
        if (!m_process.waitForFinished(60000)) {
            return false;
        }
        // readAllStandardOutput drains the buffer, so every read is appended to m_output, the only
        // source calls() parses.
        m_output += m_process.readAllStandardOutput();
        return true;
    }
    // Waits until the journal has `count` calls of `operation`; false after a minute without.
    bool waitForCall(const std::string& operation, int count = 1) {
        QDeadlineTimer deadline(60000);
        for (;;) {
            m_output += m_process.readAllStandardOutput();
            if (countCalls(operation) >= count) {
                return true;
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                return false;
            }
            // Returns when data arrives or time runs out; the loop then re-parses and rechecks,
            // and the program's end stops it on the next round.
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
    }
    // Counts over all output gathered so far, so calls seen by an earlier wait still count.
    int countCalls(const std::string& operation) const {
        int count = 0;
        for (const auto& call : calls()) {
            count += call.operation == operation ? 1 : 0;
        }
        return count;
    }

    std::vector<Call> calls() const {
        std::vector<Call> calls;
        for (const QByteArray& line : m_output.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            // Any other output line, or one with fewer than four space-separated fields, is
            // skipped.
            if (parts.size() < 4 || parts[0] != "lumoplayer") {
                continue;
            }
            // Offset of the JSON after three fields and their three spaces, for example 10 + 4 +
            // 16 + 3 = 33 for "lumoplayer main setTitlePlaycore …"; taking the rest of the line
            // keeps spaces inside the JSON intact.
            const int argumentsAt = parts[0].size() + parts[1].size() + parts[2].size() + 3;
            calls.push_back({parts[1].toStdString(), parts[2].toStdString(),
                             json::parse(line.mid(argumentsAt).toStdString())});
        }
        return calls;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Each test gets fresh runtime and log folders, and the paths below follow from them.
class KinoraCoreTest : public ::testing::Test {
protected:
    QTemporaryDir m_runtime;
    QTemporaryDir m_logs;
    // The program puts its log under <logPath>/KinoraCore.
    QString logFile() const { return m_logs.filePath(QStringLiteral("KinoraCore/lmplayer.log")); }
    QString crashFolder() const { return m_logs.filePath(QStringLiteral("KinoraCore/crash")); }
    QString socketPath() const { return m_runtime.filePath(QStringLiteral("VantroPipe")); }
};

TEST_F(KinoraCoreTest, HelpIsAnUnknownOptionAndNoArgumentsNoLogPath) {
    KinoraCoreRun help(m_runtime.path());
    help.start({QStringLiteral("--help")});
    ASSERT_TRUE(help.finish());
    EXPECT_EQ(help.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.process().exitCode(), 1);
    EXPECT_TRUE(help.process().readAllStandardError().contains("Unknown option 'help'."));
    EXPECT_TRUE(help.calls().empty());

    KinoraCoreRun bare(m_runtime.path());
    bare.start({});
    ASSERT_TRUE(bare.finish());
    // With no arguments at all, the program still ends before any player call and makes no socket.
    EXPECT_EQ(bare.process().exitCode(), 255);
    EXPECT_TRUE(bare.calls().empty());
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
}

// The non-empty lines of a program's output.
QStringList outputLines(const QByteArray& output) {
    // SkipEmptyParts drops the empty piece after a final newline, so a one-line message counts as
    // one line.
    return QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts);
}

TEST_F(KinoraCoreTest, EachEarlyExitSaysWhyInOneLineOfStandardError) {
    QTemporaryDir work;
    QFile file(work.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString logs = m_logs.path();
    // A runtime folder as Qt wants it (owner-only), so that Qt has nothing to say.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    struct Case {
        QStringList arguments;
        int exitCode;
        QString line;  // the one line of standard error (contained in it)
    };
    // Each case must end the program before it writes anything: one line on standard error,
    // nothing on standard output.
    const Case cases[] = {
        {{}, 255, "KinoraCore needs --logPath: the folder of its log"},
        {{"--x", "5"}, 255, "KinoraCore needs --logPath: the folder of its log"},
        // The value after --preview is "--logPath"; the folder is a stray argument.
        {{"--preview", "--logPath", logs},
         255,
         "KinoraCore needs --logPath: the folder of its log"},
        {{"--help"}, 1, "KinoraCore: Unknown option 'help'."},
        {{"--logPath", logs, "--preview"}, 1, "KinoraCore: Missing value after '--preview'."},
        {{"--logPath", file.fileName()},
         255,
         "logger init: can't create folder '" + file.fileName() + "/KinoraCore': Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KINORACORE_PROGRAM_PATH), c.arguments);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QStringList lines = outputLines(program.readAllStandardError());
        // Exactly one line, so any extra warning from Qt or the logger fails the case too.
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].contains(c.line)) << lines[0].toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
    // No early exit may create anything in the log folder; the last case points at a file outside
    // it.
    EXPECT_TRUE(QDir(logs).isEmpty());

    // The version, with a display and on a machine without one (where the window system
    // can't be reached at all).
    QProcessEnvironment headless = environment;
    // Without a display variable and with xcb forced, no window system can be reached; --version
    // must still print its line, exit 0 and say nothing on standard error.
    headless.remove(QStringLiteral("DISPLAY"));
    headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
    headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QProcessEnvironment& versionEnvironment : {environment, headless}) {
        SCOPED_TRACE(
            versionEnvironment.value(QStringLiteral("DISPLAY"), "no display").toStdString());
        QProcess version;
        version.setProcessEnvironment(versionEnvironment);
        version.start(QStringLiteral(KINORACORE_PROGRAM_PATH), {QStringLiteral("--version")});
        ASSERT_TRUE(version.waitForFinished(60000));
        EXPECT_EQ(version.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(version.exitCode(), 0);
        EXPECT_EQ(version.readAllStandardOutput(), QByteArray("KinoraCore " KINORA_VERSION "\n"));
        EXPECT_TRUE(version.readAllStandardError().isEmpty());
    }
}

TEST_F(KinoraCoreTest, StopSignalsEndThePlayerAsItsOwnStopDoes) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case& c :
         {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir logs;
        KinoraCoreRun run(m_runtime.path(), false);
        // Options are given with a single dash here, which the program accepts as well.
        run.start({"-logPath", logs.path()});
        // Waiting for setVisiblePlaycore makes sure the signal arrives after the player has fully
        // started.
        ASSERT_TRUE(run.waitForCall("setVisiblePlaycore"));
        // The pipe's thread makes the socket beside the player's start, in its own time.
        QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(socketPath()) && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        ASSERT_TRUE(QFileInfo::exists(socketPath()));
        ASSERT_EQ(::kill(static_cast<pid_t>(run.process().processId()), c.signal), 0);
        ASSERT_TRUE(run.finish());
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 0);
        ASSERT_FALSE(run.calls().empty());
        // A signal must end the program as a normal stop does: destroy comes last and only once,
        // the socket is removed, and the log names the signal.
        EXPECT_EQ(run.calls().back().operation, "destroyPlaycorePlayer");
        EXPECT_EQ(run.countCalls("destroyPlaycorePlayer"), 1);
        EXPECT_FALSE(QFileInfo::exists(socketPath()));
        EXPECT_TRUE(readText(logs.filePath(QStringLiteral("KinoraCore/lmplayer.log")))
                        .contains(QStringLiteral("%1 received: KinoraCore stops").arg(c.name)));
    }
}

TEST_F(KinoraCoreTest, ThePlayLogFolderIsOwnerOnlyInTheDataFolderAndNamedAtStart) {
    QTemporaryDir data;
    // XDG_DATA_HOME/Lumoworks/Kinora is the data root the program is expected to use.
    const QString root = data.filePath(QStringLiteral("Lumoworks/Kinora"));
    const QString folder = root + QStringLiteral("/play_log");
    // As an earlier version left it: open to all.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder already exists with 0755, so the program must tighten its mode and cannot rely
    // only on creating it with 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);

    KinoraCoreRun run(m_runtime.path());
    run.setEnvironment(QStringLiteral("XDG_DATA_HOME"), data.path());
    // A title with quotes checks the escaping of the options the program logs.
    run.start({"-logPath", m_logs.path(), "-w", "640", "-title", "Hall \"1\""});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(outputLines(run.process().readAllStandardError()).filter("error").isEmpty());

    // Options not given appear with their defaults (plan list path, zero geometry, empty texts).
    // Each backslash pair in the JSON is JSON's escape of one backslash, and %1 to %4 are the log
    // folder, data root, play log folder and socket.
    const QString expected =
        QStringLiteral(
            "KinoraCore " KINORA_VERSION
            " starts; options as read: "
            "{\"planlistPath\":\"D:\\\\lumo\\\\program\\\\4k\\\\planlist.json\",\"mediaPath\":[],"
            "\"x\":0,\"y\":0,\"w\":640,\"h\":0,\"preview\":false,\"overLength\":false,"
            "\"title\":\"Hall "
            "\\\"1\\\"\",\"startPage\":0,\"programBarInfo\":\"\",\"logPath\":\"%1\","
            "\"fontPath\":\"\"}; data folder: %2; configuration database: %2/db; play log: %3; "
            "control socket: %4")
            .arg(m_logs.path(), root, folder, socketPath());
    const QString log = readText(logFile());
    EXPECT_TRUE(log.contains(expected)) << log.toStdString();
}

TEST_F(KinoraCoreTest, APlayLogFolderThatCantBeMadeIsReportedAndPlayGoesOn) {
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("Lumoworks/Kinora/play_log"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    // Only the parent is made; a regular file at the play_log path makes the folder impossible to
    // create.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    KinoraCoreRun run(m_runtime.path());
    run.setEnvironment(QStringLiteral("XDG_DATA_HOME"), data.path());
    run.start({"-logPath", m_logs.path()});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);
    // Six calls are the full run without a font path or program bar text: create, rect, start,
    // title, visible, destroy.
    EXPECT_EQ(run.calls().size(), 6u);
    const QString report =
        QStringLiteral("the play log can't be written in %1: Not a directory").arg(folder);
    const QStringList errors = outputLines(run.process().readAllStandardError());
    // Exactly one stderr line: the report tagged [error], which also goes to the log file.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("[error]")) && errors[0].contains(report))
        << errors[0].toStdString();
    EXPECT_TRUE(readText(logFile()).contains(report));
}

TEST_F(KinoraCoreTest, StartsThePlayerInOrderAndDestroysItLast) {
    KinoraCoreRun run(m_runtime.path());
    run.start({"-logPath",
               m_logs.path(),
               "-planlistPath",
               "/solutions/hall/planlist.json",
               "-mediaPath",
               "/media/hall",
               "-x",
               "10",
               "-y",
               "20",
               "-w",
               "1280",
               "-h",
               "720",
               "-title",
               "Hall 1",
               "-startPage",
               "2",
               "-programBarInfo",
               "{\"nextBtn\":\"Next\"}",
               "-fontPath",
               "/fonts/Noto&#160Sans.ttf"});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process().exitCode(), 0);

    // The start record is a JSON string with its keys in alphabetical order; the single -mediaPath
    // value becomes a one-element array, and pluginPath is empty.
    const std::string record =
        "{\"mediaPath\":[\"/media/hall\"],\"planlistPath\":\"/solutions/hall/planlist.json\","
        "\"pluginPath\":\"\",\"startPage\":2}";
    // Every call runs on the main thread; the font path is set before the rectangle, the title
    // after play starts, and the program bar text after the window is shown.
    const std::vector<Call> expected = {
        {"main", "createPlaycorePlayer", json::array({false, false, false})},
        {"main", "setFontPath", json::array({"handle", "/fonts/Noto Sans.ttf"})},
        {"main", "setPlaycoreRect", json::array({"handle", 10, 20, 1280, 720})},
        {"main", "startPlaycorePlay", json::array({"handle", record})},
        {"main", "setTitlePlaycore", json::array({"handle", "Hall 1"})},
        {"main", "setVisiblePlaycore", json::array({"handle", true})},
        {"main", "setProgramBarInfoPlaycore", json::array({"handle", "{\"nextBtn\":\"Next\"}"})},
        {"main", "destroyPlaycorePlayer", json::array({"handle"})},
    };
    EXPECT_EQ(run.calls(), expected);

    const QString log = readText(logFile());
    EXPECT_TRUE(log.contains(QStringLiteral("font path is /fonts/Noto Sans.ttf")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromStdString(record)));  // the start record is not logged
    // The crash folder is created at start even when nothing crashes, and it stays empty.
    EXPECT_TRUE(QFileInfo(crashFolder()).isDir());
    EXPECT_TRUE(QDir(crashFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(socketPath()));  // gone with the program
}

TEST_F(KinoraCoreTest, StartUpGivesANewConfigurationDatabaseItsTables) {
    // A user data folder of its own: no database yet.
    QTemporaryDir data;
    KinoraCoreRun run(m_runtime.path());
    run.setEnvironment(QStringLiteral("XDG_DATA_HOME"), data.path());
    run.start({"-logPath", m_logs.path()});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);

    const QString database =
        data.filePath(QStringLiteral("Lumoworks/Kinora/db/lumoconfigdatabase.db"));
    ASSERT_TRUE(QFileInfo::exists(database));
    QProcess tables;
    // Needs the sqlite3 tool on PATH; -readonly keeps the check from changing the database, and
    // the query leaves out sqlite's own tables and sorts by name.
    tables.start(QStringLiteral("sqlite3"),
                 {QStringLiteral("-readonly"), database,
                  QStringLiteral("select name from sqlite_master where type = 'table' and name "
                                 "not like 'sqlite%' order by name;")});
    ASSERT_TRUE(tables.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(tables.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"account_info", "download_info", "media_info", "pelmor_info",
                           "playlist_info", "spotsplaylist_info", "systemset_info", "task_info",
                           "tempspotsplaylist_info", "upload_info"}));
}

TEST_F(KinoraCoreTest, PreviewStaysOnTopAfterTheStartAndOpensNoPipe) {
    KinoraCoreRun run(m_runtime.path());
    run.start(
        {"-logPath", m_logs.path(), "-preview", "1", "-overLength", "1", "-title", "Preview"});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);
    const std::vector<std::string> operations = [&] {
        std::vector<std::string> names;
        for (const auto& call : run.calls()) {
            names.push_back(call.operation);
        }
        return names;
    }();
    EXPECT_EQ(operations,
              (std::vector<std::string>{"createPlaycorePlayer", "setPlaycoreRect",
                                        "startPlaycorePlay", "setTopPlaycore", "setTitlePlaycore",
                                        "setVisiblePlaycore", "destroyPlaycorePlayer"}));
    ASSERT_EQ(run.calls().size(), operations.size());
    // Preview changes the create arguments from three falses to false, true, true.
    EXPECT_EQ(run.calls()[0].arguments, json::array({false, true, true}));
    // Preview adds setTopPlaycore with 0 right after play starts.
    EXPECT_EQ(run.calls()[3].arguments, json::array({"handle", 0}));
    // An empty runtime folder means no control socket was made.
    EXPECT_TRUE(QDir(m_runtime.path()).isEmpty());
    EXPECT_FALSE(readText(logFile()).contains(QStringLiteral("client connection")));
}

TEST_F(KinoraCoreTest, OnlyALogPathPlaysTheDefaultPlanList) {
    // "C:/logs" is a relative folder here: it lands in the working folder.
    QTemporaryDir work;
    KinoraCoreRun run(m_runtime.path());
    // The relative log path resolves against this folder.
    run.process().setWorkingDirectory(work.path());
    run.start({"-logPath", "C:/logs"});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);
    const auto calls = run.calls();
    ASSERT_EQ(calls.size(), 6u);
    // With no geometry options, the rectangle is all zeros.
    EXPECT_EQ(calls[1], (Call{"main", "setPlaycoreRect", json::array({"handle", 0, 0, 0, 0})}));
    EXPECT_EQ(calls[2].arguments[1],
              "{\"mediaPath\":[],\"planlistPath\":\"D:\\\\lumo\\\\program\\\\4k\\\\planlist.json\","
              "\"pluginPath\":\"\",\"startPage\":0}");
    EXPECT_EQ(calls[3], (Call{"main", "setTitlePlaycore", json::array({"handle", ""})}));
    EXPECT_TRUE(
        QFileInfo::exists(work.filePath(QStringLiteral("C:/logs/KinoraCore/lmplayer.log"))));
}

TEST_F(KinoraCoreTest, ABlockedCrashFolderIsReportedAndPlayGoesOn) {
    // The KinoraCore folder exists but its crash entry is a file, so handler creation fails as in
    // the crash tests; play must go on regardless.
    ASSERT_TRUE(QDir().mkpath(m_logs.filePath(QStringLiteral("KinoraCore"))));
    QFile blocker(crashFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    KinoraCoreRun run(m_runtime.path());
    run.start({"-logPath", m_logs.path()});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process().exitCode(), 0);
    EXPECT_TRUE(
        run.process().readAllStandardError().contains("NQExceptionHandler initialization failed!"));
    EXPECT_EQ(run.calls().size(), 6u);
    EXPECT_EQ(run.calls().back().operation, "destroyPlaycorePlayer");
}

// "yyyy-MM-dd HH:mm:ss" in `zone`.
QDateTime localTime(const QString& text, const QTimeZone& zone) {
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Keeps the wall-clock reading and only attaches the zone; for example 12:00:00 in Kolkata
    // becomes 06:30:00 UTC.
    time.setTimeZone(zone);
    return time;
}

TEST_F(KinoraCoreTest, ASegmentationSignalLeavesADumpAndItsTextFileInLocalTime) {
    // Half an hour off any whole-hour zone, so a wrong offset shows.
    const QTimeZone zone("Asia/Kolkata");
    ASSERT_TRUE(zone.isValid());
    // The text files hold whole seconds: a start at 10:00:00.600 is written as 10:00:00, which is
    // before an exact 10:00:00.500, so both bounds get a one-second margin.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    KinoraCoreRun run(m_runtime.path(), false);
    // The zone is set for the child only; the test reads the times back with the same zone.
    run.setEnvironment(QStringLiteral("TZ"), QStringLiteral("Asia/Kolkata"));
    run.start({"-logPath", m_logs.path()});
    ASSERT_TRUE(run.waitForCall("setVisiblePlaycore"));
    // The signal comes from outside the process; the handler must still write the dump, which
    // starts with the signal line.
    ASSERT_EQ(::kill(static_cast<pid_t>(run.process().processId()), SIGSEGV), 0);
    ASSERT_TRUE(run.finish());
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    EXPECT_EQ(run.process().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(run.process().exitCode(), SIGSEGV);

    // Sorting by name puts the .dmp before the .txt of the same id.
    const QStringList files = QDir(crashFolder()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    const QString id = QFileInfo(files[0]).completeBaseName();
    EXPECT_EQ(files, (QStringList{id + ".dmp", id + ".txt"}));
    EXPECT_TRUE(readText(crashFolder() + "/" + id + ".dmp").startsWith("Signal: 11 (SIGSEGV)\n"));

    const QString text = readText(crashFolder() + "/" + id + ".txt");
    // Line ends must be bare newlines.
    EXPECT_FALSE(text.contains('\r'));
    ASSERT_TRUE(text.endsWith('\n'));
    // chopped(1) drops the final newline, so seven lines give seven entries.
    const QStringList lines = text.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 7) << text.toStdString();
    EXPECT_EQ(lines[0], crashFolder() + "/" + id + ".dmp");
    // KinoraCore passes no extra argument, so this line is empty, unlike the helper's "--extra".
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("kinoracore_standin"));
    EXPECT_EQ(lines[3], QStringLiteral("KinoraCore"));
    EXPECT_EQ(lines[4], QFileInfo(QStringLiteral(KINORACORE_PATH)).canonicalFilePath());
    ASSERT_TRUE(lines[5].startsWith(QStringLiteral("StartTime:")));
    ASSERT_TRUE(lines[6].startsWith(QStringLiteral("CurrentTime:")));
    // 10 and 12 are the lengths of "StartTime:" and "CurrentTime:".
    const QDateTime started = localTime(lines[5].mid(10), zone);
    const QDateTime crashed = localTime(lines[6].mid(12), zone);
    ASSERT_TRUE(started.isValid() && crashed.isValid()) << text.toStdString();
    EXPECT_LE(before, started);
    EXPECT_LE(started, crashed);
    EXPECT_LE(crashed, after);
}

TEST_F(KinoraCoreTest, ASecondKinoraCoreLeavesTheFirstsPipeAlone) {
    KinoraCoreRun first(m_runtime.path(), false);
    first.start({"-logPath", m_logs.path()});
    ASSERT_TRUE(first.waitForCall("setVisiblePlaycore"));
    const json visible = {
        {"socket", socketPath().toStdString()},
        {"sessions", {{{"waitForServer", true}, {"steps", {apptest::sendStep("{\"key\": 8}")}}}}}};
    json outcome = apptest::runPipeClient(visible);
    ASSERT_EQ(outcome["sessions"][0]["replies"], json::array({"{\"key\": 8, \"visible\": 1}"}))
        << outcome.dump();
    struct stat socketBefore {};
    // The inode is kept to show later that the second program did not unlink and recreate the
    // socket.
    ASSERT_EQ(::stat(QFile::encodeName(socketPath()).constData(), &socketBefore), 0);

    QTemporaryDir secondLogs;
    KinoraCoreRun second(m_runtime.path(), false);
    second.start({"-logPath", secondLogs.path()});
    ASSERT_TRUE(second.waitForCall("setVisiblePlaycore"));
    // The second program keeps trying every 200 ms; its first refusal is enough.
    const QString secondLog = secondLogs.filePath(QStringLiteral("KinoraCore/lmplayer.log"));
    const QString refusal =
        QStringLiteral("Failed to create named %1. Error: %2").arg(socketPath()).arg(EADDRINUSE);
    QDeadlineTimer deadline(60000);
    while (!readText(secondLog).contains(refusal) && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    EXPECT_TRUE(readText(secondLog).contains(refusal)) << readText(secondLog).toStdString();

    struct stat socketAfter {};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath()).constData(), &socketAfter), 0);
    // The same inode means the first program's socket file is still the one in place.
    EXPECT_EQ(socketAfter.st_ino, socketBefore.st_ino);
    outcome = apptest::runPipeClient(visible);
    EXPECT_EQ(outcome["sessions"][0]["replies"], json::array({"{\"key\": 8, \"visible\": 1}"}));
    // Two getVisiblePlaycore calls in the first program match the two requests, while the second
    // program must show none: the requests reached only the first.
    EXPECT_TRUE(first.waitForCall("getVisiblePlaycore", 2));
    second.process().waitForReadyRead(0);
    EXPECT_EQ(second.countCalls("getVisiblePlaycore"), 0);
}

}  // namespace
