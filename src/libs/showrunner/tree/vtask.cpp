/*
 * Drives one task node on the schedule thread. At construction and on each tick, it picks the
 * highest-priority schedule constraint that is open now. It keeps a normal page list for that
 * constraint and, for a SPOTS constraint, an insert page list, both as its children. checkInTime
 * starts lists, switches to a higher constraint that has opened and, while an urgent spot is set,
 * pauses both lists. checkOutTime closes lists whose constraint has closed and deletes their named
 * scene items. The page lists point into the sorted constraint vector the task owns, so that
 * vector must not be resized while they live.
 */
#include "tree/vtask.h"

#include <algorithm>
#include <typeinfo>

#include <QObject>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "playerbase/validity/avalidhelper.h"
#include "tree/vpagelist.h"

namespace {

// This is the helper's schedule check, the one that picks the constraint to play.
// hasValidTimeWindow uses the helper's start/end/cron check instead, so a task can pass that check
// and still find no constraint here.
bool isValidNow(const lw::DispatchConstraint& constraint) {
    return AvalidHelper::getInstance().isScheduleConstrainAvalid(constraint);
}

}  // namespace

VTask::VTask(const SceneItemRef& taskItem, const std::vector<lw::DispatchConstraint>& constraints,
             int taskId, VObject* parent, bool isPreview)
    : DispatchOp(parent, nullptr) {
    m_lineage.underTask = true;
    // In fixed-point play only the urgent spot task is built here. Any other node stays empty (id
    // -1, no item, no constraints) and never creates a page list.
    if (taskId != kUrgentSpotTaskId && GlobalPlayerCfg::instance().isFixedPointPlay()) {
        LOG_DEBUG("fixed point program not use VTask construct");
        return;
    }
    m_taskItem = taskItem;
    setIdentity(taskId, isPreview);
    m_dispatchConstraint = std::make_unique<std::vector<lw::DispatchConstraint>>(constraints);
    *m_dispatchConstraint = sortPlaylistByPriority(m_dispatchConstraint.get());
    LOG_DEBUG("VTask construct.");
    if (hasValidTimeWindow()) {
        createPageList(taskItem);
    } else {
        LOG_INFO("playlist crons is not valid.");
    }
    // An urgent spot whose schedule is already past gets spot play state 2, the same value
    // checkOutTime sets when the spot's normal list closes.
    if (taskId == kUrgentSpotTaskId &&
        AvalidHelper::getInstance().checkScheduleOverTime(m_dispatchConstraint.get())) {
        m_spotPlayState = 2;
        LOG_DEBUG("The urgent spot over time");
    }
}

VTask::VTask(VObject* parent, NodeOnly) : DispatchOp(parent, nullptr) {
    m_lineage.underTask = true;
}

void VTask::setIdentity(int taskId, bool isPreview) {
    m_taskId = taskId;
    m_isPreview = isPreview;
    m_lineage.previewTask = isPreview;
    m_lineage.urgentSpotTask = taskId == kUrgentSpotTaskId;
}

VTask::~VTask() {
    LOG_DEBUG("VTask destruct");
    deleteChildren();
}

std::vector<lw::DispatchConstraint> VTask::sortPlaylistByPriority(
    std::vector<lw::DispatchConstraint>* constraints) {
    LOG_DEBUG("VTask::sortPlaylistByPriority");
    // Works on a copy, so the caller's vector is left as it was. std::sort is not stable, so
    // constraints of equal priority may come out in any order; e.g. priorities 1, 5, 3 become 5,
    // 3, 1.
    std::vector<lw::DispatchConstraint> sorted = *constraints;
    std::sort(sorted.begin(), sorted.end(),
              [](const lw::DispatchConstraint& a, const lw::DispatchConstraint& b) {
                  return a.priority > b.priority;
              });
    std::string text;
    for (auto& constraint : sorted) {
        text += "schedule id = " + std::to_string(constraint.id) +
                "  schedule priority = " + std::to_string(constraint.priority);
        // Only SPOTS constraints have their page ids scaled and recorded. E.g. page 7 becomes 70,
        // and the name "70" is what checkOutTime and deleteNamedItems match against scene item
        // names.
        if (!isInsert(constraint)) {
            continue;
        }
        for (auto& scene : constraint.playList.sceneItems) {
            scene.page.id *= 10;
            const std::string name = std::to_string(scene.page.id);
            LOG_DEBUG("insert spot id {}", name);
            m_spotPageIds.push_back(name);
        }
    }
    LOG_DEBUG("sortPlaylistByPriority over , result = {}", text);
    return sorted;
}

