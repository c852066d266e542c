/*
 * Tests an item's scene transform and size against the device pixel grid, allowing a millionth of
 * a pixel for floating-point error.
 */
#include "avplayer/pixelforpixel.h"

#include <cmath>

namespace {

bool whole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

}  // namespace

bool drawnPixelForPixel(const QTransform& toScene, const QSizeF& size, qreal devicePixelRatio) {
    return toScene.type() <= QTransform::TxTranslate && whole(toScene.dx() * devicePixelRatio) &&
           whole(toScene.dy() * devicePixelRatio) && whole(size.width() * devicePixelRatio) &&
           whole(size.height() * devicePixelRatio);
}
