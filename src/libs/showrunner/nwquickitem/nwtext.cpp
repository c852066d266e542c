/*
 * Paints the text item with a non-antialiased font, choosing the drawing by format. RichText is
 * laid out by QStaticText and wraps anywhere only when the wrap mode is 0. OriginalPlainText uses
 * the item's font, pixel size and colour. Any other value draws the static text without wrapping.
 * Each drawing first fills the nwWidth by nwHeight area unless the background equals the
 * transparent string.
 */
#include "nwquickitem/nwtext.h"

#include <QDebug>
#include <QPainter>
#include <QStaticText>
#include <QTextOption>

namespace {
// This is compared as text: only this exact spelling skips the background fill.
const QString kTransparent = QStringLiteral("#00000000");
}

NWText::NWText(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void NWText::setNwText(const QString& text) {
    m_text = text;
    qDebug() << "aaa text" << text;
    update();
}

void NWText::paint(QPainter* painter) {
    if (painter == nullptr || m_text.isEmpty()) {
        return;
    }
    switch (m_textFormat) {
        case RichText:
            paintStaticText(painter, m_wrapMode == 0);
            break;
        case OriginalPlainText:
            paintOriginalPlainText(painter);
            break;
        default:
            paintStaticText(painter, false);
            break;
    }
}

void NWText::paintStaticText(QPainter* painter, bool wrap) {
    if (m_backgroundColor != kTransparent) {
        painter->fillRect(QRect(0, 0, areaWidth(), areaHeight()),
                          QBrush(QColor::fromString(m_backgroundColor.toLatin1())));
        qDebug() << "NWText::paintRichText draw background";
    }

    // This is a default font, not nwFont, so the stored font, pixel size and colour do not apply
    // here.
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    painter->setFont(font);

    QStaticText staticText;
    staticText.setTextWidth(m_width);
    staticText.setTextFormat(Qt::RichText);
    staticText.setText(m_text);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
    staticText.setTextOption(option);
    staticText.prepare(QTransform(), font);

    const double laidOutHeight = staticText.size().height();
    int y = 0;
    // Worked: with nwHeight 32 and a laid-out height of 20, the text starts at y 6 when centred
    // and at y 12 at the bottom; top alignment keeps 0.
    if (m_height != laidOutHeight) {
        if (m_verticalAlignment == VerticalCentern) {
            y = static_cast<int>((m_height - laidOutHeight) * 0.5);
        } else if (m_verticalAlignment == VerticalButtom) {
            y = static_cast<int>(m_height - laidOutHeight);
        }
    }
    painter->drawStaticText(QPointF(m_x, y), staticText);
}

void NWText::paintOriginalPlainText(QPainter* painter) {
    const QRect area(0, 0, areaWidth(), areaHeight());
    if (m_backgroundColor != kTransparent) {
        // Text drawn in opaque mode fills its box with the painter's background, so that
        // background is the item's colour too (left at its default, white, it would hide
        // white text).
        const QBrush background(QColor::fromString(m_backgroundColor.toLatin1()));
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(background);
        painter->fillRect(area, background);
        qDebug() << "NWText::paintOriginalPlainText draw background" << m_backgroundColor;
    } else {
        qDebug() << "NWText::paintOriginalPlainText draw transparent background";
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->fillRect(area, Qt::transparent);
    }

    // The stored font itself is changed, so after a paint nwFont reads back with this pixel size
    // and without antialiasing.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_font.setPixelSize(m_pixelSize);
    painter->setFont(m_font);
    painter->setPen(m_color);

    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Text without CRLF is drawn once, unwrapped, into the whole area from x 0, so nwX and the
    // line height are ignored.
    if (!m_text.contains(QStringLiteral("\r\n"))) {
        painter->drawText(QRectF(area), m_text, option);
        qDebug() << "aaaa nwX" << m_x << 0 << m_width << m_height << m_text;
        return;
    }
    const QStringList parts = m_text.split(QStringLiteral("\r\n"));
    option.setWrapMode(QTextOption::WordWrap);
    // Each CRLF piece starts at nwX, one line height below the last, word-wrapped within the
    // area's width; a bare LF does not split the text.
    for (int j = 0; j < parts.size(); ++j) {
        painter->drawText(QRectF(m_x, j * m_lineHeight, area.width(), area.height()), parts.at(j),
                          option);
    }
}
