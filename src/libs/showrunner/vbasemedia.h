#pragma once

// The media node of one widget item: the leaf of the schedule tree, built by its region
// through MediaNodeFactory. It plays its widget on the item, reports viewStart (once in its
// life), viewCompleted (at each end of a play), viewPrepared and notifyParentSetvisible to the
// region, and takes the region's start time as its own. The region reaches it only through the
// operations below and its DispatchOp lifecycle.

#include "dispatchop.h"
#include "idispatchcallback.h"
#include "qmlbaseview.h"

namespace lw {
struct Widget;
}

class VBaseMedia : public QmlBaseView, public DispatchOp, public IDispatchCallback {
public:
    // Links the item, appends the node to the region's children and takes its start time.
    VBaseMedia(QObject* item, lw::Widget* widget, VObject* parent);
    ~VBaseMedia() override;

    // A manual page switch: the next check-out ends the play at once.
    virtual void forceComplete() = 0;
    // The page's play rule completes on whole plays: moving effects stop where they are.
    virtual void pauseMoveEffect() = 0;
    virtual void setVolume(float volume) = 0;

    lw::Widget* widget() const;
};
