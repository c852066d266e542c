#pragma once

// Small builders of parsed solutions for the tests of the checks that read them: a task plays
// one play list per schedule constraint, a play list holds pages, a page holds regions, and a
// region holds videos of given grades (-1 ungraded, 0 4K) or a picture.

#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"

namespace testsupport {

constexpr int kPictureType = 0;
constexpr int kVideoType = 1;

inline lw::Widget videoOfGrade(int grade) {
    lw::Widget widget;
    widget.type = kVideoType;
    widget.videoSpec = grade;
    return widget;
}

// A region holding one video per grade.
inline lw::ScheduleWidgetContainer regionOfVideos(const std::vector<int>& grades) {
    lw::ScheduleWidgetContainer region;
    for (const int grade : grades) {
        region.contents.widgets.push_back(videoOfGrade(grade));
    }
    return region;
}

// A page of `count` regions holding nothing.
inline lw::Scene pageOfRegions(int count) {
    lw::Scene scene;
    scene.page.widgetContainers.resize(static_cast<std::size_t>(count));
    return scene;
}

// A page whose regions hold videos of the given grades, one list of grades per region.
inline lw::Scene pageOfVideos(const std::vector<std::vector<int>>& regions) {
    lw::Scene scene;
    for (const auto& grades : regions) {
        scene.page.widgetContainers.push_back(regionOfVideos(grades));
    }
    return scene;
}

// A task playing one play list of `pages` under each constraint, one list of pages per
// constraint.
inline lw::SolutionTask taskOf(const std::vector<std::vector<lw::Scene>>& playLists) {
    lw::SolutionTask task;
    for (const auto& pages : playLists) {
        lw::DispatchConstraint constraint;
        constraint.playList.sceneItems = pages;
        task.scheduleConstraints.push_back(constraint);
    }
    return task;
}

}  // namespace testsupport
