/*
 * The task list and the facts boxes keep equal length and order under one mutex. Each change
 * republishes the boxes to PublishedPlay. Each tick walks the tasks under the lock, then pushes
 * every task's facts into its box.
 */
#include "tree/scheduletasks.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "media/backgroundmusic.h"
#include "node/sceneitemref.h"
#include "tree/publishedplay.h"
#include "tree/vtask.h"

namespace {

// The item of the preview scene that holds the task items; the player scene keeps them
// directly under its root.
const char* const kTaskAreaName = "displayArea";

}  // namespace

ScheduleTasks::ScheduleTasks(QObject& owner, const SceneItemRef& rootItem, PublishedPlay& published)
    : m_rootItem(rootItem), m_published(published), m_tickTimer(&owner) {
    // Precise timing keeps ticks close to the interval, so they can land inside the 31 ms sync
    // window.
    m_tickTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_tickTimer, &QTimer::timeout, &m_tickTimer, [this] { tick(); });
}

ScheduleTasks::~ScheduleTasks() = default;

void ScheduleTasks::startTick(int intervalMs) {
    m_tickTimer.start(intervalMs);
}

void ScheduleTasks::stopTick() {
    m_tickTimer.stop();
}

void ScheduleTasks::tick() {
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        const std::int64_t now = LumoTime::getCurrentMilliseconds();
        const int groupId = GlobalPlayerCfg::instance().getGroupId();
        // A new group id acts at once, whatever the time. Otherwise a time ending in 678 ms gives
        // 678 > 30 and the tick is skipped, while one ending in 020 gives 20 and it acts. Every
        // tick inside the window acts, so the interval decides how often that happens each second.
        if (groupId != m_lastGroupId) {
            m_lastGroupId = groupId;
        } else if (now % 1000 > kSyncWindowMs) {
            return;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        for (const auto& entry : m_taskList) {
            const std::shared_ptr<VTask> task = entry;
            task->checkOutTime();
            task->checkInTime();
        }
    }
    publishFacts();
}

void ScheduleTasks::add(std::shared_ptr<VTask> task) {
    {
        std::lock_guard lock(m_mutex);
        m_taskList.push_back(std::move(task));
        // One fresh box per task is pushed together with it under the lock, so index i of both
        // vectors is the same task.
        m_factsBoxes.push_back(std::make_shared<TaskFactsBox>());
    }
    publishTasks();
}

std::shared_ptr<VTask> ScheduleTasks::remove(int taskId) {
    std::shared_ptr<VTask> removed;
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_taskList.size(); ++i) {
            if (m_taskList[i]->getTaskId() == taskId) {
                removed = m_taskList[i];
                // Both vectors lose index i together to stay in step, and only the first task of
                // the id is removed.
                m_taskList.erase(m_taskList.begin() + static_cast<std::ptrdiff_t>(i));
                m_factsBoxes.erase(m_factsBoxes.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    publishTasks();
    return removed;
}

std::vector<std::shared_ptr<VTask>> ScheduleTasks::takeAll() {
    std::vector<std::shared_ptr<VTask>> taken;
    {
        std::lock_guard lock(m_mutex);
        // The swap leaves the list empty in one step. The boxes are dropped and an empty set is
        // published, so startPlayValid turns false.
        taken.swap(m_taskList);
        m_factsBoxes.clear();
    }
    publishTasks();
    return taken;
}

std::vector<std::shared_ptr<VTask>> ScheduleTasks::copy() const {
    std::lock_guard lock(m_mutex);
    return m_taskList;
}

void ScheduleTasks::pauseMusic() {
    if (m_backgroundAudio) {
        m_backgroundAudio->pause();
    }
}

void ScheduleTasks::resumeMusic() {
    if (m_backgroundAudio) {
        m_backgroundAudio->resume();
    }
}

void ScheduleTasks::hold(const char* logText) {
    // The list is walked without the lock, and logText is logged once per task.
    for (const auto& task : m_taskList) {
        LOG_DEBUG(fmt::runtime(logText));
        task->setUrgentSpotState(true);
    }
    pauseMusic();
}

void ScheduleTasks::release(const char* logText) {
    for (const auto& task : m_taskList) {
        LOG_DEBUG(fmt::runtime(logText));
        task->setUrgentSpotState(false);
    }
    resumeMusic();
}

void ScheduleTasks::deleteTaskItems(const QString& name, bool exceptName) {
    m_rootItem.call([&name, exceptName](QObject* root) {
        QObject* area = root->findChild<QObject*>(QString::fromLatin1(kTaskAreaName));
        const QObjectList children = (area != nullptr ? area : root)->children();
        for (QObject* item : children) {
            const QString itemName = item->objectName();
            // With exceptName false, items not named `name` are skipped and the matches deleted.
            // With true, the matches are skipped and every other named item is deleted.
            if (itemName.isEmpty() || (itemName == name) == exceptName) {
                continue;
            }
            LOG_DEBUG("VSchedule typeid *item:{}, name:{}", item->metaObject()->className(),
                      itemName.toStdString());
            // deleteLater defers the deletion, so the pointers in the copied children list stay
            // valid through the loop.
            item->deleteLater();
        }
    });
}

void ScheduleTasks::publishTasks() {
    m_published.publishTasks(m_factsBoxes);
}

void ScheduleTasks::publishFacts() {
    // The bound on both sizes keeps a mismatch from indexing past either vector.
    for (std::size_t i = 0; i < m_taskList.size() && i < m_factsBoxes.size(); ++i) {
        m_factsBoxes[i]->publish(m_taskList[i]->facts());
    }
}
