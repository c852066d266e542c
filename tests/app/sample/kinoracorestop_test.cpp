// KinoraCore itself, playing the bundled sample on this test's display, one program per run: a
// stop signal while a page plays ends it as its own stop does, the play log stays in the data
// folder whatever folder it was started from, and the README's usage line starts it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "pipeclient.h"
#include "samplemedia.h"
#include "support/readonlyfolder.h"
#include "support/textfile.h"

namespace {

using nlohmann::json;
using testsupport::readText;

using apptest::sampleMediaFolder;
using apptest::samplePlanList;

// The ids of the play-log entries that a log says were made, in order.
QStringList loggedEntryIds(const QString& log) {
    static const QRegularExpression made(
        QStringLiteral("writeLog generate uuid is : ([0-9a-f-]+)"));
    QStringList ids;
    for (auto match = made.globalMatch(log); match.hasNext();) {
        ids.append(match.next().captured(1));
    }
    return ids;
}

// The ids of the entries in the day files of a play-log folder; a line that is not an entry
// counts as an empty id.
QSet<QString> writtenEntryIds(const QString& folder) {
    QSet<QString> ids;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        for (const QString& line : readText(dir.filePath(name)).split('\n', Qt::SkipEmptyParts)) {
            const json entry = json::parse(line.toStdString(), nullptr, false);
            ids.insert(entry.is_object() && entry.contains("uuid")
                           ? QString::fromStdString(entry["uuid"].get<std::string>())
                           : QString());
        }
    }
    return ids;
}

// One KinoraCore run with folders of its own: the control socket's, the log's and the user data
// folder (so a new configuration database and play log).
class PlayerRun {
public:
    PlayerRun() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        // The exit code is the program's own: no leak check at its end. PipeWire, which mpv
        // tries for sound, loads and unloads plugins whose allocations would be reported there
        // without a library name to suppress them by.
        environment.insert(
            QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~PlayerRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Plays the sample in a 640x360 window, with `more` options after the sample's.
    void startSample(const QString& workingFolder = QString()) {
        if (!workingFolder.isEmpty()) {
            m_process.setWorkingDirectory(workingFolder);
        }
        start({"--planlistPath", samplePlanList(), "--mediaPath", sampleMediaFolder(), "--logPath",
               logs(), "--w", "640", "--h", "360"});
    }
    void start(const QStringList& arguments) {
        m_process.start(QStringLiteral(KINORACORE_PATH), arguments);
    }

    QProcess& process() { return m_process; }
    QString logs() const { return m_logs.path(); }
    QString log() const {
        return readText(m_logs.filePath(QStringLiteral("KinoraCore/lmplayer.log")));
    }
    QString socket() const { return m_runtime.filePath(QStringLiteral("VantroPipe")); }
    QString playLogFolder() const {
        return m_data.filePath(QStringLiteral("Lumoworks/Kinora/play_log"));
    }

    // Waits until the log matches `pattern` (three minutes at most, the program still running);
    // answers the first match.
    QRegularExpressionMatch waitForLog(const QString& pattern) {
        const QRegularExpression expression(pattern);
        QDeadlineTimer deadline(180000);
        for (;;) {
            const QRegularExpressionMatch match = expression.match(log());
            if (match.hasMatch() || deadline.hasExpired() ||
                m_process.state() == QProcess::NotRunning) {
                return match;
            }
            QThread::msleep(100);
        }
    }

    // Sends `signal` and waits for the end; false when the program did not end in two minutes.
    bool stopWith(int signal) {
        if (::kill(static_cast<pid_t>(m_process.processId()), signal) != 0) {
            return false;
        }
        return m_process.waitForFinished(120000);
    }

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_logs;
    QTemporaryDir m_data;
    QProcess m_process;
};

class KinoraCoreStopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(apptest::makeSampleMedia()); }
};

const char* const kEntryMade = "writeLog generate uuid is : ";

TEST_F(KinoraCoreStopTest, AStopSignalWhileAPagePlaysEndsInOrderWithEveryEntryWritten) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case& c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(c.name);
        PlayerRun run;
        run.startSample();
        // The page plays: its pictures have ended once already.
        ASSERT_TRUE(run.waitForLog(QString::fromLatin1(kEntryMade)).hasMatch())
            << run.log().right(2000).toStdString();
        ASSERT_TRUE(QFileInfo::exists(run.socket()));

        ASSERT_TRUE(run.stopWith(c.signal));
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 0);

        const QString log = run.log();
        EXPECT_TRUE(log.contains(QStringLiteral("%1 received: KinoraCore stops").arg(c.name)));
        const QStringList made = loggedEntryIds(log);
        ASSERT_FALSE(made.isEmpty());
        const QSet<QString> written = writtenEntryIds(run.playLogFolder());
        EXPECT_FALSE(written.contains(QString())) << "a line that is not an entry";
        for (const QString& id : made) {
            EXPECT_TRUE(written.contains(id)) << id.toStdString() << " is not in the play log";
        }
        EXPECT_EQ(written.size(), made.size());
        EXPECT_FALSE(QFileInfo::exists(run.socket()));
    }
}

