#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

#include "display/scenerun.h"
#include "support/mediaclips.h"

namespace {

using scenetest::SceneRun;

// One play of the play log: its window, in epoch milliseconds.
struct Play {
    std::int64_t in = 0;
    std::int64_t out = 0;
};

// Two videos played over and over by the schedule tree with the real media nodes on the real
// scene. The left one is longer than its window: each time its window and the node's grace time
// have passed, the node restarts it, and the video must start over at once instead of playing on
// to its own end. The right one is shorter than its window and ends by itself each time: each of
// its plays must end once.
class SceneVideoLoopTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kWindowMs = 3000;

    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        QDir().mkpath(media);
        // 8 s: red for the first 1.5 s, then blue. Longer than two windows and their grace
        // times, so that a video left running ends in the middle of the third window.
        testsupport::VideoClip clip;
        clip.seconds = 8;
        clip.sine = false;
        clip.videoFilter =
            "color=c=blue:size=320x180:rate=15,"
            "drawbox=x=0:y=0:w=320:h=180:color=red:t=fill:enable='lt(t,1.5)'";
        ASSERT_TRUE(testsupport::makeVideoClip(media + "/loop.mp4", clip));
        clip.seconds = 2;
        clip.videoFilter = "color=c=green:size=320x180:rate=15";
        ASSERT_TRUE(testsupport::makeVideoClip(media + "/short.mp4", clip));
        run = new SceneRun(scenetest::runScene(
            "videoloop.jsonl", {"--native-log", "--null-audio", "--size", "640x360"},
            {{"OUT", scenetest::grabFolder(folder->path())},
             {"MEDIA", media},
             {"PLAYLOG", folder->filePath("play_log")},
             {"PLAN", KINORA_FIXTURES_DIR "/solutions/videoloop/planlist.json"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    // The plays of the video named `media` in the daily play-log files, in order.
    static std::vector<Play> plays(const QString& media) {
        std::vector<Play> found;
        const QDir logs(folder->filePath("play_log"));
        for (const QString& name : logs.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile file(logs.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QJsonObject entry = QJsonDocument::fromJson(line).object();
                if (entry.value("mediaName").toString() != media) {
                    continue;
                }
                const auto time = [&entry](const char* key) {
                    return QDateTime::fromString(entry.value(key).toString(),
                                                 "yyyy-MM-dd hh:mm:ss.zzz")
                        .toMSecsSinceEpoch();
                };
                found.push_back({time("in"), time("out")});
            }
        }
        return found;
    }

    // The colour in the middle of the left (0) or the right (1) region.
    static QColor regionColour(const QImage& image, int region) {
        return image.pixelColor(image.width() / 4 + region * image.width() / 2, image.height() / 2);
    }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* SceneVideoLoopTest::folder = nullptr;
SceneRun* SceneVideoLoopTest::run = nullptr;

TEST_F(SceneVideoLoopTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    // A function missing in the video's QML would show here as Qt's warning.
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
    EXPECT_EQ(run->result("started").toInt(-1), 0);
}

TEST_F(SceneVideoLoopTest, AfterEachTimeOutTheVideoStartsOverAtOnce) {
    // On screen: the clip's red beginning, its blue middle, then red again within the script's
    // 5 s, where a video left running would show blue until its own end (6.5 s later).
    for (const char* tag : {"first", "again"}) {
        SCOPED_TRACE(tag);
        const QImage grab(run->result(tag).toString());
        ASSERT_FALSE(grab.isNull());
        const QColor left = regionColour(grab, 0);
        EXPECT_TRUE(left.red() > 180 && left.green() < 80 && left.blue() < 80)
            << left.name().toStdString();
        // The other video plays beside it.
        const QColor right = regionColour(grab, 1);
        EXPECT_TRUE(right.green() > 90 && right.red() < 80 && right.blue() < 80)
            << right.name().toStdString();
    }
    // In the log: every restart after a time-out reaches the media kit's player, while the video
    // still plays, before the next time-out (the last restart may have come as the run ended).
    const QStringList lines = run->nativeLog();
    int restarts = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).contains("VMediaVideoAsync restart, m_bCompleteTimeOut = true")) {
            continue;
        }
        int next = i + 1;
        while (next < lines.size() && !lines.at(next).contains("video Timeout")) {
            ++next;
        }
        if (next == lines.size()) {
            break;
        }
        ++restarts;
        bool reached = false;
        for (int j = i + 1; j < next; ++j) {
            reached =
                reached || lines.at(j).contains("QMLVideo::restart,needStop:false,currentstate:1");
        }
        EXPECT_TRUE(reached) << "restart " << restarts;
    }
    EXPECT_GE(restarts, 2);
    EXPECT_FALSE(run->logged("recv media finished signal: baseMediaStart id:20"))
        << "the video reached its own end";
}

TEST_F(SceneVideoLoopTest, ThePlayLogHasOneEntryPerWindowAndNoShortPlay) {
    const std::vector<Play> log = plays("loop");
    ASSERT_GE(log.size(), 3u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].out - log[i].in, kWindowMs);
        if (i == 0) {
            continue;
        }
        // The next play begins after this one's window, within the grace time and a few ticks:
        // a play cut short by the video's own end would begin inside it.
        EXPECT_GE(log[i].in, log[i - 1].out);
        EXPECT_LE(log[i].in - log[i - 1].out, 1500);
    }
}

TEST_F(SceneVideoLoopTest, AVideoThatEndsByItselfIsLoggedOncePerPlay) {
    // Each play of the 2 s clip ends with the clip, long before its window; the next play
    // begins when it ended, so no two plays begin within the clip's length.
    const std::vector<Play> log = plays("short");
    ASSERT_GE(log.size(), 3u);
    for (std::size_t i = 1; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(log[i].in - log[i - 1].in, 1500);
    }
}

}  // namespace
