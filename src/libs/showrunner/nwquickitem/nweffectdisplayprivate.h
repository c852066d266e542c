#pragma once

// The state of a painted transition item: its source item, the effect type and progress, the
// grab helper, the grabbed picture and the effect slot. The slot holds at most one effect: asked
// for type 144 it makes the wheel when empty; asked for any other type it makes nothing; either
// way it answers what it holds (possibly nothing).

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>

#include "nwquickitem/nwquickitemimagehelper.h"

class IEffect;

class NWEffectDisplayPrivate {
public:
    static constexpr int kWheel = 144;

    NWEffectDisplayPrivate();
    virtual ~NWEffectDisplayPrivate();

    // The effect slot.
    IEffect* effect(int type);
    IEffect* currentEffect() const { return m_effect.get(); }
    // Through the slot: nothing happens while it is empty.
    void setEffectWidth(int width);
    void setEffectHeight(int height);
    void setEffectPixmap(const QPixmap& pixmap);

    QPointer<QObject> source;  // a Qt Quick item or null
    int type = kWheel;
    float percent = 0;
    NWQuickItemImageHelper helper;
    QPixmap pixmap;

private:
    std::unique_ptr<IEffect> m_effect;
};
