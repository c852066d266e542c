/*
 * Implements the effect slot: effect() makes the wheel only for type 144 when empty, and the three
 * setters pass size and picture on to the held effect, doing nothing while the slot is empty.
 */
#include "nwquickitem/nweffectdisplayprivate.h"

#include <QDebug>

#include "nwquickitem/effectwheel.h"

// The helper is a member held by value, so it gets no Qt parent.
NWEffectDisplayPrivate::NWEffectDisplayPrivate() : helper(nullptr) {}

NWEffectDisplayPrivate::~NWEffectDisplayPrivate() {
    qDebug() << "~NWEffectDisplayPrivate";
}

IEffect* NWEffectDisplayPrivate::effect(int effectType) {
    if (effectType == kWheel && m_effect == nullptr) {
        m_effect = std::make_unique<EffectWheel>();
    }
    return m_effect.get();
}

void NWEffectDisplayPrivate::setEffectWidth(int width) {
    if (m_effect != nullptr) {
        m_effect->setWidth(width);
    }
}

void NWEffectDisplayPrivate::setEffectHeight(int height) {
    if (m_effect != nullptr) {
        m_effect->setHeight(height);
    }
}

void NWEffectDisplayPrivate::setEffectPixmap(const QPixmap& pixmap) {
    if (m_effect != nullptr) {
        m_effect->setPixmap(pixmap);
    }
}
