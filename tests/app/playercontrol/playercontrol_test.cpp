// The player control driven through its control socket by a python3 controlling program, over
// the player-core stand-in: exact replies, the player calls they lead to and their threads.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <common/logexcerpt.h>
#include <winpipe/pipeserver.h>

#include "lumoplayerjournal.h"
#include "pipeclient.h"
#include "playercontrol/playercontrol.h"
#include "support/logcapture.h"
#include "support/scopedenvironment.h"

namespace {

using apptest::runPipeClient;
using apptest::sendStep;
using nlohmann::json;

// Each test gets its own temporary folder as XDG_RUNTIME_DIR and its own log capture, so no socket
// or log line of one test reaches another; the control exists only once startControl, or the test
// itself, makes it.
class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        qRegisterMetaType<std::string>("std::string");
        // The recorded calls and the play log outlive a test, so both are reset here; a test that
        // wants a play log sets it before it starts the control.
        standin::clearCalls();
        standin::setLocalPlayLog(QString());
    }
    // The control goes first, so that its destroy call is recorded before the calls are cleared
    // for the next test.
    void TearDown() override {
        m_control.reset();
        standin::clearCalls();
    }

    // setupPlayer(false, false) opens the pipe the tests below talk to; the preview test's
    // setupPlayer(true, true) opens none.
    void startControl() {
        m_control = std::make_unique<PlayerControl>();
        m_control->setupPlayer(false, false);
    }
    std::string socketPath() const { return winpipe::pipePath("VantroPipe"); }
    json plan(std::vector<json> sessions) const {
        return {{"socket", socketPath()}, {"sessions", sessions}};
    }
    // waitForServer makes the client retry until the server listens; a nested client passes false
    // so that it is refused at once rather than waiting for the first client to end.
    static json session(std::vector<json> steps, bool waitForServer = true) {
        return {{"waitForServer", waitForServer}, {"steps", steps}};
    }
    // Runs what the pipe posted to the GUI thread; the replies came after the posting.
    static void runQueuedActions() { QCoreApplication::sendPostedEvents(); }
    // The calls on the GUI thread, or on another thread, in their order.
    // Waits until the log has `count` lines holding `text`.
    bool waitForLog(const std::string& text, int count = 1) const {
        // Counts each place `text` occurs, overlaps included, since the search resumes one byte
        // on; polls every 10 ms for at most 60 s. With "client connection..." and a count of 2, it
        // is true once the server waits for its second client, so the first one was served.
        QDeadlineTimer deadline(60000);
        for (;;) {
            const std::string log = m_log.text();
            int found = 0;
            for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
                ++found;
            }
            if (found >= count) {
                return true;
            }
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(10);
        }
    }
    // createPlaycorePlayer is left out because setupPlayer makes it before any message, so the
    // list holds what came after setup.
    static std::vector<standin::Call> callsOn(bool mainThread) {
        std::vector<standin::Call> calls;
        for (const auto& call : standin::calls()) {
            if (call.onMainThread == mainThread && call.operation != "createPlaycorePlayer") {
                calls.push_back(call);
            }
        }
        return calls;
    }

    // Declared before m_runtimeVariable, whose initializer reads its path: members are built in
    // declaration order and destroyed in reverse, so the variable is restored before the folder is
    // removed.
    QTemporaryDir m_runtime;
    testsupport::ScopedEnvironment m_runtimeVariable{
        "XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()).toStdString()};
    testsupport::LogCapture m_log;
    std::unique_ptr<PlayerControl> m_control;
};

// A key 1 value, as the controlling program writes it: JSON text inside a JSON string.
std::string startCommand(const std::string& playText) {
    // The play text is dumped as a JSON string value, so its quotes are escaped in the message,
    // and the control hands the unescaped text to startPlaycorePlay.
    return json{{"key", 1}, {"value", playText}}.dump();
}

