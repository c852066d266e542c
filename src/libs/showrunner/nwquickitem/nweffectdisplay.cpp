/*
 * Implements the painted transition item. start() asks the helper to grab the source, and the
 * helper's imageReady arrives in onImageReady. That slot scales the picture to the item's size,
 * hands it and its size to the effect, emits imageReady and repaints. setPercent passes progress
 * to the effect and repaints; paint draws nothing until a picture exists.
 */
#include "nwquickitem/nweffectdisplay.h"

#include <QDebug>
#include <QPainter>

#include "nwquickitem/ieffect.h"
#include "nwquickitem/nweffectdisplayprivate.h"

NWEffectDisplay::NWEffectDisplay(QQuickItem* parent)
    : QQuickPaintedItem(parent), d(std::make_shared<NWEffectDisplayPrivate>()) {
    setRenderTarget(QQuickPaintedItem::FramebufferObject);
    d->effect(NWEffectDisplayPrivate::kWheel);
    connect(&d->helper, &NWQuickItemImageHelper::imageReady, this, &NWEffectDisplay::onImageReady);
}

NWEffectDisplay::~NWEffectDisplay() {
    qDebug() << "~NWEffectDisplay";
}

QObject* NWEffectDisplay::source() const {
    return d->source;
}

void NWEffectDisplay::setSource(QObject* source) {
    auto* item = qobject_cast<QQuickItem*>(source);
    d->source = item;
    d->helper.setItem(item);
}

NWEffectDisplay::EffectType NWEffectDisplay::type() const {
    return static_cast<EffectType>(d->type);
}

void NWEffectDisplay::setType(EffectType type) {
    d->type = type;
    d->effect(type);
}

float NWEffectDisplay::percent() const {
    return d->percent;
}

void NWEffectDisplay::setPercent(float percent) {
    d->percent = percent;
    // This asks for the wheel whatever the stored type is, so writing a progress makes the wheel
    // if the slot is empty.
    d->effect(NWEffectDisplayPrivate::kWheel)->setPercent(percent);
    update();
}

void NWEffectDisplay::start() {
    d->helper.grab();
}

void NWEffectDisplay::onImageReady() {
    d->pixmap = QPixmap::fromImage(d->helper.image());
    d->pixmap = d->pixmap.scaled(int(width()), int(height()), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
    qDebug() << d->pixmap.size();
    // Width and height come from the scaled pixmap, so the effect's polygons match the picture
    // they are filled with.
    d->setEffectHeight(d->pixmap.height());
    d->setEffectWidth(d->pixmap.width());
    d->setEffectPixmap(d->pixmap);
    emit imageReady();
    update();
}

void NWEffectDisplay::paint(QPainter* painter) {
    if (d->pixmap.isNull()) {
        return;
    }
    d->effect(NWEffectDisplayPrivate::kWheel)->paint(painter);
}
