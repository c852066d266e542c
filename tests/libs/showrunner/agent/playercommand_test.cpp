// The application object's command door over a journal of manager calls: each row posts
// (code, text) commands to an object that handles its events as the application object does,
// starting without a manager, and compares the manager calls, the platform bridge's
// notifications and every log line.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

#include "agent/playercommand.h"
#include "support/bridgejournal.h"
#include "support/logcapture.h"
#include "support/testapplication.h"

namespace {

using namespace testsupport;

// Journal that JournalManager writes into; each test points it at a local vector before any
// manager can exist and clears it after, and note requires it to be set.
std::vector<std::string>* g_calls = nullptr;

void note(const std::string& call) {
    g_calls->push_back(call);
}

// The comma goes in only once text holds more than "[": parts /a and /b give "[/a,/b]", an empty
// list gives "[]".
std::string paths(const std::vector<lw::PlayDataInfo>& list) {
    std::string text = "[";
    for (const auto& data : list) {
        text += (text.size() > 1 ? "," : "") + data.planlistPath;
    }
    return text + "]";
}

// Stands in for the player manager: notes each call with what it was given.
class JournalManager {
public:
    // Construction and destruction are noted so the journal shows when the door makes and deletes
    // its manager.
    JournalManager() { note("new manager"); }
    ~JournalManager() { note("manager deleted"); }
    // The bools print as 1 or 0 through to_string, as in "setCfgInfo sync:1 preview:0
    // machine:rk3568 spot:NORMAL group:-1 rect:0,0,400,400".
    void setCfgInfo(const lw::PlayerCfgInfo& cfg) {
        const auto& r = cfg.layoutRect;
        note("setCfgInfo sync:" + std::to_string(cfg.isSync) +
             " preview:" + std::to_string(cfg.isPreview) + " machine:" + cfg.machineType +
             " spot:" + cfg.spotType + " group:" + std::to_string(cfg.groupId) +
             " rect:" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
             std::to_string(r.width) + "," + std::to_string(r.height));
    }
    // Each manager method answers 0, so the door's handling of a failing manager is not exercised.
    int createPlayer() {
        note("createPlayer");
        return 0;
    }
    int destroyPlayer() {
        note("destroyPlayer");
        return 0;
    }
    int startPlay(const lw::PlayDataInfo& data, const std::vector<lw::PlayDataInfo>& list) {
        note("startPlay " + data.planlistPath + " " + paths(list));
        return 0;
    }
    int startSpot(const lw::PlayDataInfo& data) {
        note("startSpot " + data.planlistPath);
        return 0;
    }
    int stopPlay() {
        note("stopPlay");
        return 0;
    }
    int deleteSpot() {
        note("deleteSpot");
        return 0;
    }
    int updateMultiPart(lw::PlayDataInfo data) {
        note("updateMultiPart " + data.planlistPath);
        return 0;
    }
    int startMapping(bool state) {
        note(std::string("startMapping ") + (state ? "true" : "false"));
        return 0;
    }
    void stopFixedPointPlay() { note("stopFixedPointPlay"); }
};

// Handles its events as the application object does.
class Door : public QObject {
public:
    // handle is given this member and, by the cases below, makes the manager in it on a
    // configuration, create or start-mapping command; the door owns it and deletes it when it
    // goes.
    JournalManager* manager = nullptr;
    ~Door() override { delete manager; }

protected:
    // Every event goes to handle first, then to QObject's own handling.
    bool event(QEvent* event) override {
        playercommand::handle(manager, event);
        return QObject::event(event);
    }
};

struct Command {
    int code;
    std::string text;
};

// The two lines every posted command starts with.
std::vector<std::string> delivered(const std::string& text) {
    // The type is printed as a number, so the lines follow whatever VEvent::eventType is.
    return {"eventType:" + std::to_string(static_cast<int>(VEvent::eventType)),
            "event data:" + text};
}

// a is taken by value, so appending changes only the copy that is returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Log lines compared exactly, except that one ending in '*' need only begin with the rest.
bool sameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    if (actual.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const std::string& want = expected[i];
        if (!want.empty() && want.back() == '*') {
            if (actual[i].rfind(want.substr(0, want.size() - 1), 0) != 0) {
                return false;
            }
        } else if (actual[i] != want) {
            return false;
        }
    }
    return true;
}

// Each line is indented and ended with a newline for the failure message.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

const std::string kPlay = R"({"planlistPath":"/p/planlist.json","mediaPath":["/m","/m"]})";
const std::string kPlayWithParts =
    R"({"planlistPath":"/p/planlist.json","extraList":[{"planlistPath":"/a"},{"planlistPath":"/b"}]})";
// Not JSON: the key is unquoted and the object never closes.
const std::string kNotJson = "{planlistPath:";
const std::string kFromString = "from_string: exception: *";

