/*
 * Acts as the parent of one tree level in tests: each report a child makes through the dispatch
 * callback is added to the public events list, in order, as the report's name and the child's id,
 * such as "start 3". The visible report carries no id, and the unused report is dropped.
 */
#pragma once

// A parent node for tests of a single tree level: it records what its children report.

#include <string>
#include <vector>

#include "node/dispatchop.h"
#include "node/idispatchcallback.h"

namespace testsupport {

class RecordingParent : public DispatchOp, public IDispatchCallback {
public:
    explicit RecordingParent(VObject* parent = nullptr) : DispatchOp(parent, nullptr) {}

    void viewCompleted(const SceneItemRef&, DispatchOp* child) override {
        record("completed", child);
    }
    void viewStart(const SceneItemRef&, DispatchOp* child) override { record("start", child); }
    void viewUnused() override {}
    void viewPrepared(const SceneItemRef&, DispatchOp* child, int) override {
        record("prepared", child);
    }
    void notifyParentSetvisible() override { events.push_back("visible"); }
    void notifyParentNotValid(const SceneItemRef&, DispatchOp* child) override {
        record("notValid", child);
    }

    std::vector<std::string> events;

private:
    // The child must not be null, since its id is read.
    void record(const std::string& what, DispatchOp* child) {
        events.push_back(what + " " + std::to_string(child->getId()));
    }
};

}  // namespace testsupport
