#pragma once

// Time and look-up helpers over the parsed play model, for the page timing, the page list and
// the page: how long a widget, a page's content and a whole play list play, when a page ends,
// finding a scene by its id or its page's id, and dropping empty regions; and the multi-task
// updates a start applies to the parsed solution. Times are milliseconds; points in time are
// milliseconds since the epoch. Durations are 64-bit: an hour-long widget repeated 999 times
// does not fit 32 bits. Stateless; schedule thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "showrunner/base/playdatainfo.h"

namespace playrule {
// Play rules of a scene (lw::Scene::rules).
constexpr std::int32_t kDuration = 0;
constexpr std::int32_t kTimes = 1;
constexpr std::int32_t kTimesComplete = 2;
}  // namespace playrule

namespace mediakind {
// Media kinds of a widget (lw::Widget::type) that the tree tells apart.
constexpr std::int32_t kPicture = 0;
constexpr std::int32_t kVideo = 1;
constexpr std::int32_t kHtml = 4;
constexpr std::int32_t kPluginH5 = 5;
constexpr std::int32_t kArchText = 7;
constexpr std::int32_t kSimpleWeather = 11;
constexpr std::int32_t kStreamVideo = 13;
constexpr std::int32_t kStreamMedia = 14;
}  // namespace mediakind

// duration x repeatCount when both are above 0; else 0, with a warning naming the widget.
std::int64_t calcWidgetDuration(const lw::Widget& widget);

// The play time of the page's longest region. In synchronous play a widget counts only while
// its constraints are open now (so one without constraints counts nothing).
std::int64_t calcPageDuration(const lw::SchedulePage& page);

// When the scene, started at `start`, ends: start + duration under DURATION; else the end of
// its content, cut to the latest end time of day (today) of the windows that are open at the
// start but closed at the content end, unless one window holds over the whole content.
std::int64_t calcPageEndTime(const lw::Scene& scene, std::int64_t start);

// calcPageEndTime from `start` (-1: now), stored into the scene's pageEndTime; 0 for no scene.
std::int64_t updatePageEndTime(lw::Scene* scene, std::int64_t start);

// The sum over the scenes of their page's content time x their repeat count.
std::int64_t calcPageListDuration(const std::vector<lw::Scene>& scenes);

// The first scene with the id, or whose page has the id; null when none.
lw::Scene* findSceneById(lw::PlayList* playList, int id);
lw::Scene* findSceneByPageId(lw::PlayList* playList, int id);

// The first task item with the id; null when none.
const lw::SolutionTask* findTaskItem(const std::vector<lw::SolutionTask>& tasks, int id);

// The task item's own fields (not its constraints) as compact JSON text, the record the scene
// makes a task item of; false when they cannot be written (text that is not UTF-8).
bool taskItemToJson(const lw::SolutionTask& task, std::string& text);

// Removes in place every region without widgets; the others keep their order.
void removeEmptyContainers(std::vector<lw::ScheduleWidgetContainer>* containers);

// Multi-task update kinds (the notice's "type").
namespace multiupdate {
constexpr int kTaskAdd = 1;
constexpr int kTaskUpdate = 2;
constexpr int kTaskDelete = 3;
}  // namespace multiupdate

// Applies the multi-task updates in order to the task items of `solution`: each update's notice
// (its extraInfoPath) says whether the first task item of its plan list is added at the end,
// replaces the task item of the same id (the new one goes to the end), or whether the task item
// of the notice's taskId goes. An unreadable notice, or a plan list that does not parse or has
// no task item, stops there (the updates before it stay applied); a notice of another type is
// logged and skipped.
void updateProgInfo(std::shared_ptr<lw::PlaySolution>& solution,
                    std::vector<lw::PlayDataInfo> updates);
