/*
 * Table test for drawnPixelForPixel. It expects true only for a pure move, with no scaling,
 * mirroring or turning, where the move and the size both land on whole device pixels after
 * multiplying by the ratio.
 */
#include <gtest/gtest.h>

#include "avplayer/pixelforpixel.h"

namespace {

struct Case {
    const char* name;
    QTransform toScene;
    QSizeF size;
    qreal devicePixelRatio;
    bool expected;
};

TEST(DrawnPixelForPixelTest, OnlyWholeDevicePixelMovesOfWholeDevicePixelSizes) {
    // At ratio 2, a 0.5 move is 1 device pixel and a 0.25 move is 0.5. At ratio 1.5, a move of 2
    // by 4 gives 3 by 6, and 320 by 180 gives 480 by 270, but 321 gives 481.5.
    const Case cases[] = {
        {"in place", QTransform(), QSizeF(1920, 1080), 1.0, true},
        {"moved by whole pixels", QTransform::fromTranslate(100, -50), QSizeF(320, 180), 1.0, true},
        {"moved by half a pixel", QTransform::fromTranslate(0.5, 0), QSizeF(320, 180), 1.0, false},
        {"half a pixel at ratio 2", QTransform::fromTranslate(0.5, 0), QSizeF(320, 180), 2.0, true},
        {"a quarter pixel at ratio 2", QTransform::fromTranslate(0, 0.25), QSizeF(320, 180), 2.0,
         false},
        {"half a pixel wide", QTransform(), QSizeF(320.5, 180), 1.0, false},
        {"half a pixel wide at ratio 2", QTransform(), QSizeF(320.5, 180), 2.0, true},
        {"scaled", QTransform::fromScale(1.5, 1.5), QSizeF(320, 180), 1.0, false},
        {"mirrored", QTransform::fromScale(-1, 1), QSizeF(320, 180), 1.0, false},
        {"turned a quarter", QTransform().rotate(90), QSizeF(320, 180), 1.0, false},
        {"moved by whole pixels at ratio 1.5", QTransform::fromTranslate(2, 4), QSizeF(320, 180),
         1.5, true},
        {"odd size at ratio 1.5", QTransform(), QSizeF(321, 180), 1.5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnPixelForPixel(c.toScene, c.size, c.devicePixelRatio), c.expected) << c.name;
    }
}

}  // namespace
