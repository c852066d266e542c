#pragma once

#include <QSizeF>
#include <QTransform>

// Whether an item `size` big, whose coordinates map to the scene by `toScene`, covers the
// window's device pixels one for one at device pixel ratio `devicePixelRatio`: moved by whole
// device pixels only, neither scaled nor rotated, and a whole number of device pixels wide and
// high. A texture of the item's size in device pixels is then drawn without any filtering.
bool drawnPixelForPixel(const QTransform& toScene, const QSizeF& size, qreal devicePixelRatio);
