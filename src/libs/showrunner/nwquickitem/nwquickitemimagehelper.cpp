/*
 * Wraps grabToImage. grab() drops any pending result and its connection, starts a new grab and
 * listens for its ready signal. onImageReady copies the picture as ARGB32, detaches from the
 * result and emits imageReady.
 */
#include "nwquickitem/nwquickitemimagehelper.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickItemGrabResult>

NWQuickItemImageHelper::NWQuickItemImageHelper(QObject* parent) : QObject(parent) {}

NWQuickItemImageHelper::~NWQuickItemImageHelper() {
    qDebug() << "~NWQuickItemImageHelper";
}

void NWQuickItemImageHelper::setItem(QQuickItem* item) {
    m_item = item;
}

void NWQuickItemImageHelper::grab() {
    if (m_item == nullptr) {
        return;
    }
    if (m_result != nullptr) {
        // Disconnecting first stops a stale result's ready signal from delivering an old picture
        // after the new grab has started.
        disconnect(m_result.data(), nullptr, this, nullptr);
        m_result.reset();
    }
    m_result = m_item->grabToImage();
    if (m_result == nullptr) {
        qDebug() << "grab image fail";
        return;
    }
    connect(m_result.data(), &QQuickItemGrabResult::ready, this,
            &NWQuickItemImageHelper::onImageReady);
}

void NWQuickItemImageHelper::onImageReady() {
    if (m_result == nullptr) {
        return;
    }
    const QImage image = m_result->image();
    qDebug() << image;
    m_image = image.convertToFormat(QImage::Format_ARGB32);
    disconnect(m_result.data(), &QQuickItemGrabResult::ready, nullptr, nullptr);
    emit imageReady();
}