TEST_F(PlayerControlTest, EachCommandGetsItsExactReplyAndItsCallOnItsThread) {
    standin::setLocalPlayLog(QStringLiteral("C:\\logs\\play.log"));
    // One message sent as it stands, the exact reply line, and the call it should lead to, as an
    // operation name with its arguments as a JSON array.
    struct Case {
        std::string message;
        std::string reply;
        // The call it leads to, if any, and whether it runs on the pipe's thread.
        std::optional<std::pair<std::string, json>> call;
        // Only the key 8 and key 10 cases set it: those are answered on the pipe's thread, while
        // the other calls are posted to the GUI thread.
        bool onPipeThread = false;
    };
    const std::string playText = "{\"planlistPath\":\"/solutions/hall/planlist.json\"}";
    // Its four fields become the first four arguments of startMonitor; the fifth, false, comes
    // from nothing in the text.
    const std::string monitor =
        "{\"jsonFilePath\":\"/m/monitor.json\",\"jsonKey\":\"k\","
        "\"width\":640,\"height\":480}";
    // What the parser answers for an empty text: key 5 with no value parses nothing as the
    // monitor, and the reply carries this under key 5, whereas an error in the command itself
    // answers key -1.
    const std::string monitorParseError =
        "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
        "parsing value - unexpected end of input; expected '[', '{', or a literal";
    // Worked cases: 4294967338 is 2^32 + 42, so its low 32 bits give key 42; 2.7 is cut to 2; true
    // counts 1; 1e10 does not fit the integer and is refused. A top level that is not an object,
    // or one with no key, answers key 0. Key 7 takes 2.9 as true and a missing value as false. Key
    // 11 gives x 0, y 0, width 400 and height 400 to whatever is missing, and a value that is not
    // an object leaves all four. The NUL case is given its length, 21 (10 + 1 + 10), so that the
    // bytes after the NUL are sent.
    const std::vector<Case> cases = {
        {startCommand(playText), "1 ok", {{"startPlaycorePlay", {"handle", playText}}}},
        {"{\"key\": 1}", "1 ok", {{"startPlaycorePlay", {"handle", ""}}}},
        {"{\"key\": 2}", "2 ok", {{"pausePlaycore", {"handle"}}}},
        {"{\"key\": 3}", "3 ok", {{"stopPlaycorePlay", {"handle"}}}},
        {"{\"key\": 4}", "4 ok", {{"resumePlaycore", {"handle"}}}},
        {json{{"key", 5}, {"value", monitor}}.dump(),
         "5 ok",
         {{"startMonitor", {"/m/monitor.json", "k", 640, 480, false}}}},
        // A value that is not an object leaves the request's defaults.
        {"{\"key\": 5, \"value\": \"[1]\"}", "5 ok", {{"startMonitor", {"", "", 0, 0, false}}}},
        {"{\"key\": 5}",
         "{\"key\": 5, \"error\": \"parse monitor failed: " + monitorParseError + "\"}",
         std::nullopt},
        {"{\"key\": 5, \"value\": {\"jsonFilePath\": \"/m\"}}",
         "{\"key\": -1, \"error\": \"parse failed: [json.exception.type_error.302] type must be "
         "string, but is object\"}",
         std::nullopt},
        {"{\"key\": 6}", "6 ok", {{"stopMonitor", json::array()}}},
        {"{\"key\": 7, \"value\": true}", "7 ok", {{"setVisiblePlaycore", {"handle", true}}}},
        // Answered at once, before the GUI thread made the window visible.
        {"{\"key\": 8}",
         "{\"key\": 8, \"visible\": 0}",
         {{"getVisiblePlaycore", {"handle"}}},
         true},
        {"{\"key\": 7}", "7 ok", {{"setVisiblePlaycore", {"handle", false}}}},
        {"{\"key\": 7, \"value\": 2.9}", "7 ok", {{"setVisiblePlaycore", {"handle", true}}}},
        {"{\"key\": 9, \"value\": 2}", "9 ok", {{"setTopPlaycore", {"handle", 2}}}},
        {"{\"key\": 10}",
         "{\"key\": 10, \"playLog\": \"C://logs//play.log\"}",
         {{"getLocalPlayLog", json::array()}},
         true},
        {"{\"key\": 11, \"value\": {\"x\": 10}}",
         "11 ok",
         {{"setPlaycoreRect", {"handle", 10, 0, 400, 400}}}},
        {"{\"key\": 11, \"value\": {\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 4}}",
         "11 ok",
         {{"setPlaycoreRect", {"handle", 1, 2, 3, 4}}}},
        {"{\"key\": 11, \"value\": [5, 6]}",
         "11 ok",
         {{"setPlaycoreRect", {"handle", 0, 0, 400, 400}}}},
        {"{\"key\": 42}", "42 ok", std::nullopt},
        {"{\"key\": 42, \"value\": \"ignored\"}", "42 ok", std::nullopt},
        // Integers keep their low 32 bits, fractions are cut, booleans count 0 and 1.
        {"{\"key\": 4294967338}", "42 ok", std::nullopt},
        {"{\"key\": 2.7}", "2 ok", {{"pausePlaycore", {"handle"}}}},
        {"{\"key\": true}", "1 ok", {{"startPlaycorePlay", {"handle", ""}}}},
        {"{\"key\": 1e10}",
         "{\"key\": -1, \"error\": \"parse failed: [json.exception.type_error.302] number "
         "10000000000.0 is out of range of the member's integer type\"}",
         std::nullopt},
        {"{\"key\": \"2\"}",
         "{\"key\": -1, \"error\": \"parse failed: [json.exception.type_error.302] type must be "
         "number, but is string\"}",
         std::nullopt},
        {"[1, 2]", "0 ok", std::nullopt},
        {"7", "0 ok", std::nullopt},
        {"{}", "0 ok", std::nullopt},
        {"pause",
         "{\"key\": -1, \"error\": \"parse failed: [json.exception.parse_error.101] parse error at "
         "line 1, column 1: syntax error while parsing value - invalid literal; last read: "
         "'p'\"}",
         std::nullopt},
        {"{\"key\": 2} {\"key\": 3}",
         "{\"key\": -1, \"error\": \"parse failed: [json.exception.parse_error.101] parse error at "
         "line 1, column 12: syntax error while parsing value - unexpected '{'; expected end of "
         "input\"}",
         std::nullopt},
        // The text ends at a NUL.
        {std::string("{\"key\": 3}\0{\"key\": 2}", 21), "3 ok", {{"stopPlaycorePlay", {"handle"}}}},
        // A byte that is not UTF-8 reads as U+FFFD.
        {"{\"key\": 1, \"value\": \"caf\xff\"}",
         "1 ok",
         {{"startPlaycorePlay", {"handle", "caf\xef\xbf\xbd"}}}},
    };

    std::vector<json> steps;
    for (const auto& c : cases) {
        steps.push_back(sendStep(c.message));
    }
    startControl();
    const json outcome = runPipeClient(plan({session(steps)}));
    ASSERT_FALSE(outcome.contains("failed")) << outcome.dump();
    const json& replies = outcome["sessions"][0]["replies"];
    ASSERT_EQ(replies.size(), cases.size()) << outcome.dump();
    // Until now this thread sat in runPipeClient and delivered no posted events, so no GUI-thread
    // call had run; that is why key 8 answered visible 0 after key 7 had asked for true.
    runQueuedActions();

    std::vector<standin::Call> onGui = callsOn(true);
    std::vector<standin::Call> onPipe = callsOn(false);
    std::size_t nextGui = 0;
    std::size_t nextPipe = 0;
    // Each case that has a call takes the next unclaimed call of its own thread, with one cursor
    // per thread, so on each thread the calls must come in the cases' order.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.message);
        EXPECT_EQ(replies[i], c.reply);
        if (!c.call) {
            continue;
        }
        auto& calls = c.onPipeThread ? onPipe : onGui;
        auto& next = c.onPipeThread ? nextPipe : nextGui;
        ASSERT_LT(next, calls.size());
        EXPECT_EQ(calls[next].operation, c.call->first);
        EXPECT_EQ(json::parse(calls[next].arguments), c.call->second);
        ++next;
    }
    // Every recorded call was claimed by some case, so no message led to a call it should not
    // have.
    EXPECT_EQ(nextGui, onGui.size());
    EXPECT_EQ(nextPipe, onPipe.size());
    // Keys 8 and 10 ran on one and the same thread.
    ASSERT_EQ(onPipe.size(), 2u);
    EXPECT_EQ(onPipe[0].threadId, onPipe[1].threadId);

    // Now that the GUI thread ran key 7, key 8 tells so.
    const json after = runPipeClient(plan({session({sendStep("{\"key\": 8}")})}));
    // The last key 7 case sent 2.9, which counts as true once the GUI thread has run it.
    EXPECT_EQ(after["sessions"][0]["replies"], json::array({"{\"key\": 8, \"visible\": 1}"}));
}

