#pragma once

// The schedule root's urgent spot: a second plan list played as one extra task (id 88888888,
// kept out of the task list) beside the normal play. Its start asks the scene for the spot's
// task item; the spot tick then reports the spot's begin and end to the platform and applies
// the spot type to the normal tasks ("STOP" hides them, "PAUSE" holds them and the music while
// the spot's window is open, anything else lets them play), and ticks the spot task itself.
// At the end the spot is taken down and the held tasks released (in synchronised play the
// whole solution starts again instead). Schedule thread.

#include <memory>
#include <string>

#include <QTimer>

#include "showrunner/base/playdatainfo.h"

namespace lw {
struct PlaySolution;
}

class SceneItemRef;
class ScheduleTasks;
class VSchedule;
class VTask;

class UrgentSpot {
public:
    static constexpr int kTickMs = 16;

    // The timers are children of `root`, so they move with it to the schedule thread. The
    // spot asks `root` for its item and, in synchronised play, to start again at its end.
    UrgentSpot(VSchedule& root, ScheduleTasks& tasks);
    ~UrgentSpot();

    UrgentSpot(const UrgentSpot&) = delete;
    UrgentSpot& operator=(const UrgentSpot&) = delete;

    // Starts the spot of `data` (a running one ends first, keeping the spot type): -1 when its
    // plan list does not parse or lacks the spot's task, or, with `judgeSpec`, when the spot
    // and the tasks of `normal` exceed the media limit; else 0, the item requested and the
    // spot tick and the window check running.
    int start(const lw::PlayDataInfo& data, const lw::PlaySolution* normal, bool judgeSpec);
    // Timers stopped; with a spot task, the task and the spot's solution dropped, its scene
    // item deleted, held tasks released (without synchronised play) and the spot type back to
    // "NORMAL".
    void destroy();
    // Whether the first schedule constraint of the spot solution's first task is open now.
    bool inTime() const;
    // What the spot type does to the normal tasks when the spot starts or ends.
    void applySpotType(const std::string& spotType, bool spotStarted);
    // The spot's task node for the reported item; null without the spot's task item.
    VTask* createTask(const SceneItemRef& childItem);
    const std::shared_ptr<VTask>& task() const { return m_task; }
    // For a fixed-point task made while the spot's window is open: the window check runs (if
    // it does not already).
    void watchOpenWindow();

    // The spot tick: begin and end of the spot, then the spot task's check-out and check-in.
    void tick();
    // The window check: once the window is open, the spot takes its colour and a "PAUSE"
    // spot holds the normal play; the check then ends.
    void checkWindow();

private:
    // Drops the spot's solution and answers -1: held tasks go on ("PAUSE") and the platform
    // hears that the spot is over.
    int refuse(const std::string& planListPath);

    VSchedule& m_root;
    ScheduleTasks& m_tasks;
    std::shared_ptr<VTask> m_task;
    std::shared_ptr<lw::PlaySolution> m_solution;
    QTimer m_tickTimer;
    QTimer m_windowTimer;
};
