#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include "display/scenerun.h"

// The sensor widget in page mode on screen: six readings in a 400 x 120 region, five rows of
// 24 px to a page, each page entering from the left. Off Android every value shows "--".
namespace {

using scenetest::SceneRun;

class SceneSensorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new QTemporaryDir;
        run = new SceneRun(scenetest::runScene("sensor.jsonl", {"--size", "600x200"},
                                               {{"OUT", scenetest::grabFolder(out->path())}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete out;
    }
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    // The white (text) pixels of `image` inside `area`.
    static int textPixels(const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 160 && c.green() > 160 && c.blue() > 160 ? 1 : 0;
            }
        }
        return count;
    }

    static QTemporaryDir* out;
    static SceneRun* run;
};

QTemporaryDir* SceneSensorTest::out = nullptr;
SceneRun* SceneSensorTest::run = nullptr;

// The name column is the left half of the region, its names right-aligned; the joined value
// and unit are centred in the right half. Rows 2 to 5 lie below the first 24 px.
const QRect kNames(0, 0, 200, 120);
const QRect kValues(200, 0, 200, 120);
const QRect kLowerRows(0, 26, 400, 94);

TEST_F(SceneSensorTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(SceneSensorTest, TheFirstPageFillsFiveRowsWithNamesAndValues) {
    const QImage image = grab("page1");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(textPixels(image, kNames), 200);
    EXPECT_GT(textPixels(image, kValues), 100);
    EXPECT_GT(textPixels(image, kLowerRows), 100);
    // Nothing outside the region.
    EXPECT_EQ(textPixels(image, QRect(400, 0, 200, 200)), 0);
    EXPECT_EQ(textPixels(image, QRect(0, 120, 400, 80)), 0);
}

TEST_F(SceneSensorTest, TheNextPageEntersFromTheLeft) {
    // Held half-way, the page is drawn 200 px further left: its value where the names were, its
    // name out of view, and nothing in the right half.
    const QImage image = grab("entering");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(textPixels(image, kNames), 10);
    EXPECT_EQ(textPixels(image, kValues), 0);
}

TEST_F(SceneSensorTest, TheSecondPageShowsTheLastReadingAndEmptyRows) {
    const QImage first = grab("page1");
    const QImage image = grab("page2");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(textPixels(image, kNames), 50);
    EXPECT_GT(textPixels(image, kValues), 10);
    EXPECT_EQ(textPixels(image, kLowerRows), 0);
    EXPECT_NE(image.copy(kNames), first.copy(kNames));
}

}  // namespace
