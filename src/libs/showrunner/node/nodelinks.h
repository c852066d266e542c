#pragma once

// Taking a node out of the tree before its parent goes.

#include "node/sceneitemref.h"

class DispatchOp;
class VObject;

// Takes `node` out of `owner`'s children (it loses its parent link, so nothing it reports
// reaches `owner` any more), deletes it later when it is a QObject (one of its slots, or a
// child's, may be on the stack) and at once otherwise, and has the scene delete `item` later.
void releaseNode(VObject* owner, DispatchOp* node, const SceneItemRef& item);
