/*
 * Links a schedule-tree node to its scene item. The node asks the item to create children and
 * sends visibility changes, each as a queued call by method name. When the item reports a child
 * id, the node looks the child up by object name, retrying briefly, and builds it through
 * createChild once isAllChildViewCreated allows. The base name methods and createChild throw, so a
 * subclass that takes part in the handshake overrides them.
 */
#include "qmlbaseview.h"

#include <stdexcept>

#include <QVariant>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "scenecall.h"
#include "vobject.h"

namespace {

constexpr int kChildSearchTries = 5;
constexpr int kChildSearchSleepMs = 20;

}  // namespace

QmlBaseView::QmlBaseView(QObject* item) : m_item(item) {
    // A widget's item makes no children and has no such signal: nothing to hear from it.
    if (item != nullptr && item->metaObject()->indexOfSignal("childViewCreated(QString)") >= 0) {
        connect(item, SIGNAL(childViewCreated(QString)), this, SLOT(slotChildViewCreated(QString)),
                Qt::AutoConnection);
    }
}

QmlBaseView::~QmlBaseView() = default;

bool QmlBaseView::createView(const std::string& json) {
    QObject* target = m_item.data();
    if (target == nullptr) {
        // Without an item there is nothing to ask, and the call still answers success.
        return true;
    }
    LOG_DEBUG("createView: {} qml id {} invoke createItem", getViewName(),
              target->objectName().toStdString());
    invokeQueued(target, "createItem", QVariant(QString::fromStdString(json)));
    return true;
}

bool QmlBaseView::isAllChildViewCreated() {
    return true;
}

std::string QmlBaseView::getChildViewName() {
    throw std::logic_error("can't be here.");
}

std::string QmlBaseView::getViewName() {
    throw std::logic_error("can't be here.");
}

DispatchOp* QmlBaseView::createChild(QObject* childItem, int id) {
    throw std::logic_error("can't be here.");
}

void QmlBaseView::setVisible(bool visible) {
    // m_visible starts false, so a first setVisible(false) sends nothing; the flag is updated even
    // when the item is gone.
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    invokeQueued(m_item.data(), "setVisible", QVariant(visible));
}

void QmlBaseView::slotChildViewCreated(QString id) {
    if (m_item.isNull()) {
        return;
    }
    // A node taken out of the tree builds nothing more: its items are being deleted.
    if (const auto* node = dynamic_cast<const VObject*>(this); node && node->inReleasedSubtree()) {
        return;
    }
    m_pendingChildIds.push_back(id);
    if (!isAllChildViewCreated()) {
        return;
    }
    // The ids are taken out first, so ids reported while children are being built collect in a
    // fresh list.
    const std::vector<QString> pending = std::move(m_pendingChildIds);
    m_pendingChildIds.clear();
    for (const QString& childId : pending) {
        QObject* childItem = nullptr;
        // Up to 5 misses with a 20 ms sleep after each: about 100 ms per child before it is
        // skipped.
        for (int tries = 0; tries < kChildSearchTries;) {
            LOG_DEBUG("child qml view {}, id:{} be created", getChildViewName(),
                      childId.toStdString());
            QObject* parentItem = m_item.data();
            SceneCall::run(parentItem, [parentItem, &childId, &childItem] {
                childItem = parentItem->findChild<QObject*>(childId);
            });
            if (childItem != nullptr) {
                break;
            }
            ++tries;
            sleepMS(kChildSearchSleepMs);
            LOG_DEBUG("child qml is empty, retry time {}", tries);
        }
        if (childItem == nullptr) {
            continue;
        }
        // QString::toInt gives 0 for an id that is not a number.
        const int number = childId.toInt();
        LOG_DEBUG("qmlChild id: {} ", number);
        createChild(childItem, number);
        // Building a child may lose the item; the remaining ids are then abandoned.
        if (m_item.isNull()) {
            return;
        }
    }
}

void QmlBaseView::invokeQueued(QObject* target, const char* name) {
    if (target != nullptr) {
        QMetaObject::invokeMethod(target, name, Qt::QueuedConnection);
    }
}

void QmlBaseView::invokeQueued(QObject* target, const char* name, const QVariant& argument) {
    if (target != nullptr) {
        QMetaObject::invokeMethod(target, name, Qt::QueuedConnection, Q_ARG(QVariant, argument));
    }
}
