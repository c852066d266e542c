#pragma once

// A schedule-tree node that plays: its play state, when its current play began, the model
// record it plays, and the lifecycle operations (pause, resume, restart, check-in, check-out)
// that by default run on every child that is itself a DispatchOp.

#include <cstdint>

#include "node/vobject.h"

namespace lw {
struct DispatchData;
}

class DispatchOp : public VObject {
public:
    // Play states.
    static constexpr int kStateBuilt = 0;
    static constexpr int kStatePrepared = 1;
    static constexpr int kStateStarted = 2;
    static constexpr int kStateRestarted = 3;
    static constexpr int kStateCompleted = 4;

    DispatchOp(VObject* parent, lw::DispatchData* data);
    ~DispatchOp() override;

    virtual void pause();
    virtual void resume();
    // The id of the model record (its first member), -1 without one.
    virtual int getId();
    virtual void restart();
    virtual void checkInTime();
    virtual void checkOutTime();

    // Sets this node's state, then the state of every DispatchOp below it, depth first.
    void setChildState(int state);

    int stateType() const { return m_stateType; }
    std::int64_t startTime() const { return m_startTime; }
    lw::DispatchData* data() const { return m_data; }

protected:
    using Member = void (DispatchOp::*)();
    // Runs `member` on every child that is a DispatchOp, over a copy of the child list taken
    // when the walk begins.
    void runClassMethod(Member member);

    int m_stateType = kStateBuilt;
    std::int64_t m_startTime = -1;
    lw::DispatchData* m_data = nullptr;
};
