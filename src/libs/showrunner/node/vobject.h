#pragma once

// Base of every node of the schedule tree below the root: an ordered list of owned children, a
// parent, and four operations that by default are passed down to the children. Not a QObject.
// A node lives on the schedule thread; nothing here takes a lock.

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

class QObject;

// What a node knows of the nodes above it, handed from each parent to the children it makes so
// that no node looks up the tree for it. A task and a page write their part when they are made,
// before they make children.
struct Lineage {
    bool underTask = false;          // made below a task
    bool previewTask = false;        // that task plays in the preview
    bool urgentSpotTask = false;     // that task plays the urgent spot
    bool timesCompletePage = false;  // made below a page whose play rule completes whole plays
};

class VObject {
public:
    // Appends the new node to `parent`'s children at once (before the derived constructors
    // run) and takes the parent's lineage; a null parent lists it nowhere.
    explicit VObject(VObject* parent);
    // Deletes the children in list order, each with its subtree. Does not take the node out of
    // its own parent's list: a node deleted other than by its parent's destructor is first
    // taken out with removeChild.
    virtual ~VObject();

    VObject(const VObject&) = delete;
    VObject& operator=(const VObject&) = delete;

    // A page-switch command for the media nodes.
    virtual void controlPageSwitch(int cmd);
    virtual void setVideoProgress(float progress, std::int32_t time);
    // The first non-zero answer of the children, in order; 0 without one.
    virtual int getVideoPosition();
    // The last child's answer (even an empty one); empty without children.
    virtual std::string getPagePlayTime();

    // Takes the first entry equal to `child` out of the children without deleting it (the
    // caller owns it now) and clears its parent link. False, logged, when it is not a child.
    bool removeChild(VObject* child);

    // Keeps a node taken out of this node's children and deleted later: it may read this
    // node's data until then, so it is deleted with this node when still alive.
    void keepReleased(QObject* node);
    // Marks this node as taken out of the tree for good.
    void markReleased() { m_isReleased = true; }
    // Whether this node or one above it was taken out of the tree: its scene items are on
    // their way out, so it builds no more children.
    bool inReleasedSubtree() const;

    const std::vector<VObject*>& childNodes() const { return m_children; }
    VObject* parentNode() const { return m_parent; }
    const Lineage& lineage() const { return m_lineage; }

protected:
    // Deletes the released nodes still alive, then the children in list order; a derived
    // destructor whose data the children read calls it before freeing that data.
    void deleteChildren();

    std::vector<VObject*> m_children;
    VObject* m_parent = nullptr;
    Lineage m_lineage;

private:
    std::vector<QPointer<QObject>> m_released;
    bool m_isReleased = false;
};
