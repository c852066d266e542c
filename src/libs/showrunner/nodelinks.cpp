/*
 * Releases a dispatch node and an optional item: the node leaves its owner's children, then a
 * QObject node goes to the owner's keepReleased and is deleted later, while any other node is
 * deleted at once.
 */
#include "nodelinks.h"

#include <QObject>

#include "dispatchop.h"

void releaseNode(VObject* owner, DispatchOp* node, QObject* item) {
    if (node != nullptr) {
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
    if (item != nullptr) {
        item->deleteLater();
    }
}
