/*
 * Copies are built outside the lock and swapped in under it. Readers take the shared pointers
 * under the lock and use them after, so the lock is held only for a pointer copy.
 */
#include "tree/publishedplay.h"

#include "playerbase/jsonserializer/model/playsolution.h"
#include "playerbase/validity/avalidhelper.h"

void PublishedPlay::publishSolution(const lw::PlaySolution* solution) {
    std::shared_ptr<const lw::PlaySolution> copy;
    if (solution != nullptr) {
        copy = std::make_shared<const lw::PlaySolution>(*solution);
    }
    std::lock_guard lock(m_mutex);
    m_solution = std::move(copy);
}

void PublishedPlay::publishTasks(const std::vector<std::shared_ptr<TaskFactsBox>>& boxes) {
    // The flag is an atomic of its own and is set before the boxes are swapped in; an empty list
    // gives false.
    m_startPlayValid = !boxes.empty();
    std::lock_guard lock(m_mutex);
    m_facts = boxes;
}

bool PublishedPlay::haveProgram() const {
    std::shared_ptr<const lw::PlaySolution> solution;
    {
        std::lock_guard lock(m_mutex);
        solution = m_solution;
    }
    if (!solution) {
        return false;
    }
    auto& validity = AvalidHelper::getInstance();
    for (const auto& task : solution->tasks) {
        // Per task, only its first valid schedule constraint counts. A valid play list there
        // answers true; otherwise the next task is tried.
        for (const auto& constraint : task.scheduleConstraints) {
            if (!validity.isScheduleConstrainAvalid(constraint)) {
                continue;
            }
            if (validity.isPlayListAvalid(constraint.playList)) {
                return true;
            }
            break;
        }
    }
    return false;
}

std::string PublishedPlay::pagePlayTime() const {
    std::shared_ptr<TaskFactsBox> last;
    {
        std::lock_guard lock(m_mutex);
        if (!m_facts.empty()) {
            last = m_facts.back();
        }
    }
    return last ? composePagePlayTime(*last->snapshot()) : std::string();
}

int PublishedPlay::videoPosition() const {
    std::vector<std::shared_ptr<TaskFactsBox>> boxes;
    {
        std::lock_guard lock(m_mutex);
        boxes = m_facts;
    }
    // Boxes are read in list order, and the first non-zero position wins. The answer is 0 when all
    // are zero or there are none.
    for (const auto& box : boxes) {
        const int position = composeVideoPosition(*box->snapshot());
        if (position != 0) {
            return position;
        }
    }
    return 0;
}
