/*
 * A timer polls the watched play-once task. The first finish it finds is reported once, since the
 * timer then stops.
 */
#include "tree/playoncewatch.h"

#include <common/spdlogger.h>

#include "playerbase/device/jnihelper.h"
#include "tree/vtaskplaybyonce.h"

PlayOnceWatch::PlayOnceWatch(QObject& owner) : m_timer(&owner) {
    // The timer is the connection's context, so the slot runs on the timer's thread and follows it
    // when it moves.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { check(); });
}

void PlayOnceWatch::watch(VTaskPlayByOnce* task) {
    m_task = task;
    m_timer.start(kTickMs);
}

void PlayOnceWatch::stop() {
    m_timer.stop();
    m_task = nullptr;
}

void PlayOnceWatch::forget(const VTask* removed) {
    if (removed != nullptr && m_task != nullptr && static_cast<const VTask*>(m_task) == removed) {
        stop();
    }
}

void PlayOnceWatch::check() {
    if (m_task == nullptr || !m_task->isFinished()) {
        return;
    }
    JniHelper(nullptr).playComplete();
    LOG_DEBUG("PlaybyOnce finish");
    m_timer.stop();
}
