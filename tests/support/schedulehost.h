#pragma once

// A schedule root on a schedule thread of its own over a headless scene on the calling (GUI)
// thread, as the player front runs it: the root item lives here, the root and its tree there.
// Work is posted to the schedule thread; waiting for it pumps this thread's events, so the
// tree's blocking calls into the scene are served meanwhile. The stop delivers the calls
// posted to the root item while it waits for the schedule thread, so it never hangs.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include "base/globalplayercfg.h"
#include "base/postedwork.h"
#include "support/fakesceneitem.h"
#include "support/privateplaylog.h"
#include "support/scenejournal.h"
#include "support/testapplication.h"
#include "tree/vschedule.h"

namespace testsupport {

class ScheduleHost {
public:
    explicit ScheduleHost(SceneJournal* journal)
        : m_rootItem(new FakeSceneItem(FakeSceneItem::Level::Root, journal, nullptr,
                                       QStringLiteral("rootqml"))) {
        application();
        // The root starts the play log in the configured folder; unset, that would be the
        // working directory's "play_log".
        lw::PlayerCfgInfo cfg = GlobalPlayerCfg::instance().getCfgInfo();
        if (cfg.playLogPath.empty()) {
            cfg.playLogPath = privatePlayLogFolder();
            GlobalPlayerCfg::instance().setCfgInfo(cfg);
        }
        m_root = new VSchedule(m_rootItem.get());
        m_root->moveToThread(&m_thread);
        // The schedule thread's last act, under a lock of ours: whoever waits for the thread
        // then sees everything it did (race checkers included, which do not see Qt's wait).
        QObject::connect(
            &m_thread, &QThread::finished, &m_thread,
            [this] {
                std::lock_guard lock(m_endMutex);
                m_ended = true;
            },
            Qt::DirectConnection);
        m_thread.start();
    }

    ~ScheduleHost() {
        stop();
        delete m_root;
        pump();
    }

    ScheduleHost(const ScheduleHost&) = delete;
    ScheduleHost& operator=(const ScheduleHost&) = delete;

    VSchedule* root() const { return m_root; }
    FakeSceneItem* rootItem() const { return m_rootItem.get(); }
    QThread* thread() { return &m_thread; }

    // Runs `work` on the schedule thread and waits for it, serving the scene meanwhile.
    void run(const std::function<void()>& work) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        postWork(m_root, [work, done] {
            work();
            *done = true;
        });
        waitFor([done] { return done->load(); });
    }

    // Lets the schedule thread finish what is queued to it, and this thread what it was sent.
    void settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            run([] {});
            pump();
        }
    }

    // Serves this thread's events until `condition` holds; false after `seconds`.
    bool waitFor(const std::function<bool()>& condition, int seconds = 20) {
        QDeadlineTimer deadline(seconds * 1000);
        while (!condition()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    static void pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Stops the tree and ends the schedule thread, delivering the calls posted to the root
    // item while waiting. True when the thread ended by itself.
    bool stop() {
        if (!m_thread.isRunning()) {
            return true;
        }
        VSchedule* root = m_root;
        // The thread ends after the stop has run: a quit from here could end its event loop
        // before the posted stop, which would then never run.
        postWork(root, [this, root] {
            root->destory();
            m_thread.quit();
            // Connected after what the tree connected to the thread's end (the play log's last
            // flush), so that the lock covers that too.
            QObject::connect(
                &m_thread, &QThread::finished, &m_thread,
                [this] {
                    std::lock_guard lock(m_endMutex);
                    m_ended = true;
                },
                Qt::DirectConnection);
        });
        QDeadlineTimer deadline(20000);
        while (!m_thread.wait(QDeadlineTimer(5))) {
            QCoreApplication::sendPostedEvents(m_rootItem.get());
            if (deadline.hasExpired()) {
                m_thread.quit();
                return false;
            }
        }
        std::lock_guard lock(m_endMutex);
        pump();
        return m_ended;
    }

private:
    std::mutex m_endMutex;
    bool m_ended = false;
    std::unique_ptr<FakeSceneItem> m_rootItem;
    QThread m_thread;
    VSchedule* m_root = nullptr;
};

}  // namespace testsupport
