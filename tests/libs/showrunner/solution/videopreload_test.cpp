#include "solution/videopreload.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/globalplayercfg.h"
#include "support/solutiontesting.h"

namespace {

using testsupport::pageOfVideos;
using testsupport::regionOfVideos;

TEST(VideoPreload, SmallestGradePerRegionWithAGradedVideo) {
    lw::Scene scene = pageOfVideos({{-1, 3, 1}, {-1}, {2, 0, -1}, {}, {999, 1000}, {4}});
    // A picture marked as 4K is not a video.
    lw::Widget picture;
    picture.videoSpec = 0;
    scene.page.widgetContainers[3].contents.widgets.push_back(picture);

    std::vector<int> specs{7};
    calContainerMinVideoSpec(scene, specs);
    EXPECT_EQ(specs, (std::vector<int>{7, 1, 0, 4}));
}

TEST(VideoPreload, VideoRegionsAndTheir4KAreCountedOncePerRegion) {
    lw::ScheduleWidgetContainer picture4K;
    picture4K.contents.widgets.emplace_back();
    picture4K.contents.widgets.back().videoSpec = 0;
    const std::vector<lw::ScheduleWidgetContainer> regions{
        regionOfVideos({2, 0}),   // a graded video, then a 4K one: counted once in both
        regionOfVideos({0, 0}),   // two 4K videos: once
        regionOfVideos({-1, 3}),  // videos without 4K
        picture4K,
        regionOfVideos({}),
    };
    // The counters are added to.
    int count4K = 1;
    int countVideo = 1;
    calVideoContainerCount(regions, &count4K, &countVideo);
    EXPECT_EQ(count4K, 3);
    EXPECT_EQ(countVideo, 4);

    int only4K = 0;
    calVideoContainerCount(regions, &only4K, nullptr);
    EXPECT_EQ(only4K, 2);
}

// The frame count of a page by its videos, the device memory (the 1G profile up to exactly
// 1 GiB) and the machine.
TEST(VideoPreload, FrameCacheOfAPage) {
    constexpr int kOneGiB = 1073741824;
    lw::Scene pictureMarked4K = pageOfVideos({{}});
    pictureMarked4K.page.widgetContainers[0].contents.widgets.emplace_back();
    pictureMarked4K.page.widgetContainers[0].contents.widgets.back().videoSpec = 0;
    struct Case {
        const char* name;
        lw::Scene scene;
        int small;        // memory of exactly 1 GiB
        int large;        // one byte more
        int rk3328Large;  // one byte more, on an "rk3328"
    };
    const Case cases[] = {
        {"one region with a 4K video", pageOfVideos({{2, 0}}), 8, 16, 4},
        {"one region, a picture graded 4K", pictureMarked4K, 8, 16, 4},
        {"one region without a graded widget", pageOfVideos({{-1, 2}}), 16, 16, 16},
        {"no video at all", pageOfVideos({{}, {}}), 16, 16, 16},
        {"one 4K region among several", pageOfVideos({{0}, {1}, {}}), 8, 16, 4},
        {"two 4K regions", pageOfVideos({{0}, {2, 0}, {1}}), 2, 8, 8},
        {"one video region, no 4K", pageOfVideos({{1}, {}}), 16, 16, 16},
        {"two video regions, no 4K", pageOfVideos({{1}, {-1}}), 4, 8, 8},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        struct Device {
            int memory;
            const char* machine;
            int expected;
        };
        for (const Device& d :
             {Device{kOneGiB, "rk356x", c.small}, Device{kOneGiB + 1, "rk356x", c.large},
              Device{kOneGiB + 1, "rk3328", c.rk3328Large}}) {
            SCOPED_TRACE(std::to_string(d.memory) + " " + d.machine);
            GlobalPlayerCfg::instance().setMemorySize(d.memory);
            GlobalPlayerCfg::instance().setMachineType(d.machine);
            int count = -1;
            calVideoFrameCache(&c.scene, &count);
            EXPECT_EQ(count, d.expected);
        }
    }
    GlobalPlayerCfg::instance().reset();
}

}  // namespace
