#include "tree/vschedule.h"

#include <algorithm>

#include <QThread>
#include <QTimer>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <common/filehelper.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/postedwork.h"
#include "media/backgroundmusic.h"
#include "node/scenecontract.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/validity/avalidhelper.h"
#include "playlog/playlog.h"
#include "scene/aiwatermarkregistry.h"
#include "scene/qmlcallqtcommon.h"
#include "solution/lwdatahelper.h"
#include "solution/mediacount.h"
#include "solution/protodatahelper.h"
#include "solution/solutionparser.h"
#include "solution/spec/solutionspec.h"
#include "tree/vtask.h"
#include "tree/vtaskfixedpoint.h"
#include "tree/vtaskplaybyonce.h"

namespace {

const char* const kSpotItemName = "88888888";
// The item of the preview scene that holds the task items; the player scene keeps them
// directly under its root.
const char* const kTaskAreaName = "displayArea";
const char* const kSpotTypeNormal = "NORMAL";
const char* const kSpotTypePause = "PAUSE";
const char* const kSpotTypeStop = "STOP";
// The platform's code of an urgent spot over the media limit.
constexpr int kSpotOverMediaLimit = 80;
constexpr int kMediaOverSpec = 48;

void stopTimer(std::shared_ptr<QTimer>& timer) {
    if (timer) {
        timer->stop();
        timer.reset();
    }
}

const lw::SolutionTask* findTaskItem(const std::vector<lw::SolutionTask>& tasks, int id) {
    const auto it = std::find_if(tasks.begin(), tasks.end(),
                                 [id](const lw::SolutionTask& task) { return task.id == id; });
    return it == tasks.end() ? nullptr : &*it;
}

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

// The scene's root item outlives the tree: the work of every item below it is posted to it.
VSchedule::VSchedule(QObject* rootItem) : QmlBaseView(SceneItemRef(rootItem, rootItem)) {
    qRegisterMetaType<lw::PlayDataInfo>();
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

void VSchedule::setUpdateData(const std::vector<lw::PlayDataInfo>& updates) {
    std::lock_guard lock(m_dataMutex);
    m_updateList.clear();
    m_updatePending = true;
    m_updateList = updates;
    LOG_DEBUG("set update data {}", m_updateList.size());
}

void VSchedule::insertGeofenceList(const std::vector<std::string>& geofences) {
    std::lock_guard lock(m_dataMutex);
    m_geofenceList = geofences;
}

lw::PlayDataInfo VSchedule::getPlayDataInfo() const {
    std::lock_guard lock(m_dataMutex);
    return m_playDataInfo;
}

bool VSchedule::getStartPlayVaild() const {
    const bool valid = m_startPlayValid;
    LOG_DEBUG("get getStartPlayVaild ret is {}", valid);
    return valid;
}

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
            break;
        }
    }
    return false;
}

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
        if (m_spotTask) {
            m_spotTask->pause();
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
            task->setUrgentSpotState(false);
        }
        if (m_spotTask) {
            m_spotTask->resume();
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

std::vector<std::shared_ptr<VTask>> VSchedule::tasks() {
    std::lock_guard lock(m_taskMutex);
    return m_taskList;
}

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

int VSchedule::start() {
    destory();
    if (!m_playLogStarted) {
        PlayLog::getInstance().init(GlobalPlayerCfg::instance().getCfgInfo().playLogPath);
        m_playLogStarted = true;
    }
    setVisible(true);
    const lw::PlayDataInfo data = getPlayDataInfo();
    {
        SolutionParser parser;
        m_playSolution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    }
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
        QPointer<AiWatermarkRegistry> registry;
        {
            std::lock_guard lock(m_dataMutex);
            registry = m_aiWatermarkRegistry;
        }
        // The registry lives on the scene's thread: it is asked there whether it is still
        // there.
        const bool visible = m_playSolution->aiWaterMark.visible;
        const int position = m_playSolution->aiWaterMark.position;
        m_item.post([registry, visible, position](QObject*) {
            if (!registry.isNull()) {
                registry->reset();
                registry->configure(visible, position);
            }
        });
    } else {
        SolutionParser nameReader;
        PlayLog::setProgramIdentity(false, {FileHelper::getFileMD5Code(data.planlistPath),
                                            nameReader.getSolutionName(data.planlistPath)});
    }
    std::vector<lw::PlayDataInfo> updates;
    {
        std::lock_guard lock(m_dataMutex);
        if (!m_updatePending && !m_updateList.empty()) {
            m_updateList.clear();
        }
        m_updatePending = false;
        updates = m_updateList;
    }
    if (!updates.empty()) {
        updateProgInfo(m_playSolution, std::move(updates));
    }
    modifySolutionData(m_playSolution->tasks);
    LOG_DEBUG("begin calc video spec.");
    QmlCallQtCommon::setFightTimeId(m_playSolution->uuid);
    rotateToStartPage(*m_playSolution, data.startPage);
    publishSolution();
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
        m_backgroundAudio = BackgroundMusic::create(m_playSolution->backgroundAudio.url);
    }
    m_tickTimer = std::make_shared<QTimer>();
    connect(m_tickTimer.get(), &QTimer::timeout, this, &VSchedule::slotTimerOut);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    m_tickTimer->start(GlobalPlayerCfg::instance().isSyncPlay() ? kSyncTickMs : kTickMs);
    return 0;
}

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

