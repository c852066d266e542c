#pragma once

// The schedule root's watch over its play-once task: the last one made is checked every
// kTickMs until it has played through, and then the platform hears that play is complete.
// The task is owned by the task list; the watch only points to it while it is in the list.
// Schedule thread.

#include <QTimer>

class QObject;
class VTask;
class VTaskPlayByOnce;

class PlayOnceWatch {
public:
    static constexpr int kTickMs = 16;

    // The timer is a child of `owner` (the root), so it moves with it to the schedule thread.
    explicit PlayOnceWatch(QObject& owner);

    PlayOnceWatch(const PlayOnceWatch&) = delete;
    PlayOnceWatch& operator=(const PlayOnceWatch&) = delete;

    // Watches `task` from now on, in place of any earlier one.
    void watch(VTaskPlayByOnce* task);
    // Stops watching; the task leaves with the task list.
    void stop();
    // Stops watching when `removed` is the watched task.
    void forget(const VTask* removed);
    // One check: when the watched task has finished, the platform is told and the watch ends
    // (the task stays pointed to, for nothing).
    void check();

private:
    // The play-once task made last; null once it has left the list.
    VTaskPlayByOnce* m_task = nullptr;
    QTimer m_timer;
};
