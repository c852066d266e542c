#include "solution/protodatahelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/logcapture.h"

namespace {

lw::Scene scene(int id, int pageId, int repeatCount = 1) {
    lw::Scene s;
    s.id = id;
    s.name = "scene" + std::to_string(id);
    s.repeatCount = repeatCount;
    s.page.id = pageId;
    s.page.name = "page" + std::to_string(pageId);
    return s;
}

lw::DispatchConstraint playing(std::vector<lw::Scene> scenes) {
    lw::DispatchConstraint constraint;
    constraint.playList.sceneItems = std::move(scenes);
    return constraint;
}

std::vector<int> repeatCounts(const lw::PlayList& list) {
    std::vector<int> counts;
    for (const auto& s : list.sceneItems) {
        counts.push_back(s.repeatCount);
    }
    return counts;
}

// Scene id and page id of every scene of a task, in play order.
std::vector<std::pair<int, int>> ids(const lw::SolutionTask& task) {
    std::vector<std::pair<int, int>> out;
    for (const auto& constraint : task.scheduleConstraints) {
        for (const auto& s : constraint.playList.sceneItems) {
            out.emplace_back(s.id, s.page.id);
        }
    }
    return out;
}

TEST(ProtoDataHelper, RepeatCountsOutsideOneTo999Become999) {
    lw::PlayList list;
    for (const int count : {1000, 0, -5, 1, 999}) {
        list.sceneItems.push_back(scene(1, 1, count));
    }
    testsupport::LogCapture log;
    modifySceenRepeatCnt(list);
    EXPECT_EQ(repeatCounts(list), (std::vector<int>{999, 999, 999, 1, 999}));
    const std::string prefix = "playlist.json data not proper. item.iRepeatCount = ";
    const std::string text = log.text();
    EXPECT_NE(text.find(prefix + "1000 "), std::string::npos) << text;
    EXPECT_NE(text.find(prefix + "0 "), std::string::npos) << text;
    EXPECT_NE(text.find(prefix + "-5 "), std::string::npos) << text;
    EXPECT_EQ(text.find(prefix + "1 "), std::string::npos) << text;
    EXPECT_EQ(text.find(prefix + "999 "), std::string::npos) << text;
}

// Zero ids take their position among the task's scenes, counted across its constraints; the
// first keeps 0 unlogged; each task counts from 0; non-zero ids stay, repeated or not.
TEST(ProtoDataHelper, ZeroIdsTakeTheirPositionWithinTheirTask) {
    std::vector<lw::SolutionTask> tasks(2);
    tasks[0].scheduleConstraints = {playing({scene(0, 0), scene(0, 0)}),
                                    playing({scene(0, 0), scene(0, 0, 0), scene(0, 0)})};
    tasks[1].scheduleConstraints = {
        playing({scene(0, 0), scene(7, 0), scene(5, 5), scene(5, 5), scene(0, 9)})};

    testsupport::LogCapture log;
    modifySolutionData(tasks);

    EXPECT_EQ(ids(tasks[0]),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(ids(tasks[1]),
              (std::vector<std::pair<int, int>>{{0, 0}, {7, 1}, {5, 5}, {5, 5}, {4, 9}}));
    // Repeat counts are repaired in the same pass.
    EXPECT_EQ(tasks[0].scheduleConstraints[1].playList.sceneItems[1].repeatCount, 999);

    const std::string text = log.text();
    EXPECT_NE(text.find("playlist.json data not proper. Scene scene0 ,id = 0, set id = 4"),
              std::string::npos);
    EXPECT_NE(text.find("playlist.json data not proper. page page0 ,id = 0, set id = 1"),
              std::string::npos);
    EXPECT_EQ(text.find("set id = 0"), std::string::npos) << text;
    // Four repaired scene ids and pages in the first task, one scene and one page in the
    // second.
    std::size_t lines = 0;
    for (auto at = text.find(",id = 0, set id"); at != std::string::npos;
         at = text.find(",id = 0, set id", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 8u + 2u) << text;
}

}  // namespace