DispatchOp* VSchedule::createChild(const SceneItemRef& childItem, int id) {
    LOG_INFO("VSchedule::createChild id: {}, isGeofence: {}, tid: {}", id,
             GlobalPlayerCfg::instance().isFixedPointPlay(),
             reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
    if (id == VTask::kUrgentSpotTaskId) {
        const lw::SolutionTask* spot =
            m_spotSolution ? findTaskItem(m_spotSolution->tasks, id) : nullptr;
        if (spot == nullptr) {
            return nullptr;
        }
        m_spotTask =
            std::make_shared<VTask>(childItem, spot->scheduleConstraints, id, nullptr, false);
        return m_spotTask.get();
    }
    if (!m_running || !m_playSolution) {
        return nullptr;
    }
    const lw::SolutionTask* item = findTaskItem(m_playSolution->tasks, id);
    if (item == nullptr || item->scheduleConstraints.empty()) {
        return nullptr;
    }
    const auto& constraints = item->scheduleConstraints;
    std::shared_ptr<VTask> task;
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        auto fixedPoint = std::make_shared<VTaskFixedPoint>(childItem, constraints, id, nullptr,
                                                            m_isPreview.load());
        std::vector<std::string> geofences;
        {
            std::lock_guard lock(m_dataMutex);
            geofences = m_geofenceList;
        }
        fixedPoint->insertGeofenceList(geofences);
        JniHelper(nullptr).updateFixedPointState(2);
        if (checkSpotInTime()) {
            LOG_DEBUG("spot is playing");
            if (!m_spotValidTimer) {
                m_spotValidTimer = makeTimer(&VSchedule::slotSpotValidTimerOut, kSpotTickMs);
            }
        } else {
            LOG_DEBUG("spot is not play");
        }
        task = std::move(fixedPoint);
    } else if (constraints.front().playByOnce) {
        auto once = std::make_shared<VTaskPlayByOnce>(childItem, constraints, id, nullptr);
        m_playByOnceTask = once.get();
        m_playByOnceTimer = makeTimer(&VSchedule::playByOnceSlotTimerOut, kPlayByOnceTickMs);
        LOG_DEBUG("playByOnce start");
        task = std::move(once);
    } else {
        task = std::make_shared<VTask>(childItem, constraints, id, nullptr, m_isPreview.load());
    }
    if (GlobalPlayerCfg::instance().getSpotType() == kSpotTypePause) {
        LOG_DEBUG("createChild set state spot");
        task->setUrgentSpotState(true);
        if (m_backgroundAudio) {
            m_backgroundAudio->pause();
        }
    }
    {
        std::lock_guard lock(m_taskMutex);
        m_taskList.push_back(task);
        m_factsBoxes.push_back(std::make_shared<TaskFactsBox>());
    }
    publishTasks();
    return task.get();
}

std::shared_ptr<QTimer> VSchedule::makeTimer(void (VSchedule::*slot)(), int intervalMs) {
    auto timer = std::make_shared<QTimer>();
    connect(timer.get(), &QTimer::timeout, this, slot);
    timer->start(intervalMs);
    return timer;
}

void VSchedule::slotTimerOut() {
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        const std::int64_t now = LumoTime::getCurrentMilliseconds();
        const int groupId = GlobalPlayerCfg::instance().getGroupId();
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
    publishFacts();
}

