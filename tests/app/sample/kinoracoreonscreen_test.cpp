// KinoraCore itself, playing the bundled sample on this test's display, driven through its
// control socket by the python3 controlling program: the window's title, visibility and place as
// the X server sees them (xprop, xwininfo), and messages that are long, cut at a full read or run
// together.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "pipeclient.h"
#include "samplemedia.h"
#include "support/textfile.h"

namespace {

using apptest::runPipeClient;
using apptest::sendStep;
using nlohmann::json;
using testsupport::readText;

// The title KinoraCore is started with.
const char* const kTitle = "Kinora on screen";

// The top-level window as xwininfo tells it.
struct WindowState {
    bool found = false;
    bool viewable = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowState&) const = default;
};

void PrintTo(const WindowState& state, std::ostream* out) {
    *out << (state.found ? "" : "not found ") << (state.viewable ? "viewable " : "unmapped ")
         << state.x << "," << state.y << " " << state.width << "x" << state.height;
}

// The player's top-level window: the one window of class "KinoraCore" that is bigger than a
// pixel (the program's other window of that class is its 1x1 client leader). Empty when there is
// none yet, or an earlier run's window is not gone yet.
QString playerWindowId() {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(10000) || tree.exitCode() != 0) {
        return {};
    }
    QStringList ids;
    for (const QByteArray& raw : tree.readAllStandardOutput().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.contains("(\"KinoraCore\" \"KinoraCore\")") && !line.contains(" 1x1+")) {
            ids.append(QString::fromLatin1(line.left(line.indexOf(' '))));
        }
    }
    return ids.size() == 1 ? ids.front() : QString();
}

// The player's top-level window as xwininfo tells it.
WindowState playerWindow() {
    const QString id = playerWindowId();
    if (id.isEmpty()) {
        return {};
    }
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    WindowState state;
    if (!info.waitForFinished(10000) || info.exitCode() != 0) {
        return state;
    }
    state.found = true;
    for (const QByteArray& raw : info.readAllStandardOutput().split('\n')) {
        const QByteArray line = raw.trimmed();
        const auto number = [&line] { return line.mid(line.lastIndexOf(' ') + 1).toInt(); };
        if (line.startsWith("Absolute upper-left X:")) {
            state.x = number();
        } else if (line.startsWith("Absolute upper-left Y:")) {
            state.y = number();
        } else if (line.startsWith("Width:")) {
            state.width = number();
        } else if (line.startsWith("Height:")) {
            state.height = number();
        } else if (line.startsWith("Map State:")) {
            state.viewable = line.endsWith("IsViewable");
        }
    }
    return state;
}

// Polls the window until it is `expected`; answers the last state seen (after 60 s at most).
WindowState waitForWindow(const WindowState& expected) {
    QDeadlineTimer deadline(60000);
    WindowState state = playerWindow();
    while (!(state == expected) && !deadline.hasExpired()) {
        QThread::msleep(50);
        state = playerWindow();
    }
    return state;
}

// One KinoraCore for the whole suite: its start under the address checker takes seconds.
class KinoraCoreOnScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folders = std::make_unique<Folders>();
        ASSERT_TRUE(apptest::makeSampleMedia());

        s_player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), s_folders->runtime.path());
        // A user data folder of its own: the configuration database is made anew.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), s_folders->data.path());
        s_player->setProcessEnvironment(environment);
        s_player->setProcessChannelMode(QProcess::ForwardedChannels);
        s_player->start(QStringLiteral(KINORACORE_PATH),
                        {"--planlistPath", planList(), "--mediaPath", mediaFolder(), "--logPath",
                         s_folders->logs.path(), "--x", "0", "--y", "0", "--w", "1280", "--h",
                         "720", "--title", kTitle});
        ASSERT_TRUE(s_player->waitForStarted());
        const WindowState shown = waitForWindow({true, true, 0, 0, 1280, 720});
        ASSERT_EQ(shown, (WindowState{true, true, 0, 0, 1280, 720}));
    }
    static void TearDownTestSuite() {
        if (s_player) {
            s_player->terminate();
            if (!s_player->waitForFinished(60000)) {
                s_player->kill();
                s_player->waitForFinished();
            }
        }
        s_player.reset();
        s_folders.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(s_player && s_player->state() == QProcess::Running) << "KinoraCore is gone";
    }

    static QString planList() { return apptest::samplePlanList(); }
    static QString mediaFolder() { return apptest::sampleMediaFolder(); }
    static QString log() {
        return readText(s_folders->logs.filePath(QStringLiteral("KinoraCore/lmplayer.log")));
    }
    static json session(std::vector<json> steps) {
        return {
            {"socket", s_folders->runtime.filePath(QStringLiteral("VantroPipe")).toStdString()},
            {"sessions", {{{"waitForServer", true}, {"retryIfDropped", true}, {"steps", steps}}}}};
    }
    // The replies of one session that sends each text and reads a reply after each.
    static json replies(const std::vector<std::string>& texts) {
        std::vector<json> steps;
        for (const auto& text : texts) {
            steps.push_back(sendStep(text));
        }
        const json outcome = runPipeClient(session(steps));
        return outcome.contains("sessions") ? outcome["sessions"][0]["replies"] : outcome;
    }
    // Waits until the log holds `text`.
    static bool waitForLog(const QString& text) {
        QDeadlineTimer deadline(60000);
        while (!log().contains(text)) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(50);
        }
        return true;
    }

    struct Folders {
        QTemporaryDir runtime;
        QTemporaryDir logs;
        QTemporaryDir data;
    };
    static inline std::unique_ptr<Folders> s_folders;
    static inline std::unique_ptr<QProcess> s_player;
};

