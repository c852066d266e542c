#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "display/scenesuite.h"

// The sensor widget in page mode on screen: six readings in a 400 x 120 region, five rows of
// 24 px to a page, each page entering from the left. Off Android every value shows "--".
namespace {

class SceneSensorTest : public scenetest::SceneSuite<SceneSensorTest> {
protected:
    static void SetUpTestSuite() { runOnce("sensor.jsonl", {"--size", "600x200"}); }
};

using scenetest::lightPixels;

// The name column is the left half of the region, its names right-aligned; the joined value
// and unit are centred in the right half. Rows 2 to 5 lie below the first 24 px.
const QRect kNames(0, 0, 200, 120);
const QRect kValues(200, 0, 200, 120);
const QRect kLowerRows(0, 26, 400, 94);

// One past the rightmost column of `rect` that holds a light pixel; rect's left when none does.
int lightRightEdge(const QImage& image, const QRect& rect) {
    for (int x = rect.right(); x >= rect.left(); --x) {
        if (lightPixels(image, QRect(x, rect.top(), 1, rect.height())) > 0) {
            return x + 1;
        }
    }
    return rect.left();
}

TEST_F(SceneSensorTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun();
}

TEST_F(SceneSensorTest, TheFirstPageFillsFiveRowsWithNamesAndValues) {
    const QImage image = grab("page1");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(lightPixels(image, kNames), 200);
    EXPECT_GT(lightPixels(image, kValues), 100);
    EXPECT_GT(lightPixels(image, kLowerRows), 100);
    // Nothing outside the region.
    EXPECT_EQ(lightPixels(image, QRect(400, 0, 200, 200)), 0);
    EXPECT_EQ(lightPixels(image, QRect(0, 120, 400, 80)), 0);
}

TEST_F(SceneSensorTest, TheNextPageEntersFromTheLeft) {
    // Held half-way, the page is drawn 200 px further left: its value where the names were, its
    // name out of view, and nothing in the right half.
    const QImage image = grab("entering");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(lightPixels(image, kNames), 10);
    EXPECT_EQ(lightPixels(image, kValues), 0);
}

TEST_F(SceneSensorTest, OnEveryPageTheFirstRowsNameEndsAtTheNameColumnsRightEdge) {
    // "Temp" on the first page; on the second "Rain", a narrower name in the same row.
    for (const char* tag : {"page1", "page2"}) {
        SCOPED_TRACE(tag);
        const QImage image = grab(tag);
        ASSERT_FALSE(image.isNull());
        const int edge = lightRightEdge(image, QRect(0, 0, 200, 24));
        EXPECT_GE(edge, 196);
        EXPECT_LE(edge, 200);
    }
}

TEST_F(SceneSensorTest, TheSecondPageShowsTheLastReadingAndEmptyRows) {
    const QImage first = grab("page1");
    const QImage image = grab("page2");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(lightPixels(image, kNames), 50);
    EXPECT_GT(lightPixels(image, kValues), 10);
    EXPECT_EQ(lightPixels(image, kLowerRows), 0);
    EXPECT_NE(image.copy(kNames), first.copy(kNames));
}

}  // namespace