void VSchedule::destory() {
    LOG_DEBUG("VSchedule destory.");
    if (m_tickTimer) {
        m_tickTimer->stop();
    }
    stopTimer(m_playByOnceTimer);
    // The play-once task leaves with the task list.
    m_playByOnceTask = nullptr;
    m_running = false;
    std::vector<std::shared_ptr<VTask>> released;
    {
        std::lock_guard lock(m_taskMutex);
        released.swap(m_taskList);
        m_factsBoxes.clear();
    }
    publishTasks();
    released.clear();
    // The music and the task items of a start whose items were never reported go as well.
    m_backgroundAudio.reset();
    deleteRootItems(QString::fromLatin1(kSpotItemName), true);
    LOG_DEBUG("VSchedule destory end");
}

void VSchedule::deleteRootItems(const QString& name, bool exceptName) {
    m_item.call([&name, exceptName](QObject* root) {
        QObject* area = root->findChild<QObject*>(QString::fromLatin1(kTaskAreaName));
        const QObjectList children = (area != nullptr ? area : root)->children();
        for (QObject* item : children) {
            const QString itemName = item->objectName();
            if (itemName.isEmpty() || (itemName == name) == exceptName) {
                continue;
            }
            LOG_DEBUG("VSchedule typeid *item:{}, name:{}", item->metaObject()->className(),
                      itemName.toStdString());
            item->deleteLater();
        }
    });
}

void VSchedule::free() {
    destorySpot();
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

void VSchedule::publishTasks() {
    m_startPlayValid = !m_taskList.empty();
    std::lock_guard lock(m_publishMutex);
    m_publishedFacts = m_factsBoxes;
}

void VSchedule::publishFacts() {
    for (std::size_t i = 0; i < m_taskList.size() && i < m_factsBoxes.size(); ++i) {
        m_factsBoxes[i]->publish(m_taskList[i]->facts());
    }
}

void VSchedule::publishSolution() {
    std::shared_ptr<const lw::PlaySolution> copy;
    if (m_playSolution) {
        copy = std::make_shared<const lw::PlaySolution>(*m_playSolution);
    }
    std::lock_guard lock(m_publishMutex);
    m_publishedSolution = std::move(copy);
}

// Specification check.

int VSchedule::judgeSolutionSpec(const lw::PlayDataInfo& data) {
    return ::judgeSolutionSpec(data, m_needJudgeSpec.load());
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
    SolutionParser parser;
    const std::string text =
        parser.getFixPointInfo(playData.planlistPath, playData.mediaPath, playData.pluginPath);
    LOG_DEBUG("get fixedPointInfo is {}", text);
    return text;
}

// Play-once task.

void VSchedule::playByOnceSlotTimerOut() {
    if (m_playByOnceTask == nullptr || !m_playByOnceTask->isFinished()) {
        return;
    }
    JniHelper(nullptr).playComplete();
    LOG_DEBUG("PlaybyOnce finish");
    stopTimer(m_playByOnceTimer);
}

// Urgent spot.

int VSchedule::startSpot() {
    auto& cfg = GlobalPlayerCfg::instance();
    const std::string spotType = cfg.getSpotType();
    if (m_spotTask) {
        destorySpot();
        cfg.setSpotType(spotType);
    }
    lw::PlayDataInfo data;
    {
        std::lock_guard lock(m_dataMutex);
        data = m_spotPlayData;
    }
    {
        SolutionParser parser;
        m_spotSolution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    }
    if (!m_spotSolution) {
        return refuseSpot(data.planlistPath);
    }
    // Without its task the spot would hold normal play with nothing to end it.
    if (findTaskItem(m_spotSolution->tasks, VTask::kUrgentSpotTaskId) == nullptr) {
        LOG_ERROR("spot plan list without task {}:{}", VTask::kUrgentSpotTaskId, data.planlistPath);
        return refuseSpot(data.planlistPath);
    }
    {
        SolutionParser nameReader;
        PlayLog::setProgramIdentity(true, {FileHelper::getFileMD5Code(data.planlistPath),
                                           nameReader.getSolutionName(data.planlistPath)});
    }
    if (m_needJudgeSpec) {
        std::vector<lw::SolutionTask> tasks;
        if (m_playSolution) {
            tasks = m_playSolution->tasks;
        }
        if (!m_spotSolution->tasks.empty()) {
            tasks.push_back(m_spotSolution->tasks.front());
        }
        if (calSolutionMediaCount(tasks)) {
            JniHelper(nullptr).prgSpecAbnormal(kSpotOverMediaLimit);
            LOG_ERROR("The urgentspot media count over spec");
            return -1;
        }
    }
    for (const auto& task : m_spotSolution->tasks) {
        std::string text;
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            return -1;
        }
        createView(text);
    }
    m_spotTimer = makeTimer(&VSchedule::spotSlotTimerOut, kSpotTickMs);
    m_spotValidTimer = makeTimer(&VSchedule::slotSpotValidTimerOut, kSpotTickMs);
    return 0;
}

