#pragma once

#include "tree/ischedulecalc.h"

// Pages timed from the moment they start: the first page starts now, each next page ends its
// own play time after the switch.
class AsyncScheduleCalc : public IScheduleCalc {
public:
    lw::Scene* calFrontPageTime(lw::PlayList* playList, PageIdQueue& queue) override;
    // Times the scene from now; `start` is not used.
    std::int64_t setPageEndTime(lw::Scene* scene, std::int64_t start) override;
    // Always 0 (the page starts when it is built).
    std::int64_t getPageStartTime(lw::PlayList* playList, PageIdQueue queue) override;
};
