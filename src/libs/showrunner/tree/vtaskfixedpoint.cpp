/*
 * Drives a task node that can play by geofence. Outside fixed-point play it behaves like the plain
 * task and picks the highest open constraint from the full sorted list. In fixed-point play it
 * builds nothing until insertGeofenceList gathers the constraints whose fence custom id matches
 * into a sorted buffer, and it then plays from that buffer. When a page list reports completion,
 * viewCompleted frees it and starts the buffer's next constraint in rotation. The page lists,
 * m_curConstraint and m_spotConstraint point into one of the two vectors, so replacing the buffer
 * repoints them and the destructor drops the children before the vectors.
 */
#include "tree/vtaskfixedpoint.h"

#include <QObject>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "node/nodelinks.h"
#include "playerbase/validity/avalidhelper.h"
#include "tree/vpagelist.h"

namespace {

// Returns a mutable pointer into the list to the first constraint open by the helper's schedule
// check, or null when none is open.
lw::DispatchConstraint* firstValid(std::vector<lw::DispatchConstraint>& list) {
    for (auto& constraint : list) {
        if (AvalidHelper::getInstance().isScheduleConstrainAvalid(constraint)) {
            return &constraint;
        }
    }
    return nullptr;
}

// A pointer into `from` moves to the entry of the same id in `to` (null when none there).
void repoint(lw::DispatchConstraint*& pointer, const std::vector<lw::DispatchConstraint>* from,
             std::vector<lw::DispatchConstraint>& to) {
    // A null pointer, a null or empty `from`, or a pointer outside `from`'s storage (e.g. one into
    // m_dispatchConstraint) leaves the pointer untouched.
    if (pointer == nullptr || from == nullptr || from->empty() || pointer < from->data() ||
        pointer >= from->data() + from->size()) {
        return;
    }
    // Example: a pointer at from[1] with id 42, and `to` holding id 42 at index 0, gives &to[0].
    // With no id 42 in `to`, the pointer becomes null.
    const int id = pointer->id;
    pointer = nullptr;
    for (auto& constraint : to) {
        if (constraint.id == id) {
            pointer = &constraint;
            return;
        }
    }
}

}  // namespace

VTaskFixedPoint::VTaskFixedPoint(const SceneItemRef& taskItem,
                                 const std::vector<lw::DispatchConstraint>& constraints, int taskId,
                                 VObject* parent, bool isPreview)
    : VTask(parent, NodeOnly{}) {
    const bool fixedPointPlay = GlobalPlayerCfg::instance().isFixedPointPlay();
    // This is only logged: unlike in the plain task, the node is still filled in fixed-point play.
    if (fixedPointPlay && taskId != kUrgentSpotTaskId) {
        LOG_DEBUG("fixed point program not use VTask construct");
    }
    setIdentity(taskId, isPreview);
    m_taskItem = taskItem;
    m_isInsertPlaying = false;
    auto copy = constraints;
    m_dispatchConstraint =
        std::make_unique<std::vector<lw::DispatchConstraint>>(sortPlaylistByPriority(&copy));
    LOG_DEBUG("VTaskFixedPoint construct.");
    // Neither the urgent spot task nor fixed-point play starts a list now; fixed-point play waits
    // for insertGeofenceList to fill the buffer.
    if (taskId == kUrgentSpotTaskId || fixedPointPlay) {
        return;
    }
    if (hasValidTimeWindow(m_dispatchConstraint.get())) {
        createPageList(m_taskItem, *m_dispatchConstraint);
    } else {
        LOG_INFO("playlist crons is not valid.");
    }
}

VTaskFixedPoint::~VTaskFixedPoint() {
    // The page lists may point into the constraint lists: they go first.
    deleteChildren();
    // The pointers are cleared before the vectors are freed, so none is left aimed at freed
    // storage.
    m_list = nullptr;
    m_listSpot = nullptr;
    m_curConstraint = nullptr;
    m_spotConstraint = nullptr;
    m_dispatchConstraint.reset();
    m_dispatchConstraintBuffer.reset();
}

bool VTaskFixedPoint::hasValidTimeWindow(const std::vector<lw::DispatchConstraint>* list) {
    if (list == nullptr) {
        return false;
    }
    for (const auto& constraint : *list) {
        if (AvalidHelper::getInstance().isAvalid(constraint.startTime, constraint.endTime,
                                                 constraint.cron)) {
            return true;
        }
    }
    return false;
}

