// The media-specification check at the player manager: the start record's text, the need-judge
// switch, the machine type refreshed from the platform bridge, and the answers of the
// specification fixtures (tests/fixtures/solutions/spec).

#include "managerfixture.h"

namespace {

using namespace fronttest;

// The trailing slash lets playJson append a fixture folder name directly.
const std::string kSpec = std::string(KINORA_FIXTURES_DIR) + "/solutions/spec/";

// The start text of a specification fixture, its own folder its media folder.
std::string playJson(const std::string& folder) {
    // For "video4k" this names .../spec/video4k/planlist.json as the plan list and
    // .../spec/video4k as the only media folder.
    return R"({"planlistPath": ")" + kSpec + folder + R"(/planlist.json", "mediaPath": [")" +
           kSpec + folder + R"("]})";
}

class JudgeSpecTest : public PlayerManagerTest {
protected:
    // Counts the captured messages that start with prefix; rfind at 0 is a starts-with test.
    int countMessages(const LogCapture& log, const std::string& prefix) {
        int count = 0;
        for (const std::string& message : log.messages()) {
            count += message.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    int parseFailures() {
        const auto entries = bridge.entries();
        // Counts playParseFail reports with an empty argument, which show that a plan list was
        // read and failed.
        return static_cast<int>(
            std::count(entries.begin(), entries.end(), BridgeJournal::Entry{"playParseFail", ""}));
    }
};

TEST_F(JudgeSpecTest, ATextThatIsNotAStartRecordAnswersZeroWithOneLine) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    player.setNeedJudgeSpec(true);
    // One text is not JSON; the other gives planlistPath as a number. Either way the answer is 0
    // even with judging on, and exactly one from_string exception line is logged.
    for (const std::string text : {"not json", R"({"planlistPath": 5})"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_EQ(player.judgeSpec(text), 0);
        EXPECT_EQ(countMessages(log, "from_string: exception: "), 1) << log.text();
    }
}

TEST_F(JudgeSpecTest, JudgingOffAnswersZeroWithoutReadingThePlanList) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    // The first answer is the machine type. On rk312x, video4k answers 1 when judging is on, so a
    // 0 here comes from the switch alone.
    bridge.setAnswers({QStringLiteral("rk312x"), {}, 0, {}});
    for (const char* folder : {"video4k", "unparsable"}) {
        SCOPED_TRACE(folder);
        LogCapture log;
        // Even the unparsable fixture answers 0 and logs no parse error: the plan list is not
        // read.
        EXPECT_EQ(player.judgeSpec(playJson(folder)), 0);
        EXPECT_FALSE(log.contains("parsePlanList error")) << log.text();
    }
    EXPECT_EQ(parseFailures(), 0);
    // Switched on and off again.
    player.setNeedJudgeSpec(true);
    player.setNeedJudgeSpec(false);
    EXPECT_EQ(player.judgeSpec(playJson("video4k")), 0);
}

TEST_F(JudgeSpecTest, JudgingOnAnswersTheCodesOfTheSpecificationFixtures) {
    struct Case {
        const char* folder;
        const char* machineType;  // as the platform answers it
        bool sync;
        int code;
    };
    // video4k shows all three inputs at work: 1 on rk312x, 3 on rk312x with sync play, and 0 on
    // rk356x. unparsable answers -1 and is the only row that reports playParseFail, hence the
    // count of 1 at the end.
    const Case cases[] = {
        {"within", "rk312x", false, 0},
        {"video4k", "rk312x", false, 1},
        {"video4k", "rk312x", true, 3},
        {"video4k", "rk356x", false, 0},
        {"regions20", "rk312x", false, 1},
        {"regions21", "rk312x", false, 48},
        {"nesting", "rk312x", false, 0},
        {"two4k", "rk356x", false, 0},
        {"unparsable", "rk312x", false, -1},
        // No machine type from the platform: judged as "rk356x".
        {"video4k", "", false, 0},
    };
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    player.setNeedJudgeSpec(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.machineType + (c.sync ? " sync" : ""));
        bridge.setAnswers({QString::fromLatin1(c.machineType), {}, 0, {}});
        player.setSyncPlay(c.sync);
        EXPECT_EQ(player.judgeSpec(playJson(c.folder)), c.code);
        // Each judgeSpec asks the platform again, so the global machine type follows the row's
        // answer, the empty one included.
        EXPECT_EQ(GlobalPlayerCfg::instance().getMachineType(), c.machineType);
    }
    EXPECT_EQ(parseFailures(), 1);
}

// The switch is kept by the manager, not by a scene: set before createPlayer it already judges
// (answer 1), and it still holds after a destroy and a new create.
TEST_F(JudgeSpecTest, TheSwitchHoldsBeforeThePlayerIsCreatedAndForEveryNewTree) {
    LumoPlayerManager& player = make();
    bridge.setAnswers({QStringLiteral("rk312x"), {}, 0, {}});
    EXPECT_EQ(player.judgeSpec(playJson("video4k")), 0);
    player.setNeedJudgeSpec(true);
    EXPECT_EQ(player.judgeSpec(playJson("video4k")), 1);
    ASSERT_EQ(player.createPlayer(), 0);
    EXPECT_EQ(player.judgeSpec(playJson("video4k")), 1);
    player.destroyPlayer();
    pump();
    ASSERT_EQ(player.createPlayer(), 0);
    pump();
    EXPECT_EQ(player.judgeSpec(playJson("video4k")), 1);
}

}  // namespace
