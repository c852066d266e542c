/*
 * Detaches a node from its owner and disposes of both the node and its scene item, deferring
 * deletion for QObject nodes.
 */
#include "node/nodelinks.h"

#include <QObject>

#include "node/dispatchop.h"

void releaseNode(VObject* owner, DispatchOp* node, const SceneItemRef& item) {
    if (node != nullptr) {
        node->markReleased();
        if (owner != nullptr) {
            owner->removeChild(node);
        }
        if (auto* object = dynamic_cast<QObject*>(node)) {
            if (owner != nullptr) {
                owner->keepReleased(object);
            }
            object->deleteLater();
        } else {
            delete node;
        }
    }
    // The item is deleted later even when there is no node.
    item.deleteLater();
}
