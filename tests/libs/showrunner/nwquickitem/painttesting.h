#pragma once

// What the painting tests of the scene's items share.

#include <QColor>

namespace painttest {

// The colour an image is filled with before an item paints into it: no item's painting in
// these tests uses it, so a pixel still of this colour is one the item left alone.
inline const QColor kSentinel(0, 200, 0);

}  // namespace painttest
