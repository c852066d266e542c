// The player agent's C face in a host whose application object is a GlobalApplication: the
// built library is opened with dlopen and its functions reached with dlsym, as a host written
// in C would. The tests run in order over one application object: first without a player
// manager, then with the one createPlayer made.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>

#include "agenthost.h"
#include "showrunner/agent/globeapplication.h"
#include "showrunner/agent/playeragent.h"
#include "showrunner/base/vevent.h"
#include "showrunner/front/lumoplayermanager.h"
#include "support/logcapture.h"

namespace {

using testsupport::LogCapture;

// The C functions, looked up by name in the opened library.
struct CFace {
    // Each pointer stays null unless lookUp finds its symbol, and SetUp checks only createPlayer,
    // so the tests call the others on the strength of the lookUp failures they would have
    // reported.
    void (*createPlayer)() = nullptr;
    void (*destoryPlayer)() = nullptr;
    void (*init)(const char*, const char*) = nullptr;
    void (*pausePlay)() = nullptr;
    void (*resumePlay)() = nullptr;
    void (*setGroupId)(int) = nullptr;
    void (*setRect)(int, int, int, int) = nullptr;
    void (*setSpotType)(const char*) = nullptr;
    void (*setSyncPlay)(bool) = nullptr;
    void (*startPlay)(const char*) = nullptr;
    void (*startSpot)(const char*) = nullptr;
    void (*stopPlay)() = nullptr;
    void (*stopSpot)() = nullptr;
    void (*updateMultiPart)(const char*) = nullptr;
    void (*writeNativeLog)(int, const char*) = nullptr;
};

// Function is deduced as the exact pointer type of the CFace field, so the cast of dlsym's void*
// lands on the declared signature; a missing symbol fails the current test with its name and
// leaves the field null.
template <class Function>
void lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    EXPECT_NE(function, nullptr) << name;
}

// The function-local static runs the dlopen and every lookup once, at the first call, and all
// later tests share that table; on a failed dlopen the table comes back with every pointer null.
const CFace& cFace() {
    static const CFace face = [] {
        CFace f;
        // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency shows up
        // here, with dlerror's text, rather than at the first call. The handle is never closed, so
        // the pointers stay valid for the whole run.
        void* library = dlopen(SHOWRUNNER_LIBRARY_PATH, RTLD_NOW);
        EXPECT_NE(library, nullptr) << dlerror();
        if (library == nullptr) {
            return f;
        }
        lookUp(library, "createPlayer", f.createPlayer);
        lookUp(library, "destoryPlayer", f.destoryPlayer);
        lookUp(library, "init", f.init);
        lookUp(library, "pausePlay", f.pausePlay);
        lookUp(library, "resumePlay", f.resumePlay);
        lookUp(library, "setGroupId", f.setGroupId);
        lookUp(library, "setRect", f.setRect);
        lookUp(library, "setSpotType", f.setSpotType);
        lookUp(library, "setSyncPlay", f.setSyncPlay);
        lookUp(library, "startPlay", f.startPlay);
        lookUp(library, "startSpot", f.startSpot);
        lookUp(library, "stopPlay", f.stopPlay);
        lookUp(library, "stopSpot", f.stopSpot);
        lookUp(library, "updateMultiPart", f.updateMultiPart);
        lookUp(library, "writeNativeLog", f.writeNativeLog);
        return f;
    }();
    return face;
}

// Notes every command that reaches the application object, in the order it is delivered.
class CommandRecorder : public QObject {
public:
    // A filter on the application object sees the events of every object in the process, which is
    // why eventFilter also checks that the target is the application object itself.
    CommandRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~CommandRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    std::vector<std::pair<int, std::string>> commands;

protected:
    // Returning false lets each event go on to the application object, so recording never swallows
    // a command; only VEvents aimed at the application object are kept, as (value, data) pairs.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == VEvent::eventType) {
            const auto* command = static_cast<const VEvent*>(event);
            commands.emplace_back(command->getValue(), command->getData());
        }
        return false;
    }
};