bool VTask::hasValidTimeWindow() {
    // True as soon as any constraint's start/end/cron window is open. False with no constraints,
    // as on a node left empty in fixed-point play.
    if (!m_dispatchConstraint) {
        return false;
    }
    for (const auto& constraint : *m_dispatchConstraint) {
        if (AvalidHelper::getInstance().isAvalid(constraint.startTime, constraint.endTime,
                                                 constraint.cron)) {
            return true;
        }
    }
    return false;
}

bool VTask::isInsert(const lw::DispatchConstraint& constraint) {
    return constraint.type == ScheduleConstraintTypeEnum::SPOTS;
}

const lw::DispatchConstraint* VTask::firstValidConstraint() const {
    if (!m_dispatchConstraint) {
        return nullptr;
    }
    // The vector is sorted by priority, highest first, so the first open constraint is the
    // highest-priority one.
    for (const auto& constraint : *m_dispatchConstraint) {
        if (isValidNow(constraint)) {
            return &constraint;
        }
    }
    return nullptr;
}

void VTask::createPageList(const SceneItemRef& item) {
    if (!m_dispatchConstraint) {
        return;
    }
    // The cast is needed because the page lists, m_curConstraint and m_spotConstraint keep mutable
    // pointers into the task's own constraint vector.
    auto* valid = const_cast<lw::DispatchConstraint*>(firstValidConstraint());
    if (valid == nullptr) {
        return;
    }
    if (!AvalidHelper::getInstance().isPlayListAvalid(valid->playList)) {
        return;
    }
    // The urgent spot task moves from state 0 to 1 once it has an item and an open, valid play
    // list. States 1 and 2 are left as they are.
    if (m_taskId == kUrgentSpotTaskId && m_taskItem.isSet() && m_spotPlayState == 0) {
        m_spotPlayState = 1;
    }
    // At most one insert plays at a time, and it holds the normal list, which checkOutTime resumes
    // when the insert's constraint closes.
    if (isInsert(*valid)) {
        if (m_isInsertPlaying) {
            return;
        }
        if (m_list != nullptr) {
            m_list->pause();
        }
        m_spotConstraint = valid;
        m_isInsertPlaying = true;
        m_listSpot = new VPageList(item, &valid->playList, this);
        LOG_DEBUG("The insert iid {}", valid->playList.id);
        return;
    }
    // An existing normal list is never replaced here. Switching to another constraint goes through
    // checkInTime, which deletes the old list first.
    if (m_list != nullptr || m_isInsertPlaying) {
        return;
    }
    m_curConstraint = valid;
    m_curConstraintId = valid->id;
    const auto& scenes = valid->playList.sceneItems;
    // A play list whose first scene has a positive group id gets no page list. Synchronised play
    // is switched off globally, and the constraint stays recorded with m_list still null.
    if (!scenes.empty() && scenes.front().groupId > 0) {
        GlobalPlayerCfg::instance().setSyncPlay(false);
        return;
    }
    LOG_DEBUG("The iid {}", valid->id);
    m_list = new VPageList(item, &valid->playList, this);
}

void VTask::checkInTime() {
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
    // A task with insert pages only tries to start lists while neither an insert nor an urgent
    // spot plays, and it never reaches the priority switch below.
    if (m_listSpot == nullptr && !m_spotPageIds.empty() && !m_urgentSpotState) {
        if (hasValidTimeWindow()) {
            VPageList* before = m_list;
            createPageList(m_taskItem);
            // A normal list that was already there gets its own check-in while no insert
            // plays, so that it can come back after its play list was closed for a while.
            if (before != nullptr && m_list == before && m_listSpot == nullptr) {
                m_list->checkInTime();
            }
        }
        return;
    }
    // Without a normal list, or while an insert holds it, the children are not checked in. A new
    // normal list starts only when no insert plays.
    if (m_list == nullptr || m_isInsertPlaying) {
        if (hasValidTimeWindow() && !m_isInsertPlaying) {
            createPageList(m_taskItem);
        }
        return;
    }
    const lw::DispatchConstraint* valid = firstValidConstraint();
    if (valid == nullptr || isInsert(*valid)) {
        return;
    }
    // If the same constraint still wins, only the children get their check-in. A different winner
    // means a higher-priority constraint opened or the current one closed, and the list is rebuilt
    // for the winner.
    if (valid->id == m_curConstraintId) {
        DispatchOp::checkInTime();
        return;
    }
    deletePageList(m_list);
    m_list = nullptr;
    LOG_DEBUG("has higher pagelist, change");
    // With keepSpotPages false, every named item under the task item is deleted, insert pages
    // included.
    deleteNamedItems("VSchedule typeid *item:{}, name:{}", false);
    m_curConstraint = nullptr;
    createPageList(m_taskItem);
}

