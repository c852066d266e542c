/*
 * The update notice is parsed first, then routed by its type. A delete removes the task at once.
 * An add or replace parses the plan list, may check the new task set against the device
 * specification, then deletes any task of the same id and appends the new items. deleteTask and
 * addTasks publish the solution after each change and make the scene drop or create items.
 */
#include "tree/multitaskupdate.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QString>

#include <common/spdlogger.h>

#include "node/qmlbaseview.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/model/playsolution.h"
#include "solution/lwdatahelper.h"
#include "solution/mediacount.h"
#include "solution/solutionparser.h"
#include "solution/spec/solutionspec.h"
#include "tree/playoncewatch.h"
#include "tree/publishedplay.h"
#include "tree/scheduletasks.h"
#include "tree/vtask.h"

namespace {

// The platform's code of a solution over the media limit.
constexpr int kMediaOverSpec = 48;

}  // namespace

MultiTaskUpdate::MultiTaskUpdate(QmlBaseView& root, ScheduleTasks& tasks, PlayOnceWatch& playOnce,
                                 PublishedPlay& published)
    : m_root(root), m_tasks(tasks), m_playOnce(playOnce), m_published(published) {}

void MultiTaskUpdate::apply(const lw::PlayDataInfo& playData, lw::PlaySolution* solution,
                            bool judgeSpec) {
    SolutionParser parser;
    lw::MultiType notice;
    // The notice is parsed before the null-solution check, so a missing solution is reported only
    // for a readable notice.
    if (!parser.getMulTaskUpdateStyle(playData.extraInfoPath, notice)) {
        LOG_ERROR("getMulTaskUpdateStyle error");
        return;
    }
    if (solution == nullptr) {
        LOG_ERROR("multi task update without a playing solution:{}", playData.extraInfoPath);
        return;
    }
    switch (notice.type) {
        case multiupdate::kTaskDelete:
            LOG_DEBUG("MultiUpdateType::TASKDELETE");
            deleteTask(solution, notice.taskId);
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
    // Only the first task item of the plan list is checked and decides which id is replaced;
    // addTasks later appends every item of the update.
    const lw::SolutionTask first = update->tasks.front();
    if (judgeSpec) {
        // The check runs on a copy. For a replace, the old item of the same id is taken out and
        // the new one appended, so the solution stays untouched if the update is refused.
        std::vector<lw::SolutionTask> candidate = solution->tasks;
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
        // The code goes to the platform whatever its value, 0 included. The refusal rests on the
        // code, not on the answer of calPrgIsSpecNormal.
        JniHelper(nullptr).prgSpecAbnormal(errCode);
        if (errCode != 0) {
            return;
        }
        // A true answer counts as over the media limit and is reported with kMediaOverSpec.
        if (calSolutionMediaCount(candidate)) {
            JniHelper(nullptr).prgSpecAbnormal(kMediaOverSpec);
            LOG_ERROR("The media count over spec");
            return;
        }
    }
    // The old item of the id goes first even for an add, so an add whose id is already present
    // replaces it. An absent id is only logged.
    deleteTask(solution, first.id);
    if (!addTasks(solution, update)) {
        LOG_ERROR("addMultiTask error");
    }
}

bool MultiTaskUpdate::deleteTask(lw::PlaySolution* solution, int taskId) {
    auto* items = solution != nullptr ? &solution->tasks : nullptr;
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
    std::shared_ptr<VTask> removed = m_tasks.remove(taskId);
    // The play-once watch must not reach a task that is gone.
    m_playOnce.forget(removed.get());
    removed.reset();
    m_tasks.deleteTaskItems(QString::number(taskId), false);
    m_published.publishSolution(solution);
    return true;
}

bool MultiTaskUpdate::addTasks(lw::PlaySolution* solution,
                               const std::shared_ptr<lw::PlaySolution>& update) {
    if (!update || solution == nullptr) {
        return false;
    }
    for (const auto& task : update->tasks) {
        solution->tasks.push_back(task);
        m_published.publishSolution(solution);
        std::string text;
        // A task that cannot be written as JSON stays appended and published, and the loop stops
        // with the rest of the update not added.
        if (!taskItemToJson(task, text)) {
            LOG_ERROR("parse task info failed!");
            return false;
        }
        LOG_DEBUG("add task info:{}", text);
        m_root.createView(text);
    }
    return true;
}
