/*
 * Implements the tree node base: the constructor lists a node in its parent's children, the
 * destructor deletes the released nodes still alive and then every child with its subtree, and the
 * four forwarding operations recurse through the children in list order. A released node is held
 * by QPointer, so one already deleted elsewhere reads as null and is skipped.
 */
#include "node/vobject.h"

#include <algorithm>
#include <typeinfo>

#include <QObject>

#include <common/spdlogger.h>

VObject::VObject(VObject* parent) : m_parent(parent) {
    if (parent != nullptr) {
        parent->m_children.push_back(this);
        m_lineage = parent->m_lineage;
    }
}

VObject::~VObject() {
    deleteChildren();
    m_parent = nullptr;
}

void VObject::keepReleased(QObject* node) {
    // Drops entries whose node is already deleted, so the list does not grow with stale pointers.
    m_released.erase(std::remove_if(m_released.begin(), m_released.end(),
                                    [](const QPointer<QObject>& kept) { return kept.isNull(); }),
                     m_released.end());
    m_released.emplace_back(node);
}

bool VObject::inReleasedSubtree() const {
    // The walk stops where a parent link was cleared, so a node taken out by removeChild counts
    // only its own mark.
    for (const VObject* node = this; node != nullptr; node = node->m_parent) {
        if (node->m_isReleased) {
            return true;
        }
    }
    return false;
}

void VObject::deleteChildren() {
    const std::vector<QPointer<QObject>> released = std::move(m_released);
    m_released.clear();
    for (const auto& node : released) {
        // A null QPointer yields null, and deleting null does nothing.
        delete node.data();
    }
    // A child's destructor never touches this list (it does not unlist itself), so the list
    // is walked in place.
    for (VObject* child : m_children) {
        if (child == nullptr) {
            continue;
        }
        LOG_DEBUG("~VObject, derive: {}", typeid(*child).name());
        // Cleared first, so nothing in the child's destruction walks up into this node.
        child->m_parent = nullptr;
        delete child;
    }
    m_children.clear();
}

void VObject::controlPageSwitch(int cmd) {
    for (VObject* child : m_children) {
        child->controlPageSwitch(cmd);
    }
}

void VObject::setVideoProgress(float progress, std::int32_t time) {
    for (VObject* child : m_children) {
        child->setVideoProgress(progress, time);
    }
}

int VObject::getVideoPosition() {
    for (VObject* child : m_children) {
        const int position = child->getVideoPosition();
        // Children answering 0, 120, 300 give 120.
        if (position != 0) {
            return position;
        }
    }
    return 0;
}

std::string VObject::getPagePlayTime() {
    std::string text;
    for (VObject* child : m_children) {
        text = child->getPagePlayTime();
    }
    return text;
}

bool VObject::removeChild(VObject* child) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        LOG_ERROR("removeChild error, please check. child:{:x}",
                  reinterpret_cast<std::uintptr_t>(child));
        return false;
    }
    m_children.erase(it);
    // Clears the link only when it still points here.
    if (child != nullptr && child->m_parent == this) {
        child->m_parent = nullptr;
    }
    return true;
}