void VTask::checkOutTime() {
    bool insertEnded = false;
    // The insert is handled first. insertEnded keeps the normal list from closing in the same
    // pass, so at most one list closes per call.
    if (m_listSpot != nullptr && m_isInsertPlaying && m_spotConstraint != nullptr &&
        !isValidNow(*m_spotConstraint)) {
        LOG_DEBUG("checkout insert");
        deletePageList(m_listSpot);
        m_listSpot = nullptr;
        m_isInsertPlaying = false;
        // The lambda reads a copy of the insert names, not the member.
        const std::vector<std::string> spotPageIds = m_spotPageIds;
        m_taskItem.call([&spotPageIds](QObject* taskItem) {
            for (QObject* child : taskItem->children()) {
                const std::string name = child->objectName().toStdString();
                LOG_DEBUG("VSchedule spot typeid *item:{}, name:{}",
                          child->metaObject()->className(), name);
                if (std::find(spotPageIds.begin(), spotPageIds.end(), name) != spotPageIds.end()) {
                    LOG_DEBUG("Delete page {}", name);
                    child->deleteLater();
                }
            }
        });
        m_spotConstraint = nullptr;
        // The normal list stays paused while an urgent spot holds the task;
        // setUrgentSpotState(false) resumes it later.
        if (m_list != nullptr && !m_urgentSpotState) {
            m_list->resume();
        }
        insertEnded = true;
    }
    if (!insertEnded && m_list != nullptr && m_curConstraint != nullptr &&
        !isValidNow(*m_curConstraint)) {
        LOG_DEBUG("checkout 1, {}", m_children.size());
        deletePageList(m_list);
        m_list = nullptr;
        LOG_DEBUG("checkout 2, {}", m_children.size());
        // Here the insert pages are kept, so insert items under the same task item survive the end
        // of the normal list.
        deleteNamedItems("VSchedule typeid *item:{}, name:{}", true);
        m_curConstraint = nullptr;
        if (m_taskId == kUrgentSpotTaskId) {
            m_spotPlayState = 2;
            LOG_DEBUG("urgent spot end");
        }
    }
    // The base check-out runs only while a list is left.
    if (m_list != nullptr || m_listSpot != nullptr) {
        DispatchOp::checkOutTime();
    }
}

void VTask::deletePageList(VPageList* list) {
    if (list == nullptr) {
        return;
    }
    // The list is removed from the children before the delete, so the child list never holds a
    // freed pointer. The delete happens at once, unlike the fixed-point task's deferred release.
    removeChild(list);
    delete list;
}

void VTask::deleteNamedItems(const char* logText, bool keepSpotPages) {
    const std::vector<std::string> spotPageIds = m_spotPageIds;
    m_taskItem.call([&spotPageIds, logText, keepSpotPages](QObject* taskItem) {
        for (QObject* child : taskItem->children()) {
            if (child == nullptr) {
                continue;
            }
            const std::string name = child->objectName().toStdString();
            LOG_DEBUG(fmt::runtime(logText), child->metaObject()->className(), name);
            if (keepSpotPages &&
                std::find(spotPageIds.begin(), spotPageIds.end(), name) != spotPageIds.end()) {
                continue;
            }
            // Items with an empty object name are never deleted.
            if (!name.empty()) {
                child->deleteLater();
            }
        }
    });
}

void VTask::setUrgentSpotState(bool on) {
    m_urgentSpotState = on;
    // Turning the spot on only sets the flag; the next checkInTime pauses the lists. Turning it
    // off resumes every paused list at once, insert and normal alike.
    if (on) {
        return;
    }
    bool resumed = false;
    if (m_list != nullptr && m_list->isPaused()) {
        m_list->resume();
        resumed = true;
    }
    if (m_listSpot != nullptr && m_listSpot->isPaused()) {
        m_listSpot->resume();
        resumed = true;
    }
    if (resumed) {
        LOG_DEBUG("spot resume");
    }
}

void VTask::setVisible(bool visible) {
    if (m_list != nullptr) {
        m_list->setVisible(visible);
    }
}

void VTask::setColor(const QString& color) {
    m_taskItem.setColor(color);
}

void VTask::switchPage(int index) {
    if (m_list != nullptr) {
        m_list->switchPage(index);
    }
}

TaskFacts VTask::facts() const {
    TaskFacts facts;
    for (VObject* node : m_children) {
        // One fact entry per page list child, in child order: none, one or two.
        if (const auto* list = dynamic_cast<const VPageList*>(node)) {
            facts.push_back(list->facts());
        }
    }
    return facts;
}
