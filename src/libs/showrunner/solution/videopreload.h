#pragma once

// Looks at the videos of one page before it plays. A video widget is one of type "VIDEO"; its
// videoSpec grades it (-1 ungraded, 0 a 4K video, then 1 to 4).

#include <memory>
#include <vector>

#include "playerbase/jsonserializer/model/scenetree.h"

namespace lw::VideoSpec {

// How many reference frames the platform's video decoder keeps, by page layout.
class RT_VDEC_MAX_REFS {
public:
    virtual ~RT_VDEC_MAX_REFS() = default;
    // Several video regions, none 4K.
    virtual int multiVideoRefs() const = 0;
    // One 4K video.
    virtual int single4KRefs() const = 0;
    // Several 4K regions.
    virtual int multi4KRefs() const = 0;
    // No video, or one ordinary video.
    virtual int defaultRefs() const = 0;
    // One 4K video on an "rk3328" machine.
    virtual int rk3328Single4KRefs() const = 0;
};

// Devices with at most 1 GiB of memory.
class RT_VDEC_MAX_REFS_1G : public RT_VDEC_MAX_REFS {
public:
    int multiVideoRefs() const override { return 4; }
    int single4KRefs() const override { return 8; }
    int multi4KRefs() const override { return 2; }
    int defaultRefs() const override { return 16; }
    int rk3328Single4KRefs() const override { return 4; }
};

// Devices with more memory.
class RT_VDEC_MAX_REFS_2G : public RT_VDEC_MAX_REFS {
public:
    int multiVideoRefs() const override { return 8; }
    int single4KRefs() const override { return 16; }
    int multi4KRefs() const override { return 8; }
    int defaultRefs() const override { return 16; }
    int rk3328Single4KRefs() const override { return 4; }
};

}  // namespace lw::VideoSpec

// The profile for the device's memory (the player configuration's memory size): 1G up to
// 1 GiB, 2G above.
std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS> createVideoSpec();

// The frame count the video decoder needs for the scene's page, into `*count`.
void calVideoFrameCache(lw::Scene* scene, int* count);
// The one-region rule: true when it settled `*count`.
bool genSingleContinerRef(const std::vector<lw::ScheduleWidgetContainer>& containers,
                          const std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS>& profile,
                          int cache, int* count);
// The several-region rule; always writes `*count`.
void genMutiContinerRef(const std::vector<lw::ScheduleWidgetContainer>& containers,
                        const std::shared_ptr<lw::VideoSpec::RT_VDEC_MAX_REFS>& profile, int cache,
                        int* count);

// The widget exists and is a video.
bool isVideoWidget(const lw::Widget* widget);
// The widget exists and is a 4K video.
bool isVideo4K(const lw::Widget* widget);

// For each region of `containers`: adds 1 to both counters when one of its video widgets is
// 4K, else 1 to `countVideo` alone when it holds a video widget; a region counts once. The
// counters are added to, not reset; a null counter is skipped.
void calVideoContainerCount(const std::vector<lw::ScheduleWidgetContainer>& containers,
                            int* count4K, int* countVideo);

// Appends to `specs`, for each region of the scene's page in order, the smallest grade among
// its video widgets (ungraded ones ignored); a region without a graded video adds nothing.
void calContainerMinVideoSpec(const lw::Scene& scene, std::vector<int>& specs);
