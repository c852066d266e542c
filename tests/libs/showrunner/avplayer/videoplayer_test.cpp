#include <gtest/gtest.h>

#include <mdk/player.h>

#include "avplayer/videoplayer.h"
#include "avtestmedia.h"
#include "playerbase/settings/playersettings.h"
#include "support/decodedevice.h"
#include "support/logwatch.h"

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { avtest::makeSharedMedia(); }
    void TearDown() override { PlayerSettings::getInstance().setVideoDecoder(""); }

    // Hardware decoders are chosen only where there is a device to decode on.
    const testsupport::StandInDevices m_devices{true};
};

TEST_F(VideoPlayerTest, DecoderListFromTheSettings) {
    const QList<QString> builtIn{"MFT:d3d=11", "hap", "D3D11", "DXVA", "CUDA", "FFmpeg", "dav1d"};
    struct Case {
        QList<QString> settings;
        QString preferred;
        QList<QString> decoders;
    };
    const Case cases[] = {
        {{"DXVA", "FFmpeg"}, "", builtIn},
        {{}, "D3D11", builtIn},
        {{}, "", builtIn},
        {{"DXVA", "D3D11", "FFmpeg"}, "D3D11", {"D3D11", "FFmpeg"}},
        {{"DXVA", "D3D11", "FFmpeg"}, "DXVA", {"DXVA", "D3D11", "FFmpeg"}},
        {{"DXVA", "D3D11", "FFmpeg"}, "CUDA", {"DXVA", "D3D11", "FFmpeg"}},
        {{"DXVA", "D3D11", "FFmpeg"}, "d3d11", {"DXVA", "D3D11", "FFmpeg"}},
        {{"CUDA", "DXVA", "FFmpeg"}, "FFmpeg", {"FFmpeg"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoPlayer::chooseDecoders(c.settings, c.preferred), c.decoders)
            << c.preferred.toStdString();
    }
}

TEST_F(VideoPlayerTest, DecodersReachTheKitAsHwdec) {
    struct Case {
        QString preferred;  // the settings offer "DXVA", "FFmpeg" on this platform
        int decodeNameLines;
        std::string hwdec;
    };
    const Case cases[] = {
        {"", 0, "auto-copy"},  // the built-in seven names
        {"DXVA", 2, "auto-copy"},
        {"FFmpeg", 1, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred.toStdString());
        PlayerSettings::getInstance().setVideoDecoder(c.preferred);
        testsupport::LogWatch log;
        VideoPlayer player;
        EXPECT_EQ(log.count("decodeName:"), c.decodeNameLines);
        EXPECT_EQ(log.count("VideoPlayer::setVideoDecoder decoder:"), c.decodeNameLines);
        EXPECT_TRUE(log.contains("mdk::Player hwdec " + c.hwdec)) << log.text();
    }
}

TEST_F(VideoPlayerTest, MpegFourPartTwoCodecNamesInAnyCase) {
    struct Case {
        std::string codec;
        bool software;
    };
    const Case cases[] = {{"mpeg4", true}, {"MPEG4", true},      {"XviD", true},    {"mp4v", true},
                          {"DIVX", true},  {"mpeg4video", true}, {"mpeg4v", false}, {"h264", false},
                          {"", false},     {"msmpeg4v3", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(VideoPlayer::needsSoftwareDecoder(c.codec), c.software) << c.codec;
    }
}

TEST_F(VideoPlayerTest, PrepareSwitchesMpegFourFilesToSoftwareDecoding) {
    struct Case {
        QString clip;
        bool switched;
        std::string hwdecAtLoad;
    };
    const Case cases[] = {{"mpeg4.mp4", true, "no"}, {"h264.mp4", false, "auto-copy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        testsupport::LogWatch log;
        VideoPlayer player;
        ASSERT_TRUE(player.loadMedia(avtest::media(c.clip), true));
        ASSERT_TRUE(player.kitPlayer()->waitFor(mdk::State::Paused, 10000));
        EXPECT_TRUE(log.contains("VideoPlayer::prepare end,position:0"));
        EXPECT_EQ(log.contains("VideoPlayer::prepare set FFmpeg decoder for codec:mpeg4"),
                  c.switched);
        EXPECT_TRUE(log.contains("mdk::Player media loaded, hwdec " + c.hwdecAtLoad)) << log.text();
    }
}

TEST_F(VideoPlayerTest, LoadMediaByKindOfUrl) {
    testsupport::LogWatch log;
    VideoPlayer player;
    EXPECT_FALSE(player.loadMedia("", true));
    EXPECT_TRUE(log.contains("VideoPlayer::loadMedia url isEmpty"));

    // A stream is set, logged without its password, and not loaded until played.
    EXPECT_TRUE(player.loadMedia("rtsp://user:secret@127.0.0.1:9/live", true));
    EXPECT_TRUE(log.contains("VideoPlayer::loadMedia:rtsp://***@127.0.0.1:9/live,isAsync:true"));
    EXPECT_FALSE(log.contains("mdk::Player load"));
    EXPECT_FALSE(log.contains("secret"));

    // A local file is prepared; the waiting form answers once it is.
    EXPECT_TRUE(player.loadMedia(avtest::media("h264.mp4"), false));
    EXPECT_EQ(player.state(), 2);
}

TEST_F(VideoPlayerTest, WaitingLoadReturnsFalseAtOnceWhenTheFileFails) {
    testsupport::LogWatch log;
    VideoPlayer player;
    EXPECT_FALSE(player.loadMedia(avtest::media("missing.mp4"), false));
    EXPECT_TRUE(log.contains("VideoPlayer::loadMedia prepare failed"));
    EXPECT_EQ(player.state(), 0);
}

}  // namespace
