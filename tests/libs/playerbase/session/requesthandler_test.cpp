/*
 * Tests RequestHandler::Handle, which reads a request's code and Arg, parses the payload into the
 * matching record and emits one signal per request. A parameterized table drives the dispatch
 * test: each row gives code, action, type and payload, the signals a Journal must record and the
 * exact log lines. A second test moves a receiver onto another thread and checks that records
 * emitted by the handler arrive there through queued connections.
 */
#include "playerbase/session/requesthandler.h"

#include <future>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "../device/guiapplication.h"
#include "sessiontesting.h"
#include "support/logcapture.h"

namespace {

using Lines = std::vector<std::string>;

// Documents of the requests, as a controlling peer sends them.
const char* const kPlayer =
    R"({"playerId":3,"displayConfiguration":{"layout":{"x":"0","y":"0","width":"1920",)"
    R"("height":"1080"},"isFullScreen":true,"topType":"TOP","isPreview":false,)"
    R"("backgroundColor":"#101010"}})";
// Width and height are percent strings, and they reach the signal text unchanged as 50%x100%.
const char* const kTask =
    R"({"playerId":3,"taskId":4,"displayRect":{"x":"10","y":"20","width":"50%",)"
    R"("height":"100%"},"zOrder":2,"backgroundColor":"#ff0000"})";
const char* const kPage =
    R"({"playerId":1,"taskId":2,"layerId":3,"pageId":4,"displayRect":{"x":"0","y":"0",)"
    R"("width":"1920","height":"1080"},"backgroundColor":"#000000","topType":"PLAYING"})";
// Carries both layer 3 and layerId 9; the destroy row shows that the layer is taken from the
// "layer" key.
const char* const kContainer =
    R"({"playerId":1,"taskId":2,"layer":3,"layerId":9,"pageId":4,"containerId":5,"zOrder":6,)"
    R"("displayRect":{"width":"640","height":"360"},"backgroundColor":"#00ff00","isSync":true})";
// The widget's own fields sit one level down, inside another widget object that holds the start
// and end times.
const char* const kMedia =
    R"({"playerId":1,"taskId":2,"layerId":3,"pageId":4,"containerId":5,"widget":)"
    R"({"mStartTimeMillis":1000,"mEndTimeMillis":2000,"widget":{"id":42,"type":"VIDEO",)"
    R"("duration":15000}}})";

// How the journal renders the kPage record; the page rows share it.
const std::string kPageSeen = "page 1/2/3/4 1920x1080 #000000 PLAYING";

// action and type are the two low bytes of the Arg; emitted holds the journal entries and logged
// the exact log messages, in order.
struct DispatchCase {
    const char* name;
    short code;
    int action;
    int type;
    const char* payload;
    Lines emitted;
    Lines logged;
};

// Lets gtest print a failing row by its name instead of as raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

// Names each instantiated test after its row; the names use only letters and digits, as gtest test
// names require.
std::string caseName(const ::testing::TestParamInfo<DispatchCase>& info) {
    return info.param.name;
}

class RequestDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Handle is called with sequence 9 and source address 7.
TEST_P(RequestDispatch, EmitsItsSignalAndLogsItsLines) {
    const DispatchCase& c = GetParam();
    RequestHandler handler;
    sessiontesting::Journal journal;
    journal.connectRequests(handler);
    testsupport::LogCapture log;

    // The argument is packed as (action << 8) | type, so creating a player is (21 << 8) | 1 =
    // 5377; 9 and 7 reappear in every journal entry.
    handler.Handle(9, c.code, Arg((c.action << 8) | c.type), QByteArray(c.payload), 7);

    EXPECT_EQ(journal.entries(), c.emitted);
    // The log is compared as a whole list, so one extra or missing line fails the row.
    EXPECT_EQ(log.messages(), c.logged);
}

// For code 64, create logs only its action line for types 1 to 3, while container, destroy and
// page control also log a type line. A type that the action does not handle emits nothing and logs
// an unknown-type line, except under destroy, get, delete and clear, which log none. Codes 23 and
// 56 answer action 5, and codes 22, 33 and 65 are ignored without a log line. When a payload fails
// to parse, Handle still emits with the record's defaults; in WrongShape, playerId keeps 5 while
// taskId and zOrder stay 0.
const DispatchCase kDispatchCases[] = {
    // ---- code 64, create
    {"CreatePlayer",
     64,
     21,
     1,
     kPlayer,
     {"signalsCreatePlayer 9 player 3 1920x1080 full true TOP preview false '#101010' from 7"},
     {"Handle action is create"}},
    {"CreateTask",
     64,
     21,
     2,
     kTask,
     {"createTask 9 task 3/4 10,20 50%x100% z2 #ff0000 from 7"},
     {"Handle action is create"}},
    {"CreatePage",
     64,
     21,
     3,
     kPage,
     {"createPage 9 " + kPageSeen + " from 7"},
     {"Handle action is create"}},
    {"CreateContainer",
     64,
     21,
     4,
     kContainer,
     {"createWidgetContainer 9 container 1/2/3/4/5 z6 640x360 #00ff00 sync true from 7"},
     {"Handle action is create", "Handle Type is container"}},
    {"CreateOtherType", 64, 21, 9, kPage, {}, {"Handle action is create", "unkown type"}},
    // ---- destroy: the ids only
    {"DestroyPlayer",
     64,
     24,
     1,
     kPlayer,
     {"signalsDestroyPlayer 9 3 from 7"},
     {"Handle action is destroy", "Handle Type is player"}},
    {"DestroyTask",
     64,
     24,
     2,
     kTask,
     {"destroyTask 9 3/4 from 7"},
     {"Handle action is destroy", "Handle Type is task"}},
    {"DestroyPageWithoutLayer",
     64,
     24,
     3,
     kPage,
     {"destroyPage 9 1/2/4 from 7"},
     {"Handle action is destroy", "Handle Type is page"}},
    {"DestroyContainerLayerFromLayerKey",
     64,
     24,
     4,
     kContainer,
     {"destroyWidgetContainer 9 1/2/3/4/5 from 7"},
     {"Handle action is destroy", "Handle Type is container"}},
    {"DestroyOtherType", 64, 24, 9, kPage, {}, {"Handle action is destroy"}},
    // ---- page control
    {"StartPage",
     64,
     9,
     3,
     kPage,
     {"startPage 9 " + kPageSeen + " from 7"},
     {"Handle action is start", "Handle Type is page"}},
    {"StartOtherType", 64, 9, 2, kPage, {}, {"Handle action is start", " unkown type"}},
    {"StopPage",
     64,
     11,
     3,
     kPage,
     {"stopPage 9 " + kPageSeen + " from 7"},
     {"Handle action is stop", "Handle Type is page"}},
    {"StopOtherType", 64, 11, 1, kPage, {}, {"Handle action is stop", "unkown type"}},
    {"PausePage",
     64,
     12,
     3,
     kPage,
     {"pausePage 9 " + kPageSeen + " from 7"},
     {"Handle action is pause", "Handle Type is page"}},
    {"PauseOtherType", 64, 12, 4, kPage, {}, {"Handle action is pause", "unkown type"}},
    {"ResumePage",
     64,
     10,
     3,
     kPage,
     {"resumePage 9 " + kPageSeen + " from 7"},
     {"Handle action is resume", "Handle Type is page"}},
    {"ResumeOtherType", 64, 10, 0, kPage, {}, {"Handle action is resume", "unkown type"}},
    {"NotifySwitchesPage",
     64,
     15,
     3,
     kPage,
     {"switchPage 9 " + kPageSeen + " from 7"},
     {"Handle action is Notify", "Handle Type is page"}},
    {"NotifyOtherType", 64, 15, 1, kPage, {}, {"Handle action is Notify", "unkown type"}},
    // ---- tasks and media
    {"ModifyTask",
     64,
     1,
     2,
     kTask,
     {"modifyTask 9 task 3/4 10,20 50%x100% z2 #ff0000 from 7"},
     {"Handle action is modify", "Handle Type is task"}},
    {"ModifyOtherType", 64, 1, 3, kTask, {}, {"Handle action is modify", "unkown type"}},
    {"AddMedia",
     64,
     2,
     5,
     kMedia,
     {"widgetAdd 9 1/2/3/4/5 widget 42 type 1 duration 15000 play 1000..2000 from 7"},
     {"Handle action is add", "Handle Type is media", "RequestHandler::widgetAdd sourceAddr: 7",
      R"(str=={"duration":15000,"id":42,"type":"VIDEO"})"}},
    {"AddOtherType", 64, 2, 1, kMedia, {}, {"Handle action is add", "unkown type"}},
    // ---- queries
    {"GetVideoDuration",
     64,
     5,
     1,
     R"({"path":"/media/v.mp4"})",
     {"getDuration 9 '/media/v.mp4' from 7"},
     {"Handle Type is get", "Handle  get video duration"}},
    {"GetConfigNeverReadsThePayload",
     64,
     5,
     6,
     "not json at all",
     {"getConfig 9 from 7"},
     {"Handle Type is get", "Handle  get config"}},
    {"GetHardDisk",
     64,
     5,
     7,
     "",
     {"signalsgetHardDisk 9 from 7"},
     {"Handle Type is get", "Handle  get hardDisk"}},
    {"GetOtherType", 64, 5, 2, "", {}, {"Handle Type is get"}},
    {"DeletePlayerCache",
     64,
     3,
     1,
     "",
     {"playCacheClear 9 from 7"},
     {"Handle action is delete", "Handle Type is player"}},
    {"DeleteOtherType", 64, 3, 2, "", {}, {"Handle action is delete"}},
    {"ClearTaskCache",
     64,
     35,
     1,
     R"({"taskId":12})",
     {"clearTaskCacheSignals 9 task 12 from 7"},
     {"Handle action is clear", "Handle Type is player"}},
    {"ClearOtherType", 64, 35, 3, R"({"taskId":12})", {}, {"Handle action is clear"}},
    {"UnknownAction", 64, 7, 1, kPage, {}, {"unkown action"}},
    // ---- screenshots and function lists
    {"ScreenShotWithFunctionList",
     23,
     5,
     1,
     R"({"width":1920,"height":1080,"type":"jpg"})",
     {"screenShotSiganls 9 1920x1080 'jpg' from 7", "signalGetPlayerFunctionList"},
     {"Handle Type is getPlayerFunctions from CS"}},
    {"ScreenShotAlone",
     23,
     5,
     2,
     R"({"width":640,"height":480,"type":"png"})",
     {"screenShotSiganls 9 640x480 'png' from 7"},
     {}},
    {"ScreenShotOtherAction", 23, 4, 1, "{}", {}, {}},
    {"FunctionList",
     56,
     5,
     1,
     "",
     {"signalGetPlayerFunctionList"},
     {"Handle Type is getPlayerFunctions from CS"}},
    {"FunctionListOtherType", 56, 5, 2, "", {}, {}},
    {"Code22", 22, 21, 1, kPlayer, {}, {}},
    {"Code33", 33, 5, 1, kPlayer, {}, {}},
    {"Code65", 65, 21, 3, kPage, {}, {}},
    // ---- payloads that do not read: the error line, then the signal with defaults
    {"NotJson",
     64,
     21,
     1,
     "{",
     {"signalsCreatePlayer 9 player 0 400x400 full false PLAYING preview false '' from 7"},
     {"Handle action is create",
      "from_string: exception: [json.exception.parse_error.101] parse error at line 1, column 2: "
      "syntax error while parsing object key - unexpected end of input; expected string "
      "literal. {"}},
    {"WrongShape",
     64,
     21,
     2,
     R"({"playerId":5,"taskId":"x","zOrder":3})",
     {"createTask 9 task 5/0 0,0 400x400 z0  from 7"},
     {"Handle action is create",
      "from_string: exception: [json.exception.type_error.302] type must be number, but is "
      R"(string. {"playerId":5,"taskId":"x","zOrder":3})"}},
    {"EmptyPayload",
     64,
     24,
     3,
     "",
     {"destroyPage 9 0/0/0 from 7"},
     {"Handle action is destroy", "Handle Type is page",
      "from_string: exception: [json.exception.parse_error.101] parse error at line 1, column 1: "
      "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
      "literal. "}},
};

// Expands kDispatchCases into one test per row, named by caseName.
INSTANTIATE_TEST_SUITE_P(Rows, RequestDispatch, ::testing::ValuesIn(kDispatchCases), caseName);

// A receiver living on another thread, noting what arrived there.
class Receiver : public QObject {
public:
    // Each promise is fulfilled from the receiver's thread. set_value throws if called twice, so
    // each signal must arrive exactly once.
    std::promise<std::string> media;
    std::promise<std::string> path;
};

TEST(RequestHandler, RecordsCrossThreadsThroughQueuedConnections) {
    QCoreApplication* app = devicetesting::application();
    ASSERT_NE(app, nullptr);
    QThread thread;
    Receiver receiver;
    // From here on, the receiver's queued slots run in the event loop of thread once it starts.
    receiver.moveToThread(&thread);
    RequestHandler handler;
    // widgetAdd has more than one signature; qOverload picks the one that carries lw::Widget by
    // value.
    QObject::connect(
        &handler,
        qOverload<int, int, int, int, int, int, lw::Widget, int>(&RequestHandler::widgetAdd),
        &receiver,
        [&receiver](int, int, int, int, int, int container, lw::Widget media, int) {
            // Records the container id, the widget's description and whether the slot ran on the
            // receiver's own thread.
            receiver.media.set_value(
                std::to_string(container) + " " + sessiontesting::describe(media) + " on " +
                (QThread::currentThread() == receiver.thread() ? "its thread" : "elsewhere"));
        },
        Qt::QueuedConnection);
    QObject::connect(
        &handler, &RequestHandler::getDuration, &receiver,
        [&receiver](int, std::string path, int) { receiver.path.set_value(path); },
        Qt::QueuedConnection);
    auto media = receiver.media.get_future();
    auto path = receiver.path.get_future();
    thread.start();

    // (2 << 8) | 5 adds media and (5 << 8) | 1 asks for a video duration, as in the dispatch
    // table.
    handler.Handle(1, 64, Arg((2 << 8) | 5), kMedia, 0);
    handler.Handle(2, 64, Arg((5 << 8) | 1), R"({"path":"/v.mp4"})", 0);

    // A bounded wait, so a lost queued call fails the test instead of hanging it.
    ASSERT_EQ(media.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(media.get(), "5 widget 42 type 1 duration 15000 play 1000..2000 on its thread");
    ASSERT_EQ(path.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(path.get(), "/v.mp4");
    // The thread is stopped and joined before receiver, which is declared after it, is destroyed.
    thread.quit();
    thread.wait();
}

}  // namespace
