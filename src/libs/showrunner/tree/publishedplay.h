#pragma once

// What the schedule thread publishes for the player front's queries: whether tasks play, an
// immutable copy of the solution in play, and each task's page facts box. The schedule thread
// replaces the copies whole; the queries take them under the lock and read them outside it, so
// a query never waits for the tree.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "node/pagefacts.h"

namespace lw {
struct PlaySolution;
}

class PublishedPlay {
public:
    // Schedule thread. A copy of `solution`, or none.
    void publishSolution(const lw::PlaySolution* solution);
    // Schedule thread. The facts boxes of the tasks in play, in list order.
    void publishTasks(const std::vector<std::shared_ptr<TaskFactsBox>>& boxes);

    // Any thread: whether tasks play.
    bool startPlayValid() const { return m_startPlayValid; }
    // Any thread: whether some task of the solution has a valid play list now.
    bool haveProgram() const;
    // On the thread of the scene items: the last task's page-play-time text, and the first
    // non-zero video position of the tasks.
    std::string pagePlayTime() const;
    int videoPosition() const;

private:
    std::atomic<bool> m_startPlayValid{false};
    // Guards the two published copies (not what they point to: both are replaced whole).
    mutable std::mutex m_mutex;
    std::shared_ptr<const lw::PlaySolution> m_solution;
    std::vector<std::shared_ptr<TaskFactsBox>> m_facts;
};
