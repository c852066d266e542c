/*
 * Async timing finds the first page valid at the current second, then sets its end from the
 * current millisecond. Later pages are timed without the caller's start.
 */
#include "tree/asyncschedulecalc.h"

#include <common/lumotime.h>

#include "solution/lwdatahelper.h"

lw::Scene* AsyncScheduleCalc::calFrontPageTime(lw::PlayList* playList, PageIdQueue& queue) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    findFirstValidPage(now / 1000, playList, queue);
    return modifyFrontPageTime(now, playList, queue);
}

std::int64_t AsyncScheduleCalc::setPageEndTime(lw::Scene* scene, std::int64_t) {
    // The caller's start is dropped, and -1 goes in its place.
    return updatePageEndTime(scene, -1);
}

std::int64_t AsyncScheduleCalc::getPageStartTime(lw::PlayList*, PageIdQueue) {
    return 0;
}
