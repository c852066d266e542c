/*
 * Scores a solution's videos against a family's budget. judgeCVideoSpec optionally rejects pages
 * with two 4K regions, then sums getTaskVideoScore and compares it with getVideoSpecMaxScore. The
 * score builds upward: each region's smallest grade is weighed by the family's calSpecification, a
 * page sums its regions, a task takes the best page of its best constraint, and the tasks add up.
 * Subclasses supply the two pure virtuals, usually through sumOfWeights and maxScore. Failures go
 * through fail, which takes its message from g_specErrorMap.
 */
#include "solution/spec/specjudge.h"

#include <algorithm>

#include <common/spdlogger.h>

#include "solution/videopreload.h"

// fail reads this with at(), so every code passed to it needs an entry here or std::out_of_range
// is thrown.
const std::map<int, std::string> g_specErrorMap{
    {1, "after currency algorithm calculation , video out of specification!"},
    {2, "video out of specification,there is more than one 4K video in the page!"},
    {3, "after sync algorithm calculation , video out of specification!"},
    {32, "there are videos less than 2s in the video!"},
    {48, "media quantity exceeds the limit!"},
};

namespace {

constexpr int kScoreOverNormal = 1;
constexpr int kMulti4KVideo = 2;
constexpr int kScoreOverSync = 3;

// Sets both outputs together and logs the message.
void fail(int code, int& errCode, std::string& errMsg) {
    errCode = code;
    errMsg = g_specErrorMap.at(code);
    LOG_ERROR("ISpecJudge::judgeCVideoSpec,{}", errMsg);
}

}  // namespace

ISpecJudge::~ISpecJudge() = default;

bool ISpecJudge::judgeCVideoSpec(bool isSync, const std::vector<lw::SolutionTask>& tasks,
                                 int& errCode, std::string& errMsg, bool check4K) {
    // Runs before scoring, so code 2 wins over a score failure.
    if (check4K && judgeMulti4KVideo(tasks)) {
        fail(kMulti4KVideo, errCode, errMsg);
        return false;
    }
    const int total = getTaskVideoScore(tasks);
    // The task count decides single layout (exactly 1) against several tasks.
    const int maximum = getVideoSpecMaxScore(isSync, static_cast<int>(tasks.size()));
    LOG_DEBUG("the nTotalScore is : {} , the video max score is : {}, the isSync is : {}", total,
              maximum, isSync);
    // A score equal to the maximum passes. Example with rk356x, two tasks, no sync: the maximum is
    // 36; a page with a 4K region (30) and a grade-1 region (10) scores 40, which exceeds it and
    // gives code 1.
    if (maximum >= total) {
        return true;
    }
    fail(isSync ? kScoreOverSync : kScoreOverNormal, errCode, errMsg);
    return false;
}

// A page with no graded video scores 0 and logs an error, so it never raises a task's score.
int ISpecJudge::calSceneSpecification(const lw::Scene& scene) {
    std::vector<int> specs;
    calContainerMinVideoSpec(scene, specs);
    if (specs.empty()) {
        LOG_ERROR("This scene has not video");
        return 0;
    }
    return calSpecification(specs);
}

// The best page of the play list; an empty list gives 0.
int ISpecJudge::calTaskSpecification(const std::vector<lw::Scene>& scenes) {
    int best = 0;
    for (const auto& scene : scenes) {
        best = std::max(best, calSceneSpecification(scene));
    }
    LOG_DEBUG("ISpecJudge::calTaskSpecification,nTotalScore is :{}", best);
    return best;
}

// Within a task the constraints compete and the best one counts; across tasks the scores add.
// Example: task A with constraints scoring 10 and 30 gives 30, task B gives 6, and the total is
// 36.
int ISpecJudge::getTaskVideoScore(const std::vector<lw::SolutionTask>& tasks) {
    LOG_DEBUG("ISpecJudge::getTaskVideoScore,the vecStruTaskInfo size is : {} ", tasks.size());
    int total = 0;
    for (const auto& task : tasks) {
        LOG_DEBUG("ISpecJudge::getTaskVideoScore,the iter.scheduleConstraints size is : {} ",
                  task.scheduleConstraints.size());
        int best = 0;
        for (const auto& constraint : task.scheduleConstraints) {
            best = std::max(best, calTaskSpecification(constraint.playList.sceneItems));
        }
        total += best;
    }
    LOG_DEBUG("ISpecJudge::getTaskVideoScore,the nTotalScore is : {} ", total);
    return total;
}

// For each page, counts the regions holding a 4K video and answers true at the first page with two
// or more. Two 4K videos in one region count only once.
bool ISpecJudge::judgeMulti4KVideo(const std::vector<lw::SolutionTask>& tasks) {
    for (const auto& task : tasks) {
        for (const auto& constraint : task.scheduleConstraints) {
            for (const auto& scene : constraint.playList.sceneItems) {
                // The counters are reset for each page, so 4K regions on different pages never add
                // up.
                int count4K = 0;
                int countVideo = 0;
                calVideoContainerCount(scene.page.widgetContainers, &count4K, &countVideo);
                if (count4K > 1) {
                    return true;
                }
            }
        }
    }
    return false;
}

int ISpecJudge::sumOfWeights(const char* judgeName, const Weights& weights,
                             const std::vector<int>& specs) {
    int sum = 0;
    for (const int spec : specs) {
        // A grade outside 0 to 4, negative included, is logged and adds nothing.
        if (spec < 0 || spec >= static_cast<int>(weights.size())) {
            LOG_ERROR("invaild video type");
            continue;
        }
        sum += weights[static_cast<std::size_t>(spec)];
    }
    LOG_DEBUG("{}::calSpecification,specSum is {}", judgeName, sum);
    return sum;
}

// Example with rk356x (36, 60): one task in sync gives 60 / 2 = 30, three tasks in sync give 18.
// The division truncates, so rk312x with several tasks in sync gives 2 / 2 = 1.
int ISpecJudge::maxScore(const char* judgeName, int baseScore, int singleLayoutScore, bool isSync,
                         int taskSize) {
    LOG_DEBUG("{}::getVideoSpecMaxScore,isSync is: {},taskSize is: {}", judgeName, isSync,
              taskSize);
    int score = baseScore;
    // A task count of 0 also takes the base score.
    if (taskSize == 1) {
        LOG_DEBUG("{}::getVideoSpecMaxScore,this is single layout !", judgeName);
        score = singleLayoutScore;
    }
    if (isSync) {
        LOG_DEBUG("{}::getVideoSpecMaxScore,this is sync play!", judgeName);
        score /= 2;
    }
    LOG_DEBUG("{}::getVideoSpecMaxScore,the final maxScore is: {}", judgeName, score);
    return score;
}