int VSchedule::refuseSpot(const std::string& planListPath) {
    m_spotSolution.reset();
    if (GlobalPlayerCfg::instance().getSpotType() == kSpotTypePause) {
        releaseHeldTasks("startSpot jsonerror set state spot resume");
    }
    JniHelper(nullptr).setSpotState(2);
    LOG_ERROR("spot plan list parse error:{}", planListPath);
    return -1;
}

void VSchedule::releaseHeldTasks(const char* logText) {
    for (const auto& task : m_taskList) {
        LOG_DEBUG(fmt::runtime(logText));
        task->setUrgentSpotState(false);
    }
    if (m_backgroundAudio) {
        m_backgroundAudio->resume();
    }
}

bool VSchedule::checkSpotInTime() const {
    if (!m_spotSolution || m_spotSolution->tasks.empty() ||
        m_spotSolution->tasks.front().scheduleConstraints.empty()) {
        return false;
    }
    const auto& first = m_spotSolution->tasks.front().scheduleConstraints.front();
    if (!AvalidHelper::getInstance().isAvalid(first.startTime, first.endTime, first.cron)) {
        return false;
    }
    LOG_DEBUG("urgent spot is playing");
    return true;
}

void VSchedule::slotSpotValidTimerOut() {
    if (!checkSpotInTime()) {
        return;
    }
    if (m_spotTask) {
        m_spotTask->setColor(QString::fromStdString(m_spotSolution->tasks.front().backgroundColor));
    }
    if (GlobalPlayerCfg::instance().getSpotType() == kSpotTypePause) {
        for (const auto& task : m_taskList) {
            LOG_DEBUG("startSpot set state spot");
            task->setUrgentSpotState(true);
        }
        if (m_backgroundAudio) {
            m_backgroundAudio->pause();
        }
    }
    stopTimer(m_spotValidTimer);
}

void VSchedule::spotSlotTimerOut() {
    if (m_spotTask && m_spotTask->getSpotPlayState() == 1) {
        m_spotTask->setSpotPlayState(0);
        applySpotTypeToTasks(GlobalPlayerCfg::instance().getSpotType(), true);
        JniHelper(nullptr).setSpotState(1);
    } else if (m_spotTask && m_spotTask->getSpotPlayState() == 2) {
        m_spotTask->setSpotPlayState(0);
        applySpotTypeToTasks(GlobalPlayerCfg::instance().getSpotType(), false);
        JniHelper(nullptr).setSpotState(2);
        destorySpot();
        if (GlobalPlayerCfg::instance().isSyncPlay()) {
            start();
        } else {
            releaseHeldTasks("spotSlotTimerOut set state spot");
        }
    }
    if (m_spotTask) {
        // The spot task is ticked here, not by the root's tick; hold it while it runs.
        const std::shared_ptr<VTask> spot = m_spotTask;
        spot->checkOutTime();
        spot->checkInTime();
    }
}

void VSchedule::applySpotTypeToTasks(const std::string& spotType, bool spotStarted) {
    for (const auto& task : m_taskList) {
        if (spotType == kSpotTypePause) {
            continue;
        }
        if (spotType == kSpotTypeStop) {
            task->setVisible(!spotStarted);
        } else {
            task->resume();
        }
    }
}

void VSchedule::destorySpot() {
    LOG_DEBUG("VSchedule deleteSpot");
    stopTimer(m_spotTimer);
    stopTimer(m_spotValidTimer);
    if (!m_spotTask) {
        return;
    }
    m_spotTask.reset();
    m_spotSolution.reset();
    deleteRootItems(QString::fromLatin1(kSpotItemName), false);
    if (!GlobalPlayerCfg::instance().isSyncPlay()) {
        releaseHeldTasks("destorySpot set state spot");
    }
    GlobalPlayerCfg::instance().setSpotType(kSpotTypeNormal);
    LOG_DEBUG("VSchedule deleteSpot end");
}

void VSchedule::slotCreateSpotEnd(QObject* parentQml, QString name) {
    const int id = name.toInt(nullptr, 10);
    LOG_DEBUG("VSchedule createSpotTaskCXX id: {} ", id);
    // The handle of the item is made on the item's thread.
    SceneItemRef item;
    m_item.call([this, parentQml, &item](QObject*) { item = m_item.below(parentQml); });
    createChild(item, id);
}