// Serves the GUI thread's events until `condition` holds; false after 30 s.
bool waitFor(const std::function<bool()>& condition) {
    // Each pass spends at most 5 ms dispatching events on this thread, so posted commands and work
    // sent over from other threads get delivered while the condition is polled; the 30000 ms
    // deadline bounds a hang.
    QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Delivers what was posted so far.
void deliverPosted() {
    // Unlike waitFor, this does not wait: it only dispatches events already queued, so it suits
    // calls that posted from this same thread.
    QCoreApplication::sendPostedEvents();
}

// qobject_cast gives null when the application object is not a GlobalApplication, which is how the
// plain run tells the two apart.
GlobalApplication* globalApplication() {
    return qobject_cast<GlobalApplication*>(QCoreApplication::instance());
}

// The file is read from the agent folder under KINORA_FIXTURES_DIR, trimmed, and each @FIXTURES@
// becomes that folder, so the texts carry absolute paths; a file that fails to open fails the test
// and yields an empty text.
std::string fixtureText(const char* name) {
    QFile file(QStringLiteral(KINORA_FIXTURES_DIR "/agent/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll())
        .trimmed()
        .replace(QStringLiteral("@FIXTURES@"), QStringLiteral(KINORA_FIXTURES_DIR))
        .toStdString();
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind(start, 0) only looks at position 0, so this counts lines that begin with start; together
// with hasLine it proves a line occurs once and has nothing after it.
std::size_t countStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// The first QQuickView among all windows is taken as the player's window; null means no player
// window was made.
QQuickView* playerWindow() {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* view = qobject_cast<QQuickView*>(window)) {
            return view;
        }
    }
    return nullptr;
}

// Every test here needs the GlobalApplication and the loaded library; an ASSERT in SetUp stops the
// test body from running.
class AgentHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(globalApplication(), nullptr) << "the host runs under a GlobalApplication";
        ASSERT_NE(cFace().createPlayer, nullptr);
    }
};

// ---- Before the manager exists (these run first)

