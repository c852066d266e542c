/*
 * Loads an SVG through a child QSvgRenderer when the source is set, remembers its default size,
 * and paints it centred and fitted inside the item.
 */
#include "nwquickitem/svgimage.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

SvgImage::SvgImage(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_renderer(new QSvgRenderer(this)) {}

void SvgImage::setSource(const QString& source) {
    if (source == m_source || !source.contains(QStringLiteral(".svg"))) {
        qDebug() << "error path " << source;
        return;
    }
    m_source = source;
    // Removing "qrc" turns "qrc:/a.svg" into ":/a.svg", the resource path form that the renderer
    // loads.
    m_source.remove(QStringLiteral("qrc"));
    m_renderer->load(m_source);
    m_defaultSize = m_renderer->defaultSize();
    emit sourceChanged();
}

void SvgImage::paint(QPainter* painter) {
    if (!m_renderer->isValid()) {
        return;
    }
    const float itemWidth = static_cast<float>(width());
    const float itemHeight = static_cast<float>(height());
    const float svgWidth = static_cast<float>(m_defaultSize.width());
    const float svgHeight = static_cast<float>(m_defaultSize.height());
    QRectF target;
    if (itemWidth <= 0 || itemHeight <= 0 || svgWidth <= 0 || svgHeight <= 0) {
        qDebug() << "error size";
    } else {
        float targetWidth = itemWidth;
        float targetHeight = svgHeight * itemWidth / svgWidth;
        // Worked: a 200x100 SVG in a 100x100 item keeps width 100 and gets height 50 at y 25; in a
        // 300x100 item it takes height 100 and width 200 at x 50.
        if (svgWidth / svgHeight < itemWidth / itemHeight) {
            targetHeight = itemHeight;
            targetWidth = svgWidth * itemHeight / svgHeight;
        }
        target = QRectF((itemWidth - targetWidth) * 0.5f, (itemHeight - targetHeight) * 0.5f,
                        targetWidth, targetHeight);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    m_renderer->render(painter, target);
}
