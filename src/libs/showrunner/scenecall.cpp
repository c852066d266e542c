#include "scenecall.h"
#include "postedwork.h"

#include <condition_variable>
#include <memory>
#include <mutex>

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
    // Posted work and a wait of our own (rather than a blocking queued call): the work's
    // effects reach this thread through the lock below, which race checkers see as well.
    struct Call {
        std::mutex mutex;
        std::condition_variable ran;
        bool done = false;
    };
    auto call = std::make_shared<Call>();
    const bool posted = postWork(context, [&work, call] {
        work();
        std::lock_guard lock(call->mutex);
        call->done = true;
        call->ran.notify_one();
    });
    if (!posted) {
        return false;
    }
    std::unique_lock lock(call->mutex);
    call->ran.wait(lock, [&call] { return call->done; });
    return true;
}