TEST_F(PlayerControlTest, RepliesCarryingTextsAreValidJson) {
    // The quote and the tab must come back escaped in key 10's reply, or the script would not find
    // that reply to be valid JSON.
    standin::setLocalPlayLog(QStringLiteral("C:\\logs\\play \"1\"\t.log"));
    startControl();
    const json outcome = runPipeClient(plan({session({
        sendStep("{\"key\": 1, \"value\": \"abc"),  // the error quotes "abc
        sendStep("{\"key\": 5, \"value\": \"{\\\"jsonKey\\\": \\\"x\"}"),
        sendStep("{\"key\": 10}"),
    })}));
    const json& result = outcome["sessions"][0];
    ASSERT_EQ(result["replies"].size(), 3u) << outcome.dump();
    EXPECT_EQ(result["valid"], json::array({true, true, true})) << outcome.dump();
    const json parseFailed = json::parse(result["replies"][0].get<std::string>());
    EXPECT_EQ(parseFailed["key"], -1);
    // The unclosed string is quoted from its opening quote, '"abc', and that quote must be escaped
    // inside the reply's error string.
    EXPECT_NE(parseFailed["error"].get<std::string>().find("last read: '\"abc'"),
              std::string::npos);
    // The unclosed monitor text fails only in the monitor's own parse, so the reply keeps key 5
    // rather than -1.
    EXPECT_EQ(json::parse(result["replies"][1].get<std::string>())["key"], 5);
    EXPECT_EQ(json::parse(result["replies"][2].get<std::string>())["playLog"],
              "C://logs//play \"1\"\t.log");
}

