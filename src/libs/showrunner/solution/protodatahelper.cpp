/*
 * Repairs a parsed solution before it plays. Out-of-range repeat counts become 999, and scene and
 * page ids of 0 are renumbered from a counter kept for each task.
 */
#include "solution/protodatahelper.h"

#include <common/spdlogger.h>

void modifySolutionData(std::vector<lw::SolutionTask>& tasks) {
    for (auto& task : tasks) {
        // The counter restarts for each task, so two tasks can be given the same ids.
        int counter = 0;
        for (auto& constraint : task.scheduleConstraints) {
            modifySceenRepeatCnt(constraint.playList);
            modifySameId(constraint.playList, counter);
        }
    }
}

void modifySceenRepeatCnt(lw::PlayList& playList) {
    for (auto& scene : playList.sceneItems) {
        if (scene.repeatCount > 999 || scene.repeatCount < 1) {
            LOG_ERROR("playlist.json data not proper. item.iRepeatCount = {}", scene.repeatCount);
            scene.repeatCount = 999;
        }
    }
}

void modifySameId(lw::PlayList& playList, int& counter) {
    for (auto& scene : playList.sceneItems) {
        // E.g. three scenes with id 0 in a task's first play list end up with ids 0, 1 and 2.
        if (scene.id == 0 && counter != 0) {
            LOG_ERROR("playlist.json data not proper. Scene {} ,id = 0, set id = {}", scene.name,
                      counter);
            scene.id = counter;
        }
        if (scene.page.id == 0 && counter != 0) {
            LOG_ERROR("playlist.json data not proper. page {} ,id = 0, set id = {}",
                      scene.page.name, counter);
            scene.page.id = counter;
        }
        ++counter;
    }
}
