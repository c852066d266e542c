/*
 * Root of the play tree. Setters store the outside data in a mailbox. start parses the plan list
 * into a solution, asks the scene's root item to create one task item per task, and drives the
 * tasks with a tick. Task nodes are built in createChild once their items exist, which for
 * ordinary tasks only works after start has succeeded. Calls that may come from other threads are
 * posted to the schedule's thread. Urgent spot, play-once and multi-task updates are handed to
 * helper members that share m_playSolution.
 */
#include "tree/vschedule.h"

#include <algorithm>

#include <QThread>
#include <QVariant>

#include <common/filehelper.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/postedwork.h"
#include "base/shareddefine.h"
#include "media/backgroundmusic.h"
#include "node/scenecontract.h"
#include "playerbase/device/jnihelper.h"
#include "playlog/playlog.h"
#include "scene/aiwatermarkregistry.h"
#include "scene/qmlcallqtcommon.h"
#include "solution/lwdatahelper.h"
#include "solution/protodatahelper.h"
#include "solution/solutionparser.h"
#include "solution/spec/solutionspec.h"
#include "tree/vtask.h"
#include "tree/vtaskfixedpoint.h"
#include "tree/vtaskplaybyonce.h"

// The scene's root item outlives the tree: the work of every item below it is posted to it.
VSchedule::VSchedule(QObject* rootItem) : QmlBaseView(SceneItemRef(rootItem, rootItem)) {
    // Lets PlayDataInfo travel through queued signal and slot connections, such as the by-value
    // argument of slotUpdateMultiPart.
    qRegisterMetaType<lw::PlayDataInfo>();
    LOG_DEBUG("VSchedule construct.");
}

VSchedule::~VSchedule() {
    LOG_DEBUG("VSchedule destruct.");
}

void VSchedule::setPreview(bool preview) {
    // The setters only store values; start, createChild and the spot and update paths read them
    // later.
    m_mailbox.setPreview(preview);
}

void VSchedule::setAiWatermarkRegistry(AiWatermarkRegistry* registry) {
    m_mailbox.setWatermarkRegistry(registry);
}

void VSchedule::setNeedJudgeSpec(bool need) {
    m_mailbox.setNeedJudgeSpec(need);
}

void VSchedule::setPlayDataInfo(const lw::PlayDataInfo& data) {
    m_mailbox.setPlayData(data);
}

void VSchedule::setSpotPlayDataInfo(const lw::PlayDataInfo& data) {
    m_mailbox.setSpotPlayData(data);
}

void VSchedule::setUpdateData(const std::vector<lw::PlayDataInfo>& updates) {
    m_mailbox.setUpdates(updates);
}

void VSchedule::insertGeofenceList(const std::vector<std::string>& geofences) {
    m_mailbox.setGeofences(geofences);
}

lw::PlayDataInfo VSchedule::getPlayDataInfo() const {
    return m_mailbox.playData();
}

bool VSchedule::getStartPlayVaild() const {
    // These getters read m_published, which start fills through publishSolution.
    const bool valid = m_published.startPlayValid();
    LOG_DEBUG("get getStartPlayVaild ret is {}", valid);
    return valid;
}

bool VSchedule::checkHaveProgram() const {
    return m_published.haveProgram();
}

std::string VSchedule::getPagePlayTime() const {
    return m_published.pagePlayTime();
}

int VSchedule::getVideoPosition() const {
    return m_published.videoPosition();
}

// Runs at once on the schedule's own thread; from any other thread the work is posted and the call
// returns before it has run.
void VSchedule::runOnScheduleThread(std::function<void()> work) {
    if (thread() == QThread::currentThread()) {
        work();
        return;
    }
    postWork(this, std::move(work));
}

void VSchedule::pause() {
    runOnScheduleThread([this] {
        for (const auto& task : m_tasks.list()) {
            task->pause();
        }
        if (const auto& spot = m_spot.task()) {
            spot->pause();
        }
        m_tasks.pauseMusic();
    });
}

