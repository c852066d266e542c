/*
 * Finds where a player stands in a wall-clock schedule. It starts from local midnight, or from the
 * start of the current cycle when every page is valid all day. From there it steps forward page by
 * page in queue order until the next step would pass now, turning the queue at each step. Each
 * step is the page's content play time, or one minute when no page is valid at that second or the
 * page has no play time. getPageStartTime takes its queue by value, so the caller's queue is not
 * turned.
 */
#include "tree/syncschedulecalc.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/validity/avalidhelper.h"
#include "solution/lwdatahelper.h"

namespace {

// The step over a stretch where no page is valid, and over a page without play time.
constexpr std::int64_t kEmptyStepMs = 60000;

// The start of the cycle of `period` ms, counted from midnight, that holds now.
std::int64_t cycleStart(std::int64_t period) {
    const std::int64_t midnight = LumoTime::getFirstMillisecondOfToday();
    const std::int64_t sinceMidnight = LumoTime::getCurrentMilliseconds() - midnight;
    // Rounds down to a whole cycle since midnight. With a period of 600000 (ten minutes) and now
    // at 10:07:30, sinceMidnight is 36450000 and the remainder is 450000, so the cycle starts at
    // 10:00. Callers check that period is above 0 before calling, since % by 0 is undefined.
    return midnight + sinceMidnight - sinceMidnight % period;
}

}  // namespace

lw::Scene* SyncScheduleCalc::calFrontPageTime(lw::PlayList* playList, PageIdQueue& queue) {
    const std::int64_t start = calcFirstPageStartTime(playList, queue);
    // A -1 start, from an empty list or queue, is passed on to modifyFrontPageTime as it is.
    return modifyFrontPageTime(start, playList, queue);
}

std::int64_t SyncScheduleCalc::setPageEndTime(lw::Scene* scene, std::int64_t start) {
    return updatePageEndTime(scene, start);
}

std::int64_t SyncScheduleCalc::getPageStartTime(lw::PlayList* playList, PageIdQueue queue) {
    if (playList == nullptr || playList->sceneItems.empty() || queue.empty()) {
        LOG_ERROR("findFistPage error, please check the program json");
        return -1;
    }
    const std::int64_t period = calcPageListDuration(playList->sceneItems);
    if (period <= 0) {
        return -1;
    }
    // Unlike the reference overload, this always counts from the cycle start, whether or not every
    // page is valid all day.
    return calcFirstPageStartTime(cycleStart(period), playList, queue);
}

std::int64_t SyncScheduleCalc::calcFirstPageStartTime(lw::PlayList* playList, PageIdQueue& queue) {
    if (playList == nullptr || playList->sceneItems.empty() || queue.empty()) {
        LOG_ERROR("findFistPage error, please check the program json");
        return -1;
    }
    bool allDay = true;
    for (const auto& scene : playList->sceneItems) {
        // One page that is not valid all day is enough to count from midnight instead of the cycle
        // start.
        if (!AvalidHelper::getInstance().isPageAllDayValid(scene.constraints)) {
            allDay = false;
            break;
        }
    }
    LOG_DEBUG("pagesAllDayAvalid: {}", allDay);
    std::int64_t base = LumoTime::getFirstMillisecondOfToday();
    if (allDay) {
        const std::int64_t period = calcPageListDuration(playList->sceneItems);
        if (period <= 0) {
            LOG_ERROR("SyncScheduleCalc::calcFirstPageStartTime pagelist duration is 0");
            return -1;
        }
        base = cycleStart(period);
    }
    return calcFirstPageStartTime(base, playList, queue);
}

std::int64_t SyncScheduleCalc::calcFirstPageStartTime(std::int64_t start, lw::PlayList* playList,
                                                      PageIdQueue& queue) {
    std::int64_t now = LumoTime::getCurrentMilliseconds();
    LOG_DEBUG("setPageFrontTime begin, startTime: {},  now: {}", LumoTime::formatDateTime(start),
              LumoTime::formatTime(now));
    std::int64_t t = start;
    std::int64_t n = 0;
    // When start is not before now, the loop never runs: start comes back unchanged and the queue
    // stays as it was.
    while (t < now) {
        std::int64_t step = kEmptyStepMs;
        // The timeline is in ms, but validity is looked up by the second.
        const lw::Scene* page = findFirstValidPage(t / 1000, playList, queue);
        if (page != nullptr) {
            step = calcPageDuration(page->page);
            if (step <= 0) {
                LOG_ERROR(
                    "calc page info error scene duration: {}, please check the "
                    "playlist.json.",
                    step);
                // A page without play time is stepped over like a stretch without a valid
                // page, so that the stepping always reaches now.
                step = kEmptyStepMs;
            }
        }
        if (n % 1000 == 0) {
            LOG_DEBUG("startTime: {}, pageMsStepForward:{}", LumoTime::formatTime(t), step);
        }
        ++n;
        // The loop stops before the step that would reach now, so t is the start of the slot that
        // covers now. With start 0, steps of 30000 and now 70000, t moves to 30000 and then 60000;
        // 60000+30000 passes now, so 60000 is returned after two turns of the queue.
        if (t + step >= now) {
            break;
        }
        t += step;
        rotatePageIdQueue(queue);
        // Now is read again after each step, so a long walk ends at the current time rather than
        // the time it began.
        now = LumoTime::getCurrentMilliseconds();
    }
    LOG_DEBUG("setPageFrontTime startTime: {}", LumoTime::formatTime(t));
    return t;
}
