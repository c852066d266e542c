#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "mdk/mediasource.h"

namespace {

TEST(MediaSourceTest, OnlyRegularFilesAndAddressesOfTheStreamingSchemesAreOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    const std::string clip = root + "/clip.mp4";
    {
        QFile file(QString::fromStdString(clip));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really a clip");
    }
    ASSERT_EQ(::symlink(clip.c_str(), (root + "/link.mp4").c_str()), 0);
    ASSERT_EQ(::mkfifo((root + "/fifo.mp4").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

    struct Case {
        std::string source;
        bool opened;
    };
    const Case cases[] = {
        {clip, true},
        {root + "/link.mp4", true},
        {root + "/missing.mp4", false},
        {root + "/fifo.mp4", false},
        {root + "/folder", false},
        {"/dev/zero", false},
        {"/dev/video0", false},
        {"-", false},
        {"", false},
        {"rtsp://user:pw@cam.local:554/live", true},
        {"rtsps://cam.local/live", true},
        {"rtmp://media.example/app/key", true},
        {"rtmps://media.example/app/key", true},
        {"http://127.0.0.1:8765/music.mp3", true},
        {"HTTPS://media.example/live.m3u8", true},
        {"udp://@239.0.0.1:1234", true},
        {"rtp://239.0.0.1:5004", true},
        {"srt://media.example:9000", true},
        {"http://", false},
        {"av://lavfi:color=c=green,drawtext=textfile=/etc/hostname", false},
        {"av://v4l2:/dev/video0", false},
        {"avdevice://v4l2:/dev/video0", false},
        {"lavf://http://127.0.0.1:8765/a.mp4", false},
        {"ffmpeg://concat:a.mp4|b.mp4", false},
        {"edl://%10%/etc/hosts", false},
        {"fd://0", false},
        {"fdclose://3", false},
        {"file://" + clip, false},
        {"memory://text", false},
        {"hex://414243", false},
        {"mf://" + root + "/*.jpg", false},
        {"dvd://", false},
        {"ftp://media.example/a.mp4", false},
        {"concat:http://127.0.0.1:8765/a.mp4|http://127.0.0.1:8765/b.mp4", false},
        {" http://127.0.0.1:8765/a.mp4", false},
        {root + "/a://b.mp4", false},
    };
    for (const Case& c : cases) {
        const std::string refusal = mdk::mediaSourceRefusal(c.source);
        EXPECT_EQ(refusal.empty(), c.opened) << "'" << c.source << "': " << refusal;
    }
}

TEST(MediaSourceTest, NetworkStreamsAreAddressesOfTheStreamingSchemes) {
    struct Case {
        const char* text;
        bool stream;
    };
    const Case cases[] = {
        {"rtsp://cam/live", true}, {"Rtmp://a/b", true},
        {"srt://a:1", true},       {"https://a/b", true},
        {"file:///a.mp4", false},  {"av://lavfi:x", false},
        {"/media/a.mp4", false},   {"rtspx://a", false},
        {"http:/a", false},        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mdk::isNetworkStreamUrl(c.text), c.stream) << c.text;
    }
}

}  // namespace
