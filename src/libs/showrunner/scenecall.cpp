#include "scenecall.h"
#include "postedwork.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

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
    // effects reach this thread through the lock below, which race checkers see as well. The
    // wait ends when the parcel goes, run or not: work posted to an item that is deleted
    // before it runs is dropped with it, and must not leave this thread waiting for ever.
    struct Call {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        bool ran = false;
    };
    struct EndOfCall {
        explicit EndOfCall(std::shared_ptr<Call> c) : call(std::move(c)) {}
        EndOfCall(const EndOfCall&) = delete;
        EndOfCall& operator=(const EndOfCall&) = delete;
        std::shared_ptr<Call> call;
        ~EndOfCall() {
            std::lock_guard lock(call->mutex);
            call->done = true;
            call->ended.notify_one();
        }
    };
    auto call = std::make_shared<Call>();
    const bool posted = postWork(context, [&work, end = std::make_shared<EndOfCall>(call)] {
        work();
        std::lock_guard lock(end->call->mutex);
        end->call->ran = true;
    });
    std::unique_lock lock(call->mutex);
    call->ended.wait(lock, [&call] { return call->done; });
    return posted && call->ran;
}
