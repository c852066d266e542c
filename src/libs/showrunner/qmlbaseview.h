#pragma once

// The link of a schedule-tree node to its scene item: asks the item to create child items and,
// when the item reports a created child, finds it and builds the child node (the handshake).
// Also sends the node's visibility to the item. The node lives on the schedule thread, the
// item on the GUI thread: every call to the item is a queued invocation by method name, and
// the item's "childViewCreated" reaches the node queued.

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

class DispatchOp;

class QmlBaseView : public QObject {
    Q_OBJECT

public:
    // Connects the item's "childViewCreated(QString)" to the handshake; a null item links
    // nothing.
    explicit QmlBaseView(QObject* item);
    ~QmlBaseView() override;

    // Asks the item, queued, to "createItem" one child from `json`. True (also without item).
    virtual bool createView(const std::string& json);
    // Whether the reported children may be built now; by default at once.
    virtual bool isAllChildViewCreated();
    // The kind of the child views and of this node's view, for logs.
    virtual std::string getChildViewName();
    virtual std::string getViewName();
    // Builds the child node of a reported child item; answers the node (or null).
    virtual DispatchOp* createChild(QObject* childItem, int id);

    // Sends "setVisible" to the item when `visible` differs from what was sent last.
    void setVisible(bool visible);

    QObject* item() const { return m_item.data(); }

signals:
    void raiseZ();

public slots:
    void slotChildViewCreated(QString id);

protected:
    // Invokes the method `name` on `target`, queued, with no argument or one.
    static void invokeQueued(QObject* target, const char* name);
    static void invokeQueued(QObject* target, const char* name, const QVariant& argument);

    bool m_visible = false;
    std::vector<QString> m_pendingChildIds;
    QPointer<QObject> m_item;
};
