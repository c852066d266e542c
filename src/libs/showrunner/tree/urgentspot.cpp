/*
 * Plays an urgent spot beside the normal play. start parses the spot plan list and checks that it
 * holds the spot task, and the combined media count when asked. It then has the root create a view
 * for each spot task and starts two kTickMs timers. The tick timer turns the spot task's play
 * state (1 begun, 2 ended) into platform reports and spot-type effects on the normal tasks, and
 * ticks the spot task. The window timer waits for the spot's window to open, then colours the task
 * and, for PAUSE, holds the normal tasks. destroy stops both timers and undoes the spot.
 */
#include "tree/urgentspot.h"

#include <vector>

#include <common/filehelper.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/shareddefine.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/model/playsolution.h"
#include "playerbase/validity/avalidhelper.h"
#include "playlog/playlog.h"
#include "solution/lwdatahelper.h"
#include "solution/mediacount.h"
#include "solution/solutionparser.h"
#include "tree/scheduletasks.h"
#include "tree/vschedule.h"
#include "tree/vtask.h"

namespace {

// The platform's code of an urgent spot over the media limit.
constexpr int kSpotOverMediaLimit = 80;

}  // namespace

UrgentSpot::UrgentSpot(VSchedule& root, ScheduleTasks& tasks)
    : m_root(root), m_tasks(tasks), m_tickTimer(&root), m_windowTimer(&root) {
    // Each timer is its own connection context, so the lambdas are dropped together with the
    // timers.
    QObject::connect(&m_tickTimer, &QTimer::timeout, &m_tickTimer, [this] { tick(); });
    QObject::connect(&m_windowTimer, &QTimer::timeout, &m_windowTimer, [this] { checkWindow(); });
}

UrgentSpot::~UrgentSpot() = default;

int UrgentSpot::start(const lw::PlayDataInfo& data, const lw::PlaySolution* normal,
                      bool judgeSpec) {
    auto& cfg = GlobalPlayerCfg::instance();
    // The type is read before destroy, because destroy sets it back to NORMAL; it is then restored
    // so the new spot keeps it.
    const std::string spotType = cfg.getSpotType();
    if (m_task) {
        destroy();
        cfg.setSpotType(spotType);
    }
    {
        SolutionParser parser;
        m_solution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    }
    if (!m_solution) {
        return refuse(data.planlistPath);
    }
    // Without its task the spot would hold normal play with nothing to end it.
    if (findTaskItem(m_solution->tasks, VTask::kUrgentSpotTaskId) == nullptr) {
        LOG_ERROR("spot plan list without task {}:{}", VTask::kUrgentSpotTaskId, data.planlistPath);
        return refuse(data.planlistPath);
    }
    {
        SolutionParser nameReader;
        // The play log names spot entries by the MD5 of the plan list file and the solution's
        // name.
        PlayLog::setProgramIdentity(true, {FileHelper::getFileMD5Code(data.planlistPath),
                                           nameReader.getSolutionName(data.planlistPath)});
    }
    // The limit is checked over the normal tasks plus only the first spot task;
    // calSolutionMediaCount answering true means the count is over.
    if (judgeSpec) {
        std::vector<lw::SolutionTask> tasks;
        if (normal != nullptr) {
            tasks = normal->tasks;
        }
        if (!m_solution->tasks.empty()) {
            tasks.push_back(m_solution->tasks.front());
        }
        if (calSolutionMediaCount(tasks)) {
            JniHelper(nullptr).prgSpecAbnormal(kSpotOverMediaLimit);
            LOG_ERROR("The urgentspot media count over spec");
            return -1;
        }
    }
    // Each spot task goes to the root as JSON text; a task that does not serialise ends start with
    // -1.
    for (const auto& task : m_solution->tasks) {
        std::string text;
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            return -1;
        }
        m_root.createView(text);
    }
    // Both timers run only after every check has passed and the views have been requested.
    m_tickTimer.start(kTickMs);
    m_windowTimer.start(kTickMs);
    return 0;
}

int UrgentSpot::refuse(const std::string& planListPath) {
    m_solution.reset();
    // A PAUSE spot that will not run must not leave the normal tasks held.
    if (GlobalPlayerCfg::instance().getSpotType() == SPOT_TYPE_PAUSE) {
        m_tasks.release("startSpot jsonerror set state spot resume");
    }
    JniHelper(nullptr).setSpotState(2);
    LOG_ERROR("spot plan list parse error:{}", planListPath);
    return -1;
}

