// Fixed-point play on its own, over a stand-in for play that notes each start and stop: the
// normal programme it comes back to when the device leaves every fence, as the host saves it
// and as a stop of play forgets it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/globalplayercfg.h"
#include "front/fixedpointplay.h"
#include "support/bridgejournal.h"

namespace {

const std::string kFixedListJson = R"({"planlistPath": "/fixed/planlist.json"})";
const std::string kCacheListJson = R"({"planlistPath": "/cache/planlist.json"})";
const std::string kFencesA = R"({"canPlayList": ["A"]})";
const std::string kNoFences = R"({"canPlayList": []})";
const std::string kStartFixedList = "start /fixed/planlist.json";
const std::string kStartCacheList = "start /cache/planlist.json";

class FixedPointReturnTest : public ::testing::Test {
protected:
    FixedPointReturnTest() { GlobalPlayerCfg::instance().reset(); }
    ~FixedPointReturnTest() override { GlobalPlayerCfg::instance().reset(); }

    // Armed, started by a list and reported by the scene, with `saved` handed over as the
    // host's saved programmes after arming.
    void playFixedPoint(const std::vector<std::string>& saved) {
        fixedPoint.arm(kFixedListJson);
        for (const std::string& text : saved) {
            fixedPoint.saveNormal(text);
        }
        ASSERT_EQ(fixedPoint.setFences(kFencesA), 0);
        ASSERT_EQ(played, std::vector<std::string>{kStartFixedList});
        started = true;
        GlobalPlayerCfg::instance().setFixedPointPlay(true);
        played.clear();
    }

    testsupport::BridgeJournal bridge;
    bool started = false;
    // "start <plan list>" for each start, "stop" for each stop.
    std::vector<std::string> played;
    FixedPointPlay fixedPoint{PlayControl{
        [] { return nullptr; }, [this] { return started; },
        [this](const lw::PlayDataInfo& data) { played.push_back("start " + data.planlistPath); },
        // As the player's stop of play does.
        [this] {
            played.emplace_back("stop");
            started = false;
            fixedPoint.playStopped();
        },
        [] {}}};
};

TEST_F(FixedPointReturnTest, LeavingEveryFenceGoesBackToTheProgrammeTheHostSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> saved;
        std::string back;
    };
    const Case cases[] = {
        {"none saved", {}, "stop"},
        {"saved", {kCacheListJson}, kStartCacheList},
        {"an unreadable text keeps the earlier one", {kCacheListJson, "not json"}, kStartCacheList},
        {"a record without a plan list keeps the earlier one",
         {kCacheListJson, R"({"mediaPath": ["/m"]})"},
         kStartCacheList},
        {"only unreadable", {"not json"}, "stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalPlayerCfg::instance().reset();
        started = false;
        playFixedPoint(c.saved);
        EXPECT_EQ(fixedPoint.setFences(kNoFences), 0);
        EXPECT_EQ(played, std::vector<std::string>{c.back});
        played.clear();
        fixedPoint.disarm();
    }
}

// Saving before arming does not count: arming forgets the saved programme.
TEST_F(FixedPointReturnTest, ArmingForgetsAProgrammeSavedBefore) {
    fixedPoint.saveNormal(kCacheListJson);
    playFixedPoint({});
    EXPECT_EQ(fixedPoint.setFences(kNoFences), 0);
    EXPECT_EQ(played, std::vector<std::string>{"stop"});
}

TEST_F(FixedPointReturnTest, AStopWhileTheFixedPointProgrammePlaysForgetsTheSavedProgramme) {
    struct Case {
        const char* name;
        bool fixedPointPlays;
        std::vector<std::string> afterwards;
        std::vector<testsupport::BridgeJournal::Entry> told;
    };
    const Case cases[] = {
        {"while it plays", true, {"stop"}, {{"updateFixedPointState", "0"}}},
        {"before the scene reported it", false, {kStartCacheList}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalPlayerCfg::instance().reset();
        started = false;
        playFixedPoint({kCacheListJson});
        GlobalPlayerCfg::instance().setFixedPointPlay(c.fixedPointPlays);
        const std::size_t toldBefore = bridge.entries().size();
        fixedPoint.playStopped();
        const auto entries = bridge.entries();
        EXPECT_EQ(std::vector<testsupport::BridgeJournal::Entry>(entries.begin() + toldBefore,
                                                                 entries.end()),
                  c.told);
        EXPECT_FALSE(GlobalPlayerCfg::instance().isFixedPointPlay());
        // Disarmed either way.
        EXPECT_EQ(fixedPoint.setFences(kNoFences), 1);
        // A fixed-point programme reported again, then fixed-point play stopped.
        GlobalPlayerCfg::instance().setFixedPointPlay(true);
        fixedPoint.disarm();
        EXPECT_EQ(played, c.afterwards);
        played.clear();
    }
}

}  // namespace
