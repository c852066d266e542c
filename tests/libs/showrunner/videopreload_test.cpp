#include "videopreload.h"

#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