// These are the plain task's start rules, without its group-id check and spot state. An insert
// starts once and pauses the normal list; a normal list starts only when there is none and no
// insert plays.
void VTaskFixedPoint::startList(const SceneItemRef& taskItem, lw::DispatchConstraint& constraint) {
    if (isInsert(constraint)) {
        if (m_isInsertPlaying) {
            return;
        }
        if (m_list != nullptr) {
            m_list->pause();
        }
        m_spotConstraint = &constraint;
        m_isInsertPlaying = true;
        m_listSpot = new VPageList(taskItem, &constraint.playList, this);
        LOG_DEBUG("The insert iid {}", constraint.playList.id);
        return;
    }
    if (m_list != nullptr || m_isInsertPlaying) {
        return;
    }
    m_curConstraint = &constraint;
    m_curConstraintId = constraint.id;
    LOG_DEBUG("The iid {}", constraint.id);
    m_list = new VPageList(taskItem, &constraint.playList, this);
}

void VTaskFixedPoint::createPageList(const SceneItemRef& taskItem,
                                     std::vector<lw::DispatchConstraint>& list) {
    lw::DispatchConstraint* valid = firstValid(list);
    // No list starts when nothing is open or the open play list is invalid. The first open
    // constraint is the highest-priority one because the list is sorted.
    if (valid == nullptr || !AvalidHelper::getInstance().isPlayListAvalid(valid->playList)) {
        return;
    }
    startList(taskItem, *valid);
}

void VTaskFixedPoint::createNextPageList(const SceneItemRef& taskItem,
                                         std::vector<lw::DispatchConstraint>& list) {
    if (list.empty()) {
        return;
    }
    // Rotates through the list: with 3 entries, index 2 becomes 3 and wraps to 0. After
    // insertGeofenceList resets the index to 0, the first completion starts entry 1.
    ++m_currentIndex;
    if (m_currentIndex >= static_cast<int>(list.size())) {
        m_currentIndex = 0;
    }
    LOG_DEBUG("createNextPageList current index is {}", m_currentIndex);
    lw::DispatchConstraint& next = list[static_cast<std::size_t>(m_currentIndex)];
    auto& validity = AvalidHelper::getInstance();
    // A closed or invalid next entry starts nothing. The next checkInTime then starts a list from
    // the first open constraint of the buffer.
    if (validity.isScheduleConstrainAvalid(next) && validity.isPlayListAvalid(next.playList)) {
        startList(taskItem, next);
    }
}

void VTaskFixedPoint::switchPageList(std::vector<lw::DispatchConstraint>& list) {
    const lw::DispatchConstraint* valid = firstValid(list);
    if (valid == nullptr || isInsert(*valid)) {
        return;
    }
    // If the same constraint still wins, only the children are checked in. Otherwise the old list
    // is released and the highest-priority open constraint starts.
    if (valid->id == m_curConstraintId) {
        DispatchOp::checkInTime();
        return;
    }
    freePageList();
    createPageList(m_taskItem, list);
}

void VTaskFixedPoint::freePageList() {
    LOG_DEBUG("freePageList checkout 1, {}", m_children.size());
    if (m_list != nullptr) {
        VPageList* list = m_list;
        m_list = nullptr;
        // Its own report may be on the stack (a completion inside the tick): deleted later.
        releaseNode(this, list, SceneItemRef());
    }
    LOG_DEBUG("freePageList checkout 2, {}", m_children.size());
    // Every named item under the task item is deleted, insert pages included. m_listSpot is not
    // touched here.
    m_taskItem.call([](QObject* taskItem) {
        const QObjectList children = taskItem->children();
        for (QObject* child : children) {
            const QString name = child->objectName();
            LOG_DEBUG("VSchedule typeid *item:{}, name:{}", child->metaObject()->className(),
                      name.toStdString());
            if (!name.isEmpty()) {
                child->deleteLater();
            }
        }
    });
    m_curConstraint = nullptr;
}