TEST_F(AgentHost, WithoutAManagerDirectCallsLogAnErrorAndAnswerTheirFallbacks) {
    // These first tests rely on running before CommandsArriveInPostingOrderWithTheirTexts, which
    // makes the manager; the file's tests run in the order written unless shuffled.
    ASSERT_EQ(globalApplication()->playerManager(), nullptr) << "runs before createPlayer";
    const CFace& c = cFace();
    LogCapture log;
    // Without a manager each direct call logs its own line, then a refusal line, and answers a
    // fallback: -1 from judgeSpec and setCanPlayGeofence, 0 from the position, an empty string
    // from the play time.
    c.pausePlay();
    c.setRect(1, 2, 3, 4);
    PlayerAgent& agent = PlayerAgent::getInstance();
    EXPECT_EQ(agent.judgeSpec("{}"), -1);
    EXPECT_EQ(agent.setCanPlayGeofence(R"({"canPlayList":["A"]})"), -1);
    EXPECT_EQ(agent.getVideoPosition(), 0);
    EXPECT_EQ(agent.getPagePlayTime(), QString());
    const std::vector<std::string> lines = log.messages();
    const std::vector<std::string> expected = {
        "PlayerAgent->pausePlay",
        "PlayerAgent->pausePlay: there is no player manager yet, nothing is called",
        "PlayerAgent->setRect:x:1,y:2,w:3,h:4",
        "PlayerAgent->setRect: there is no player manager yet, nothing is called",
        "PlayerAgent->judgeSpec",
        "PlayerAgent->judgeSpec: there is no player manager yet, nothing is called",
        "PlayerAgent->setCanPlayGeofence",
        "PlayerAgent->setCanPlayGeofence: there is no player manager yet, nothing is called",
        "PlayerAgent->getVideoPositon",
        "PlayerAgent->getVideoPosition: there is no player manager yet, nothing is called",
        "PlayerAgent->getPagePlayTime",
        "PlayerAgent->getPagePlayTime: there is no player manager yet, nothing is called"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(globalApplication()->playerManager(), nullptr);
}

TEST_F(AgentHost, NullTextsAreLoggedAndNothingIsPosted) {
    const CFace& c = cFace();
    CommandRecorder recorder;
    LogCapture log;
    c.startPlay(nullptr);
    c.startSpot(nullptr);
    c.updateMultiPart(nullptr);
    c.setSpotType(nullptr);
    // init is refused for its null first text even though the second one is set.
    c.init(nullptr, "second");
    // Any command these calls had posted would reach the recorder here, so an empty record means
    // nothing was posted.
    deliverPosted();
    EXPECT_TRUE(recorder.commands.empty());
    const std::vector<std::string> expected = {
        "startPlay: the text is a null pointer, nothing is done",
        "startSpot: the text is a null pointer, nothing is done",
        "updateMultiPart: the text is a null pointer, nothing is done",
        "setSpotType: the text is a null pointer, nothing is done",
        "init: the text is a null pointer, nothing is done"};
    EXPECT_EQ(log.messages(), expected);
}

TEST_F(AgentHost, NativeLogAndInitWriteNothing) {
    const CFace& c = cFace();
    LogCapture log;
    // Levels below and above the usual range and a text with format-like marks are all tried, and
    // none of them may produce a log line.
    for (int level : {-1, 0, 1, 2, 3, 4}) {
        c.writeNativeLog(level, "native {} %s line");
    }
    c.writeNativeLog(3, nullptr);
    c.init("first", "second");
    deliverPosted();
    EXPECT_TRUE(log.text().empty()) << log.text();
}

TEST_F(AgentHost, ApplicationObjectLogsEveryEventAndDropsCommandsWithoutAManager) {
    const CFace& c = cFace();
    CommandRecorder recorder;
    LogCapture log;
    // A default VEvent is recorded as code -1 with empty data, the first expected pair.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VEvent());
    // The agent's own lines for destoryPlayer and stopSpot are logged at the call, before anything
    // is delivered, so they lead the expected lines; the application object then logs two lines
    // per event in posting order, and only code 3 adds "destroyPlayer!".
    c.destoryPlayer();
    c.stopSpot();
    deliverPosted();
    const std::vector<std::pair<int, std::string>> commands = {{-1, ""}, {3, ""}, {6, ""}};
    EXPECT_EQ(recorder.commands, commands);
    const std::string type = "eventType:" + std::to_string(static_cast<int>(VEvent::eventType));
    const std::vector<std::string> expected = {"PlayerAgent->destoryPlayer!",
                                               "PlayerAgent->deleteSpot",
                                               type,
                                               "event data:",
                                               type,
                                               "event data:",
                                               "destroyPlayer!",
                                               type,
                                               "event data:"};
    EXPECT_EQ(log.messages(), expected);
    EXPECT_EQ(globalApplication()->playerManager(), nullptr);
}

// ---- With the manager

TEST_F(AgentHost, CommandsArriveInPostingOrderWithTheirTexts) {
    const CFace& c = cFace();
    const std::string start = fixtureText("start.json");
    const std::string update = fixtureText("update.json");
    CommandRecorder recorder;
    LogCapture log;
    // The codes expected below follow the calls: create 1, start play 2, update 7, stop spot 6,
    // stop play 5.
    c.createPlayer();
    c.startPlay(start.c_str());
    c.updateMultiPart(update.c_str());
    c.stopSpot();
    c.stopPlay();
    // Here the test waits with the event loop running until all five commands are recorded, rather
    // than dispatching once.
    ASSERT_TRUE(waitFor([&] { return recorder.commands.size() == 5; }));
    const std::vector<std::pair<int, std::string>> commands = {
        {1, ""}, {2, start}, {7, update}, {6, ""}, {5, ""}};
    EXPECT_EQ(recorder.commands, commands);
    ASSERT_NE(globalApplication()->playerManager(), nullptr);

    const std::vector<std::string> lines = log.messages();
    // The agent's own lines carry no text.
    for (const char* line :
         {"PlayerAgent->createPlayer!", "PlayerAgent->startPlay", "PlayerAgent->updateMultiPart",
          "PlayerAgent->deleteSpot", "PlayerAgent->stopPlay"}) {
        // A count of one lines beginning with it and an exact match together show the agent's line
        // carries no trailing text; the commands' texts travel only in the events.
        EXPECT_EQ(countStartingWith(lines, line), 1U) << line;
        EXPECT_TRUE(hasLine(lines, line)) << line;
    }
    // The application object ran them on the manager it made.
    for (const std::string& line :
         {std::string("createPlayer!"), std::string("LumoPlayerManager createPlayer"),
          std::string("startPlay!"),
          "LumoPlayerManager::startPlay path is " + std::string(KINORA_FIXTURES_DIR) +
              "/solutions/example/planlist.json ",
          std::string("updateMultiPart!"), std::string("stop play.")}) {
        EXPECT_TRUE(hasLine(lines, line)) << line;
    }
    // The start text appears in exactly one "event data:" line, that of its own event.
    EXPECT_EQ(countStartingWith(lines, "event data:" + start), 1U);
}

TEST_F(AgentHost, DirectCallsFromAnotherThreadRunOnTheGuiThread) {
    const CFace& c = cFace();
    ASSERT_NE(globalApplication()->playerManager(), nullptr) << "runs after createPlayer";
    QQuickView* window = playerWindow();
    ASSERT_NE(window, nullptr);
    std::vector<QThread*> geometryThreads;
    // With a direct connection the slot runs in whichever thread changes the width, so the
    // recorded thread shows where setRect really took effect; a width of 300 changes it once.
    const auto connection = QObject::connect(
        window, &QWindow::widthChanged, window,
        [&] { geometryThreads.push_back(QThread::currentThread()); }, Qt::DirectConnection);
    LogCapture log;
    std::atomic<bool> done{false};
    // position is written by the caller thread and read only after join, which orders the two.
    int position = -1;
    std::thread caller([&] {
        c.setRect(10, 20, 300, 200);
        c.pausePlay();
        c.setSyncPlay(true);
        position = PlayerAgent::getInstance().getVideoPosition();
        c.setSyncPlay(false);
        done = true;
    });
    // waitFor runs before join so the GUI thread keeps serving events while the caller's calls are
    // carried over to it.
    const bool finished = waitFor([&] { return done.load(); });
    caller.join();
    QObject::disconnect(connection);
    ASSERT_TRUE(finished);

    EXPECT_EQ(window->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(geometryThreads, std::vector<QThread*>{QCoreApplication::instance()->thread()});
    EXPECT_EQ(position, 0);
    const std::vector<std::string> lines = log.messages();
    for (const char* line :
         {"PlayerAgent->setRect:x:10,y:20,w:300,h:200", "PlayerAgent->pausePlay",
          "PlayerAgent->setSyncPlay:isSync:true", "PlayerAgent->setSyncPlay:isSync:false"}) {
        EXPECT_TRUE(hasLine(lines, line)) << line;
    }
    // No refusal line may appear, since the manager already exists.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("nothing is called"), std::string::npos) << line;
        // Qt's own messages reach the log too ("Warning:(file:line, function) text"): none
        // says that a thread was crossed.
        for (const char* kind : {"Debug:(", "Info:(", "Warning:(", "Critical:("}) {
            if (line.rfind(kind, 0) == 0) {
                EXPECT_EQ(line.find("thread"), std::string::npos) << line;
            }
        }
    }
}

// The earlier tests left a manager; a destroy followed by a create must keep the same pointer.
TEST_F(AgentHost, DestroyKeepsTheManagerAndALaterCreateUsesIt) {
    const CFace& c = cFace();
    LumoPlayerManager* manager = globalApplication()->playerManager();
    ASSERT_NE(manager, nullptr) << "runs after createPlayer";
    LogCapture log;
    c.destoryPlayer();
    c.createPlayer();
    // "createPlayer!" is logged by the application object when it handles the create command, so
    // seeing it means both commands were handled.
    ASSERT_TRUE(waitFor([&] { return hasLine(log.messages(), "createPlayer!"); }));
    EXPECT_EQ(globalApplication()->playerManager(), manager);
    const std::vector<std::string> lines = log.messages();
    EXPECT_TRUE(hasLine(lines, "LumoPlayerManager destroyPlayer"));
    EXPECT_TRUE(hasLine(lines, "LumoPlayerManager createPlayer"));
}

// ---- Under a plain QApplication (the run with --plain-application)

TEST(PlainApplication, FlashDriveProgramIsMadeWithoutAManager) {
    // Only main's filter in the plain run selects this suite, so it runs under a QApplication with
    // no GlobalApplication.
    ASSERT_TRUE(agenthost::plainApplication());
    ASSERT_EQ(globalApplication(), nullptr);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The trailing slash makes the plan list path the folder plus "planlist.json".
    const QString folder = temp.path() + QStringLiteral("/p/");
    const std::string request =
        R"({"duration": 5000, "programPath": ")" + folder.toStdString() +
        R"(", "mediaLists": [{"mediaName": "001 a.jpg", "identifier": "aa.jpg",
        "mediaType": "PICTURE", "size": 1}]})";
    LogCapture log;
    const std::string answer = PlayerAgent::getInstance().makeFlashDriveProgram(request);
    const QString planList = folder + QStringLiteral("planlist.json");
    // The expected identifier is the MD5 hex of the plan list path's UTF-8 text.
    const std::string digest =
        QCryptographicHash::hash(planList.toUtf8(), QCryptographicHash::Md5).toHex().toStdString();
    EXPECT_EQ(answer, R"({"identifier":")" + digest + R"(","planListPath":")" +
                          planList.toStdString() + R"(","programName":"UProgram","result":true})");
    EXPECT_TRUE(QFile::exists(planList));
    EXPECT_TRUE(hasLine(log.messages(), "PlayerAgent->makeFlashDriveProgram!"));
}

TEST(PlainApplication, DirectCallsAndCommandsDoNothing) {
    ASSERT_TRUE(agenthost::plainApplication());
    const CFace& c = cFace();
    LogCapture log;
    // createPlayer and startPlay only log the agent's line here, while pausePlay and judgeSpec add
    // a refusal naming the missing GlobalApplication; no player window gets made.
    c.createPlayer();
    c.startPlay(R"({"planlistPath":"/p"})");
    c.pausePlay();
    EXPECT_EQ(PlayerAgent::getInstance().judgeSpec("{}"), -1);
    deliverPosted();
    const std::vector<std::string> expected = {
        "PlayerAgent->createPlayer!",
        "PlayerAgent->startPlay",
        "PlayerAgent->pausePlay",
        "PlayerAgent->pausePlay: the application object is not a GlobalApplication, nothing is "
        "called",
        "PlayerAgent->judgeSpec",
        "PlayerAgent->judgeSpec: the application object is not a GlobalApplication, nothing is "
        "called"};
    EXPECT_EQ(log.messages(), expected);
    EXPECT_TRUE(playerWindow() == nullptr);
}

}  // namespace
