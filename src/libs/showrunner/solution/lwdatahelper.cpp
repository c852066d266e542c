/*
 * Computes play times and end times from the parsed play model, finds scenes and task items by id,
 * and applies multi-task updates to a solution. calcWidgetDuration feeds calcPageDuration, which
 * in turn feeds calcPageEndTime and calcPageListDuration. updatePageEndTime stores
 * calcPageEndTime's answer in the scene. Page timing reads the global player configuration and the
 * validity helper singleton, so its results depend on the current time and on the play mode.
 */
#include "solution/lwdatahelper.h"

#include <algorithm>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "playerbase/validity/avalidhelper.h"
#include "playerbase/validity/datehelper.h"
#include "solution/solutionparser.h"

std::int64_t calcWidgetDuration(const lw::Widget& widget) {
    // A zero or negative duration or repeat count makes the widget add nothing to its region's
    // time.
    if (widget.duration > 0 && widget.repeatCount > 0) {
        return static_cast<std::int64_t>(widget.duration) * widget.repeatCount;
    }
    LOG_WARN("please check playlist.json, the widget id: {}, duration = {}, repeatCount = {}",
             widget.id, widget.duration, widget.repeatCount);
    return 0;
}

std::int64_t calcPageDuration(const lw::SchedulePage& page) {
    const bool sync = GlobalPlayerCfg::instance().isSyncPlay();
    std::int64_t longest = 0;
    // Regions play side by side, so the page lasts as long as its longest region, while the
    // widgets within a region play one after another and add up: regions of 10000 + 5000 ms and of
    // 12000 ms give 15000 ms.
    for (const auto& container : page.widgetContainers) {
        std::int64_t sum = 0;
        for (const auto& widget : container.contents.widgets) {
            if (sync && !AvalidHelper::getInstance().isAvalid(widget.constraints)) {
                continue;
            }
            sum += calcWidgetDuration(widget);
        }
        longest = std::max(longest, sum);
    }
    return longest;
}

std::int64_t calcPageEndTime(const lw::Scene& scene, std::int64_t start) {
    // Under the duration rule the content's own time is not consulted.
    if (scene.rules == playrule::kDuration) {
        return start + scene.duration;
    }
    const std::int64_t contentEnd = start + calcPageDuration(scene.page);
    auto& validity = AvalidHelper::getInstance();
    std::int64_t cap = 0;
    // The first constraint open at both the start and the content end returns the content end at
    // once. Each constraint open at the start but closed at the content end proposes its end time
    // of day, and the latest proposal wins. Points are passed to isAvalid in seconds, hence the
    // division by 1000.
    for (const auto& constraint : scene.constraints) {
        if (!validity.isAvalid(constraint, start / 1000)) {
            continue;
        }
        if (validity.isAvalid(constraint, contentEnd / 1000)) {
            return contentEnd;
        }
        // E.g. start 10:00, content end 10:30, and a window open at 10:00 that ends at 10:20: cap
        // becomes today's 10:20 in milliseconds.
        QDateTime end;
        DateHelper::getInstance().timeFormat(constraint.endTime, end);
        // The window's end time of day, today by the common clock.
        const QDateTime todayEnd(LumoTime::currentDateTime().date(), end.time());
        cap = std::max(cap, static_cast<std::int64_t>(todayEnd.toMSecsSinceEpoch()));
    }
    // cap stays 0 when no constraint is open at the start, or when the scene has none; the content
    // end is then returned with an error logged.
    if (cap != 0) {
        LOG_INFO("page time:[{},{}], the end time set to {}", LumoTime::formatDateTime(start),
                 LumoTime::formatDateTime(contentEnd), LumoTime::formatDateTime(cap));
        return cap;
    }
    LOG_ERROR("page startTime {} not valid, please check.", LumoTime::formatDateTime(start));
    return contentEnd;
}

std::int64_t updatePageEndTime(lw::Scene* scene, std::int64_t start) {
    if (scene == nullptr) {
        return 0;
    }
    if (start == -1) {
        start = LumoTime::getCurrentMilliseconds();
    }
    scene->pageEndTime = calcPageEndTime(*scene, start);
    return scene->pageEndTime;
}

