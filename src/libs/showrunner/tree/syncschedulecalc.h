#pragma once

#include "tree/ischedulecalc.h"

// Pages aligned to the wall clock: counted from the local midnight (from the start of the
// cycle that holds now when every page is valid all day), the pages follow each other in queue
// order, each taking its content play time; a page not valid at its slot is passed over, and
// a stretch where none is valid is crossed a minute at a time. Every player with the same play
// list and clock shows the same page at the same moment.
class SyncScheduleCalc : public IScheduleCalc {
public:
    lw::Scene* calFrontPageTime(lw::PlayList* playList, PageIdQueue& queue) override;
    // Times the scene from `start`, the previous page's end: pages follow without a gap.
    std::int64_t setPageEndTime(lw::Scene* scene, std::int64_t start) override;
    std::int64_t getPageStartTime(lw::PlayList* playList, PageIdQueue queue) override;

    // The start of the first page: from the cycle start when every page is valid all day,
    // else from midnight; -1 for an empty list or queue, or a cycle of 0.
    std::int64_t calcFirstPageStartTime(lw::PlayList* playList, PageIdQueue& queue);
    // Steps along the timeline from `start` to the page that covers now, turning the queue to
    // it; answers its slot start.
    std::int64_t calcFirstPageStartTime(std::int64_t start, lw::PlayList* playList,
                                        PageIdQueue& queue);
};
