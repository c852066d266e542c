#include "node/sceneitemref.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <common/spdlogger.h>

#include "base/postedwork.h"

// Made on the item's thread and never changed afterwards. Other threads read only `context`,
// `thread` (objects of the item's thread that outlive the tree), `address` (a number) and
// `contextIsItem`; the item pointer is read on the item's thread only.
struct SceneItemRef::Link {
    QPointer<QObject> item;
    QObject* context = nullptr;
    // Whether the context is still there. The scene's root outlives the tree it carries, save
    // when the player front replaces the scene while the old tree still stops: then its work
    // is dropped rather than posted to a root that has gone.
    QPointer<QObject> contextGuard;
    QThread* thread = nullptr;
    std::uintptr_t address = 0;
    // No context was given: work goes to the item itself.
    bool contextIsItem = false;
};

SceneItemRef::SceneItemRef(QObject* item, QObject* context) {
    if (item == nullptr) {
        return;
    }
    auto link = std::make_shared<Link>();
    link->item = item;
    link->contextIsItem = context == nullptr;
    link->context = context != nullptr ? context : item;
    link->contextGuard = link->context;
    link->thread = item->thread();
    link->address = reinterpret_cast<std::uintptr_t>(item);
    m_link = std::move(link);
}

SceneItemRef SceneItemRef::below(QObject* item) const {
    if (m_link == nullptr || m_link->contextIsItem) {
        return SceneItemRef(item);
    }
    return SceneItemRef(item, m_link->context);
}

std::uintptr_t SceneItemRef::address() const {
    return m_link == nullptr ? 0 : m_link->address;
}

QObject* SceneItemRef::get() const {
    if (m_link == nullptr) {
        return nullptr;
    }
    if (m_link->thread != QThread::currentThread()) {
        LOG_ERROR("scene item {:x} asked for off its thread", m_link->address);
        return nullptr;
    }
    return m_link->item.data();
}

QObject* SceneItemRef::postTarget() const {
    if (!m_link->contextIsItem) {
        return m_link->contextGuard.isNull() ? nullptr : m_link->context;
    }
    if (m_link->thread == QThread::currentThread()) {
        // On its own thread the item cannot go while the call is posted to it.
        return m_link->item.data();
    }
    // From another thread an item may go while a call is being posted to it: such a handle
    // (made without the scene's root) posts to the application object of the item's thread.
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && application->thread() == m_link->thread) {
        return application;
    }
    LOG_ERROR("scene item {:x} has no context to post to", m_link->address);
    return nullptr;
}

bool SceneItemRef::post(std::function<void(QObject*)> work) const {
    if (m_link == nullptr) {
        return false;
    }
    QObject* target = postTarget();
    if (target == nullptr) {
        return false;
    }
    return postWork(target, [link = m_link, work = std::move(work)] {
        if (QObject* item = link->item.data()) {
            work(item);
        }
    });
}

bool SceneItemRef::call(const std::function<void(QObject*)>& work) const {
    if (m_link == nullptr) {
        return false;
    }
    if (m_link->thread == QThread::currentThread()) {
        QObject* item = m_link->item.data();
        if (item == nullptr) {
            return false;
        }
        work(item);
        return true;
    }
    QObject* target = postTarget();
    if (target == nullptr) {
        return false;
    }
    // Posted work and a wait of our own (rather than a blocking queued call): the work's
    // effects reach this thread through the lock below, which race checkers see as well. The
    // wait ends when the parcel goes, run or not: work posted to a context that is deleted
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
    const bool posted =
        postWork(target, [&work, link = m_link, end = std::make_shared<EndOfCall>(call)] {
            QObject* item = link->item.data();
            if (item == nullptr) {
                return;
            }
            work(item);
            std::lock_guard lock(end->call->mutex);
            end->call->ran = true;
        });
    std::unique_lock lock(call->mutex);
    call->ended.wait(lock, [&call] { return call->done; });
    return posted && call->ran;
}

void SceneItemRef::deleteLater() const {
    if (m_link != nullptr && m_link->thread == QThread::currentThread()) {
        if (QObject* item = m_link->item.data()) {
            item->deleteLater();
        }
        return;
    }
    post([](QObject* item) { item->deleteLater(); });
}
