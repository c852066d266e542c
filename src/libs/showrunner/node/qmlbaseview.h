#pragma once

// The link of a schedule-tree node to its scene item: asks the item to create child items and,
// when the item reports a created child, finds it and builds the child node (the handshake).
// Also sends the node's visibility to the item. The node lives on the schedule thread, the
// item on the GUI thread: the node holds the item through a SceneItemRef, every call to the
// item is a queued call of the scene contract (node/scenecontract.h) on the item's thread, and
// the item's "childViewCreated" reaches the node queued.

#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "node/scenecontract.h"
#include "node/sceneitemref.h"

class DispatchOp;

class QmlBaseView : public QObject {
    Q_OBJECT

public:
    // With `hearsChildren`, connects the item's "childViewCreated(QString)" to the handshake
    // (on the item's thread, waiting for it); an empty handle links nothing.
    explicit QmlBaseView(const SceneItemRef& item, bool hearsChildren = true);
    ~QmlBaseView() override;

    // Asks the item, queued, to "createItem" one child from `json`. True (also without item).
    virtual bool createView(const std::string& json);
    // Whether the reported children may be built now; by default at once.
    virtual bool isAllChildViewCreated();
    // The kind of the child views and of this node's view, for logs.
    virtual std::string getChildViewName();
    virtual std::string getViewName();
    // Builds the child node of a reported child item; answers the node (or null).
    virtual DispatchOp* createChild(const SceneItemRef& childItem, int id);
    // Whether a reported child item named `id` is one this node builds; by default every one.
    // Nodes that share one item (the page lists of a task) each build only their own children
    // and leave the others' items unclaimed for them.
    virtual bool buildsChildView(const QString& id);

    // Sends "setVisible" to the item when `visible` differs from what was sent last.
    void setVisible(bool visible);

    const SceneItemRef& item() const { return m_item; }

signals:
    void raiseZ();

public slots:
    void slotChildViewCreated(QString id);

protected:
    // Connects the item's signals of the scene contract to this object's slots (SLOT texts),
    // on the item's thread, and waits for it; signals the item does not have are skipped.
    void connectItemSignals(
        const std::vector<std::pair<scenecontract::Signal, const char*>>& pairs);

    bool m_visible = false;
    std::vector<QString> m_pendingChildIds;
    SceneItemRef m_item;
};
