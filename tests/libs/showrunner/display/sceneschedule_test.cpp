#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "display/scenerun.h"

namespace {

using scenetest::SceneRun;

// The tree's two-thread run again, on the real scene root with the real media nodes: the
// schedule tree plays a plan list on its own thread and the scene shows its pictures.
class SceneScheduleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        QDir().mkpath(media);
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(media + "/a.jpg", "JPG", 95));
        run = new SceneRun(
            scenetest::runScene("schedule.jsonl", {"--null-audio"},
                                {{"OUT", scenetest::grabFolder(folder->path())},
                                 {"MEDIA", media},
                                 {"PLAYLOG", folder->filePath("play_log")},
                                 {"PLAN", KINORA_FIXTURES_DIR "/solutions/tree/planlist.json"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    // The share of the picture's pixels that are near red.
    static double redShare(const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); y += 8) {
            for (int x = 0; x < image.width(); x += 8) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        return static_cast<double>(red) / ((image.width() / 8) * (image.height() / 8));
    }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* SceneScheduleTest::folder = nullptr;
SceneRun* SceneScheduleTest::run = nullptr;

TEST_F(SceneScheduleTest, TheTreePlaysThePlanOnTheSceneAndStops) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
    EXPECT_EQ(run->result("started").toInt(-1), 0);
    // The root made the two task items; their widget items started through their nodes.
    EXPECT_EQ(run->signalsNamed("childViewCreated", "rootqml").size(), 2u);
    EXPECT_GE(run->signalsNamed("baseMediaStart").size(), 2u);
    const QImage playing(run->result("playing").toString());
    ASSERT_FALSE(playing.isNull());
    EXPECT_GT(redShare(playing), 0.5);
    // Stopped: the tree deleted the items it made.
    const QImage stopped(run->result("stopped").toString());
    ASSERT_FALSE(stopped.isNull());
    EXPECT_LT(redShare(stopped), 0.01);
}

}  // namespace
