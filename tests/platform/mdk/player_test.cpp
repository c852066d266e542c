#include <gtest/gtest.h>
#include <malloc.h>

#include <clocale>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "mdk/player.h"
#include "support/decodedevice.h"
#include "support/httpfileserver.h"
#include "support/logwatch.h"
#include "support/mediaclips.h"

namespace {

using namespace std::chrono_literals;
using mdk::MediaStatus;
using mdk::State;

// Records what a player reports, in order, and lets the test wait for it.
class Recorder {
public:
    explicit Recorder(mdk::Player& player) {
        player.onMediaStatusChanged([this](MediaStatus status) {
            add([&] { m_statuses.push_back(static_cast<std::uint32_t>(status)); });
            return true;
        });
        player.onStateChanged([this](State state) { add([&] { m_states.push_back(state); }); });
        player.currentMediaChanged([this] { add([&] { ++m_mediaStarts; }); });
    }

    std::vector<std::uint32_t> statuses() const {
        std::lock_guard lock(m_mutex);
        return m_statuses;
    }
    std::vector<State> states() const {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    int mediaStarts() const {
        std::lock_guard lock(m_mutex);
        return m_mediaStarts;
    }
    bool waitForStates(std::size_t count) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_states.size() >= count; });
    }
    bool waitForStatuses(std::size_t count) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_statuses.size() >= count; });
    }

private:
    void add(const std::function<void()>& change) {
        {
            std::lock_guard lock(m_mutex);
            change();
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::uint32_t> m_statuses;
    std::vector<State> m_states;
    int m_mediaStarts = 0;
};

class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mdk::setGlobalOption("ao", "null"); }
    static void TearDownTestSuite() { mdk::setGlobalOption("ao", ""); }
    static QString path(const QString& name) { return testsupport::sharedClip(name); }
    static std::string file(const QString& name) { return path(name).toStdString(); }
};

