/*
 * rk3288 figures: a 4K region (4) just fits a single layout (maximum 4); with several tasks, the
 * maximum of 2 admits one grade-1 region.
 */
#include "solution/spec/specjudgefor3288.h"

namespace {
constexpr const char* kName3288 = "SpecJudgeFor3288";
}  // namespace

int SpecJudgeFor3288::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName3288, Weights{4, 2, 1, 1, 1}, specs);
}

int SpecJudgeFor3288::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName3288, 2, 4, isSync, taskSize);
}
