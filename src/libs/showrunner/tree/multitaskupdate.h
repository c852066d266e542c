#pragma once

// The schedule root's multi-task updates while the solution plays: one task item is added,
// replaced (the new one goes to the end, with a new scene item) or deleted (its node and every
// scene item of its id go), the other tasks playing on. With the specification check on, an
// add or a replacement that would exceed the device is refused and its code reported.
// Schedule thread.

#include <memory>

#include "showrunner/base/playdatainfo.h"

namespace lw {
struct PlaySolution;
}

class PlayOnceWatch;
class PublishedPlay;
class QmlBaseView;
class ScheduleTasks;

class MultiTaskUpdate {
public:
    // New task items are requested from `root`'s item; each change of the solution is
    // published to `published`.
    MultiTaskUpdate(QmlBaseView& root, ScheduleTasks& tasks, PlayOnceWatch& playOnce,
                    PublishedPlay& published);

    MultiTaskUpdate(const MultiTaskUpdate&) = delete;
    MultiTaskUpdate& operator=(const MultiTaskUpdate&) = delete;

    // Applies the update whose notice `playData.extraInfoPath` names to `solution`; nothing
    // without a solution or with a notice, plan list or type that cannot apply.
    void apply(const lw::PlayDataInfo& playData, lw::PlaySolution* solution, bool judgeSpec);
    // Removes the task item of the id from `solution`, its node and every scene item named by
    // the id. True.
    bool deleteTask(lw::PlaySolution* solution, int taskId);
    // Appends the update's task items to `solution` and asks the scene for their items; false
    // without either, or when one cannot be written as JSON.
    bool addTasks(lw::PlaySolution* solution, const std::shared_ptr<lw::PlaySolution>& update);

private:
    QmlBaseView& m_root;
    ScheduleTasks& m_tasks;
    PlayOnceWatch& m_playOnce;
    PublishedPlay& m_published;
};