TEST_F(KinoraCoreStopTest, StartedFromAReadOnlyFolderThePlayLogIsInTheDataFolder) {
    QTemporaryDir parent;
    testsupport::ReadOnlyFolder work(parent.filePath(QStringLiteral("work")));
    ASSERT_TRUE(work.active());
    PlayerRun run;
    run.startSample(work.path());
    const QRegularExpressionMatch made =
        run.waitForLog(QString::fromLatin1(kEntryMade) + QStringLiteral("([0-9a-f-]+)"));
    ASSERT_TRUE(made.hasMatch()) << run.log().right(2000).toStdString();

    const QString dayFile =
        QDir(run.playLogFolder())
            .filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                      QStringLiteral(".json"));
    const json outcome = apptest::runPipeClient(
        {{"socket", run.socket().toStdString()},
         {"sessions",
          {{{"waitForServer", true}, {"steps", {apptest::sendStep("{\"key\": 10}")}}}}}});
    ASSERT_TRUE(outcome.contains("sessions")) << outcome.dump();
    EXPECT_EQ(outcome["sessions"][0]["replies"],
              json::array({"{\"key\": 10, \"playLog\": \"" + dayFile.toStdString() + "\"}"}));
    EXPECT_TRUE(writtenEntryIds(run.playLogFolder()).contains(made.captured(1)));
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(run.playLogFolder()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_TRUE(QDir(work.path()).isEmpty());
    EXPECT_TRUE(run.log().contains(QStringLiteral("play log: %1;").arg(run.playLogFolder())));

    ASSERT_TRUE(run.stopWith(SIGTERM));
    EXPECT_EQ(run.process().exitCode(), 0);
}

// The usage line of the README's "Running KinoraCore", continuation lines joined, optional parts
// included: its words.
QStringList readmeUsage() {
    const QStringList lines = readText(QStringLiteral(KINORA_SOURCE_DIR "/README.md")).split('\n');
    QString usage;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QStringLiteral("    KinoraCore --"))) {
            continue;
        }
        usage = lines[i];
        while (usage.endsWith('\\') && ++i < lines.size()) {
            usage.chop(1);
            usage += lines[i];
        }
        break;
    }
    usage.remove('[').remove(']');
    return usage.split(' ', Qt::SkipEmptyParts);
}

TEST_F(KinoraCoreStopTest, TheReadmeUsageLineAsWrittenStartsThePlayer) {
    PlayerRun run;
    const std::map<QString, QString> values = {
        {"PLANLIST", samplePlanList()},
        {"MEDIA", sampleMediaFolder()},
        {"LOGS", run.logs()},
        {"X", "8"},
        {"Y", "16"},
        {"W", "640"},
        {"H", "360"},
        {"TITLE", "Usage"},
        {"N", "0"},
        {"JSON", "{\"nextBtn\":\"Next\"}"},
        {"FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    };
    const QStringList usage = readmeUsage();
    ASSERT_FALSE(usage.isEmpty()) << "no usage line in the README";
    ASSERT_EQ(usage.front(), QStringLiteral("KinoraCore"));

    // Each option is followed by its value: a placeholder above, or a value as it stands.
    QStringList arguments;
    json given;
    for (qsizetype i = 1; i < usage.size(); i += 2) {
        const QString& option = usage[i];
        ASSERT_TRUE(option.startsWith(QStringLiteral("--"))) << option.toStdString();
        ASSERT_TRUE(i + 1 < usage.size() && !usage[i + 1].startsWith('-'))
            << option.toStdString() << " has no value in the usage line";
        const QString& word = usage[i + 1];
        const bool placeholder = word.toUpper() == word && !word.front().isDigit();
        ASSERT_TRUE(!placeholder || values.count(word) == 1) << "unknown " << word.toStdString();
        const QString value = placeholder ? values.at(word) : word;
        arguments << option << value;
        given[option.mid(2).toStdString()] = value.toStdString();
    }
    EXPECT_EQ(given.size(), 13u) << "the usage names " << given.size() << " options";

    run.start(arguments);
    const QRegularExpressionMatch started =
        run.waitForLog(QStringLiteral("options as read: (\\{.*?\\}); "));
    ASSERT_TRUE(started.hasMatch()) << run.log().right(2000).toStdString();
    // Each option as the program read it.
    const json read = json::parse(started.captured(1).toStdString());
    for (const auto& [name, text] : given.items()) {
        SCOPED_TRACE(name);
        const QString value = QString::fromStdString(text.get<std::string>());
        if (name == "x" || name == "y" || name == "w" || name == "h" || name == "startPage") {
            EXPECT_EQ(read[name], value.toInt());
        } else if (name == "preview" || name == "overLength") {
            EXPECT_EQ(read[name], value.toInt() != 0);
        } else if (name == "mediaPath") {
            EXPECT_EQ(read[name], json::array({text}));
        } else {
            EXPECT_EQ(read[name], text);
        }
    }
    // The sample's page plays.
    EXPECT_TRUE(run.waitForLog(QStringLiteral("page id: \\d+ view start")).hasMatch())
        << run.log().right(2000).toStdString();
    ASSERT_TRUE(run.stopWith(SIGTERM));
    EXPECT_EQ(run.process().exitCode(), 0);
}

}  // namespace
