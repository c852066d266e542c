/*
 * Overrides event handling for a Qt Quick window. A close calls the owner's callback, Ctrl with
 * the wheel emits a direction, and a left press inside the title item starts a system move and
 * consumes the press. Every other event, and any press that starts no move, goes on to QQuickView.
 */
#include "nwquickitem/nwquickview.h"

#include <QMouseEvent>
#include <QWheelEvent>

NWQuickView::NWQuickView(QWindow* parent) : QQuickView(parent) {}

void NWQuickView::setTitleItem(QQuickItem* item) {
    m_titleItem = item;
}

bool NWQuickView::pressIsOnTitle(const QPointF& windowPos) const {
    if (m_titleItem.isNull()) {
        return false;
    }
    // The point is mapped into the title item's own coordinates. The box test is half-open, so a
    // press at x equal to the item's width lies outside.
    const QPointF local = m_titleItem->mapFromScene(windowPos);
    return local.x() >= 0 && local.y() >= 0 && local.x() < m_titleItem->width() &&
           local.y() < m_titleItem->height();
}

bool NWQuickView::startWindowMove() {
    return startSystemMove();
}

bool NWQuickView::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Close:
            if (m_closeCallback != nullptr && m_callbackUser != nullptr) {
                m_closeCallback(m_callbackUser);
            }
            // The close still goes on to QQuickView after the callback.
            break;
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(e);
            if (wheel->modifiers() & Qt::ControlModifier) {
                if (wheel->angleDelta().y() > 0) {
                    emit mouseWheelChanged(QStringLiteral("up"));
                } else if (wheel->angleDelta().y() < 0) {
                    emit mouseWheelChanged(QStringLiteral("down"));
                }
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(e);
            if (mouse->button() == Qt::LeftButton && pressIsOnTitle(mouse->scenePosition()) &&
                startWindowMove()) {
                e->accept();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QQuickView::event(e);
}