void VTaskFixedPoint::insertGeofenceList(const std::vector<std::string>& customIds) {
    if (!m_dispatchConstraint) {
        LOG_DEBUG("m_dispatchConstraint is empty");
        return;
    }
    // Only non-spot tasks in fixed-point play use geofences. Any other task returns with its lists
    // as they are.
    if (m_taskId == kUrgentSpotTaskId || !GlobalPlayerCfg::instance().isFixedPointPlay()) {
        return;
    }
    LOG_DEBUG("insertGeofenceList for task");
    // The rotation restarts with each new buffer.
    m_currentIndex = 0;
    std::vector<lw::DispatchConstraint> matched;
    // Matches follow the order of customIds and are then sorted by priority. Empty ids are
    // skipped, and a constraint matched by two equal ids is added twice.
    for (const auto& customId : customIds) {
        LOG_DEBUG("updata cId is {}", customId);
        if (customId.empty()) {
            continue;
        }
        for (const auto& constraint : *m_dispatchConstraint) {
            const std::string* fenceId = nullptr;
            switch (constraint.fenceType) {
                case 1:
                    LOG_DEBUG("updata circleFence cId is {}", constraint.circleFence.customId);
                    fenceId = &constraint.circleFence.customId;
                    break;
                case 2:
                    LOG_DEBUG("updata polygonFencec Id is {}", constraint.polygonFence.customId);
                    fenceId = &constraint.polygonFence.customId;
                    break;
                case 3:
                    LOG_DEBUG("updata administrationFence cId is {}",
                              constraint.administrationFence.customId);
                    fenceId = &constraint.administrationFence.customId;
                    break;
                // Fence types other than 1, 2 and 3 never match.
                default:
                    LOG_DEBUG("error fenceType error is {}", constraint.fenceType);
                    continue;
            }
            if (*fenceId == customId) {
                matched.push_back(constraint);
            }
        }
    }
    // No match keeps the old buffer and whatever list is playing.
    if (matched.empty()) {
        LOG_DEBUG("m_dispatchConstraintBuffer is empty");
        return;
    }
    LOG_DEBUG("dispatchConstraintBuffer size is {}", matched.size());
    auto buffer =
        std::make_unique<std::vector<lw::DispatchConstraint>>(sortPlaylistByPriority(&matched));
    // A list that plays a constraint of the old buffer follows it into the new one.
    repoint(m_curConstraint, m_dispatchConstraintBuffer.get(), *buffer);
    repoint(m_spotConstraint, m_dispatchConstraintBuffer.get(), *buffer);
    // The repointing has to come before this move, which frees the old buffer the pointers are
    // compared against.
    m_dispatchConstraintBuffer = std::move(buffer);
    // Starts the buffer's highest open constraint, or only checks the children in when that
    // constraint is already playing.
    switchPageList(*m_dispatchConstraintBuffer);
}

void VTaskFixedPoint::checkInTime() {
    if (m_urgentSpotState) {
        if (m_list != nullptr && !m_list->isPaused()) {
            LOG_DEBUG("m_list pause");
            m_list->pause();
        }
        if (m_listSpot != nullptr && !m_listSpot->isPaused()) {
            LOG_DEBUG("m_listSpot pause");
            m_listSpot->pause();
        }
    }
    const bool fixedPointPlay = GlobalPlayerCfg::instance().isFixedPointPlay();
    // This insert-pages branch reads the full constraint list even in fixed-point play, not the
    // geofence buffer.
    if (m_listSpot == nullptr && !m_spotPageIds.empty() && !m_urgentSpotState) {
        if (hasValidTimeWindow(m_dispatchConstraint.get())) {
            VPageList* before = m_list;
            createPageList(m_taskItem, *m_dispatchConstraint);
            // As in the plain task: a normal list that was already there gets its own check-in
            // while no insert plays, so that it comes back after its play list was closed.
            if (before != nullptr && m_list == before && m_listSpot == nullptr) {
                m_list->checkInTime();
            }
        }
        return;
    }
    // In fixed-point play the playing list is only checked in; changes of constraint come from
    // insertGeofenceList and viewCompleted. Otherwise the full list is re-ranked on every tick.
    if (m_list != nullptr && !m_isInsertPlaying) {
        if (fixedPointPlay) {
            DispatchOp::checkInTime();
        } else if (m_dispatchConstraint) {
            switchPageList(*m_dispatchConstraint);
        }
        return;
    }
    // In fixed-point play the buffer stays null until the first geofence match, so no list starts
    // before then.
    std::vector<lw::DispatchConstraint>* working =
        fixedPointPlay ? m_dispatchConstraintBuffer.get() : m_dispatchConstraint.get();
    if (working != nullptr && hasValidTimeWindow(working) && !m_isInsertPlaying) {
        createPageList(m_taskItem, *working);
    }
}

// Runs when a child reports completion. Outside fixed-point play the buffer is never set, so the
// list is only freed, and the next checkInTime starts a new one from the full list.
void VTaskFixedPoint::viewCompleted(const SceneItemRef&, DispatchOp* child) {
    LOG_DEBUG("VTaskFixedPoint::viewCompleted id is {}", child != nullptr ? child->getId() : -1);
    freePageList();
    if (m_dispatchConstraintBuffer) {
        createNextPageList(m_taskItem, *m_dispatchConstraintBuffer);
    }
}