bool UrgentSpot::inTime() const {
    if (!m_solution || m_solution->tasks.empty() ||
        m_solution->tasks.front().scheduleConstraints.empty()) {
        return false;
    }
    const auto& first = m_solution->tasks.front().scheduleConstraints.front();
    if (!AvalidHelper::getInstance().isAvalid(first.startTime, first.endTime, first.cron)) {
        return false;
    }
    LOG_DEBUG("urgent spot is playing");
    return true;
}

VTask* UrgentSpot::createTask(const SceneItemRef& childItem) {
    const int id = VTask::kUrgentSpotTaskId;
    const lw::SolutionTask* spot = m_solution ? findTaskItem(m_solution->tasks, id) : nullptr;
    if (spot == nullptr) {
        return nullptr;
    }
    // The node is kept in a shared pointer, so tick can hold it while it runs.
    m_task = std::make_shared<VTask>(childItem, spot->scheduleConstraints, id, nullptr, false);
    return m_task.get();
}

void UrgentSpot::watchOpenWindow() {
    if (inTime()) {
        LOG_DEBUG("spot is playing");
        // An active timer is left alone, so a running check is not restarted.
        if (!m_windowTimer.isActive()) {
            m_windowTimer.start(kTickMs);
        }
    } else {
        LOG_DEBUG("spot is not play");
    }
}

void UrgentSpot::checkWindow() {
    if (!inTime()) {
        return;
    }
    if (m_task) {
        m_task->setColor(QString::fromStdString(m_solution->tasks.front().backgroundColor));
    }
    if (GlobalPlayerCfg::instance().getSpotType() == SPOT_TYPE_PAUSE) {
        m_tasks.hold("startSpot set state spot");
    }
    // The check runs once per opening: watchOpenWindow starts it again.
    m_windowTimer.stop();
}

void UrgentSpot::tick() {
    // The state goes back to 0 at once, so each begin and each end is reported a single time.
    if (m_task && m_task->getSpotPlayState() == 1) {
        m_task->setSpotPlayState(0);
        applySpotType(GlobalPlayerCfg::instance().getSpotType(), true);
        JniHelper(nullptr).setSpotState(1);
    } else if (m_task && m_task->getSpotPlayState() == 2) {
        m_task->setSpotPlayState(0);
        applySpotType(GlobalPlayerCfg::instance().getSpotType(), false);
        JniHelper(nullptr).setSpotState(2);
        // The spot is taken down before normal play continues, by a full restart of the root in
        // synchronised play or by releasing the held tasks otherwise.
        destroy();
        if (GlobalPlayerCfg::instance().isSyncPlay()) {
            m_root.start();
        } else {
            m_tasks.release("spotSlotTimerOut set state spot");
        }
    }
    if (m_task) {
        // The spot task is ticked here, not by the root's tick; hold it while it runs.
        const std::shared_ptr<VTask> spot = m_task;
        spot->checkOutTime();
        spot->checkInTime();
    }
}

void UrgentSpot::applySpotType(const std::string& spotType, bool spotStarted) {
    for (const auto& task : m_tasks.list()) {
        // PAUSE does nothing here: it holds in checkWindow and releases in destroy or refuse. STOP
        // hides the tasks at the spot's begin and shows them at its end; any other type resumes
        // them.
        if (spotType == SPOT_TYPE_PAUSE) {
            continue;
        }
        if (spotType == SPOT_TYPE_STOP) {
            task->setVisible(!spotStarted);
        } else {
            task->resume();
        }
    }
}

void UrgentSpot::destroy() {
    LOG_DEBUG("VSchedule deleteSpot");
    m_tickTimer.stop();
    m_windowTimer.stop();
    // Without a spot task only the timers stop; the parsed solution stays.
    if (!m_task) {
        return;
    }
    m_task.reset();
    m_solution.reset();
    m_tasks.deleteTaskItems(QString::fromStdString(URGENT_SPOT_TASK_ID), false);
    if (!GlobalPlayerCfg::instance().isSyncPlay()) {
        m_tasks.release("destorySpot set state spot");
    }
    // The reset to NORMAL is why start saves and restores the type when it replaces a running
    // spot.
    GlobalPlayerCfg::instance().setSpotType(SPOT_TYPE_NORMAL);
    LOG_DEBUG("VSchedule deleteSpot end");
}
