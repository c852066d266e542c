/*
 * Serves two users. For the specification judges it counts video regions and 4K regions, and
 * collects each region's smallest video grade. For playback, calVideoFrameCache picks a decoder
 * reference-frame count for a scene: createVideoSpec chooses a profile by memory size, the machine
 * type chooses the single-4K figure, and genSingleContinerRef handles a one-region page before
 * genMutiContinerRef handles the rest from the region counts. Regions, not widgets, are the unit
 * counted throughout.
 */
#include "solution/videopreload.h"

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"

namespace {

// Position of "VIDEO" among the media kinds of lw::Widget::type.
constexpr std::int32_t kVideoType = 1;
// Grade 0 marks a 4K video.
constexpr std::int32_t k4KVideoSpec = 0;
// An ungraded video still counts as a video for calVideoContainerCount, but adds no grade.
constexpr std::int32_t kUngradedVideoSpec = -1;
// Above every grade: a region whose smallest grade stays here has none.
constexpr std::int32_t kNoVideoSpec = 999;

}  // namespace

// Each region adds at most one to each counter, however many videos it holds. A null counter is
// simply not updated, and counts are added to the existing values rather than reset.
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
                // Safe to stop here because hasVideo is already set and has4K cannot change.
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

// Appends one grade per region that holds a graded video, without clearing `specs`. Example: a
// region with grades 2 and 0 adds 0; a region with only ungraded videos adds nothing.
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

// A memory size of at most 0x40000000 picks the 1G profile, and anything larger picks the 2G
// profile.
std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS> createVideoSpec() {
    constexpr int kOneGiB = 0x40000000;
    if (GlobalPlayerCfg::instance().getMemorySize() <= kOneGiB) {
        return std::make_shared<lw::VideoSpec::RT_VDEC_MAX_REFS_1G>();
    }
    return std::make_shared<lw::VideoSpec::RT_VDEC_MAX_REFS_2G>();
}

// With a null scene or count, nothing is written.
void calVideoFrameCache(lw::Scene* scene, int* count) {
    LOG_DEBUG("calVideoFrameCache begin");
    if (scene == nullptr || count == nullptr) {
        return;
    }
    const auto profile = createVideoSpec();
    // The reference count for a page whose only 4K region is the lone one; the comparison is an
    // exact match against "rk3328".
    int cache = profile->single4KRefs();
    if (GlobalPlayerCfg::instance().getMachineType() == "rk3328") {
        cache = profile->rk3328Single4KRefs();
    }
    const auto& containers = scene->page.widgetContainers;
    // For a single region without 4K, genSingleContinerRef answers false and the multi-region
    // rules run; with one or no video they give defaultRefs again.
    if (!genSingleContinerRef(containers, profile, cache, count)) {
        genMutiContinerRef(containers, profile, cache, count);
    }
}

bool genSingleContinerRef(const std::vector<lw::ScheduleWidgetContainer>& containers,
                          const std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS>& profile,
                          int cache, int* count) {
    // Only a page with exactly one region is handled here; `*count` is left alone otherwise.
    if (containers.size() != 1) {
        return false;
    }
    *count = profile->defaultRefs();
    for (const auto& widget : containers.front().contents.widgets) {
        if (widget.videoSpec == k4KVideoSpec) {
            *count = cache;
            LOG_DEBUG("genSingleContinerRef cache:{}", cache);
            return true;
        }
    }
    // Here `*count` already holds defaultRefs, which the caller's fallback may overwrite.
    return false;
}

// The rules apply in order. No video region gives defaultRefs. Exactly one 4K region gives the
// cache, even alongside other video regions. Several 4K regions give multi4KRefs. One non-4K video
// region gives defaultRefs. Anything else gives multiVideoRefs. Example: three video regions, one
// of them 4K, give the cache.
void genMutiContinerRef(const std::vector<lw::ScheduleWidgetContainer>& containers,
                        const std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS>& profile, int cache,
                        int* count) {
    int count4K = 0;
    int countVideo = 0;
    calVideoContainerCount(containers, &count4K, &countVideo);
    LOG_DEBUG("calVideoFrameCache _4KCountofPage:{}", count4K);
    LOG_DEBUG("calVideoFrameCache _VideoCountofPage:{}", countVideo);
    if (countVideo == 0) {
        *count = profile->defaultRefs();
    } else if (count4K == 1) {
        *count = cache;
    } else if (count4K > 1) {
        *count = profile->multi4KRefs();
    } else if (countVideo == 1) {
        *count = profile->defaultRefs();
    } else {
        *count = profile->multiVideoRefs();
    }
}

// A null widget answers false.
bool isVideoWidget(const lw::Widget* widget) {
    return widget != nullptr && widget->type == kVideoType;
}

// True only for a video widget of grade 0; a null widget answers false.
bool isVideo4K(const lw::Widget* widget) {
    return isVideoWidget(widget) && widget->videoSpec == k4KVideoSpec;
}