TEST_F(KinoraCoreOnScreenTest, Key7HidesAndShowsTheWindowAndKey11MovesIt) {
    EXPECT_EQ(replies({"{\"key\": 7, \"value\": 0}"}), json::array({"7 ok"}));
    EXPECT_EQ(waitForWindow({true, false, 0, 0, 1280, 720}),
              (WindowState{true, false, 0, 0, 1280, 720}));
    EXPECT_EQ(replies({"{\"key\": 8}"}), json::array({"{\"key\": 8, \"visible\": 0}"}));

    EXPECT_EQ(replies({"{\"key\": 7, \"value\": 1}"}), json::array({"7 ok"}));
    EXPECT_EQ(waitForWindow({true, true, 0, 0, 1280, 720}),
              (WindowState{true, true, 0, 0, 1280, 720}));
    EXPECT_EQ(replies({"{\"key\": 8}"}), json::array({"{\"key\": 8, \"visible\": 1}"}));

    EXPECT_EQ(replies({"{\"key\": 11, \"value\": {\"x\": 200, \"y\": 100, \"width\": 960, "
                       "\"height\": 540}}"}),
              json::array({"11 ok"}));
    EXPECT_EQ(waitForWindow({true, true, 200, 100, 960, 540}),
              (WindowState{true, true, 200, 100, 960, 540}));

    EXPECT_EQ(replies({"{\"key\": 11, \"value\": {\"x\": 0, \"y\": 0, \"width\": 1280, "
                       "\"height\": 720}}"}),
              json::array({"11 ok"}));
    EXPECT_EQ(waitForWindow({true, true, 0, 0, 1280, 720}),
              (WindowState{true, true, 0, 0, 1280, 720}));
}

TEST_F(KinoraCoreOnScreenTest, TheTitleOptionNamesTheWindow) {
    const QString id = playerWindowId();
    ASSERT_FALSE(id.isEmpty());
    QProcess names;
    names.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NAME"),
                                          QStringLiteral("_NET_WM_NAME")});
    ASSERT_TRUE(names.waitForFinished(10000));
    const QString text = QString::fromUtf8(names.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("WM_NAME(STRING) = \"%1\"").arg(kTitle)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(kTitle)))
        << text.toStdString();
}

TEST_F(KinoraCoreOnScreenTest, ThePlayLogRecordsItsUploadProgressInANewDatabase) {
    // Each widget that ends writes the day's upload record into the configuration database.
    ASSERT_TRUE(waitForLog(QStringLiteral("PlayLog::writeUploadData() end")));
    const QString text = log();
    const qsizetype failed = text.indexOf(QStringLiteral("execute sql failed"));
    EXPECT_EQ(failed, -1) << text.mid(failed, 400).toStdString();
}