// Multi-task update.

void VSchedule::slotUpdateMultiPart(lw::PlayDataInfo playData) {
    SolutionParser parser;
    lw::MultiType notice;
    if (!parser.getMulTaskUpdateStyle(playData.extraInfoPath, notice)) {
        LOG_ERROR("getMulTaskUpdateStyle error");
        return;
    }
    if (!m_playSolution) {
        LOG_ERROR("multi task update without a playing solution:{}", playData.extraInfoPath);
        return;
    }
    switch (notice.type) {
        case multiupdate::kTaskDelete:
            LOG_DEBUG("MultiUpdateType::TASKDELETE");
            deleteMultiTask(notice.taskId);
            return;
        case multiupdate::kTaskAdd:
        case multiupdate::kTaskUpdate:
            break;
        default:
            LOG_ERROR("invalid type");
            return;
    }
    const bool add = notice.type == multiupdate::kTaskAdd;
    if (add) {
        LOG_DEBUG("MultiUpdateType::TASKADD");
    } else {
        LOG_DEBUG("MultiUpdateType::TASKUPDATE");
    }
    const auto update =
        parser.parsePlanList(playData.planlistPath, playData.mediaPath, playData.pluginPath);
    // A plan list without a task item has nothing to add: it fails like one that does not
    // parse.
    if (!update || update->tasks.empty()) {
        LOG_ERROR("plan list parse error:{}", playData.planlistPath);
        return;
    }
    const lw::SolutionTask first = update->tasks.front();
    if (m_needJudgeSpec) {
        std::vector<lw::SolutionTask> candidate = m_playSolution->tasks;
        if (!add) {
            const auto it = std::find_if(
                candidate.begin(), candidate.end(),
                [&first](const lw::SolutionTask& task) { return task.id == first.id; });
            if (it != candidate.end()) {
                candidate.erase(it);
            }
        }
        candidate.push_back(first);
        int errCode = 0;
        std::string errMsg;
        if (!calPrgIsSpecNormal(candidate, errCode, errMsg, true)) {
            if (add) {
                LOG_ERROR("add over spec");
            } else {
                LOG_ERROR("update over spec");
            }
        }
        JniHelper(nullptr).prgSpecAbnormal(errCode);
        if (errCode != 0) {
            return;
        }
        if (calSolutionMediaCount(candidate)) {
            JniHelper(nullptr).prgSpecAbnormal(kMediaOverSpec);
            LOG_ERROR("The media count over spec");
            return;
        }
    }
    deleteMultiTask(first.id);
    if (!addMultiTask(update)) {
        LOG_ERROR("addMultiTask error");
    }
}

bool VSchedule::deleteMultiTask(int taskId) {
    auto* items = m_playSolution ? &m_playSolution->tasks : nullptr;
    const auto item =
        items == nullptr
            ? std::vector<lw::SolutionTask>::iterator()
            : std::find_if(items->begin(), items->end(),
                           [taskId](const lw::SolutionTask& task) { return task.id == taskId; });
    if (items == nullptr || item == items->end()) {
        LOG_ERROR("This id {} do not exist", taskId);
        return true;
    }
    LOG_DEBUG("delete the task {}", taskId);
    items->erase(item);
    std::shared_ptr<VTask> removed;
    {
        std::lock_guard lock(m_taskMutex);
        for (std::size_t i = 0; i < m_taskList.size(); ++i) {
            if (m_taskList[i]->getTaskId() == taskId) {
                removed = m_taskList[i];
                m_taskList.erase(m_taskList.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < m_factsBoxes.size()) {
                    m_factsBoxes.erase(m_factsBoxes.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            }
        }
    }
    // The play-once timer must not reach a task that is gone.
    if (removed && m_playByOnceTask != nullptr &&
        static_cast<VTask*>(m_playByOnceTask) == removed.get()) {
        stopTimer(m_playByOnceTimer);
        m_playByOnceTask = nullptr;
    }
    publishTasks();
    removed.reset();
    deleteRootItems(QString::number(taskId), false);
    publishSolution();
    return true;
}

bool VSchedule::addMultiTask(std::shared_ptr<lw::PlaySolution> update) {
    if (!update || !m_playSolution) {
        return false;
    }
    for (const auto& task : update->tasks) {
        m_playSolution->tasks.push_back(task);
        publishSolution();
        std::string text;
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            return false;
        }
        LOG_DEBUG("add task info:{}", text);
        createView(text);
    }
    return true;
}
