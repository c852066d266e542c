#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "display/scenerun.h"

// Pictures in motion: entry transitions held part-way (a louver, and the painted wheel of an
// rk3368) and scrolling pictures.
namespace {

using scenetest::SceneRun;

class ScenePictureMotionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        QDir().mkpath(media);
        scenetest::writeSplitStill(media + "/still.png");
        scenetest::writeRedGradient(media + "/gradient.png");
        QImage column(50, 150, QImage::Format_RGB32);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 50; ++x) {
                column.setPixelColor(x, y, QColor(0, y * 255 / 149, 0));
            }
        }
        column.save(media + "/column.png");
        run = new SceneRun(scenetest::runScene(
            "picturemotion.jsonl", {"--size", "800x400"},
            {{"OUT", scenetest::grabFolder(folder->path())}, {"MEDIA", media}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* ScenePictureMotionTest::folder = nullptr;
SceneRun* ScenePictureMotionTest::run = nullptr;

TEST_F(ScenePictureMotionTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(ScenePictureMotionTest, ALouverEntryHeldHalfWayShowsTheUpperHalfOfEachSlat) {
    const QImage image = grab("first");
    ASSERT_FALSE(image.isNull());
    // 20 slats of 5 px over the 100 px picture.
    for (const int slat : {0, 7, 19}) {
        EXPECT_EQ(image.pixelColor(50, slat * 5 + 1), QColor(Qt::red)) << slat;
        EXPECT_EQ(image.pixelColor(150, slat * 5 + 1), QColor(Qt::blue)) << slat;
        EXPECT_EQ(image.pixelColor(50, slat * 5 + 4), QColor(Qt::black)) << slat;
    }
}

TEST_F(ScenePictureMotionTest, ThePaintedWheelOfAnRk3368HeldAtAQuarter) {
    const QImage image = grab("first");
    // The picture's top right quarter (blue) only.
    EXPECT_EQ(image.pixelColor(460, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(490, 45), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(380, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(330, 80), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(460, 80), QColor(Qt::black));
    // Held: the same in the later picture.
    EXPECT_EQ(grab("second").pixelColor(380, 10), QColor(Qt::black));
}

TEST_F(ScenePictureMotionTest, ScrollingPicturesMove) {
    const QImage first = grab("first");
    const QImage second = grab("second");
    ASSERT_FALSE(second.isNull());
    // The left scroll shows another part of the gradient at the same place; so does the upward
    // one.
    EXPECT_NE(first.pixelColor(10, 225), second.pixelColor(10, 225));
    EXPECT_NE(first.pixelColor(725, 260), second.pixelColor(725, 260));
    // Each stays in its own region.
    EXPECT_EQ(first.pixelColor(650, 225), QColor(Qt::black));
}

}  // namespace
