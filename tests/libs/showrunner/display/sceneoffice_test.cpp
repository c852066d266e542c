#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>

#include "display/scenesuite.h"

// A picture group folded in two on screen: its 400 x 50 strip shown as two segments of 200 x 50,
// one above the other, each picture entering from the left.
namespace {

class SceneOfficeTest : public scenetest::SceneSuite<SceneOfficeTest> {
protected:
    static void SetUpTestSuite() {
        const QString media = folder() + "/media";
        QDir().mkpath(media);
        scenetest::writeSplitStill(media + "/split.png");
        QImage second(200, 100, QImage::Format_RGB32);
        second.fill(Qt::yellow);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                second.setPixelColor(x, y, Qt::green);
            }
        }
        second.save(media + "/greenyellow.png");
        runOnce("office.jsonl", {"--size", "400x200"}, {{"MEDIA", media}});
    }
};

// The middle of the upper segment (the strip's left half) and of the lower one (its right
// half).
const QPoint kUpper(100, 25);
const QPoint kLower(100, 75);

TEST_F(SceneOfficeTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun();
}

TEST_F(SceneOfficeTest, TheFoldShowsTheStripsHalvesOneAboveTheOther) {
    const QImage image = grab("first");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(kUpper), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(kLower), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(195, 95), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::black));
}

TEST_F(SceneOfficeTest, TheNextPictureEntersFromTheLeftThroughTheFold) {
    // Half-way the strip is drawn 200 px further left: the upper segment shows the picture's
    // right half, the lower one nothing yet.
    const QImage image = grab("switching");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(kUpper), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(kLower), QColor(Qt::black));
}

TEST_F(SceneOfficeTest, TheSecondPictureShowsWholeOnceEntered) {
    const QImage image = grab("second");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(kUpper), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(kLower), QColor(Qt::yellow));
}

}  // namespace
