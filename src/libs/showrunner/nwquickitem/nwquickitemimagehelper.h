#pragma once

// Grabs a Qt Quick item into an image, asynchronously: grab() asks the item to render itself
// once more offscreen at its own size; imageReady() follows when the picture has arrived, and
// image() then holds it as 32-bit ARGB.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class QQuickItem;
class QQuickItemGrabResult;

class NWQuickItemImageHelper : public QObject {
    Q_OBJECT

public:
    explicit NWQuickItemImageHelper(QObject* parent = nullptr);
    ~NWQuickItemImageHelper() override;

    void setItem(QQuickItem* item);
    // Replaces any grab still pending; does nothing without an item.
    void grab();
    QImage image() const { return m_image; }

signals:
    void imageReady();

private slots:
    void onImageReady();

private:
    QPointer<QQuickItem> m_item;
    QSharedPointer<QQuickItemGrabResult> m_result;
    QImage m_image;
};
