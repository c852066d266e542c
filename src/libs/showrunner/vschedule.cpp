/*
 * Drives one play of a solution on the schedule thread. start clears the previous run, parses the
 * plan list, moves each play list to the start page, publishes a copy of the solution, sends each
 * task's JSON to the scene's createItem, and then starts the tick timer. Each task item the scene
 * reports comes back through createChild, which pairs a VTask node with a TaskFactsBox at the same
 * index. Every tick checks each node's out and in times and copies its facts into its box. The
 * queries read only what was published under m_publishMutex, so they never touch the nodes.
 */
#include "vschedule.h"

#include <algorithm>

#include <QThread>
#include <QTimer>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <common/filehelper.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "aiwatermarkregistry.h"
#include "backgroundmusic.h"
#include "globalplayercfg.h"
#include "lwdatahelper.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/validity/avalidhelper.h"
#include "playinfo.h"
#include "playlog.h"
#include "postedwork.h"
#include "protodatahelper.h"
#include "qmlcallqtcommon.h"
#include "scenecall.h"
#include "solutionparser.h"
#include "vtask.h"

namespace {

// Object name of the root's child item that destory keeps; it is compared as text only.
const char* const kSpotItemName = "88888888";

// Serialises only the TaskItem base of the task to compact JSON (indent -1). The strict handler
// throws on invalid UTF-8, and any exception returns false with `text` left unchanged.
bool taskItemToJson(const lw::SolutionTask& task, std::string& text) {
    try {
        nlohmann::json j;
        lw::to_json(j, static_cast<const lw::TaskItem&>(task));
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

VSchedule::VSchedule(QObject* rootItem) : QmlBaseView(rootItem) {
    LOG_DEBUG("VSchedule construct.");
}

VSchedule::~VSchedule() {
    LOG_DEBUG("VSchedule destruct.");
}

void VSchedule::setPreview(bool preview) {
    m_isPreview = preview;
}

void VSchedule::setAiWatermarkRegistry(AiWatermarkRegistry* registry) {
    std::lock_guard lock(m_dataMutex);
    m_aiWatermarkRegistry = registry;
}

void VSchedule::setNeedJudgeSpec(bool need) {
    m_needJudgeSpec = need;
}

void VSchedule::setPlayDataInfo(const lw::PlayDataInfo& data) {
    std::lock_guard lock(m_dataMutex);
    m_playDataInfo = data;
}

void VSchedule::setSpotPlayDataInfo(const lw::PlayDataInfo& data) {
    std::lock_guard lock(m_dataMutex);
    m_spotPlayData = data;
}

// m_updatePending marks a list that arrived since the last start; start drops a list that was not
// sent again and then resets the flag.
void VSchedule::setUpdateData(const std::vector<lw::PlayDataInfo>& updates) {
    std::lock_guard lock(m_dataMutex);
    m_updateList = updates;
    m_updatePending = true;
}

void VSchedule::insertGeofenceList(const std::vector<std::string>& geofences) {
    std::lock_guard lock(m_dataMutex);
    m_geofenceList = geofences;
}

lw::PlayDataInfo VSchedule::getPlayDataInfo() const {
    std::lock_guard lock(m_dataMutex);
    return m_playDataInfo;
}

// Reads the atomic that publishTasks sets whenever the node list changes, so no lock is needed.
bool VSchedule::getStartPlayVaild() const {
    const bool valid = m_startPlayValid;
    LOG_DEBUG("get getStartPlayVaild ret is {}", valid);
    return valid;
}

// The shared pointer is copied under the lock so the validity checks run without holding it. A
// task counts when its first valid constraint has a valid play list.
bool VSchedule::checkHaveProgram() const {
    std::shared_ptr<const lw::PlaySolution> solution;
    {
        std::lock_guard lock(m_publishMutex);
        solution = m_publishedSolution;
    }
    if (!solution) {
        return false;
    }
    auto& validity = AvalidHelper::getInstance();
    for (const auto& task : solution->tasks) {
        for (const auto& constraint : task.scheduleConstraints) {
            if (!validity.isScheduleConstrainAvalid(constraint)) {
                continue;
            }
            if (validity.isPlayListAvalid(constraint.playList)) {
                return true;
            }
            // Only a task's first valid constraint is tried; an invalid play list there moves on
            // to the next task.
            break;
        }
    }
    return false;
}

// Uses the facts of the most recently created task; returns an empty string before any task has
// been reported.
std::string VSchedule::getPagePlayTime() const {
    std::shared_ptr<TaskFactsBox> last;
    {
        std::lock_guard lock(m_publishMutex);
        if (!m_publishedFacts.empty()) {
            last = m_publishedFacts.back();
        }
    }
    return last ? composePagePlayTime(*last->snapshot()) : std::string();
}

// The box vector is copied under the lock and read outside it. The first non-zero position in
// creation order wins; the result is 0 when there are no tasks or none has a position.
int VSchedule::getVideoPosition() const {
    std::vector<std::shared_ptr<TaskFactsBox>> boxes;
    {
        std::lock_guard lock(m_publishMutex);
        boxes = m_publishedFacts;
    }
    for (const auto& box : boxes) {
        const int position = composeVideoPosition(*box->snapshot());
        if (position != 0) {
            return position;
        }
    }
    return 0;
}

// Runs the work at once when called on this object's thread, and queues it there otherwise, so
// pause, resume and switchPage touch the nodes on the schedule thread.
void VSchedule::runOnScheduleThread(std::function<void()> work) {
    if (thread() == QThread::currentThread()) {
        work();
        return;
    }
    postWork(this, std::move(work));
}

void VSchedule::pause() {
    runOnScheduleThread([this] {
        for (const auto& task : m_taskList) {
            task->pause();
        }
        if (m_backgroundAudio) {
            m_backgroundAudio->pause();
        }
    });
}

void VSchedule::resume() {
    runOnScheduleThread([this] {
        for (const auto& task : m_taskList) {
            task->resume();
            // Resuming also clears the urgent-spot state that createChild sets under the PAUSE
            // spot type.
            task->setUrgentSpotState(false);
        }
        if (m_backgroundAudio) {
            m_backgroundAudio->resume();
        }
    });
}

void VSchedule::switchPage(int index) {
    runOnScheduleThread([this, index] {
        for (const auto& task : m_taskList) {
            task->switchPage(index);
        }
    });
}

// Returns a copy of the pointer list made under m_taskMutex, so callers can loop over it while
// nodes are added.
std::vector<std::shared_ptr<VTask>> VSchedule::tasks() {
    std::lock_guard lock(m_taskMutex);
    return m_taskList;
}

// The JSON goes to the QML createItem as a QString in a QVariant, with a direct connection inside
// SceneCall::run. Returns false when the root item is gone or the invocation fails.
bool VSchedule::createView(const std::string& json) {
    QObject* root = m_item.data();
    LOG_DEBUG("VSchedule createView: {} qml id {} invoke createItem", getViewName(),
              root == nullptr ? std::string() : root->objectName().toStdString());
    if (root == nullptr) {
        return false;
    }
    const QVariant argument(QString::fromStdString(json));
    bool invoked = false;
    SceneCall::run(root, [root, &argument, &invoked] {
        invoked = QMetaObject::invokeMethod(root, "createItem", Qt::DirectConnection,
                                            Q_ARG(QVariant, argument));
    });
    return invoked;
}

int VSchedule::start() {
    SceneCall::setRootItem(m_item.data());
    // Clears any earlier run first, so its nodes, boxes and scene items don't mix with the new
    // ones.
    destory();
    if (!m_playLogStarted) {
        PlayLog::getInstance().init(GlobalPlayerCfg::instance().getCfgInfo().playLogPath);
        m_playLogStarted = true;
    }
    setVisible(true);
    // A copy taken under m_dataMutex, so setters on other threads can't change it partway through
    // a start.
    const lw::PlayDataInfo data = getPlayDataInfo();
    {
        SolutionParser parser;
        m_playSolution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    }
    // A parse failure also clears the published solution, so checkHaveProgram reports no program.
    // m_running stays false, so createChild rejects items.
    if (!m_playSolution) {
        {
            std::lock_guard lock(m_publishMutex);
            m_publishedSolution.reset();
        }
        JniHelper(nullptr).playParseFail();
        LOG_ERROR("plan list parse error:{}", data.planlistPath);
        return -1;
    }
    m_running = true;
    if (m_isPreview) {
        // The pointer is copied under the lock. The posted work checks its QPointer again because
        // the registry may be deleted before the work runs on the registry's thread.
        QPointer<AiWatermarkRegistry> registry;
        {
            std::lock_guard lock(m_dataMutex);
            registry = m_aiWatermarkRegistry;
        }
        if (!registry.isNull()) {
            const bool visible = m_playSolution->aiWaterMark.visible;
            const int position = m_playSolution->aiWaterMark.position;
            postWork(registry.data(), [registry, visible, position] {
                if (!registry.isNull()) {
                    registry->reset();
                    registry->configure(visible, position);
                }
            });
        }
    } else {
        SolutionParser nameReader;
        PlayLog::setProgramIdentity(false, {FileHelper::getFileMD5Code(data.planlistPath),
                                            nameReader.getSolutionName(data.planlistPath)});
    }
    {
        std::lock_guard lock(m_dataMutex);
        // A list stored before an earlier start and not sent again is dropped. A list set since
        // the last start survives this start only, because the flag is reset here.
        if (!m_updatePending && !m_updateList.empty()) {
            m_updateList.clear();
        }
        m_updatePending = false;
    }
    modifySolutionData(m_playSolution->tasks);
    LOG_DEBUG("begin calc video spec.");
    QmlCallQtCommon::setFightTimeId(m_playSolution->uuid);
    // Rotation happens before publishing and before serialising, so the queries and the scene see
    // the same page order.
    rotateToStartPage(*m_playSolution, data.startPage);
    {
        std::lock_guard lock(m_publishMutex);
        // Publishes an immutable copy, so later edits to m_playSolution never reach readers on
        // other threads.
        m_publishedSolution = std::make_shared<const lw::PlaySolution>(*m_playSolution);
    }
    PlayInfo::getInstance()->clearPageMaps();
    for (const auto& task : m_playSolution->tasks) {
        std::string text;
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            // This return leaves m_backgroundAudio and m_tickTimer unset.
            return 0;
        }
        LOG_DEBUG("task info:{}", text);
        createView(text);
        fillPageStatistics(task);
    }
    if (m_playSolution->backgroundAudio.enable) {
        m_backgroundAudio = BackgroundMusic::create(m_playSolution->backgroundAudio.url);
    }
    // In sync play, ticks every 16 ms so at least one tick lands in the 31 ms window that
    // slotTimerOut accepts each second; otherwise it ticks every 100 ms.
    m_tickTimer = std::make_shared<QTimer>();
    connect(m_tickTimer.get(), &QTimer::timeout, this, &VSchedule::slotTimerOut);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    m_tickTimer->start(GlobalPlayerCfg::instance().isSyncPlay() ? kSyncTickMs : kTickMs);
    return 0;
}

// Moves the scene whose id equals startPage to the front while keeping the cyclic order, so ids
// 1,2,3,4 with startPage 3 become 3,4,1,2. A negative startPage, an absent id or one already first
// leaves the list as is.
void VSchedule::rotateToStartPage(lw::PlaySolution& solution, int startPage) {
    if (startPage < 0) {
        return;
    }
    for (auto& task : solution.tasks) {
        for (auto& constraint : task.scheduleConstraints) {
            auto& scenes = constraint.playList.sceneItems;
            const auto it =
                std::find_if(scenes.begin(), scenes.end(),
                             [startPage](const lw::Scene& s) { return s.id == startPage; });
            if (it != scenes.end() && it != scenes.begin()) {
                std::rotate(scenes.begin(), it, scenes.end());
            }
        }
    }
}

// A duration-rule page counts its own duration once. For other pages, one pass takes as long as
// the longest region, a region being the sum of duration × repeatCount over its widgets. For
// example, regions of 10000 and 15000 with a page repeatCount of 2 give 30000. Indexes restart at
// 0 for each constraint.
void VSchedule::fillPageStatistics(const lw::SolutionTask& task) {
    PlayInfo* info = PlayInfo::getInstance();
    std::int64_t total = 0;
    for (const auto& constraint : task.scheduleConstraints) {
        int index = 0;
        for (const auto& scene : constraint.playList.sceneItems) {
            if (scene.rules == playrule::kDuration) {
                total += scene.duration;
                info->insertPageTime(index, scene.duration);
                info->insertPageRepeatCount(index, 1);
            } else {
                std::int64_t pageTime = 0;
                for (const auto& region : scene.page.widgetContainers) {
                    std::int64_t sum = 0;
                    for (const auto& widget : region.contents.widgets) {
                        // Widened to 64 bits before multiplying so the product cannot overflow
                        // int.
                        sum += static_cast<std::int64_t>(widget.duration) * widget.repeatCount;
                    }
                    pageTime = std::max(pageTime, sum);
                }
                LOG_DEBUG("pageTime:{} scene.iRepeatCount", pageTime);
                total += scene.repeatCount * pageTime;
                info->insertPageRepeatCount(index, scene.repeatCount);
                info->insertPageTime(index, pageTime * scene.repeatCount);
            }
            ++index;
        }
    }
    // Integer division, so a total of 30500 is stored as 30.
    info->setTotalPlayTime(total / 1000);
}

DispatchOp* VSchedule::createChild(QObject* childItem, int id) {
    LOG_INFO("VSchedule::createChild id: {}, isGeofence: {}, tid: {}", id,
             GlobalPlayerCfg::instance().isFixedPointPlay(),
             reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
    // Items reported while not running, before a parse, or for the urgent spot id get no node, and
    // neither do unknown ids or tasks without constraints.
    if (!m_running || !m_playSolution || id == VTask::kUrgentSpotTaskId) {
        return nullptr;
    }
    const auto& items = m_playSolution->tasks;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [id](const lw::SolutionTask& task) { return task.id == id; });
    if (it == items.end() || it->scheduleConstraints.empty()) {
        return nullptr;
    }
    auto task = std::make_shared<VTask>(childItem, it->scheduleConstraints, id, nullptr,
                                        m_isPreview.load());
    // Under the PAUSE spot type a new node starts in urgent-spot state and the music is paused;
    // resume clears both.
    if (GlobalPlayerCfg::instance().getSpotType() == "PAUSE") {
        LOG_DEBUG("createChild set state spot");
        task->setUrgentSpotState(true);
        if (m_backgroundAudio) {
            m_backgroundAudio->pause();
        }
    }
    {
        std::lock_guard lock(m_taskMutex);
        m_taskList.push_back(task);
        // Each node gets a box at the same index, which publishFacts relies on to pair them.
        m_factsBoxes.push_back(std::make_shared<TaskFactsBox>());
    }
    // Publishes the new box list and turns getStartPlayVaild true.
    publishTasks();
    return task.get();
}

void VSchedule::slotTimerOut() {
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        const std::int64_t now = LumoTime::getCurrentMilliseconds();
        const int groupId = GlobalPlayerCfg::instance().getGroupId();
        // The first tick after the group id changes runs at once. Otherwise, with now % 1000 at 45
        // the tick is skipped, and at 20 it runs.
        if (groupId != m_lastGroupId) {
            m_lastGroupId = groupId;
        } else if (now % 1000 > kSyncWindowMs) {
            return;
        }
    }
    {
        std::lock_guard lock(m_taskMutex);
        for (const auto& entry : m_taskList) {
            const std::shared_ptr<VTask> task = entry;
            task->checkOutTime();
            task->checkInTime();
        }
    }
    // Facts are published after every node has checked its times on this tick.
    publishFacts();
}

void VSchedule::destory() {
    LOG_DEBUG("VSchedule destory.");
    if (m_tickTimer) {
        m_tickTimer->stop();
    }
    m_running = false;
    std::vector<std::shared_ptr<VTask>> released;
    {
        std::lock_guard lock(m_taskMutex);
        // Nodes are swapped out under the lock and released after publishTasks, so they are
        // destroyed outside m_taskMutex.
        released.swap(m_taskList);
        m_factsBoxes.clear();
    }
    publishTasks();
    released.clear();
    // The music and the task items of a start whose items were never reported go as well.
    m_backgroundAudio.reset();
    // Deletes each named child of the root through deleteLater; unnamed children and the spot item
    // stay.
    QObject* root = m_item.data();
    SceneCall::run(root, [root] {
        const QObjectList children = root->children();
        for (QObject* item : children) {
            const QString name = item->objectName();
            if (name.isEmpty() || name == QLatin1String(kSpotItemName)) {
                continue;
            }
            LOG_DEBUG("VSchedule typeid *item:{}, name:{}", item->metaObject()->className(),
                      name.toStdString());
            item->deleteLater();
        }
    });
    LOG_DEBUG("VSchedule destory end");
}

void VSchedule::free() {
    // Exactly the same teardown as destory.
    destory();
}

void VSchedule::slotcontrolPageSwitch(int nCmd) {
    LOG_DEBUG("slotcontrolPageSwitch {}", nCmd);
    for (const auto& task : m_taskList) {
        task->controlPageSwitch(nCmd);
    }
}

void VSchedule::slotSetVideoProgress(float fProgress, std::int32_t time) {
    LOG_DEBUG("slotSetVideoProgress {}", fProgress);
    for (const auto& task : m_taskList) {
        task->setVideoProgress(fProgress, time);
    }
}

// Runs on the schedule thread after the node or box lists change. Readers get a new copy of the
// box pointers, so they share the boxes but not the vector.
void VSchedule::publishTasks() {
    m_startPlayValid = !m_taskList.empty();
    std::lock_guard lock(m_publishMutex);
    m_publishedFacts = m_factsBoxes;
}

void VSchedule::publishFacts() {
    // Task i pairs with box i; bounding by both sizes keeps a mismatch from reading past either
    // vector.
    for (std::size_t i = 0; i < m_taskList.size() && i < m_factsBoxes.size(); ++i) {
        m_factsBoxes[i]->publish(m_taskList[i]->facts());
    }
}