void VSchedule::resume() {
    runOnScheduleThread([this] {
        for (const auto& task : m_tasks.list()) {
            task->resume();
            // Resuming also clears each task's urgent spot state.
            task->setUrgentSpotState(false);
        }
        if (const auto& spot = m_spot.task()) {
            spot->resume();
        }
        m_tasks.resumeMusic();
    });
}

void VSchedule::switchPage(int index) {
    runOnScheduleThread([this, index] {
        for (const auto& task : m_tasks.list()) {
            task->switchPage(index);
        }
    });
}

std::vector<std::shared_ptr<VTask>> VSchedule::tasks() {
    // Returns shared pointers by value, so the caller can hold tasks while the list changes.
    return m_tasks.copy();
}

// Without a root item nothing is created and false is returned. Otherwise the scene's createItem
// is invoked directly with the JSON, and the result is whether that invoke succeeded.
bool VSchedule::createView(const std::string& json) {
    if (!m_item.isSet()) {
        LOG_DEBUG("VSchedule createView: {} qml id {} invoke createItem", getViewName(), "");
        return false;
    }
    const std::string viewName = getViewName();
    const QVariant argument(QString::fromStdString(json));
    bool invoked = false;
    m_item.call([&viewName, &argument, &invoked](QObject* root) {
        LOG_DEBUG("VSchedule createView: {} qml id {} invoke createItem", viewName,
                  root->objectName().toStdString());
        invoked =
            scenecontract::invoke(root, scenecontract::createItem, Qt::DirectConnection, argument);
    });
    return invoked;
}

// Any earlier play is torn down first, and the play log is started only once. A parse failure
// publishes no solution, reports it and returns -1. A task that cannot be serialised returns 0
// with the earlier task items already requested.
int VSchedule::start() {
    destory();
    if (!m_playLogStarted) {
        PlayLog::getInstance().init(GlobalPlayerCfg::instance().getCfgInfo().playLogPath);
        m_playLogStarted = true;
    }
    setVisible(true);
    const lw::PlayDataInfo data = m_mailbox.playData();
    {
        SolutionParser parser;
        m_playSolution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    }
    if (!m_playSolution) {
        m_published.publishSolution(nullptr);
        JniHelper(nullptr).playParseFail();
        LOG_ERROR("plan list parse error:{}", data.planlistPath);
        return -1;
    }
    m_running = true;
    if (m_mailbox.isPreview()) {
        const QPointer<AiWatermarkRegistry> registry = m_mailbox.watermarkRegistry();
        // The registry lives on the scene's thread: it is asked there whether it is still
        // there.
        const bool visible = m_playSolution->aiWaterMark.visible;
        const int position = m_playSolution->aiWaterMark.position;
        // Only plain values are captured, so the posted work never reads m_playSolution on the
        // scene's thread.
        m_item.post([registry, visible, position](QObject*) {
            if (!registry.isNull()) {
                registry->reset();
                registry->configure(visible, position);
            }
        });
    } else {
        SolutionParser nameReader;
        // The program identity is the plan list file's MD5 plus the solution name.
        PlayLog::setProgramIdentity(false, {FileHelper::getFileMD5Code(data.planlistPath),
                                            nameReader.getSolutionName(data.planlistPath)});
    }
    std::vector<lw::PlayDataInfo> updates = m_mailbox.updatesForStart();
    if (!updates.empty()) {
        updateProgInfo(m_playSolution, std::move(updates));
    }
    modifySolutionData(m_playSolution->tasks);
    LOG_DEBUG("begin calc video spec.");
    QmlCallQtCommon::setFightTimeId(m_playSolution->uuid);
    // Rotated before publishing and before items are requested, so page statistics and pages
    // follow the rotated order.
    rotateToStartPage(*m_playSolution, data.startPage);
    m_published.publishSolution(m_playSolution.get());
    PlayInfo::getInstance()->clearPageMaps();
    for (const auto& task : m_playSolution->tasks) {
        std::string text;
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            return 0;
        }
        LOG_DEBUG("task info:{}", text);
        createView(text);
        fillPageStatistics(task);
    }
    if (m_playSolution->backgroundAudio.enable) {
        m_tasks.setMusic(BackgroundMusic::create(m_playSolution->backgroundAudio.url));
    }
    m_tasks.startTick(GlobalPlayerCfg::instance().isSyncPlay() ? kSyncTickMs : kTickMs);
    return 0;
}

