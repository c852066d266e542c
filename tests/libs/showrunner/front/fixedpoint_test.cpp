// Fixed-point and geofence play at the player manager, and its new-day check: sequences of
// arming, custom-id lists from the platform, captures of the scene, stops; their answers, and
// what the manager hands to the schedule root and the platform bridge, in order. The fixed-point
// programme is tests/fixtures/solutions/fixedpoint.

#include "managerfixture.h"

#include <QDateTime>
#include <QTimeZone>

#include "tree/vschedule.h"

namespace {

using namespace fronttest;

// The fixture folder is both the folder of the plan list and the only media folder; the start
// text, the expected "start" entry and fixtureContent are all built from it, so they all name the
// same plan list.
const std::string kFixedFolder = std::string(KINORA_FIXTURES_DIR) + "/solutions/fixedpoint";
const std::string kFixedPlan = kFixedFolder + "/planlist.json";
// The start record handed to startFixedPointPlay, with planlistPath as a string and mediaPath as a
// one-element array; the journal's "start" entries name planlistPath exactly as it is written
// here.
const std::string kFixedJson =
    R"({"planlistPath": ")" + kFixedPlan + R"(", "mediaPath": [")" + kFixedFolder + R"("]})";

// Journal entries as FrontJournal notes them: a start is "start " followed by the plan list path,
// so these two tell which programme a step started.
const std::string kStartFixed = "start " + kFixedPlan;
const std::string kStartNormal = "start " + kNormalPlan;
// Noted when the manager tells the bridge that fixed-point play is off; the tables expect it
// before each return to the normal programme and before each stop that ends the fixed-point
// programme.
const std::string kStateOff = "updateFixedPointState(0)";
// The bridge's fixed-point content, shortened (the text is checked once below).
const std::string kContent = "updateFixedPointContent(fences)";

// The geofences of the fixture as the bridge receives them.
std::string fixtureContent() {
    // Built from the same plan list and media folder as kFixedJson, so this text equals what the
    // manager hands to the bridge on arming; entries() relies on that equality to shorten it.
    lw::PlayDataInfo data;
    data.planlistPath = kFixedPlan;
    data.mediaPath = {kFixedFolder};
    return VSchedule::getFixedPointInfo(data);
}

std::string fences(const std::string& ids) {
    // fences("\"A\", \"B\"") gives {"canPlayList": ["A", "B"]}; an empty argument gives an empty
    // list, which the tables use for leaving every fence.
    return R"({"canPlayList": [)" + ids + "]}";
}

// Runs one sequence of steps against a manager, then compares the front journal with the row's
// expected list.
class FixedPointPlayTest : public PlayerManagerTest {
protected:
    enum class Op {
        Arm,        // startFixedPointPlay(text)
        Fence,      // setCanPlayGeofence(text), answering `code`
        Capture,    // the scene reports its capture
        Normal,     // startPlay of the normal programme
        StopFixed,  // stopFixedPointPlay
        Stop,       // stopPlay
        RaiseFlag,  // the fixed-point flag goes up without a capture
    };
    // text is the argument of Arm and Fence; code is the answer expected from Fence and Normal,
    // and the other operations ignore it.
    struct Step {
        Op op;
        std::string text{};
        int code = 0;
    };

    // The journal's entries, with the fixed-point content shortened.
    std::vector<std::string> entries(const FrontJournal& front) {
        // Only an entry equal to the fixture's whole content is shortened. A content with other
        // fences keeps its full text and fails the comparison, so the tables also check that the
        // right fences were handed on.
        std::vector<std::string> found;
        const std::string content = "updateFixedPointContent(" + fixtureContent() + ")";
        for (const std::string& entry : front.entries()) {
            found.push_back(entry == content ? kContent : entry);
        }
        return found;
    }

    void run(LumoPlayerManager& player, const std::vector<Step>& steps) {
        int index = 0;
        for (const Step& step : steps) {
            // The trace gives the failing step's place in the sequence.
            SCOPED_TRACE("step " + std::to_string(index++));
            switch (step.op) {
                case Op::Arm:
                    player.startFixedPointPlay(step.text);
                    break;
                case Op::Fence:
                    EXPECT_EQ(player.setCanPlayGeofence(step.text), step.code);
                    break;
                case Op::Capture:
                    // The capture report goes through the scene root's own method. An ASSERT
                    // failure here returns from run only, so the remaining steps are skipped but
                    // the journal is still compared.
                    ASSERT_TRUE(QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish"));
                    break;
                case Op::Normal:
                    // Starts the normal programme with an empty second argument; the expected
                    // answer is 0 unless the row gives another, such as -1 for a refused start.
                    EXPECT_EQ(player.startPlay(planList(kNormalPlan), {}), step.code);
                    break;
                case Op::StopFixed:
                    player.stopFixedPointPlay();
                    break;
                case Op::Stop:
                    player.stopPlay();
                    break;
                case Op::RaiseFlag:
                    // Sets the process-wide flag directly, so the manager sees fixed-point play
                    // without any capture; the row that does this expects answer 3 from the next
                    // list.
                    GlobalPlayerCfg::instance().setFixedPointPlay(true);
                    break;
            }
            // Past the wait between two starts.
            clock.advance(1000);
        }
    }
};

TEST_F(FixedPointPlayTest, TheFixtureHandsItsFencesToThePlatform) {
    const std::string content = fixtureContent();
    // rfind at position 0 is a starts-with test: the content must open with the
    // geofenceConstraints array, and a name from the fixture's fences must appear somewhere in it.
    EXPECT_EQ(content.rfind(R"({"geofenceConstraints":[)", 0), 0u) << content;
    EXPECT_NE(content.find("Haidian"), std::string::npos);
}

TEST_F(FixedPointPlayTest, SequencesAnswerAndHandOnInOrder) {
    // Steps shared by the rows: arming with the fixture's start text, and a capture report.
    const Step arm{Op::Arm, kFixedJson};
    const Step capture{Op::Capture};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> journal;
    };
    // Answers in the rows: 1 when not armed, 0 when a list is taken, 2 for a text that is no
    // custom-id list, 3 when the flag is up without a capture, and 4 for the same text as the last
    // one. The second "no list" answers 4, not 2, so the repeat check comes before the text is
    // read.
    const Case cases[] = {
        {"not armed", {{Op::Fence, fences(R"("A")"), 1}}, {}},
        {"an unreadable programme leaves the mode disarmed",
         {{Op::Arm, "not json"},
          {Op::Arm, R"({"mediaPath": ["/m"]})"},
          {Op::Fence, fences(R"("A")"), 1}},
         {}},
        {"nothing plays: a list starts the programme, the same text again does nothing",
         {arm,
          {Op::Fence, fences(R"("A")"), 0},
          {Op::Fence, fences(R"("A")"), 4},
          {Op::Fence, "", 2},
          {Op::Fence, "no list", 2},
          {Op::Fence, "no list", 4}},
         {kContent, kStartFixed}},
        {"from the normal programme into the fences and back",
         {{Op::Normal, ""},
          capture,
          arm,
          {Op::Fence, fences(R"("A")"), 0},
          capture,
          {Op::Fence, fences(R"("A", "B")"), 0},
          capture,
          {Op::Fence, fences(""), 0},
          capture,
          {Op::Fence, fences(R"("B")"), 0}},
         {kStartNormal, kContent, kStartFixed, kStartFixed, kStateOff, kStartNormal, kStartFixed}},
        {"leaving every fence without a normal programme stops and stays armed",
         {arm,
          {Op::Fence, fences(R"("A")"), 0},
          capture,
          {Op::Fence, fences(""), 0},
          {Op::Fence, fences(R"("B")"), 0}},
         {kContent, kStartFixed, kStateOff, "stop", kStartFixed}},
        {"the flag up while nothing was captured",
         {arm, {Op::RaiseFlag}, {Op::Fence, fences(R"("A")"), 3}},
         {kContent}},
        {"stopping fixed-point play goes back to the normal programme and disarms",
         {{Op::Normal, ""},
          capture,
          arm,
          {Op::Fence, fences(R"("A")"), 0},
          capture,
          {Op::StopFixed},
          {Op::Fence, fences(R"("B")"), 1}},
         {kStartNormal, kContent, kStartFixed, kStateOff, kStartNormal}},
        {"stopping while no fixed-point programme plays forgets the list text",
         {arm,
          {Op::Fence, fences(R"("A")"), 0},
          {Op::StopFixed},
          arm,
          {Op::Fence, fences(R"("A")"), 0}},
         {kContent, kStartFixed, kContent, kStartFixed}},
        {"arming again while the programme plays ends it first",
         {arm, {Op::Fence, fences(R"("A")"), 0}, capture, arm, {Op::Fence, fences(R"("A")"), 0}},
         {kContent, kStartFixed, kStateOff, "stop", kContent, kStartFixed}},
        {"stopping play disarms",
         {arm,
          {Op::Fence, fences(R"("A")"), 0},
          capture,
          {Op::Stop},
          {Op::Fence, fences(R"("B")"), 1}},
         {kContent, kStartFixed, "stop", kStateOff}},
        {"a normal start while the programme plays is refused",
         {arm, {Op::Fence, fences(R"("A")"), 0}, capture, {Op::Normal, "", -1}},
         {kContent, kStartFixed, "refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed-point flag and the other settings are process-wide and outlive the manager, so
        // each row starts from a reset.
        GlobalPlayerCfg::instance().reset();
        LumoPlayerManager& player = make();
        ASSERT_EQ(player.createPlayer(), 0);
        // The tree is not started: what the front decides is under test here.
        QObject::disconnect(&player, &LumoPlayerManager::sigStartSchedul, nullptr, nullptr);
        clock.advance(1000);
        // The journal opens after creation, so only the hand-offs made by the steps are compared.
        FrontJournal front;
        run(player, c.steps);
        // Worked row, from the normal programme into the fences: Normal notes the normal start,
        // and arming hands over the content. List A starts the fixed-point programme. After a
        // capture, A and B (a new text) start it again. After another capture, the empty list
        // turns the state off and goes back to the normal list. After a last capture, B starts the
        // fixed-point programme once more.
        EXPECT_EQ(entries(front), c.journal);
        // Destroying the manager and then pumping queued events lets its window and objects go
        // before the next row makes a new manager.
        manager.reset();
        pump();
    }
}

TEST_F(FixedPointPlayTest, LogLinesOfArmingAndOfAnUnreadableList) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    QObject::disconnect(&player, &LumoPlayerManager::sigStartSchedul, nullptr, nullptr);
    FrontJournal front;
    // Text that is not JSON logs the call with its text and a parse error, and arms nothing.
    player.startFixedPointPlay("not json");
    EXPECT_TRUE(front.logged("LumoPlayerManager::startFixedPointPlay not json"));
    EXPECT_TRUE(front.logged(
        "plan list parse error not json, exception is cannot parse fixed point play json file"));
    player.startFixedPointPlay(kFixedJson);
    EXPECT_TRUE(front.logged("parse fixed point content is success"));
    front.clear();
    // canPlayList given as a string instead of an array answers 2, logs the parse failure and
    // hands nothing to the bridge.
    EXPECT_EQ(player.setCanPlayGeofence(R"({"canPlayList": "A"})"), 2);
    EXPECT_TRUE(front.logged("cannot parse customid list json file"));
    EXPECT_TRUE(front.entries().empty());

    // A programme without fences hands nothing to the platform.
    front.clear();
    player.startFixedPointPlay(R"({"planlistPath": ")" + kFixedFolder + "/planlist_none.json\"}");
    // The log tells an empty content apart from a failed parse.
    EXPECT_TRUE(front.logged("parse fixed point content is empty"));
    EXPECT_TRUE(front.entries().empty());
}

// The custom-id list reaches the running tree: the fixed-point task plays the pages of the
// constraints whose fences the list names; an empty list leaves the tree's list as it was.
TEST_F(FixedPointPlayTest, OnlyANonEmptyListReplacesTheTreesCustomIds) {
    StandInMedia::Installed media;
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    adoptFakeItems();
    clock.advance(1000);
    // The first page the fixed-point task asks the scene for, after a capture.
    const auto firstPage = [this]() -> std::string {
        QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
        std::string page;
        EXPECT_TRUE(waitFor([&] {
            for (const auto& entry : journal.entries()) {
                if (entry.path.ends_with("/rootqml/1") && entry.call == "createItem") {
                    page = entry.argument;
                    return true;
                }
            }
            return false;
        }));
        return page;
    };

    // Unlike the table test, the schedule signal stays connected here, so a taken list starts the
    // tree and the scene journal shows its pages.
    player.startFixedPointPlay(kFixedJson);
    ASSERT_EQ(player.setCanPlayGeofence(fences(R"("B")")), 0);
    // Fence B: constraint c2, page 2.
    EXPECT_EQ(firstPage(), "2");

    clock.advance(1000);
    ASSERT_EQ(player.setCanPlayGeofence(fences("")), 0);  // stops: no normal programme
    pump();
    // Cleared so that the next firstPage cannot find the createItem of the first run; without the
    // clear, the check would pass on the old entry.
    journal.clear();
    clock.advance(1000);
    // A different text with an empty list: the programme starts again under the old list.
    ASSERT_EQ(player.setCanPlayGeofence(R"({"canPlayList": [], "source": "gps"})"), 0);
    // Page 2 again: the tree still holds fence B from before, because the empty list did not
    // replace it.
    EXPECT_EQ(firstPage(), "2");
}

// ---- The new day

TEST_F(FixedPointPlayTest, TheFirstHalfSecondOfTheDayRestartsSyncPlayAndRefreshesTheFences) {
    // Midnight UTC of a fixed day; each row sets the clock relative to it, and a negative offset
    // lands in the day before.
    const QDateTime midnight(QDate(2024, 6, 16), QTime(0, 0), QTimeZone::utc());
    struct Case {
        const char* name;
        int msAfterMidnight;
        bool sync;
        bool fixedPoint;
        std::vector<std::string> journal;
    };
    // The rows show that the new day acts at 0 ms and 300 ms, but not at 700 ms or 100 ms before
    // midnight. With sync play it restarts the normal programme; with fixed-point play it hands
    // the fences to the bridge again; with both, the content comes first and the restart is
    // refused.
    const Case cases[] = {
        {"sync play at 00:00:00.300", 300, true, false, {kStartNormal}},
        {"sync play at 00:00:00.700", 700, true, false, {}},
        {"without sync play", 300, false, false, {}},
        {"fixed-point play at 00:00:00.300", 300, false, true, {kContent}},
        {"fixed-point play at 00:00:00.700", 700, false, true, {}},
        // The restart is refused while the fixed-point programme plays.
        {"fixed-point and sync play at 00:00:00.000", 0, true, true, {kContent, "refused"}},
        {"sync play at 23:59:59.900", -100, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalPlayerCfg::instance().reset();
        LumoPlayerManager& player = make();
        ASSERT_EQ(player.createPlayer(), 0);
        QObject::disconnect(&player, &LumoPlayerManager::sigStartSchedul, nullptr, nullptr);
        // One hour before midnight, so the starts below belong to the day before.
        clock.set(midnight.addSecs(-3600));
        if (c.fixedPoint) {
            player.startFixedPointPlay(kFixedJson);
            ASSERT_EQ(player.setCanPlayGeofence(fences(R"("A")")), 0);
        } else {
            ASSERT_EQ(player.startPlay(planList(kNormalPlan), {}), 0);
        }
        // Without a capture the new day does nothing, as the last test shows. With fixed-point
        // play, the capture puts the programme into the playing state under which the restart is
        // refused.
        QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
        // Sync play is switched after the start; the slot reads it when it runs.
        player.setSyncPlay(c.sync);
        clock.set(midnight.addMSecs(c.msAfterMidnight));
        FrontJournal front;
        // The slot runs through the meta-object, as its timer would run it.
        invoke("slotNewDay");
        EXPECT_EQ(entries(front), c.journal);
        manager.reset();
        pump();
    }
}

TEST_F(FixedPointPlayTest, TheNewDayDoesNothingBeforeAnythingWasCaptured) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    player.setSyncPlay(true);
    ASSERT_EQ(player.startPlay(planList(kNormalPlan), {}), 0);
    // 100 ms after midnight lies inside the window in which sync play restarts, yet nothing is
    // handed on because the scene never reported a capture.
    clock.set(QDateTime(QDate(2024, 6, 16), QTime(0, 0, 0, 100), QTimeZone::utc()));
    FrontJournal front;
    invoke("slotNewDay");
    EXPECT_TRUE(front.entries().empty());
}

}  // namespace
