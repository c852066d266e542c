#pragma once

// A media node whose item says when a play is done ("baseMediaFinished"): widgets played by
// count, and movable items (scrolling or stepping text) on pages that run every widget to
// completion. The widget's duration does not end the play; for a video it is a safety limit
// (more than 2000 ms past the planned end ends it), other widgets end early only on a manual
// page switch.

#include "media/vbasemedia.h"

class VMediaSelfDriven : public VBaseMedia {
    Q_OBJECT

public:
    VMediaSelfDriven(const SceneItemRef& item, lw::DispatchData* data, VObject* parent);
    ~VMediaSelfDriven() override;

    void checkOutTime() override;

public slots:
    virtual void slotMediaPlayCompleted(QString name);
};