// A negative startPage rotates nothing. Each play list containing that id starts with it and keeps
// its circular order, e.g. ids [1,2,3,4] with startPage 3 become [3,4,1,2].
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

// Page time is keyed by the page's position within its play list, and the position restarts at 0
// for each constraint. A duration page counts its duration once. Any other page counts its longest
// region times its repeatCount, a region being the sum of duration times repeatCount of its
// widgets. E.g. regions of 5000×2+3000 and 8000 give 13000, and repeat 2 gives 26000. The total is
// divided by 1000 before it is stored.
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
    info->setTotalPlayTime(total / 1000);
}

// The urgent spot id is handed to m_spot even when nothing is running. An unknown id or a task
// without constraints gives null. Fixed-point play decides the kind first, then playByOnce on the
// first constraint. The task is owned by m_tasks, and the returned pointer stays valid while it is
// kept there.
DispatchOp* VSchedule::createChild(const SceneItemRef& childItem, int id) {
    LOG_INFO("VSchedule::createChild id: {}, isGeofence: {}, tid: {}", id,
             GlobalPlayerCfg::instance().isFixedPointPlay(),
             reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
    if (id == VTask::kUrgentSpotTaskId) {
        return m_spot.createTask(childItem);
    }
    if (!m_running || !m_playSolution) {
        return nullptr;
    }
    const lw::SolutionTask* item = findTaskItem(m_playSolution->tasks, id);
    if (item == nullptr || item->scheduleConstraints.empty()) {
        return nullptr;
    }
    const auto& constraints = item->scheduleConstraints;
    const bool preview = m_mailbox.isPreview();
    std::shared_ptr<VTask> task;
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        auto fixedPoint =
            std::make_shared<VTaskFixedPoint>(childItem, constraints, id, nullptr, preview);
        fixedPoint->insertGeofenceList(m_mailbox.geofences());
        JniHelper(nullptr).updateFixedPointState(2);
        m_spot.watchOpenWindow();
        task = std::move(fixedPoint);
    } else if (constraints.front().playByOnce) {
        auto once = std::make_shared<VTaskPlayByOnce>(childItem, constraints, id, nullptr);
        m_playOnce.watch(once.get());
        LOG_DEBUG("playByOnce start");
        task = std::move(once);
    } else {
        task = std::make_shared<VTask>(childItem, constraints, id, nullptr, preview);
    }
    // With a pause-type spot, a new task starts in spot state and the music is paused.
    if (GlobalPlayerCfg::instance().getSpotType() == SPOT_TYPE_PAUSE) {
        LOG_DEBUG("createChild set state spot");
        task->setUrgentSpotState(true);
        m_tasks.pauseMusic();
    }
    VTask* const node = task.get();
    m_tasks.add(std::move(task));
    return node;
}

void VSchedule::slotTimerOut() {
    m_tasks.tick();
}

// The tick stops first so no tick runs while tasks are taken out. Dropping the taken list frees
// every task nobody else holds.
void VSchedule::destory() {
    LOG_DEBUG("VSchedule destory.");
    m_tasks.stopTick();
    // The play-once task leaves with the task list.
    m_playOnce.stop();
    m_running = false;
    std::vector<std::shared_ptr<VTask>> released = m_tasks.takeAll();
    released.clear();
    // The music and the task items of a start whose items were never reported go as well.
    m_tasks.setMusic(nullptr);
    m_tasks.deleteTaskItems(QString::fromStdString(URGENT_SPOT_TASK_ID), true);
    LOG_DEBUG("VSchedule destory end");
}

