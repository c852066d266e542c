#include "node/qmlbaseview.h"

#include <stdexcept>

#include <QVariant>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "node/vobject.h"

namespace {

constexpr int kChildSearchTries = 5;
constexpr int kChildSearchSleepMs = 20;
// Set on an item once a node is linked to it.
const char* const kLinkedProperty = "kinoraNodeLinked";

// On the item's thread: the first descendant of `item` named `name` that no node is linked to
// yet, direct children first. A scene may hold several items of one name at once (two tasks
// of one id, an item still on its way out when the next of its name is made): each report
// builds its node on an item of its own, never on one another node already plays.
QObject* unlinkedChild(QObject* item, const QString& name) {
    const auto unlinked = [](QObject* candidate) {
        return !candidate->property(kLinkedProperty).toBool();
    };
    for (QObject* child : item->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        if (unlinked(child)) {
            return child;
        }
    }
    for (QObject* child : item->findChildren<QObject*>(name)) {
        if (unlinked(child)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

QmlBaseView::QmlBaseView(const SceneItemRef& item, bool hearsChildren) : m_item(item) {
    if (hearsChildren) {
        // A widget's item makes no children and has no such signal: nothing to hear from it.
        connectItemSignals(
            {{scenecontract::childViewCreated, SLOT(slotChildViewCreated(QString))}});
    }
}

void QmlBaseView::connectItemSignals(
    const std::vector<std::pair<scenecontract::Signal, const char*>>& pairs) {
    if (!m_item.isSet()) {
        return;
    }
    // On the item's thread, while this thread waits: neither end can go meanwhile.
    m_item.call([this, &pairs](QObject* item) {
        for (const auto& [signal, slot] : pairs) {
            if (scenecontract::hasSignal(item, signal)) {
                scenecontract::connect(item, signal, this, slot);
            }
        }
    });
}

QmlBaseView::~QmlBaseView() = default;

bool QmlBaseView::createView(const std::string& json) {
    if (!m_item.isSet()) {
        return true;
    }
    const std::string viewName = getViewName();
    m_item.post([viewName, argument = QVariant(QString::fromStdString(json))](QObject* item) {
        LOG_DEBUG("createView: {} qml id {} invoke createItem", viewName,
                  item->objectName().toStdString());
        scenecontract::invoke(item, scenecontract::createItem, Qt::DirectConnection, argument);
    });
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

DispatchOp* QmlBaseView::createChild(const SceneItemRef& childItem, int id) {
    throw std::logic_error("can't be here.");
}

bool QmlBaseView::buildsChildView(const QString&) {
    return true;
}

void QmlBaseView::setVisible(bool visible) {
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    m_item.setVisible(visible);
}

void QmlBaseView::slotChildViewCreated(QString id) {
    if (!m_item.isSet()) {
        return;
    }
    // A node taken out of the tree builds nothing more: its items are being deleted.
    if (const auto* node = dynamic_cast<const VObject*>(this); node && node->inReleasedSubtree()) {
        return;
    }
    // Another node on the same item builds this child: the search below would claim its item.
    if (!buildsChildView(id)) {
        return;
    }
    m_pendingChildIds.push_back(id);
    if (!isAllChildViewCreated()) {
        return;
    }
    const std::vector<QString> pending = std::move(m_pendingChildIds);
    m_pendingChildIds.clear();
    const SceneItemRef parent = m_item;
    for (const QString& childId : pending) {
        SceneItemRef childItem;
        for (int tries = 0; tries < kChildSearchTries;) {
            LOG_DEBUG("child qml view {}, id:{} be created", getChildViewName(),
                      childId.toStdString());
            const bool searched = parent.call([&parent, &childId, &childItem](QObject* item) {
                if (QObject* found = unlinkedChild(item, childId)) {
                    found->setProperty(kLinkedProperty, true);
                    childItem = parent.below(found);
                }
            });
            // This node's own item has gone: nothing below it can be built any more.
            if (!searched) {
                return;
            }
            if (childItem.isSet()) {
                break;
            }
            ++tries;
            sleepMS(kChildSearchSleepMs);
            LOG_DEBUG("child qml is empty, retry time {}", tries);
        }
        if (!childItem.isSet()) {
            continue;
        }
        const int number = childId.toInt();
        LOG_DEBUG("qmlChild id: {} ", number);
        createChild(childItem, number);
        if (const auto* node = dynamic_cast<const VObject*>(this);
            node && node->inReleasedSubtree()) {
            return;
        }
    }
}