std::int64_t calcPageListDuration(const std::vector<lw::Scene>& scenes) {
    std::int64_t total = 0;
    for (const auto& scene : scenes) {
        // Uses each page's content time, not calcPageEndTime, so scenes under the duration rule
        // count their widgets rather than scene.duration. E.g. 20000 ms pages repeated 3 and 1
        // times give 80000 ms.
        total += calcPageDuration(scene.page) * scene.repeatCount;
    }
    return total;
}

lw::Scene* findSceneById(lw::PlayList* playList, int id) {
    if (playList == nullptr) {
        return nullptr;
    }
    for (auto& scene : playList->sceneItems) {
        if (scene.id == id) {
            return &scene;
        }
    }
    return nullptr;
}

lw::Scene* findSceneByPageId(lw::PlayList* playList, int id) {
    if (playList == nullptr) {
        return nullptr;
    }
    for (auto& scene : playList->sceneItems) {
        if (scene.page.id == id) {
            return &scene;
        }
    }
    return nullptr;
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
        // The strict error handler makes dump throw on text that is not valid UTF-8; the catch
        // turns that into false and leaves text unchanged.
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void removeEmptyContainers(std::vector<lw::ScheduleWidgetContainer>* containers) {
    if (containers == nullptr) {
        return;
    }
    // remove_if shifts the kept regions forward in order, and erase drops the leftover tail.
    containers->erase(std::remove_if(containers->begin(), containers->end(),
                                     [](const lw::ScheduleWidgetContainer& container) {
                                         return container.contents.widgets.empty();
                                     }),
                      containers->end());
}

namespace {

// Removes the first task item with the id; false when there is none.
bool eraseTaskItem(std::vector<lw::SolutionTask>& tasks, int id) {
    const auto it = std::find_if(tasks.begin(), tasks.end(),
                                 [id](const lw::SolutionTask& task) { return task.id == id; });
    if (it == tasks.end()) {
        return false;
    }
    tasks.erase(it);
    return true;
}

}  // namespace

void updateProgInfo(std::shared_ptr<lw::PlaySolution>& solution,
                    std::vector<lw::PlayDataInfo> updates) {
    // With no solution, no update is read or applied.
    if (!solution) {
        return;
    }
    for (const auto& update : updates) {
        // A fresh parser for each update: parsePlanList refuses a parser holding more than one
        // solution, so a reused parser would carry the previous plan list into the next.
        SolutionParser parser;
        lw::MultiType notice;
        if (!parser.getMulTaskUpdateStyle(update.extraInfoPath, notice)) {
            LOG_ERROR("getMulTaskUpdateStyle error");
            // Returning here drops this update and every later one.
            return;
        }
        switch (notice.type) {
            case multiupdate::kTaskAdd:
            case multiupdate::kTaskUpdate: {
                const auto parsed =
                    parser.parsePlanList(update.planlistPath, update.mediaPath, update.pluginPath);
                // A plan list without a task item has nothing to add: it fails like one that
                // does not parse.
                if (!parsed || parsed->tasks.empty()) {
                    LOG_ERROR("plan list parse error:{}", update.planlistPath);
                    return;
                }
                // Only the plan list's first task item is used; any others are ignored.
                const lw::SolutionTask& first = parsed->tasks.front();
                if (notice.type == multiupdate::kTaskAdd) {
                    LOG_DEBUG("add task {}", update.extraInfoPath);
                } else {
                    LOG_DEBUG("update task {}", update.extraInfoPath);
                    // Erasing and then pushing moves the replaced task to the end. When no task
                    // has the id, the update acts as an add.
                    eraseTaskItem(solution->tasks, first.id);
                }
                solution->tasks.push_back(first);
                break;
            }
            case multiupdate::kTaskDelete:
                LOG_DEBUG("delete task {}", update.extraInfoPath);
                // Deleting an id that no task has changes nothing and logs nothing further.
                eraseTaskItem(solution->tasks, notice.taskId);
                break;
            default:
                LOG_ERROR("invalid type");
                break;
        }
    }
}
