/*
 * These are the steps both timing strategies share. The queue is walked as a circle, at most one
 * full turn, and each page not valid at the checked moment is rotated past. The strategy itself is
 * picked by a type number.
 */
#include "tree/ischedulecalc.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/validity/avalidhelper.h"
#include "solution/lwdatahelper.h"
#include "tree/asyncschedulecalc.h"
#include "tree/syncschedulecalc.h"

lw::Scene* IScheduleCalc::findFirstValidPage(std::int64_t seconds, lw::PlayList* playList,
                                             PageIdQueue& queue) {
    // The count is taken before the loop, so the walk stops after one full turn. When no page is
    // valid, the queue has turned size times and is back in its first order.
    const std::size_t tries = queue.size();
    for (std::size_t i = 0; i < tries; ++i) {
        lw::Scene* scene = findSceneById(playList, queue.front());
        if (scene != nullptr && AvalidHelper::getInstance().isAvalid(scene->constraints, seconds)) {
            return scene;
        }
        rotatePageIdQueue(queue);
    }
    return nullptr;
}

lw::Scene* IScheduleCalc::modifyFrontPageTime(std::int64_t start, lw::PlayList* playList,
                                              PageIdQueue& queue) {
    // A null or empty play list, or an empty queue, ends the search before any rotation.
    if (playList == nullptr || playList->sceneItems.empty() || queue.empty()) {
        LOG_ERROR("findFistPage error, please check the program json");
        return nullptr;
    }
    const std::size_t tries = queue.size();
    for (std::size_t i = 0; i < tries; ++i) {
        const int id = queue.front();
        LOG_DEBUG("The current index={}", id);
        lw::Scene* scene = findSceneById(playList, id);
        // An id with no scene stops the search at once, and the queue stays turned as far as it
        // got.
        if (scene == nullptr) {
            LOG_ERROR("should not be here! not find valid page: sceneId:{}.", id);
            return nullptr;
        }
        if (AvalidHelper::getInstance().isAvalid(scene->constraints)) {
            const std::int64_t end = updatePageEndTime(scene, start);
            LOG_DEBUG(
                "first page id:{} start time : {}, end time : {}, current pageId circle "
                "queue:{}",
                scene->id, LumoTime::formatTime(start), LumoTime::formatTime(end),
                pageIdQueueToString(queue));
            // An end already in the past is only logged; the scene is still returned.
            if (end < LumoTime::getCurrentMilliseconds()) {
                LOG_ERROR("The endtime less than nowtime");
            }
            return scene;
        }
        rotatePageIdQueue(queue);
        LOG_ERROR("this page is not valid,next");
    }
    return nullptr;
}

std::unique_ptr<IScheduleCalc> createScheduleCalc(int type) {
    if (type == 1) {
        return std::make_unique<AsyncScheduleCalc>();
    }
    return std::make_unique<SyncScheduleCalc>();
}

void rotatePageIdQueue(PageIdQueue& queue) {
    if (queue.empty()) {
        return;
    }
    // The front is copied to the back before it is popped, so 3,5,7 becomes 5,7,3.
    queue.push_back(queue.front());
    queue.pop_front();
}

std::string pageIdQueueToString(const PageIdQueue& queue) {
    std::string text;
    for (const int id : queue) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(id);
    }
    return text;
}
