#pragma once

// Fitting a programme of a given size into the preview area (the screen's available area less
// the programme bar below it): centred at full size when it fits, else scaled down to the
// area's width or height, whichever binds, keeping its shape.

#include <QRect>

struct PreviewFit {
    QRect placement;
    // Scaled down: the zoom bar is offered and the scale factor is the fitted scale.
    bool scaled = false;
    float scaleFactor = 1.0F;
    int zoomPercent = 100;
};

PreviewFit fitProgramme(const QRect& area, int width, int height);
