/*
 * Computes a centred placement and a downscale factor for the preview. It only shrinks a programme
 * and never enlarges one.
 */
#include "front/previewfit.h"

PreviewFit fitProgramme(const QRect& area, int width, int height) {
    PreviewFit fit;
    // With an area of 1920x1020, a 1280x720 programme passes, is centred at (320, 150) and keeps
    // scale 1 and 100%.
    if (width <= area.width() && height <= area.height()) {
        fit.placement =
            QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
        return fit;
    }
    int placedWidth = 0;
    int placedHeight = 0;
    const double programmeRatio = static_cast<double>(width) / height;
    const double areaRatio = static_cast<double>(area.width()) / area.height();
    // The shape decides which side binds. Take an area of 1920x1020 (ratio 1.88) and a programme
    // of 3840x1080 (ratio 3.56). The programme takes the full width 1920 and height 540, with
    // scale 0.5 and placement (0, 240, 1920, 540).
    if (programmeRatio > areaRatio) {
        placedWidth = area.width();
        // The casts truncate, so a placed side can be a pixel short of the exact ratio.
        placedHeight = static_cast<int>(area.width() / (static_cast<float>(width) / height));
        fit.scaleFactor = static_cast<float>(area.width()) / width;
    } else {
        placedHeight = area.height();
        placedWidth = static_cast<int>(area.height() / (static_cast<float>(height) / width));
        fit.scaleFactor = static_cast<float>(area.height()) / height;
    }
    fit.scaled = true;
    // Truncated, so a factor of 0.4999 gives 49.
    fit.zoomPercent = static_cast<int>(fit.scaleFactor * 100);
    fit.placement = QRect((area.width() - placedWidth) / 2, (area.height() - placedHeight) / 2,
                          placedWidth, placedHeight);
    return fit;
}
