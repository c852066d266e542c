#include "nwquickitem/effectwheel.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

EffectWheel::~EffectWheel() = default;

int EffectWheel::sectorOf(float percent) {
    if (percent < 0.125F) {
        return 0;
    }
    if (percent < 0.375F) {
        return 1;
    }
    if (percent < 0.625F) {
        return 2;
    }
    if (percent < 0.875F) {
        return 3;
    }
    if (percent < 1.0F) {
        return 4;
    }
    return 5;
}

void EffectWheel::buildPolygons() {
    const double p = percent();
    const int w = width();
    const int h = height();
    const int w2 = w / 2;
    const int h2 = h / 2;
    const QPointF centre(w2, h2);
    const QPointF topMiddle(w2, 0);
    // The left edge of the sweep lies one pixel outside the area, so that the left column is
    // covered while the corner runs up the left side and back along the top.
    const double left = -1;

    m_polygons.clear();
    // Sector 0: the corner runs right along the top edge. Its x is computed in single
    // precision.
    const float firstX = float(w2) + float(w2) * percent() * 8.0F;
    m_polygons.append(QPolygonF({centre, topMiddle, QPointF(firstX, 0)}));
    m_polygons.append(
        QPolygonF({centre, topMiddle, QPointF(w, 0), QPointF(w, (p - 0.125) * h * 4)}));
    m_polygons.append(QPolygonF(
        {centre, topMiddle, QPointF(w, 0), QPointF(w, h), QPointF(w - (p - 0.375) * w * 4, h)}));
    m_polygons.append(QPolygonF({centre, topMiddle, QPointF(w, 0), QPointF(w, h), QPointF(left, h),
                                 QPointF(left, h - (p - 0.625) * h * 4)}));
    m_polygons.append(QPolygonF({centre, topMiddle, QPointF(w, 0), QPointF(w, h), QPointF(left, h),
                                 QPointF(left, 0), QPointF(w2 * (p - 0.875) * 8, 0)}));
    m_polygons.append(QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}));
}

void EffectWheel::paint(QPainter* painter) {
    if (painter == nullptr) {
        return;
    }
    buildPolygons();
    QPainterPath path;
    path.addPolygon(m_polygons.at(sectorOf(percent())));
    painter->fillPath(path, QBrush(pixmap()));
}
