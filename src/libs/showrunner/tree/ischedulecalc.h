#pragma once

// Page timing of a page list: which page of its play list plays first, when each page starts
// and when it ends. Two strategies behind one interface: wall-clock aligned pages for
// synchronised play (SyncScheduleCalc) and pages timed from the moment they start
// (AsyncScheduleCalc). A calculator keeps no data: it works on the page list's play list and
// page-id queue (scene ids in play order, used as a circle), rotating the queue it is given by
// reference and writing the picked scene's end time.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace lw {
struct PlayList;
struct Scene;
}  // namespace lw

using PageIdQueue = std::deque<int>;

class IScheduleCalc {
public:
    virtual ~IScheduleCalc() = default;

    // The first page, its end time set; the queue is turned so that its front is that page.
    // Null when no page is valid now.
    virtual lw::Scene* calFrontPageTime(lw::PlayList* playList, PageIdQueue& queue) = 0;
    // Times `scene` as following a page that ended at `start`; answers its new end.
    virtual std::int64_t setPageEndTime(lw::Scene* scene, std::int64_t start) = 0;
    // The start of the page due now; -1 when it cannot be computed.
    virtual std::int64_t getPageStartTime(lw::PlayList* playList, PageIdQueue queue) = 0;

    // Turns the queue until its front page is valid at `seconds`, at most once round; null,
    // with the queue as it was, when none is.
    lw::Scene* findFirstValidPage(std::int64_t seconds, lw::PlayList* playList, PageIdQueue& queue);
    // Turns the queue until its front page is valid now and gives it its end from `start`.
    lw::Scene* modifyFrontPageTime(std::int64_t start, lw::PlayList* playList, PageIdQueue& queue);
};

// An AsyncScheduleCalc for type 1, a SyncScheduleCalc for any other value.
std::unique_ptr<IScheduleCalc> createScheduleCalc(int type);

// Moves the front id to the back; an empty queue stays empty.
void rotatePageIdQueue(PageIdQueue& queue);

// The ids in queue order separated by ", ".
std::string pageIdQueueToString(const PageIdQueue& queue);