TEST_F(PlayerControlTest, LongAndRunTogetherTextsAreOneMessageEach) {
    startControl();
    // 3,000 bytes: more than one read, still one command.
    const std::string longPlan =
        "{\"planlistPath\":\"/solutions/" + std::string(2950, 'p') + "/planlist.json\"}";
    const std::string longStart = startCommand(longPlan);
    ASSERT_GT(longStart.size(), 3000u);
    // Exactly one read's worth: the last byte is cut, which here is the one that spoils it.
    std::string full = "{\"key\": 2}";
    // The command and its spaces fill 511 bytes and the 'x' makes 512; once the 'x' is cut, what
    // is left parses as key 2, trailing spaces allowed.
    full.resize(511, ' ');
    full += 'x';
    // Three commands of 511 bytes written at once make one text, which is not a command.
    std::string three;
    // 3 × 511 = 1,533 bytes; the second command's '{' stands at column 512, right after the first
    // command's 511 bytes, and the parser stops there.
    for (int i = 0; i < 3; ++i) {
        std::string command = "{\"key\": 3}";
        command.resize(511, ' ');
        three += command;
    }
    // 70,000 bytes: the first 64 KiB are kept and do not parse; the rest is dropped.
    const std::string huge = startCommand(std::string(70000, 'h'));

    // Key 42 and the last command show that neither the run-together text nor the dropped tail of
    // the huge one spills into the next message.
    const json outcome = runPipeClient(plan({session({
        sendStep(longStart),
        sendStep(full),
        sendStep(three),
        sendStep("{\"key\": 42}"),
        sendStep(huge),
        sendStep("{\"key\": 4}"),
    })}));
    const json& replies = outcome["sessions"][0]["replies"];
    ASSERT_EQ(replies.size(), 6u) << outcome.dump();
    EXPECT_EQ(replies[0], "1 ok");
    EXPECT_EQ(replies[1], "2 ok");
    EXPECT_EQ(replies[2],
              "{\"key\": -1, \"error\": \"parse failed: [json.exception.parse_error.101] parse "
              "error at line 1, column 512: syntax error while parsing value - unexpected '{'; "
              "expected end of input\"}");
    EXPECT_EQ(replies[3], "42 ok");
    EXPECT_TRUE(
        replies[4].get<std::string>().starts_with("{\"key\": -1, \"error\": \"parse failed: "));
    EXPECT_EQ(replies[5], "4 ok");
    EXPECT_TRUE(m_log.contains("Warning: buffer full, data truncated"));

    runQueuedActions();
    const auto calls = callsOn(true);
    // Three GUI calls, from keys 1, 2 and 4: key 42 leads to none, and the run-together key 3
    // commands never ran.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, "startPlaycorePlay");
    EXPECT_EQ(json::parse(calls[0].arguments)[1], longPlan);
    EXPECT_EQ(calls[1].operation, "pausePlaycore");
    EXPECT_EQ(calls[2].operation, "resumePlaycore");  // no stop ran
}

