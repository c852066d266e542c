#pragma once

// A task that plays its play list through once and then hides it. Its page list reports when
// it has played all its pages; while the task's current constraint is a play-once one, the
// task then hides the list and counts as finished (for good: a list made later is not hidden
// again). The schedule root watches it and tells the platform when it has finished.
// Schedule thread.

#include <vector>

#include "node/idispatchcallback.h"
#include "tree/vtask.h"

class VTaskPlayByOnce : public VTask, public IDispatchCallback {
public:
    // A plain task of these constraints that never plays as a preview.
    VTaskPlayByOnce(const SceneItemRef& taskItem,
                    const std::vector<lw::DispatchConstraint>& constraints, int taskId,
                    VObject* parent);
    ~VTaskPlayByOnce() override;

    // A page list has played all its pages.
    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef&, DispatchOp*) override {}
    void viewUnused() override {}
    void viewPrepared(const SceneItemRef&, DispatchOp*, int) override {}
    void notifyParentSetvisible() override {}
    void notifyParentNotValid(const SceneItemRef&, DispatchOp*) override {}

    bool isFinished() const { return m_isFinished != 0; }

private:
    int m_isFinished = 0;
};
