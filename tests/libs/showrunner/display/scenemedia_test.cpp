#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "display/scenerun.h"
#include "support/mediaclips.h"

namespace {

using scenetest::SceneRun;

// Page and region music and the video widgets of the real scene, played by the media kit.
class SceneMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        media = folder->filePath("media");
        QDir().mkpath(media);
        // Long enough to be still playing when the script pauses and restarts them, and for
        // the three videos to be on screen together, however slow the machine.
        ASSERT_TRUE(testsupport::makeSine(media + "/page.wav", 440, 8));
        ASSERT_TRUE(testsupport::makeSine(media + "/region.wav", 660, 8));
        testsupport::VideoClip clip;
        clip.seconds = 6;
        ASSERT_TRUE(testsupport::makeVideoClip(media + "/two.mp4", clip));
        run = new SceneRun(scenetest::runScene(
            "media.jsonl", {"--native-log", "--null-audio"},
            {{"OUT", scenetest::grabFolder(folder->path())}, {"MEDIA", media}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    // The library's own log lines, in order.
    static QStringList nativeLines() { return run->nativeLog(); }
    // The position of the first native line containing `part` at or after `from`; -1 if none.
    static int find(const QString& part, int from = 0) {
        const QStringList lines = nativeLines();
        for (int i = from; i < lines.size(); ++i) {
            if (lines.at(i).contains(part)) {
                return i;
            }
        }
        return -1;
    }
    // Whether a native line in [from, to) contains `part`.
    static bool foundBetween(const QString& part, int from, int to) {
        const int at = find(part, from);
        return at >= 0 && at < to;
    }
    // How many native lines came before the result of the command tagged `tag`.
    static int resultLine(const QString& tag) {
        int native = 0;
        for (const auto& entry : run->entries) {
            if (entry.value("event").toString() == "log" &&
                entry.value("level").toString() == "native") {
                ++native;
            } else if (entry.value("event").toString() == "result" &&
                       entry.value("tag").toString() == tag) {
                return native;
            }
        }
        return -1;
    }

    static QTemporaryDir* folder;
    static QString media;
    static SceneRun* run;
};

QTemporaryDir* SceneMediaTest::folder = nullptr;
QString SceneMediaTest::media;
SceneRun* SceneMediaTest::run = nullptr;

TEST_F(SceneMediaTest, TheScriptRunsWithoutAFailedCommand) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(SceneMediaTest, PageMusicPlaysTheOriginalPathsAtTheProgrammeBarVolume) {
    const int queued = find("Page:audiopath is :" + media + "/page.wav");
    ASSERT_GE(queued, 0);
    // playAudio starts at full volume, then the page takes the programme bar's.
    const int barVolume = find("LumoAVPlayer::setVolume:0.25", queued);
    EXPECT_GT(barVolume, queued);
    EXPECT_GT(find("LumoAVPlayer::currentMediaChanged", queued), queued);
    // The page's calls reach its player, each while it runs; the seek of the restart is
    // logged by the player's own thread, so only before the region's music comes.
    struct Step {
        const char* tag;
        const char* line;
        bool playerThread;
    };
    const int regionQueued = find("Page:audiopath is :" + media + "/region.wav");
    ASSERT_GE(regionQueued, 0);
    int from = queued;
    for (const Step& s : {Step{"pageVolume", "LumoAVPlayer::setVolume:0.5", false},
                          Step{"pagePause", "LumoAVPlayer::pause state is", false},
                          Step{"pageResume", "LumoAVPlayer::resume state is", false},
                          Step{"pageRestart", "LumoAVPlayer::seek", true}}) {
        SCOPED_TRACE(s.tag);
        const int to = resultLine(s.tag);
        ASSERT_GE(to, 0);
        EXPECT_TRUE(foundBetween(s.line, from, s.playerThread ? regionQueued : to));
        from = to;
    }
}

TEST_F(SceneMediaTest, RegionMusicPlaysAndARestartMakesANewPlayer) {
    EXPECT_EQ(run->signalsNamed("childViewCreated", "10").size(), 4u);
    EXPECT_TRUE(run->logged("windows playAudio"));
    const int queued = find("Page:audiopath is :" + media + "/region.wav");
    ASSERT_GE(queued, 0);
    struct Step {
        const char* tag;
        const char* line;
    };
    int from = queued;
    for (const Step& s : {Step{"regionVolume", "LumoAVPlayer::setVolume:0.75"},
                          Step{"regionPause", "LumoAVPlayer::pause state is"},
                          Step{"regionResume", "LumoAVPlayer::resume state is"}}) {
        SCOPED_TRACE(s.tag);
        const int to = resultLine(s.tag);
        ASSERT_GE(to, 0);
        EXPECT_TRUE(foundBetween(s.line, from, to));
        from = to;
    }
    // The restart queues the list again in a new player, and the old one ends (QML deletes it
    // once the call returned).
    const int restarted = resultLine("regionRestart");
    ASSERT_GE(restarted, 0);
    EXPECT_TRUE(foundBetween("Page:audiopath is :" + media + "/region.wav", from, restarted));
    EXPECT_GE(find("LumoAVPlayer:~LumoAVPlayer", from), 0);
}

TEST_F(SceneMediaTest, EachVideoKindPlaysThroughTheMediaKitVideo) {
    for (const char* widget : {"1001", "1002", "1003"}) {
        SCOPED_TRACE(widget);
        EXPECT_EQ(run->signalsNamed("baseMediaPrePared", widget).size(), 1u);
        EXPECT_GE(run->signalsNamed("baseMediaStart", widget).size(), 1u);
        EXPECT_TRUE(run->signalsNamed("baseMediaError", widget).empty());
    }
    EXPECT_EQ(run->result("videoUrl").toString(), media + "/two.mp4");
    EXPECT_GE(run->signalsNamed("baseMediaFinished", "1001").size(), 1u);
    // The three regions show the test pattern: its bright bars, not the black page.
    const QImage grab(run->result("videos").toString());
    ASSERT_FALSE(grab.isNull());
    for (int x : {320, 960, 1600}) {
        SCOPED_TRACE(x);
        const QColor seen = grab.pixelColor(x, 580);
        EXPECT_GT(seen.red() + seen.green() + seen.blue(), 90);
        // The page around the regions stays black.
        const QColor page = grab.pixelColor(x, 900);
        EXPECT_LT(page.red() + page.green() + page.blue(), 30);
    }
}

}  // namespace