TEST_F(PlayerControlTest, EachMessageIsLoggedOnceAndOnlyItsFirstBytes) {
    startControl();
    // Long messages whose replies, where they fail, quote them too.
    const std::vector<std::string> messages = {
        startCommand("{\"planlistPath\":\"/" + std::string(60000, 'a') + "\"}"),
        // A text never closed: the error, and so the reply, quotes it from its quote on.
        "{\"key\": 1, \"value\": \"" + std::string(60000, 'c'),
        json{{"key", 5}, {"value", "{" + std::string(60000, 'd')}}.dump(),
    };
    std::vector<json> steps;
    for (const auto& message : messages) {
        steps.push_back(sendStep(message));
    }
    const json outcome = runPipeClient(plan({session(steps)}));
    ASSERT_EQ(outcome["sessions"][0]["replies"].size(), messages.size()) << outcome.dump();

    const std::string log = m_log.text();
    for (const auto& message : messages) {
        // The first 40 bytes identify each message; a failing reply quotes only from inside the
        // message, so finding those bytes twice would mean the message was logged twice.
        const std::string start = message.substr(0, 40);
        SCOPED_TRACE(start);
        EXPECT_NE(log.find(start), std::string::npos);
        EXPECT_EQ(log.find(start), log.rfind(start));
        // The size logged is the whole message's, although only its first bytes are logged.
        EXPECT_TRUE(log.find(std::to_string(message.size()) + " bytes)") != std::string::npos);
    }
    for (const char letter : {'a', 'c', 'd'}) {
        // No run of kLogExcerptBytes + 1 equal letters is in the log, so no excerpt, of a message
        // or of a reply quoting one, is longer than that.
        EXPECT_EQ(log.find(std::string(kLogExcerptBytes + 1, letter)), std::string::npos);
    }
    // More than 180,000 bytes were sent, yet the whole log stays under 16 KiB.
    EXPECT_LT(log.size(), 16u * 1024) << log.substr(0, 4000);
}

TEST_F(PlayerControlTest, ServesOneClientAtATimeAndOutlivesClientsThatLeaveEarly) {
    startControl();
    const json eight = sendStep("{\"key\": 8}");
    const json outcome = runPipeClient(plan({
        // A second client while the first is served is refused at once.
        session({eight, {{"session", session({eight}, false)}}, eight}),
        // Thirty clients that leave before their reply, or without a word.
        {{"waitForServer", true}, {"repeat", 15}, {"steps", {sendStep("{\"key\": 2}", false)}}},
        {{"waitForServer", true}, {"repeat", 15}, {"steps", json::array()}},
        // One that came while an early one was being taken may be closed unanswered.
        {{"waitForServer", true}, {"retryIfDropped", true}, {"steps", {eight}}},
    }));
    ASSERT_FALSE(outcome.contains("failed")) << outcome.dump();
    const json& sessions = outcome["sessions"];
    // 1 + 15 + 15 + 1 = 32: a repeated session appears once for each of its runs, and the nested
    // client is reported inside the first session.
    ASSERT_EQ(sessions.size(), 32u);
    EXPECT_EQ(sessions[0]["replies"],
              json::array({"{\"key\": 8, \"visible\": 0}", "{\"key\": 8, \"visible\": 0}"}));
    // The nested client found no one listening while the first client was being served: it was
    // refused, not queued.
    EXPECT_EQ(sessions[0]["nested"][0]["connected"], false);
    EXPECT_EQ(sessions[0]["nested"][0]["error"], "ECONNREFUSED");
    for (std::size_t i = 1; i <= 30; ++i) {
        EXPECT_EQ(sessions[i]["connected"], true) << sessions[i].dump();
    }
    EXPECT_EQ(sessions[31]["replies"], json::array({"{\"key\": 8, \"visible\": 0}"}))
        << outcome.dump();
}