TEST(PlayerCommandDoor, PostedCommandsReachTheManagerByTheDoorsRules) {
    application();
    struct Case {
        const char* name;
        std::vector<Command> posted;
        std::vector<std::string> calls;
        std::vector<std::string> lines;
        std::vector<BridgeJournal::Entry> bridge;
    };
    // The codes exercised: 0 configuration, 1 create, 2 start play, 3 destroy, 4 spot, 5 stop
    // play, 6 delete spot, 7 update, 8 start mapping, 9 end of fixed-point play. Without a manager
    // 2, 4 and 7 parse their texts and are dropped, 5, 6 and 9 are dropped silently, while 0 and 8
    // make one; only a configuration reports to the bridge, even one that fails to parse.
    const std::vector<Case> cases = {
        {"a default command does nothing", {{-1, ""}}, {}, delivered(""), {}},
        {"an unknown code does nothing", {{42, kPlay}}, {}, delivered(kPlay), {}},
        {"start play without extraList hands an empty list",
         {{1, ""}, {2, kPlay}},
         {"new manager", "createPlayer", "startPlay /p/planlist.json []"},
         delivered("") + std::vector<std::string>{"createPlayer!"} + delivered(kPlay) +
             std::vector<std::string>{"startPlay!"},
         {}},
        {"start play hands the parts of extraList",
         {{1, ""}, {2, kPlayWithParts}},
         {"new manager", "createPlayer", "startPlay /p/planlist.json [/a,/b]"},
         delivered("") + std::vector<std::string>{"createPlayer!"} + delivered(kPlayWithParts) +
             std::vector<std::string>{"startPlay!"},
         {}},
        {"start play with a text that is not JSON is dropped after one error line",
         {{1, ""}, {2, kNotJson}},
         {"new manager", "createPlayer"},
         delivered("") + std::vector<std::string>{"createPlayer!"} + delivered(kNotJson) +
             std::vector<std::string>{kFromString},
         {}},
        {"start, spot and update before a manager read their texts and are dropped",
         {{2, kPlay}, {4, kNotJson}, {7, kPlay}},
         {},
         delivered(kPlay) + delivered(kNotJson) + std::vector<std::string>{kFromString} +
             delivered(kPlay),
         {}},
        {"destroy before a manager only logs",
         {{3, ""}},
         {},
         delivered("") + std::vector<std::string>{"destroyPlayer!"},
         {}},
        {"stops before a manager are dropped",
         {{5, ""}, {6, ""}, {9, ""}},
         {},
         delivered("") + delivered("") + delivered(""),
         {}},
        {"start mapping before a manager makes it and maps with false",
         {{8, ""}},
         {"new manager", "startMapping false"},
         delivered(""),
         {}},
        {"a configuration that is not JSON still makes the manager and reports init state 1",
         {{0, kNotJson}},
         {"new manager"},
         delivered(kNotJson) +
             std::vector<std::string>{"setCfgInfo, event data:" + kNotJson, kFromString},
         {{"setInitState", "1"}}},
        {"a configuration keeps the defaults of the members it lacks",
         {{0, R"({"isSync":true,"machineType":"rk3568"})"}},
         {"new manager",
          "setCfgInfo sync:1 preview:0 machine:rk3568 spot:NORMAL group:-1 rect:0,0,400,400"},
         delivered(R"({"isSync":true,"machineType":"rk3568"})") +
             std::vector<std::string>{
                 R"(setCfgInfo, event data:{"isSync":true,"machineType":"rk3568"})",
                 "setCfgInfo succeed"},
         {{"setInitState", "1"}}},
        {"two creates run createPlayer twice on one manager",
         {{1, ""}, {1, ""}},
         {"new manager", "createPlayer", "createPlayer"},
         delivered("") + std::vector<std::string>{"createPlayer!"} + delivered("") +
             std::vector<std::string>{"createPlayer!"},
         {}},
        {"destroy keeps the manager and a later create uses it",
         {{1, ""}, {3, ""}, {1, ""}},
         {"new manager", "createPlayer", "destroyPlayer", "createPlayer"},
         delivered("") + std::vector<std::string>{"createPlayer!"} + delivered("") +
             std::vector<std::string>{"destroyPlayer!"} + delivered("") +
             std::vector<std::string>{"createPlayer!"},
         {}},
        {"spot, stop, update and end of fixed-point play with a manager",
         {{1, ""},
          {4, R"({"planlistPath":"/spot"})"},
          {6, ""},
          {7, R"({"planlistPath":"/update"})"},
          {5, ""},
          {9, ""}},
         {"new manager", "createPlayer", "startSpot /spot", "deleteSpot", "updateMultiPart /update",
          "stopPlay", "stopFixedPointPlay"},
         delivered("") + std::vector<std::string>{"createPlayer!"} +
             delivered(R"({"planlistPath":"/spot"})") + std::vector<std::string>{"startSpot!"} +
             delivered("") + delivered(R"({"planlistPath":"/update"})") +
             std::vector<std::string>{"updateMultiPart!"} + delivered("") + delivered(""),
         {}},
    };
    // Each case gets its own journal, bridge journal, log capture and door, so no manager carries
    // over between rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        g_calls = &calls;
        BridgeJournal bridge;
        std::vector<std::string> lines;
        {
            LogCapture log;
            Door door;
            for (const Command& command : c.posted) {
                auto* event = new VEvent();
                event->setValue(command.code);
                event->setData(command.text);
                QCoreApplication::postEvent(&door, event);
            }
            // The door's posted events are delivered here, in posting order, before the lines are
            // read.
            QCoreApplication::sendPostedEvents(&door);
            lines = log.messages();
        }
        // The door deletes its manager, if it made one, when it goes.
        if (!calls.empty()) {
            EXPECT_EQ(calls.back(), "manager deleted");
            calls.pop_back();
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(sameLines(lines, c.lines)) << "logged:\n"
                                               << joined(lines) << "expected:\n"
                                               << joined(c.lines);
        EXPECT_EQ(bridge.entries(), c.bridge);
        g_calls = nullptr;
    }
}

TEST(PlayerCommandDoor, OtherEventsAreOnlyLogged) {
    application();
    std::vector<std::string> calls;
    g_calls = &calls;
    LogCapture log;
    {
        Door door;
        QEvent other(QEvent::User);
        // A plain QEvent of type User is sent directly; the door logs just its type number, with
        // no "event data:" line, and makes no manager.
        QCoreApplication::sendEvent(&door, &other);
    }
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"eventType:" + std::to_string(int(QEvent::User))});
    EXPECT_TRUE(calls.empty());
    g_calls = nullptr;
}

}  // namespace
