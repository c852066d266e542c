/*
 * Gives every schedule node default lifecycle operations that fan out to its DispatchOp children,
 * plus a recursive state setter.
 */
#include "node/dispatchop.h"

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/model/scenetree.h"

DispatchOp::DispatchOp(VObject* parent, lw::DispatchData* data) : VObject(parent), m_data(data) {}

DispatchOp::~DispatchOp() = default;

void DispatchOp::pause() {
    runClassMethod(&DispatchOp::pause);
}

void DispatchOp::resume() {
    runClassMethod(&DispatchOp::resume);
}

int DispatchOp::getId() {
    return m_data == nullptr ? -1 : m_data->id;
}

void DispatchOp::restart() {
    runClassMethod(&DispatchOp::restart);
}

void DispatchOp::checkInTime() {
    runClassMethod(&DispatchOp::checkInTime);
}

void DispatchOp::checkOutTime() {
    runClassMethod(&DispatchOp::checkOutTime);
}

void DispatchOp::runClassMethod(Member member) {
    // The walk uses a copy, so a child that removes itself or adds siblings during its call does
    // not disturb the loop. Children added meanwhile are not visited.
    const std::vector<VObject*> children = m_children;
    for (VObject* child : children) {
        auto* op = dynamic_cast<DispatchOp*>(child);
        if (op == nullptr) {
            LOG_ERROR("the child is null: {:x}", 0);
            continue;
        }
        (op->*member)();
    }
}

void DispatchOp::setChildState(int state) {
    // The node's own state is set before its children's, top down.
    m_stateType = state;
    const std::vector<VObject*> children = m_children;
    for (VObject* child : children) {
        auto* op = dynamic_cast<DispatchOp*>(child);
        if (op == nullptr) {
            LOG_ERROR("the child is null: {:x}", 0);
            continue;
        }
        op->setChildState(state);
    }
}
