#pragma once

// The task of a fixed-point (geofence) programme. It plays only the play lists whose schedule
// constraint carries a geofence with one of the custom ids it is given (the fences that hold
// the device are decided outside the player; only the ids are compared), ordered by priority,
// each through once, moving round them. Holds, inserts and check-out work as in the plain task.
// Schedule thread.

#include <memory>
#include <string>
#include <vector>

#include "node/idispatchcallback.h"
#include "tree/vtask.h"

class VTaskFixedPoint : public VTask, public IDispatchCallback {
public:
    // Sorts the constraints by priority. Under fixed-point play (and for the urgent spot task)
    // it builds no page list: the first one comes from insertGeofenceList. Otherwise it starts
    // the list of the first valid constraint, as a plain task would.
    VTaskFixedPoint(const SceneItemRef& taskItem,
                    const std::vector<lw::DispatchConstraint>& constraints, int taskId,
                    VObject* parent, bool isPreview);
    ~VTaskFixedPoint() override;

    // Keeps the constraints whose selected fence has one of `customIds` (once per matching id;
    // an empty id matches nothing), sorted by priority, and switches to the first valid one.
    // Nothing for the urgent spot task, outside fixed-point play, or when nothing matches.
    void insertGeofenceList(const std::vector<std::string>& customIds);

    void checkInTime() override;

    // A page list has played through: it goes, with the task item's named items, and the next
    // constraint of the kept ones (round) plays when it is valid now.
    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef&, DispatchOp*) override {}
    void viewUnused() override {}
    void viewPrepared(const SceneItemRef&, DispatchOp*, int) override {}
    void notifyParentSetvisible() override {}
    void notifyParentNotValid(const SceneItemRef&, DispatchOp*) override {}

    using VTask::createPageList;
    using VTask::hasValidTimeWindow;
    // Whether some constraint's time window holds now.
    static bool hasValidTimeWindow(const std::vector<lw::DispatchConstraint>* list);
    // Starts the list of the first valid constraint of `list` (an insert one beside the normal
    // list, a normal one when no list plays).
    void createPageList(const SceneItemRef& taskItem, std::vector<lw::DispatchConstraint>& list);
    // Moves the index on (round) and starts the list of that constraint when it is valid now.
    void createNextPageList(const SceneItemRef& taskItem,
                            std::vector<lw::DispatchConstraint>& list);
    // Passes the check-in on when the first valid constraint already plays, else starts it.
    void switchPageList(std::vector<lw::DispatchConstraint>& list);
    // The normal list goes (taken out now, deleted later: it may be the one reporting) with
    // every named item of the task item.
    void freePageList();

    // The kept constraints (null before a match) and the index of the one moved to last.
    const std::vector<lw::DispatchConstraint>* constraintBuffer() const {
        return m_dispatchConstraintBuffer.get();
    }
    int currentIndex() const { return m_currentIndex; }

private:
    void startList(const SceneItemRef& taskItem, lw::DispatchConstraint& constraint);

    std::unique_ptr<std::vector<lw::DispatchConstraint>> m_dispatchConstraintBuffer;
    int m_currentIndex = 0;
};
