/*
 * Checks NWEffectDisplay and NWEffectDisplayPrivate without a window. The private part makes an
 * effect only when asked for kWheel, keeps that wheel once it exists, and passes later width and
 * height settings on to it. The display accepts only a QQuickItem as its source, and it paints
 * nothing until it has a grab of that source, whatever type and percent are set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QQuickItem>

#include "nwquickitem/effectwheel.h"
#include "nwquickitem/nweffectdisplay.h"
#include "nwquickitem/nweffectdisplayprivate.h"
#include "painttesting.h"
#include "support/guiapp.h"

// The painted transition item without a window; its grab and drawing are checked under Xvfb
// (tests/libs/showrunner/qml/gl/tst_effectdisplay.qml).
namespace {

using painttest::kSentinel;

TEST(NWEffectDisplayPrivateTest, TheSlotMakesOnlyTheWheel) {
    testsupport::ensureGuiApplication();
    NWEffectDisplayPrivate empty;
    // Before a wheel exists, any other type gives nullptr.
    EXPECT_EQ(empty.effect(7), nullptr);
    empty.setEffectWidth(10);  // nothing to set while empty
    IEffect* wheel = empty.effect(NWEffectDisplayPrivate::kWheel);
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(dynamic_cast<EffectWheel*>(wheel), nullptr);
    // Once the wheel exists, it is returned for any type asked for.
    EXPECT_EQ(empty.effect(7), wheel);  // another type keeps the wheel
    EXPECT_EQ(empty.effect(NWEffectDisplayPrivate::kWheel), wheel);
    empty.setEffectWidth(30);
    empty.setEffectHeight(20);
    EXPECT_EQ(wheel->width(), 30);
    EXPECT_EQ(wheel->height(), 20);
}

TEST(NWEffectDisplayTest, OnlyAQuickItemIsASource) {
    testsupport::ensureGuiApplication();
    NWEffectDisplay display;
    QObject plain;
    display.setSource(&plain);
    // A QObject that is not a QQuickItem is refused, so the source stays null.
    EXPECT_EQ(display.source(), nullptr);
    display.start();  // nothing to grab
    QQuickItem item;
    display.setSource(&item);
    EXPECT_EQ(display.source(), &item);
    display.setSource(nullptr);
    EXPECT_EQ(display.source(), nullptr);
}

TEST(NWEffectDisplayTest, NothingIsPaintedBeforeAGrab) {
    testsupport::ensureGuiApplication();
    NWEffectDisplay display;
    display.setWidth(50);
    display.setHeight(50);
    // Type 3 is stored exactly as given and read back unchanged.
    display.setType(static_cast<NWEffectDisplay::EffectType>(3));
    EXPECT_EQ(display.type(), 3);
    for (const float percent : {0.0F, 0.5F, 1.0F}) {
        display.setPercent(percent);
        EXPECT_EQ(display.percent(), percent);
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(kSentinel);
        QPainter painter(&image);
        display.paint(&painter);
        painter.end();
        // The centre and the corner both keep the sentinel at every percent, so paint drew
        // nothing.
        EXPECT_EQ(image.pixelColor(25, 25), kSentinel) << percent;
        EXPECT_EQ(image.pixelColor(0, 0), kSentinel) << percent;
    }
}

}  // namespace
