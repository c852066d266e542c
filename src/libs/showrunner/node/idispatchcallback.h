#pragma once

// How a child node reports view events to its parent node. A child finds its parent's
// callback by a cross-cast of its parent node; a parent that does not implement it is told
// nothing.

#include <stdexcept>

#include "node/sceneitemref.h"

class DispatchOp;

class IDispatchCallback {
public:
    virtual ~IDispatchCallback() = default;

    // The child has finished its play.
    virtual void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) = 0;
    // The child's view has started showing.
    virtual void viewStart(const SceneItemRef& childItem, DispatchOp* child) = 0;
    virtual void viewUnused() = 0;
    // A media child's media is prepared; `mediaType` is its widget's media kind.
    virtual void viewPrepared(const SceneItemRef& childItem, DispatchOp* child, int mediaType) = 0;
    // A child asks that its parent be made visible.
    virtual void notifyParentSetvisible() {}
    // The child cannot play.
    virtual void notifyParentNotValid(const SceneItemRef& childItem, DispatchOp* child) {}

protected:
    // The body of the operations a node kind does not implement.
    [[noreturn]] static void notImplemented() {
        throw std::logic_error("The method or operation is not implemented.");
    }
};
