#include "scenecall.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace {

thread_local QPointer<QObject> t_rootItem;

}  // namespace

void SceneCall::setRootItem(QObject* root) {
    t_rootItem = root;
}

QObject* SceneCall::rootItem() {
    return t_rootItem.data();
}

bool SceneCall::run(QObject* item, const std::function<void()>& work) {
    if (item == nullptr) {
        return false;
    }
    if (item->thread() == QThread::currentThread()) {
        work();
        return true;
    }
    QObject* context = t_rootItem.data();
    if (context == nullptr || context->thread() != item->thread()) {
        context = item;
    }
    return QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
}
