#include "front/schedulethread.h"

#include <cstdint>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <common/signalstack.h>
#include <common/spdlogger.h>

#include "showrunner/front/lumoplayermanager.h"
#include "solution/spec/solutionspec.h"
#include "tree/vschedule.h"

namespace {

constexpr int kThreadEndMs = 5000;

}  // namespace

ScheduleThread::ScheduleThread(LumoPlayerManager* manager) : QObject(manager), m_manager(manager) {
    // A stack overflow of the schedule thread still leaves a crash report.
    connect(&m_thread, &QThread::started, &SignalStack::ensureForThisThread);
}

ScheduleThread::~ScheduleThread() {
    end();
}

VSchedule* ScheduleThread::makeRoot(QObject* scene, AiWatermarkRegistry* registry) {
    // A root of an earlier run is freed by the signal destroyPlayer sent it, then deleted on
    // its own thread after that.
    VSchedule* previous = m_root;
    m_root = new VSchedule(scene);
    m_root->setAiWatermarkRegistry(registry);
    m_root->setNeedJudgeSpec(m_needJudgeSpec);
    m_root->moveToThread(&m_thread);
    if (previous != nullptr) {
        disconnect(m_manager, nullptr, previous, nullptr);
        previous->deleteLater();
    }

    VSchedule* root = m_root;
    LumoPlayerManager* manager = m_manager;
    connect(manager, &LumoPlayerManager::sigStartSchedul, root, &VSchedule::start,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigStopSchedul, root, &VSchedule::destory,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigDestorySchedule, root, &VSchedule::free,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigStartSpot, root, &VSchedule::startSpot,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigDestorySpot, root, &VSchedule::destorySpot,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigUpdateMultiPart, root, &VSchedule::slotUpdateMultiPart,
            Qt::QueuedConnection);
    connect(manager, &LumoPlayerManager::sigcontrolPageSwitch, root,
            &VSchedule::slotcontrolPageSwitch, Qt::QueuedConnection);
    connect(
        manager, &LumoPlayerManager::sigSetVideoProgress, root,
        [root](float progress, long time) {
            root->slotSetVideoProgress(progress, static_cast<std::int32_t>(time));
        },
        Qt::QueuedConnection);
    return root;
}

void ScheduleThread::start() {
    if (!m_thread.isRunning()) {
        m_thread.start(QThread::InheritPriority);
    }
}

void ScheduleThread::end() {
    if (m_thread.isRunning()) {
        // The thread ends after the stop it was just sent: its quit is queued behind the stop.
        if (m_root != nullptr && m_root->thread() == &m_thread) {
            QThread* thread = &m_thread;
            QMetaObject::invokeMethod(
                m_root, [thread] { thread->quit(); }, Qt::QueuedConnection);
        } else {
            m_thread.quit();
        }
        // The tree may be waiting on a blocking call into a scene, the current one or one
        // whose window is already going: calls posted to this thread are delivered between
        // short waits, so the thread can always end.
        QDeadlineTimer deadline(kThreadEndMs);
        bool ended = false;
        while (!(ended = m_thread.wait(QDeadlineTimer(10)))) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (deadline.hasExpired()) {
                break;
            }
        }
        if (!ended) {
            LOG_WARN("Thread did not stop gracefully, terminating");
            m_thread.terminate();
            m_thread.wait();
        }
    }
    delete m_root;
    m_root = nullptr;
}

void ScheduleThread::setNeedJudgeSpec(bool need) {
    m_needJudgeSpec = need;
    if (m_root != nullptr) {
        m_root->setNeedJudgeSpec(need);
    }
}

int ScheduleThread::judgeSpec(const lw::PlayDataInfo& data) const {
    return m_root != nullptr ? m_root->judgeSolutionSpec(data)
                             : judgeSolutionSpec(data, m_needJudgeSpec);
}