TEST_F(PlayerTest, StatusesAndStatesFromLoadToEnd) {
    testsupport::HttpFileServer server(file("stream.mp4"));
    struct Case {
        std::string name;
        std::string url;
        bool prepare;  // else loaded by requesting Playing
        std::vector<std::uint32_t> statuses;
        std::vector<State> states;
    };
    const std::vector<Case> cases = {
        {"H.264 file",
         file("h264.mp4"),
         true,
         {256, 64},
         {State::Paused, State::Playing, State::Stopped}},
        {"MPEG-4 Part 2 file",
         file("mpeg4.mp4"),
         true,
         {256, 64},
         {State::Paused, State::Playing, State::Stopped}},
        {"stream over HTTP",
         server.url("stream.mp4"),
         false,
         {256, 64},
         {State::Playing, State::Stopped}},
        {"truncated file", file("truncated.mp4"), true, {0x80000000u}, {}},
        {"missing file", file("missing.mp4"), true, {0x80000000u}, {}},
        {"file played without prepare",
         file("h264.mp4"),
         false,
         {256, 64},
         {State::Playing, State::Stopped}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mdk::Player player;
        Recorder recorder(player);
        player.setMedia(c.url.c_str());
        player.setRange(0, std::numeric_limits<std::int64_t>::max());
        const bool works = c.statuses.front() == 256;
        if (c.prepare) {
            player.prepare(0, mdk::SeekFlag::FromStart);
            EXPECT_EQ(player.waitFor(State::Paused, 10000), works);
            if (works) {
                player.setState(State::Playing);
            }
        } else {
            player.setState(State::Playing);
        }
        ASSERT_TRUE(recorder.waitForStatuses(c.statuses.size()));
        ASSERT_TRUE(recorder.waitForStates(c.states.size()));
        EXPECT_TRUE(player.waitFor(State::Stopped, 10000));
        EXPECT_EQ(recorder.statuses(), c.statuses);
        EXPECT_EQ(recorder.states(), c.states);
        EXPECT_EQ(recorder.mediaStarts(), works ? 1 : recorder.mediaStarts());
    }
}

TEST_F(PlayerTest, PrepareCallbackSeesCodecsAndItsDecoderChoiceGovernsTheMedia) {
    struct Case {
        QString clip;
        std::string codec;
        bool videoDevice;  // whether the machine has a device to decode on
        std::string hwdecAtLoad;
    };
    const Case cases[] = {
        {"h264.mp4", "h264", true, "auto-copy"},
        {"mpeg4.mp4", "mpeg4", true, "no"},
        // Without a device to decode on, the hardware decoders are never tried.
        {"h264.mp4", "h264", false, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codec + (c.videoDevice ? " with a device" : " without a device"));
        const testsupport::StandInDevices devices(c.videoDevice);
        testsupport::LogWatch log;
        mdk::Player player;
        player.setDecoders(mdk::MediaType::Video, {"DXVA", "FFmpeg"});
        std::vector<std::string> codecs;
        int calls = 0;
        player.setMedia(file(c.clip).c_str());
        player.prepare(0, mdk::SeekFlag::FromStart, [&](std::int64_t position) {
            ++calls;
            EXPECT_EQ(position, 0);
            for (const auto& stream : player.mediaInfo().video) {
                codecs.push_back(stream.codec.codec);
                if (stream.codec.codec == "mpeg4") {
                    player.setDecoders(mdk::MediaType::Video, {"FFmpeg"});
                }
            }
            return true;
        });
        ASSERT_TRUE(player.waitFor(State::Paused, 10000));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(codecs, std::vector<std::string>{c.codec});
        EXPECT_TRUE(log.contains("mdk::Player media loaded, hwdec " + c.hwdecAtLoad)) << log.text();
    }
}

TEST_F(PlayerTest, GaplessNextMediaStartsWithoutStoppingAndAnnouncesEachStart) {
    mdk::Player player;
    Recorder recorder(player);
    const std::string next = file("sine660.wav");
    int starts = 0;
    player.currentMediaChanged([&] {
        if (++starts == 1) {
            player.setNextMedia(next.c_str());
        }
    });
    player.setMedia(file("sine440.wav").c_str());
    player.setState(State::Playing);
    ASSERT_TRUE(recorder.waitForStates(2));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(recorder.states(), (std::vector<State>{State::Playing, State::Stopped}));
    EXPECT_EQ(recorder.statuses(), (std::vector<std::uint32_t>{256, 64}));
}

TEST_F(PlayerTest, SeekToStartReportsSuccess) {
    mdk::Player player;
    player.setMedia(file("h264.mp4").c_str());
    player.prepare(0, mdk::SeekFlag::FromStart);
    ASSERT_TRUE(player.waitFor(State::Paused, 10000));
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::int64_t> results;
    player.seek(0, mdk::SeekFlag::FromStart, [&](std::int64_t result) {
        std::lock_guard lock(mutex);
        results.push_back(result);
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, 20s, [&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::int64_t>{0});
}

TEST_F(PlayerTest, StopWhileOpeningFromASilentServerEndsWithinTheWait) {
    testsupport::HttpFileServer server("", testsupport::HttpFileServer::Mode::Silent);
    mdk::Player player;
    const std::string url = server.url("never.mp4");
    player.setMedia(url.c_str());
    player.setState(State::Playing);
    ASSERT_TRUE(server.waitForConnection());
    player.setState(State::Stopped);
    EXPECT_TRUE(player.waitFor(State::Stopped, 3000));
}

TEST_F(PlayerTest, PlaysWhenMadeUnderAnotherNumericLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    mdk::Player player;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    player.setMedia(file("h264.mp4").c_str());
    player.prepare(0, mdk::SeekFlag::FromStart);
    EXPECT_TRUE(player.waitFor(State::Paused, 10000));
}

TEST_F(PlayerTest, StreamPasswordNeverReachesTheLog) {
    testsupport::LogWatch log;
    {
        mdk::Player player;
        Recorder recorder(player);
        // Nothing listens on the discard port: the open fails at once.
        player.setMedia("rtsp://user:secret@127.0.0.1:9/live");
        player.setState(State::Playing);
        ASSERT_TRUE(recorder.waitForStatuses(1));
        EXPECT_EQ(recorder.statuses(), std::vector<std::uint32_t>{0x80000000u});
    }
    EXPECT_TRUE(log.contains("rtsp://***@127.0.0.1:9/live")) << log.text();
    EXPECT_FALSE(log.contains("secret")) << log.text();
}

// What libmpv and libavformat would open besides files and network streams (filter graphs,
// protocol wrappers, file addresses, folders) fails as a media that cannot be opened, logged,
// and nothing of it is fetched; a stream of an allowed scheme from the same server still is.
TEST_F(PlayerTest, RefusedMediaAreReportedInvalidAndNeverOpened) {
    testsupport::HttpFileServer server(file("stream.mp4"));
    const std::string port = std::to_string(server.port());
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(path("h264.mp4"), folder.filePath("h264.mp4")));
    const std::string cases[] = {
        "av://lavfi:movie='http\\://127.0.0.1\\:" + port + "/movie.mp4'",
        "ffmpeg://" + server.url("ffmpeg.mp4"),
        "lavf://" + server.url("lavf.mp4"),
        "edl://" + server.url("edl.mp4"),
        "file://" + file("h264.mp4"),
        folder.path().toStdString(),
    };
    testsupport::LogWatch log;
    for (const std::string& source : cases) {
        SCOPED_TRACE(source);
        mdk::Player player;
        Recorder recorder(player);
        player.setMedia(source.c_str());
        player.prepare(0, mdk::SeekFlag::FromStart);
        ASSERT_TRUE(recorder.waitForStatuses(1));
        EXPECT_EQ(recorder.statuses(), std::vector<std::uint32_t>{0x80000000u});
        EXPECT_EQ(recorder.mediaStarts(), 0);
    }
    EXPECT_EQ(log.count("mdk::Player refuses the media"), static_cast<int>(std::size(cases)))
        << log.text();
    EXPECT_TRUE(server.requestedPaths().empty());

    mdk::Player player;
    const std::string allowed = server.url("allowed.mp4");
    player.setMedia(allowed.c_str());
    player.setState(State::Playing);
    ASSERT_TRUE(server.waitForRequest("/allowed.mp4"));
    for (const std::string& requested : server.requestedPaths()) {
        EXPECT_EQ(requested, "/allowed.mp4");
    }
}

// Players made one after another free large buffers of every size; each large block keeps a
// mapping of its own, also after a larger one was freed (glibc would otherwise serve blocks up
// to that size from its arenas, which they fragment).
TEST_F(PlayerTest, LargeBlocksKeepMappingsOfTheirOwnAfterLargerOnesWereFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers replace glibc's allocator";
#endif
    constexpr std::size_t kLarger = 8u << 20;
    constexpr std::size_t kBlock = 1u << 20;
    { mdk::Player player; }
    void* larger = std::malloc(kLarger);
    ASSERT_NE(larger, nullptr);
    std::memset(larger, 1, kLarger);
    std::free(larger);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    const std::size_t mappedWith = mallinfo2().hblkhd;
    std::free(block);
    EXPECT_GE(mappedWith, mappedBefore + kBlock);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}

}  // namespace