TEST_F(KinoraCoreOnScreenTest, LongCutAndRunTogetherMessagesAreOneMessageEach) {
    // The sample's own plan list, named by a path of more than 3,000 bytes.
    QString longPath = QStringLiteral(KINORA_SOURCE_DIR "/samples/basic");
    while (longPath.size() < 3000) {
        longPath += QStringLiteral("/.");
    }
    longPath += QStringLiteral("/planlist.json");
    const json startRecord = {{"mediaPath", {mediaFolder().toStdString()}},
                              {"planlistPath", longPath.toStdString()},
                              {"pluginPath", ""},
                              {"startPage", 0}};
    const std::string longStart = json{{"key", 1}, {"value", startRecord.dump()}}.dump();
    ASSERT_GT(longStart.size(), 3000u);

    // Exactly one read's worth: the last byte is cut, and the rest is the command.
    std::string full = "{\"key\": 8}";
    full.resize(511, ' ');
    full += 'x';
    // Three hiding commands of 511 bytes written at once make one text, which is not a command.
    std::string three;
    for (int i = 0; i < 3; ++i) {
        std::string hide = "{\"key\": 7, \"value\": 0}";
        hide.resize(511, ' ');
        three += hide;
    }
    // 70,000 bytes: the first 64 KiB are kept and do not parse; the rest is dropped.
    const std::string huge = json{{"key", 1}, {"value", std::string(70000, 'h')}}.dump();

    // The long start plays the sample again, in a new window.
    EXPECT_EQ(replies({longStart}), json::array({"1 ok"}));
    EXPECT_TRUE(waitForLog(QStringLiteral("LumoPlayerManager::startPlay path is ") + longPath));
    ASSERT_EQ(waitForWindow({true, true, 0, 0, 1280, 720}),
              (WindowState{true, true, 0, 0, 1280, 720}));

    const json outcome = runPipeClient(session({
        sendStep(full), sendStep(three), sendStep(huge), sendStep("{\"key\": 8}"),
        sendStep("{\"key\": 1, \"value\": \"abc"),  // the error quotes "abc
    }));
    ASSERT_TRUE(outcome.contains("sessions")) << outcome.dump();
    const json& result = outcome["sessions"][0];
    const json& answers = result["replies"];
    ASSERT_EQ(answers.size(), 5u) << outcome.dump();
    EXPECT_EQ(answers[0], "{\"key\": 8, \"visible\": 1}");
    EXPECT_EQ(answers[1],
              "{\"key\": -1, \"error\": \"parse failed: [json.exception.parse_error.101] parse "
              "error at line 1, column 512: syntax error while parsing value - unexpected '{'; "
              "expected end of input\"}");
    EXPECT_TRUE(
        answers[2].get<std::string>().starts_with("{\"key\": -1, \"error\": \"parse failed: "))
        << answers[2];
    EXPECT_EQ(answers[3], "{\"key\": 8, \"visible\": 1}");
    ASSERT_TRUE(result["valid"][4].get<bool>()) << answers[4];
    const json quoted = json::parse(answers[4].get<std::string>());
    EXPECT_EQ(quoted["key"], -1);
    EXPECT_NE(quoted["error"].get<std::string>().find("last read: '\"abc'"), std::string::npos)
        << answers[4];
    EXPECT_TRUE(log().contains(QStringLiteral("Warning: buffer full, data truncated")));

    // None of the three hiding commands ran: after one more round trip the window is still on
    // screen.
    EXPECT_EQ(replies({"{\"key\": 8}"}), json::array({"{\"key\": 8, \"visible\": 1}"}));
    EXPECT_EQ(playerWindow(), (WindowState{true, true, 0, 0, 1280, 720}));
}

TEST_F(KinoraCoreOnScreenTest, Key11RefusesWindowSizesTheGraphicsStackCantDraw) {
    // Far beyond what the OpenGL rasteriser draws, and sizes of no window at all: each answered
    // as the protocol answers key 11, refused with a log line, the window left as it was.
    const std::pair<int, int> sizes[] = {{40000, 40000}, {32767, 32767}, {-1, -1}, {0, 0}};
    for (const auto& [width, height] : sizes) {
        const std::string text = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(text);
        const json command = {
            {"key", 11}, {"value", {{"x", 0}, {"y", 0}, {"width", width}, {"height", height}}}};
        EXPECT_EQ(replies({command.dump()}), json::array({"11 ok"}));
        EXPECT_TRUE(waitForLog(
            QStringLiteral("setRect refused: a window of %1").arg(QString::fromStdString(text))));
        ASSERT_EQ(s_player->state(), QProcess::Running) << "KinoraCore is gone";
        EXPECT_EQ(replies({"{\"key\": 8}"}), json::array({"{\"key\": 8, \"visible\": 1}"}));
        EXPECT_EQ(playerWindow(), (WindowState{true, true, 0, 0, 1280, 720}));
    }
}

TEST_F(KinoraCoreOnScreenTest, TheCommandLineSizeIsRefusedAlikeAndThePlayerRunsOn) {
    // A second player of its own, started with a window of 40000x40000.
    QTemporaryDir runtime;
    QTemporaryDir logs;
    QTemporaryDir data;
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(KINORACORE_PATH),
                 {"--planlistPath", planList(), "--mediaPath", mediaFolder(), "--logPath",
                  logs.path(), "--w", "40000", "--h", "40000"});
    ASSERT_TRUE(second.waitForStarted());
    const QString secondLog = logs.filePath(QStringLiteral("KinoraCore/lmplayer.log"));
    QDeadlineTimer deadline(120000);
    // Refused at start, and then playing: a widget of the sample ends and is logged.
    while (!(readText(secondLog).contains(
                 QStringLiteral("setRect refused: a window of 40000x40000")) &&
             readText(secondLog).contains(QStringLiteral("PlayLog::writeUploadData() end"))) &&
           second.state() == QProcess::Running && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    EXPECT_EQ(second.state(), QProcess::Running) << "the second KinoraCore is gone";
    EXPECT_TRUE(
        readText(secondLog).contains(QStringLiteral("setRect refused: a window of 40000x40000")));
    EXPECT_TRUE(readText(secondLog).contains(QStringLiteral("PlayLog::writeUploadData() end")));
    second.terminate();
    if (!second.waitForFinished(60000)) {
        second.kill();
        second.waitForFinished();
    }
}

}  // namespace
