/*
 * Checks EffectWheel, which paints its pixmap as a sweep that starts at twelve o'clock, turns
 * clockwise and covers the share of the area given by the percent. sectorOf maps the progress to
 * one of six sectors, and paint builds the sector polygons around the centre. The tests read those
 * polygons and the painted pixels, where any pixel still holding the sentinel colour was left
 * unpainted. paintWheel sets the size, pixmap and percent before each paint, so one wheel can be
 * reused across paints.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "nwquickitem/effectwheel.h"
#include "painttesting.h"
#include "support/guiapp.h"

namespace {

using painttest::kSentinel;

// A solid colour different from the sentinel, so each pixel shows whether the wheel covered it.
const QColor kContent(200, 0, 0);

class EffectWheelTest : public ::testing::Test {
protected:
    // QPixmap and QPainter need a GUI application to exist first.
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }

    // The wheel of a width x height area of content at `percent`, painted over the sentinel.
    static QImage paintWheel(EffectWheel& wheel, int width, int height, float percent) {
        QPixmap content(width, height);
        content.fill(kContent);
        wheel.setWidth(width);
        wheel.setHeight(height);
        wheel.setPixmap(content);
        wheel.setPercent(percent);
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(kSentinel);
        QPainter painter(&image);
        wheel.paint(&painter);
        painter.end();
        return image;
    }
};

TEST_F(EffectWheelTest, TheProgressPicksTheSector) {
    const struct Case {
        // The sector edges lie at 0.125, 0.375, 0.625 and 0.875. Anything at 1.0 or above is
        // sector 5, so 1.5 gives 5 as well.
        float percent;
        int sector;
    } cases[] = {{0.0F, 0},   {0.124F, 0}, {0.125F, 1}, {0.374F, 1}, {0.375F, 2}, {0.624F, 2},
                 {0.625F, 3}, {0.874F, 3}, {0.875F, 4}, {0.999F, 4}, {1.0F, 5},   {1.5F, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(EffectWheel::sectorOf(c.percent), c.sector) << c.percent;
    }
}

TEST_F(EffectWheelTest, AtOneEighthTheCornerReachesTheTopRight) {
    EffectWheel wheel;
    paintWheel(wheel, 200, 100, 0.125F);
    const QPolygonF& sector = wheel.polygons().at(1);
    // One eighth reaches the top-right corner even on a 200x100 area, where that corner is not 45
    // degrees from twelve. Progress is therefore measured against the box's corners, not as a true
    // angle.
    EXPECT_EQ(sector.first(), QPointF(100, 50));
    EXPECT_EQ(sector.last(), QPointF(200, 0));
    // All six sector polygons exist even though the progress is only 0.125.
    EXPECT_EQ(wheel.polygons().size(), 6);
}

TEST_F(EffectWheelTest, TheCentreIsInWholePixels) {
    EffectWheel wheel;
    paintWheel(wheel, 101, 51, 0.5F);
    // On 101x51 the centre is (50,25), with each half rounded down to a whole pixel. The first
    // sector starts straight above the centre, at (50,0).
    EXPECT_EQ(wheel.polygons().at(0).first(), QPointF(50, 25));
    EXPECT_EQ(wheel.polygons().at(0).at(1), QPointF(50, 0));
}

TEST_F(EffectWheelTest, TheSweepCoversWhatItHasPassed) {
    EffectWheel wheel;
    // A quarter: the top right quarter, centre to the middle of the right edge.
    const QImage quarter = paintWheel(wheel, 200, 200, 0.25F);
    // Inside the top-right quarter: covered.
    EXPECT_EQ(quarter.pixelColor(150, 20), kContent);
    EXPECT_EQ(quarter.pixelColor(190, 90), kContent);
    // Top left, bottom right and bottom left are outside a quarter sweep.
    EXPECT_EQ(quarter.pixelColor(50, 20), kSentinel);
    EXPECT_EQ(quarter.pixelColor(190, 120), kSentinel);
    EXPECT_EQ(quarter.pixelColor(150, 180), kSentinel);
    // Three quarters: everything but the top left quarter.
    const QImage most = paintWheel(wheel, 200, 200, 0.75F);
    EXPECT_EQ(most.pixelColor(20, 150), kContent);
    EXPECT_EQ(most.pixelColor(0, 110), kContent);  // the left edge is covered, not left out
    EXPECT_EQ(most.pixelColor(50, 20), kSentinel);
    // A little: a thin wedge right of twelve o'clock.
    const QImage start = paintWheel(wheel, 200, 200, 0.05F);
    EXPECT_EQ(start.pixelColor(110, 10), kContent);
    // Just left of twelve o'clock is never covered at this progress.
    EXPECT_EQ(start.pixelColor(90, 10), kSentinel);
    // Far right along the top edge is beyond a 0.05 sweep.
    EXPECT_EQ(start.pixelColor(190, 10), kSentinel);
}

TEST_F(EffectWheelTest, TheWholeProgressFillsTheArea) {
    EffectWheel wheel;
    const QImage image = paintWheel(wheel, 120, 80, 1.0F);
    // Every corner, the centre and (1,40), next to the left edge, are covered at 1.0.
    for (const QPoint& p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79),
                            QPoint(60, 40), QPoint(1, 40)}) {
        EXPECT_EQ(image.pixelColor(p), kContent) << p.x() << "," << p.y();
    }
}

TEST_F(EffectWheelTest, WithoutAPainterNothingHappens) {
    EffectWheel wheel;
    wheel.setPercent(0.5F);
    // With a null painter nothing is built, so the polygon list stays empty.
    wheel.paint(nullptr);
    EXPECT_TRUE(wheel.polygons().isEmpty());
}

}  // namespace
