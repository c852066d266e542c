#pragma once

// The wheel transition: the content is revealed clockwise from twelve o'clock by a polygon that
// sweeps round the centre. The moving corner runs along the top edge from the middle to the
// right corner while the progress goes from 0 to 0.125, down the right edge until 0.375, along
// the bottom edge until 0.625, up the left edge until 0.875 and back to the middle until 1; at
// 1 and above the whole area shows.

#include <QList>
#include <QPolygonF>

#include "nwquickitem/ieffect.h"

class EffectWheel : public IEffect {
public:
    ~EffectWheel() override;

    // Rebuilds the six sector polygons for the current progress and size and fills the one the
    // progress falls in with the content, anchored at the origin. Nothing without a painter.
    void paint(QPainter* painter) override;

    // The sector polygons as the last paint built them.
    const QList<QPolygonF>& polygons() const { return m_polygons; }
    // The sector a progress value falls in: 0 below 0.125, 1 below 0.375, 2 below 0.625,
    // 3 below 0.875, 4 below 1, else 5 (the whole area).
    static int sectorOf(float percent);

private:
    void buildPolygons();

    QList<QPolygonF> m_polygons;
};