void VSchedule::free() {
    // The spot ends before the rest of the play.
    destorySpot();
    destory();
}

void VSchedule::slotcontrolPageSwitch(int nCmd) {
    LOG_DEBUG("slotcontrolPageSwitch {}", nCmd);
    for (const auto& task : m_tasks.list()) {
        // Forwards the command to every task in turn.
        task->controlPageSwitch(nCmd);
    }
}

void VSchedule::slotSetVideoProgress(float fProgress, std::int32_t time) {
    LOG_DEBUG("slotSetVideoProgress {}", fProgress);
    for (const auto& task : m_tasks.list()) {
        task->setVideoProgress(fProgress, time);
    }
}

// Specification check.

int VSchedule::judgeSolutionSpec(const lw::PlayDataInfo& data) {
    // The spec checks forward to free functions; only the first one adds the mailbox's
    // needJudgeSpec flag.
    return ::judgeSolutionSpec(data, m_mailbox.needJudgeSpec());
}

int VSchedule::judgeSulutionSpec(const std::vector<lw::SolutionTask>& tasks) {
    return ::judgeSulutionSpec(tasks);
}

bool VSchedule::calPrgIsSpecNormal(std::vector<lw::SolutionTask> tasks, int& errCode,
                                   std::string& errMsg, bool check4K) {
    return ::calPrgIsSpecNormal(tasks, errCode, errMsg, check4K);
}

// Fixed-point play.

std::string VSchedule::getFixedPointInfo(const lw::PlayDataInfo& playData) {
    // Reads fixed-point info straight from the given plan list, apart from the solution now
    // playing.
    SolutionParser parser;
    const std::string text =
        parser.getFixPointInfo(playData.planlistPath, playData.mediaPath, playData.pluginPath);
    LOG_DEBUG("get fixedPointInfo is {}", text);
    return text;
}

// Play-once task.

void VSchedule::playByOnceSlotTimerOut() {
    m_playOnce.check();
}

// Urgent spot.

int VSchedule::startSpot() {
    // Passes the current solution, which is null before a successful start.
    return m_spot.start(m_mailbox.spotPlayData(), m_playSolution.get(), m_mailbox.needJudgeSpec());
}

bool VSchedule::checkSpotInTime() const {
    return m_spot.inTime();
}

void VSchedule::slotSpotValidTimerOut() {
    m_spot.checkWindow();
}

void VSchedule::spotSlotTimerOut() {
    m_spot.tick();
}

void VSchedule::applySpotTypeToTasks(const std::string& spotType, bool spotStarted) {
    m_spot.applySpotType(spotType, spotStarted);
}

void VSchedule::destorySpot() {
    m_spot.destroy();
}

void VSchedule::slotCreateSpotEnd(QObject* parentQml, QString name) {
    // A name that is not a decimal number gives id 0.
    const int id = name.toInt(nullptr, 10);
    LOG_DEBUG("VSchedule createSpotTaskCXX id: {} ", id);
    // The handle of the item is made on the item's thread.
    SceneItemRef item;
    m_item.call([this, parentQml, &item](QObject*) { item = m_item.below(parentQml); });
    createChild(item, id);
}

// Multi-task update.

void VSchedule::slotUpdateMultiPart(lw::PlayDataInfo playData) {
    // Updates are applied against the solution now playing and the mailbox's spec flag.
    m_updates.apply(playData, m_playSolution.get(), m_mailbox.needJudgeSpec());
}

bool VSchedule::deleteMultiTask(int taskId) {
    return m_updates.deleteTask(m_playSolution.get(), taskId);
}

bool VSchedule::addMultiTask(std::shared_ptr<lw::PlaySolution> update) {
    return m_updates.addTasks(m_playSolution.get(), update);
}