TEST_F(PlayerControlTest, AClientOfAnotherUserGetsNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a client as another user";
    }
    startControl();
    // Serve one client, so that the socket is made again, then open the way to it for every
    // user: only the peer check is left.
    const json first = runPipeClient(plan({session({sendStep("{\"key\": 8}")})}));
    ASSERT_EQ(first["sessions"][0]["replies"].size(), 1u) << first.dump();
    ASSERT_TRUE(waitForLog("client connection...", 2));
    // 0755 on the folder and 0666 on the socket let any user reach the socket and connect, so only
    // the server's peer check is left to turn the stranger away.
    ASSERT_EQ(::chmod(QFile::encodeName(m_runtime.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(socketPath().c_str(), 0666), 0);
    standin::clearCalls();

    json stranger = plan({session({sendStep("{\"key\": 3}"), sendStep("{\"key\": 8}")})});
    stranger["uid"] = 65534;
    const json outcome = runPipeClient(stranger);
    ASSERT_FALSE(outcome.contains("failed")) << outcome.dump();
    // Closed unread: the client sees the end of the connection, or its write fails.
    EXPECT_EQ(outcome["sessions"][0]["connected"], true);
    for (const auto& reply : outcome["sessions"][0]["replies"]) {
        EXPECT_TRUE(reply.is_null()) << outcome.dump();
    }
    EXPECT_TRUE(m_log.contains("runs as user 65534, not as user 0")) << m_log.text();

    // The server goes on for its own user.
    const json own = runPipeClient(plan({session({sendStep("{\"key\": 8}")})}));
    EXPECT_EQ(own["sessions"][0]["replies"], json::array({"{\"key\": 8, \"visible\": 0}"}));
    // Posted actions run first, so a stop from the stranger's key 3, had one been posted, would
    // show among the calls.
    runQueuedActions();
    for (const auto& call : standin::calls()) {
        EXPECT_NE(call.operation, "stopPlaycorePlay");
    }
}

// A client end of the socket that connects as soon as the server listens.
int connectWhenListening(const std::string& path) {
    // The address is zero-filled and at most sizeof(sun_path) - 1 bytes are copied, so the path
    // always ends in a NUL; a longer path is cut.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    QDeadlineTimer deadline(60000);
    for (;;) {
        // A fresh socket for each try, with the failed one closed; the loop retries every 10 ms
        // and answers -1 after 60 s.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            return fd;
        }
        ::close(fd);
        if (deadline.hasExpired()) {
            return -1;
        }
        QThread::msleep(10);
    }
}

TEST_F(PlayerControlTest, GoingAwayEndsTheWaitForAClient) {
    startControl();
    // The pipe's thread now waits for a client, and reset returning at all shows that the wait was
    // ended.
    ASSERT_TRUE(waitForLog("client connection..."));
    m_control.reset();
    const auto calls = standin::calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().operation, "destroyPlaycorePlayer");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(socketPath())));
}

TEST_F(PlayerControlTest, GoingAwayDropsAConnectedClient) {
    startControl();
    // A raw socket rather than the script, so that the client stays connected while the control
    // goes away.
    const int client = connectWhenListening(socketPath());
    ASSERT_GE(client, 0);
    const std::string eight = "{\"key\": 8}";
    ASSERT_EQ(::send(client, eight.data(), eight.size(), 0), static_cast<ssize_t>(eight.size()));
    char reply[64];
    ASSERT_GT(::recv(client, reply, sizeof(reply), 0), 0);  // served: the client is connected

    m_control.reset();
    // recv answers 0 when the peer closes in order, so the server closed its end rather than
    // leaving the client waiting.
    EXPECT_EQ(::recv(client, reply, sizeof(reply), 0), 0);  // the server closed its end
    ::close(client);
    EXPECT_EQ(standin::calls().back().operation, "destroyPlaycorePlayer");
}

TEST_F(PlayerControlTest, PreviewOpensNoPipeAndTheDirectCallsForwardTheirArguments) {
    m_control = std::make_unique<PlayerControl>();
    // In preview mode createPlaycorePlayer gets false, true and true, and no socket is made, which
    // leaves the runtime folder empty.
    m_control->setupPlayer(true, true);
    // The empty font path and bar info lead to no call; they are missing from the expected list.
    m_control->setFontPath("");
    m_control->setProgramBarInfo("");
    m_control->setFontPath("/fonts/a.ttf");
    m_control->setProgramBarInfo("{\"playBtn\":\"Play\"}");
    m_control->setTitle("Hall");
    char buffer[8];
    m_control->getPlayerLocalPlayLog(buffer, sizeof(buffer));
    m_control.reset();

    std::vector<std::pair<std::string, json>> calls;
    for (const auto& call : standin::calls()) {
        EXPECT_TRUE(call.onMainThread);
        calls.emplace_back(call.operation, json::parse(call.arguments));
    }
    const std::vector<std::pair<std::string, json>> expected = {
        {"createPlaycorePlayer", {false, true, true}},
        {"setFontPath", {"handle", "/fonts/a.ttf"}},
        {"setProgramBarInfoPlaycore", {"handle", "{\"playBtn\":\"Play\"}"}},
        {"setTitlePlaycore", {"handle", "Hall"}},
        {"getLocalPlayLog", {8}},
        {"destroyPlaycorePlayer", {"handle"}},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(QDir(m_runtime.path()).isEmpty());
}

}  // namespace
