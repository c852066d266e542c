/*
 * Summarises page regions' video widgets: counting regions with any video or with a 4K video, and
 * collecting each region's smallest graded videoSpec.
 */
#include "videopreload.h"

namespace {

// Position of "VIDEO" among the media kinds of lw::Widget::type.
constexpr std::int32_t kVideoType = 1;
constexpr std::int32_t k4KVideoSpec = 0;
constexpr std::int32_t kUngradedVideoSpec = -1;
// Above every grade: a region whose smallest grade stays here has none.
constexpr std::int32_t kNoVideoSpec = 999;

}  // namespace

// Each region adds at most one to each counter. The inner loop stops at the first 4K video, since
// both flags are set by then. Either pointer may be null, and counts are added to, never reset.
void calVideoContainerCount(const std::vector<lw::ScheduleWidgetContainer>& containers,
                            int* count4K, int* countVideo) {
    for (const auto& container : containers) {
        bool hasVideo = false;
        bool has4K = false;
        for (const auto& widget : container.contents.widgets) {
            if (widget.type != kVideoType) {
                continue;
            }
            hasVideo = true;
            if (widget.videoSpec == k4KVideoSpec) {
                has4K = true;
                break;
            }
        }
        if (has4K && count4K != nullptr) {
            ++*count4K;
        }
        if (hasVideo && countVideo != nullptr) {
            ++*countVideo;
        }
    }
}

// Appends one entry per region that has a graded video. Videos at kUngradedVideoSpec are ignored,
// so a region holding only those adds nothing, and specs may be shorter than the region list.
void calContainerMinVideoSpec(const lw::Scene& scene, std::vector<int>& specs) {
    for (const auto& container : scene.page.widgetContainers) {
        std::int32_t smallest = kNoVideoSpec;
        for (const auto& widget : container.contents.widgets) {
            if (widget.type == kVideoType && widget.videoSpec < smallest &&
                widget.videoSpec != kUngradedVideoSpec) {
                smallest = widget.videoSpec;
            }
        }
        if (smallest != kNoVideoSpec) {
            specs.push_back(smallest);
        }
    }
}
