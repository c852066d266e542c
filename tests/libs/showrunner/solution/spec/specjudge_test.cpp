#include "solution/spec/specjudge.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solution/spec/specjudgefactory.h"
#include "support/logcapture.h"
#include "support/solutiontesting.h"

namespace {

using testsupport::pageOfVideos;
using testsupport::taskOf;

// One judge's figures: its name, the weights of grades 0 to 4, and its maximum for other than
// one task and for a single task.
struct Family {
    int judgeType;
    const char* judgeName;
    std::vector<int> weights;
    int maximum;
    int singleLayoutMaximum;
};

// Names the judge in test output.
void PrintTo(const Family& family, std::ostream* os) {
    *os << family.judgeName;
}

const Family kFamilies[] = {
    {0, "SpecJudgeFor3566", {30, 10, 6, 4, 3}, 36, 60},
    {1, "SpecJudgeFor3128", {10, 4, 2, 1, 1}, 2, 4},
    {2, "SpecJudgeFor3368", {4, 2, 1, 1, 1}, 2, 4},
    {3, "SpecJudgeFor3288", {4, 2, 1, 1, 1}, 2, 4},
    {4, "SpecJudgeFor3328", {4, 2, 1, 1, 1}, 2, 4},
};

std::vector<lw::SolutionTask> tasksWithOneVideo(int taskCount, int grade) {
    return std::vector<lw::SolutionTask>(static_cast<std::size_t>(taskCount),
                                         taskOf({{pageOfVideos({{grade}})}}));
}

class SpecJudgeMatrix : public ::testing::TestWithParam<Family> {};

// Every grade (and an unknown one), with and without sync play, for 0, 1 and 2 tasks each
// playing one page of one video: the score, the maximum, the answer and the code.
TEST_P(SpecJudgeMatrix, ScoreAgainstMaximum) {
    const Family& family = GetParam();
    const auto judge = createCVideoSpecJudge(family.judgeType);
    ASSERT_TRUE(judge);
    for (const int grade : {0, 1, 2, 3, 4, 7}) {
        for (const bool sync : {false, true}) {
            for (const int taskCount : {0, 1, 2}) {
                SCOPED_TRACE(std::string(family.judgeName) + " grade " + std::to_string(grade) +
                             (sync ? " sync" : "") + " tasks " + std::to_string(taskCount));
                const auto tasks = tasksWithOneVideo(taskCount, grade);
                const int weight = grade < 5 ? family.weights[static_cast<std::size_t>(grade)] : 0;
                const int score = weight * taskCount;
                int maximum = taskCount == 1 ? family.singleLayoutMaximum : family.maximum;
                if (sync) {
                    maximum /= 2;
                }

                testsupport::LogCapture log;
                EXPECT_EQ(judge->getTaskVideoScore(tasks), score);
                EXPECT_EQ(judge->getVideoSpecMaxScore(sync, taskCount), maximum);
                int errCode = -7;
                std::string errMsg = "untouched";
                const bool within = score <= maximum;
                EXPECT_EQ(judge->judgeCVideoSpec(sync, tasks, errCode, errMsg, true), within);
                if (within) {
                    EXPECT_EQ(errCode, -7);
                    EXPECT_EQ(errMsg, "untouched");
                } else {
                    EXPECT_EQ(errCode, sync ? 3 : 1);
                    EXPECT_EQ(errMsg, g_specErrorMap.at(errCode));
                    EXPECT_TRUE(log.contains("ISpecJudge::judgeCVideoSpec," + errMsg));
                }
                EXPECT_EQ(log.contains("invaild video type"), grade == 7 && taskCount > 0);
                if (taskCount > 0) {
                    EXPECT_TRUE(log.contains(std::string(family.judgeName) +
                                             "::calSpecification,specSum is " +
                                             std::to_string(weight)))
                        << log.text();
                }
                EXPECT_TRUE(log.contains(
                    std::string(family.judgeName) +
                    "::getVideoSpecMaxScore,the final maxScore is: " + std::to_string(maximum)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, SpecJudgeMatrix, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.judgeName); });

TEST(SpecJudge, WorkedExample) {
    // One task, one play list of two pages: classes 1 and 3 (4 + 1), then class 2 (2).
    const lw::SolutionTask task = taskOf({{pageOfVideos({{1}, {3}}), pageOfVideos({{2}})}});
    const auto judge = createCVideoSpecJudge(1);
    ASSERT_TRUE(judge);
    EXPECT_EQ(judge->calTaskSpecification(task.scheduleConstraints[0].playList.sceneItems), 5);

    int errCode = 0;
    std::string errMsg;
    testsupport::LogCapture log;
    EXPECT_FALSE(judge->judgeCVideoSpec(false, {task}, errCode, errMsg, false));
    EXPECT_EQ(errCode, 1);
    EXPECT_EQ(errMsg, "after currency algorithm calculation , video out of specification!");
    EXPECT_TRUE(
        log.contains("the nTotalScore is : 5 , the video max score is : 4, the isSync is : false"))
        << log.text();

    EXPECT_EQ(judge->getTaskVideoScore({task, task}), 10);
    EXPECT_EQ(judge->getVideoSpecMaxScore(false, 2), 2);
    EXPECT_FALSE(judge->judgeCVideoSpec(false, {task, task}, errCode, errMsg, false));
}

// A task scores its best play list; a region weighs its smallest grade once; a page without a
// graded video scores 0.
TEST(SpecJudge, ScoresTakeTheBestPageAndTheSmallestGradePerRegion) {
    const auto judge = createCVideoSpecJudge(0);
    ASSERT_TRUE(judge);
    const lw::SolutionTask task =
        taskOf({{pageOfVideos({{2, 0, -1}})}, {pageOfVideos({{1}, {1}, {4}})}});
    EXPECT_EQ(judge->getTaskVideoScore({task}), 30);

    testsupport::LogCapture log;
    EXPECT_EQ(judge->calSceneSpecification(pageOfVideos({{-1}, {}})), 0);
    EXPECT_TRUE(log.contains("This scene has not video"));
}

// With the 4K check, a page with two regions holding 4K videos fails with code 2 whatever the
// scores; two 4K videos in one region do not; without the check, code 2 never comes.
TEST(SpecJudge, More4KRegionsThanOneOnAPage) {
    const auto judge = createCVideoSpecJudge(0);  // 30 per 4K region, at most 60 for one task
    ASSERT_TRUE(judge);
    const std::vector<lw::SolutionTask> twoRegions{taskOf({{pageOfVideos({{0}, {0}})}})};
    const std::vector<lw::SolutionTask> oneRegion{taskOf({{pageOfVideos({{0, 0}})}})};
    EXPECT_TRUE(judge->judgeMulti4KVideo(twoRegions));
    EXPECT_FALSE(judge->judgeMulti4KVideo(oneRegion));

    struct Case {
        const std::vector<lw::SolutionTask>* tasks;
        bool check4K;
        bool within;
        int code;
    };
    const Case cases[] = {
        {&twoRegions, true, false, 2},
        {&twoRegions, false, true, -7},
        {&oneRegion, true, true, -7},
        {&oneRegion, false, true, -7},
    };
    for (const auto& c : cases) {
        int errCode = -7;
        std::string errMsg;
        testsupport::LogCapture log;
        EXPECT_EQ(judge->judgeCVideoSpec(false, *c.tasks, errCode, errMsg, c.check4K), c.within);
        EXPECT_EQ(errCode, c.code);
        if (c.code == 2) {
            EXPECT_TRUE(
                log.contains("ISpecJudge::judgeCVideoSpec,video out of specification,"
                             "there is more than one 4K video in the page!"));
            // The score is not computed then.
            EXPECT_FALSE(log.contains("nTotalScore")) << log.text();
        }
    }
}

TEST(SpecJudgeFactory, UnknownTypesMakeNoJudge) {
    for (const int judgeType : {5, -1}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(createCVideoSpecJudge(judgeType)) << judgeType;
        EXPECT_TRUE(log.contains("illeagal type"));
    }
}

}  // namespace
