#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "avplayer/qmlaudio.h"
#include "avtestmedia.h"
#include "support/httpfileserver.h"
#include "support/logwatch.h"

namespace {

const std::string kPathLine = "Page:audiopath is :";

// The paths handed to the player, in queue order.
std::vector<std::string> queuedPaths(const testsupport::LogWatch& log) {
    std::vector<std::string> paths;
    for (const auto& line : log.lines()) {
        const auto at = line.find(kPathLine);
        if (at != std::string::npos) {
            const auto start = at + kPathLine.size();
            paths.push_back(line.substr(start, line.find(' ', start) - start));
        }
    }
    return paths;
}

std::string audioList(const std::vector<std::string>& paths, const std::string& policy) {
    std::string text = "{";
    if (!policy.empty()) {
        text += "\"playPolicy\":" + policy + ",";
    }
    text += "\"audioList\":[";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += (i > 0 ? ",{\"dataSource\":\"" : "{\"dataSource\":\"") + paths[i] + "\"}";
    }
    return text + "]}";
}

const std::vector<std::string> kEight = {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3",
                                         "/m/5.mp3", "/m/6.mp3", "/m/7.mp3", "/m/8.mp3"};

class QMLAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { avtest::makeSharedMedia(); }
};

TEST_F(QMLAudioTest, PlayPolicyByNameOrNumber) {
    struct Case {
        std::vector<std::string> policies;  // one call per entry, "" leaves the key out
        bool lastShuffled;
    };
    const Case cases[] = {
        {{"\"ORDER\""}, false},
        {{"0"}, false},
        {{""}, false},  // a first list without a policy plays in order
        {{"\"RANDOM\""}, true},
        {{"1"}, true},
        {{"1", ""}, true},  // the policy stays until a list names another
        {{"\"RANDOM\"", "\"ORDER\""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.policies));
        QMLAudio audio;
        std::vector<std::string> last;
        bool anyReordered = false;
        // Five calls with the last policy: a shuffle of eight keeps their order only by chance
        // (1 in 40320 each time).
        for (int round = 0; round < 5; ++round) {
            testsupport::LogWatch log;
            for (std::size_t i = 0; i < c.policies.size(); ++i) {
                const bool lastCall = i + 1 == c.policies.size();
                if (round > 0 && !lastCall) {
                    continue;
                }
                audio.playAudio(QString::fromStdString(audioList(kEight, c.policies[i])));
            }
            last = queuedPaths(log);
            last.erase(last.begin(), last.end() - static_cast<long>(kEight.size()));
            std::vector<std::string> sorted = last;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, kEight);
            anyReordered = anyReordered || last != kEight;
        }
        EXPECT_EQ(anyReordered, c.lastShuffled);
    }
}

TEST_F(QMLAudioTest, ListsReplaceEachOtherAndPathsUseSlashes) {
    testsupport::LogWatch log;
    QMLAudio audio;
    audio.playAudio(R"({"audioList":[{"dataSource":"C:\\media\\a.mp3"},{"dataSource":"b.mp3"}]})");
    EXPECT_EQ(queuedPaths(log), (std::vector<std::string>{"C:/media/a.mp3", "b.mp3"}));
    EXPECT_TRUE(log.contains("LumoAVPlayer::setVolume:1 "));

    testsupport::LogWatch second;
    audio.playAudio(R"({"audioList":[{"dataSource":"/m/c.mp3"}]})");
    EXPECT_EQ(queuedPaths(second), std::vector<std::string>{"/m/c.mp3"});

    // A text that does not parse changes nothing: the last list plays again.
    testsupport::LogWatch broken;
    audio.playAudio("{not json");
    EXPECT_TRUE(broken.contains("from_string: exception:"));
    EXPECT_EQ(queuedPaths(broken), std::vector<std::string>{"/m/c.mp3"});
}

TEST_F(QMLAudioTest, EmptyListStopsWhatPlaysAndStartsNothing) {
    QMLAudio audio;
    testsupport::LogWatch log;
    audio.playAudio(
        QString::fromStdString(audioList({avtest::media("long.mp4").toStdString()}, "\"ORDER\"")));
    ASSERT_TRUE(log.waitFor("LumoAVPlayer::onStateChanged:1"));
    audio.playAudio(R"({"audioList":[]})");
    ASSERT_TRUE(log.waitFor("LumoAVPlayer::onStateChanged:0"));
    EXPECT_EQ(queuedPaths(log).size(), 1u);
    EXPECT_EQ(log.count("LumoAVPlayer::onStateChanged:1"), 1);
}

TEST_F(QMLAudioTest, DeletedRightAfterPlay) {
    testsupport::LogWatch log;
    for (int i = 0; i < 5; ++i) {
        auto* audio = new QMLAudio;
        audio->playAudio(QString::fromStdString(
            audioList({avtest::media("h264.mp4").toStdString()}, "\"ORDER\"")));
        delete audio;
    }
    EXPECT_EQ(log.count("~QMLAudio"), 5);
}

// A track given as an address plays only when it is one of a network streaming scheme: the
// others are left out, logged, and nothing of them is fetched, while the rest of the list
// plays from the same server.
TEST_F(QMLAudioTest, AddressesOfOtherSchemesAreLeftOutAndNeverFetched) {
    testsupport::HttpFileServer server(avtest::media("sine440.wav").toStdString());
    const std::string allowed = server.url("allowed.wav");
    const std::vector<std::string> refused = {
        "ffmpeg://" + server.url("ffmpeg.wav"),
        "lavf://" + server.url("lavf.wav"),
        "edl://" + server.url("edl.wav"),
        "av://lavfi:sine=frequency=440",
        "file://" + avtest::media("sine660.wav").toStdString(),
    };
    std::vector<std::string> list = refused;
    list.push_back(allowed);
    testsupport::LogWatch log;
    QMLAudio audio;
    audio.playAudio(QString::fromStdString(audioList(list, "\"ORDER\"")));
    EXPECT_EQ(queuedPaths(log), std::vector<std::string>{allowed});
    EXPECT_EQ(log.count("QMLAudio drops the track"), static_cast<int>(refused.size()))
        << log.text();
    ASSERT_TRUE(server.waitForRequest("/allowed.wav"));
    for (const std::string& path : server.requestedPaths()) {
        EXPECT_EQ(path, "/allowed.wav");
    }
}

}  // namespace
