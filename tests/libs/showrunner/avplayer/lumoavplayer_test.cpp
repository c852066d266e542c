/*
 * Tests how the video and audio player wrappers control the kit player and report statuses.
 * StatusLog records every media status a player passes to its callback and lets a test block until
 * enough have arrived. bringTo sets up a stopped, paused or playing video player. The table test
 * applies one control to each start state and compares the kit's state with the wrapper's. The
 * remaining tests cover statuses at the end and on stop, a waiting stop against a server that
 * never answers, a queue on a video player, and two players side by side.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include <mdk/player.h>

#include "avplayer/audioplayer.h"
#include "avplayer/videoplayer.h"
#include "avtestmedia.h"
#include "support/httpfileserver.h"
#include "support/logwatch.h"

namespace {

using namespace std::chrono_literals;

// The media statuses a player passes to its owner, in order.
class StatusLog {
public:
    explicit StatusLog(LumoAVPlayer& player) {
        // Each status is appended under the mutex, and waiters are woken after the lock is
        // dropped.
        player.setMediaStatusCallback([this](mdk::MediaStatus status) {
            {
                std::lock_guard lock(m_mutex);
                m_statuses.push_back(status);
            }
            m_changed.notify_all();
        });
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // Returns false if fewer than `count` statuses have arrived within 20 seconds. The
        // predicate also absorbs spurious wake-ups.
        return m_changed.wait_for(lock, 20s, [&] { return m_statuses.size() >= count; });
    }
    std::vector<std::uint32_t> statuses() {
        std::lock_guard lock(m_mutex);
        // Hands out a copy taken under the lock, so the caller can compare it while more statuses
        // arrive.
        return m_statuses;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::uint32_t> m_statuses;
};

class LumoAVPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { avtest::makeSharedMedia(); }
};

enum class Start { Stopped, Playing, Paused };
enum class Action { Pause, Resume, Restart, Stop, StopWaiting };

// Brings a video player with "long.mp4" set into `start`.
void bringTo(VideoPlayer& player, Start start) {
    // Stopped sets the media on the kit without loading it. Paused is the state that loadMedia
    // with false leaves, as the two-player test shows. Playing plays, then waits up to 10 s for
    // the kit.
    auto kit = player.kitPlayer();
    if (start == Start::Stopped) {
        kit->setMedia(avtest::media("long.mp4").toUtf8().constData());
        return;
    }
    // A failed ASSERT here ends only this helper, not the test case.
    ASSERT_TRUE(player.loadMedia(avtest::media("long.mp4"), false));
    if (start == Start::Playing) {
        player.play();
        ASSERT_TRUE(kit->waitFor(mdk::State::Playing, 10000));
    }
}

TEST_F(LumoAVPlayerTest, PauseResumeRestartAndStopFromEachState) {
    struct Case {
        Start start;
        Action action;
        int expected;  // the kit state afterwards: 0 stopped, 1 playing, 2 paused
    };
    // Pause from Stopped stays stopped, and Restart from Paused stays paused. Resume and Restart
    // both start a stopped player.
    const Case cases[] = {
        {Start::Stopped, Action::Pause, 0},      {Start::Stopped, Action::Resume, 1},
        {Start::Stopped, Action::Restart, 1},    {Start::Playing, Action::Pause, 2},
        {Start::Playing, Action::Resume, 1},     {Start::Playing, Action::Restart, 1},
        {Start::Playing, Action::Stop, 0},       {Start::Paused, Action::Pause, 2},
        {Start::Paused, Action::Resume, 1},      {Start::Paused, Action::Restart, 2},
        {Start::Paused, Action::StopWaiting, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << static_cast<int>(c.start) << " action "
                                          << static_cast<int>(c.action));
        // A fresh log watch and player for each case keep one case's log lines and state out of
        // the next.
        testsupport::LogWatch log;
        VideoPlayer player;
        bringTo(player, c.start);
        switch (c.action) {
            case Action::Pause:
                player.pause();
                break;
            case Action::Resume:
                player.resume();
                break;
            case Action::Restart:
                player.restart(false);
                break;
            case Action::Stop:
                player.stop(false);
                break;
            case Action::StopWaiting:
                player.stop(true);
                // A waiting stop must already report stopped when it returns, before any waiting
                // on the kit.
                EXPECT_EQ(player.state(), 0);
                break;
        }
        // The expected number is cast to mdk::State, so the table's 0, 1 and 2 must equal the
        // kit's state values.
        EXPECT_TRUE(player.kitPlayer()->waitFor(static_cast<mdk::State>(c.expected), 10000));
        EXPECT_EQ(player.state(), c.expected);
        // Only restarting a playing player is expected to log a successful seek.
        if (c.start == Start::Playing && c.action == Action::Restart) {
            EXPECT_TRUE(log.waitFor("LumoAVPlayer::seek ret:0"));
        }
        // Every case fails if any stop logged that it had to wait.
        EXPECT_FALSE(log.contains("LumoAVPlayer::stop needwait"));
        player.stop(true);
    }
}

TEST_F(LumoAVPlayerTest, MediaPlayedToItsEndReportsEndTwice) {
    VideoPlayer player;
    StatusLog log(player);
    ASSERT_TRUE(player.loadMedia(avtest::media("h264.mp4"), true));
    // The first status arrives from loading alone, before play.
    ASSERT_TRUE(log.waitFor(1));
    player.play();
    ASSERT_TRUE(log.waitFor(3));
    // waitFor returns once at least three statuses are in, so any extra one recorded by then makes
    // this comparison fail.
    EXPECT_EQ(log.statuses(), (std::vector<std::uint32_t>{256, 64, 64}));
}

TEST_F(LumoAVPlayerTest, StopAlsoReportsEnd) {
    VideoPlayer player;
    StatusLog log(player);
    ASSERT_TRUE(player.loadMedia(avtest::media("long.mp4"), false));
    player.stop(true);
    ASSERT_TRUE(log.waitFor(2));
    EXPECT_EQ(log.statuses(), (std::vector<std::uint32_t>{256, 64}));
}

TEST_F(LumoAVPlayerTest, WaitingStopWhileOpeningFromASilentServerReturnsInTime) {
    testsupport::HttpFileServer server("", testsupport::HttpFileServer::Mode::Silent);
    testsupport::LogWatch log;
    VideoPlayer player;
    ASSERT_TRUE(player.loadMedia(QString::fromStdString(server.url("live.mp4")), true));
    player.play();
    // Stopping only after the server holds a connection makes the stop land while the address is
    // still being opened.
    ASSERT_TRUE(server.waitForConnection());
    player.stop(true);
    // The waiting stop must return with the player stopped and without taking its waiting branch.
    EXPECT_EQ(player.state(), 0);
    EXPECT_FALSE(log.contains("LumoAVPlayer::stop needwait")) << log.text();
}

TEST_F(LumoAVPlayerTest, VideoPlayerQueuePlaysOnceWithoutNextMedia) {
    testsupport::LogWatch log;
    VideoPlayer player;
    StatusLog statuses(player);
    player.setUrlQueue({avtest::media("h264.mp4"), avtest::media("mpeg4.mp4")});
    player.play();
    ASSERT_TRUE(statuses.waitFor(3));
    EXPECT_TRUE(player.kitPlayer()->waitFor(mdk::State::Stopped, 10000));
    // A single media start, and no mention of the second file, show that the queue's next entry
    // was never opened.
    EXPECT_EQ(log.count("LumoAVPlayer::currentMediaChanged"), 1);
    EXPECT_FALSE(log.contains("mpeg4.mp4")) << log.text();
}

TEST_F(LumoAVPlayerTest, TwoPlayersKeepTheirOwnKitAndState) {
    VideoPlayer first;
    VideoPlayer second;
    // Each player owns a kit, so stopping the second must leave the first paused.
    EXPECT_NE(first.kitPlayer(), second.kitPlayer());
    ASSERT_TRUE(first.loadMedia(avtest::media("long.mp4"), false));
    EXPECT_EQ(first.state(), 2);
    EXPECT_EQ(second.state(), 0);
    second.stop(true);
    EXPECT_EQ(first.state(), 2);
    first.stop(true);
}

}  // namespace
