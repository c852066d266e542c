/*
 * rk312x figures for the shared helpers: one 4K region (10) alone exceeds even a single layout's
 * maximum of 4.
 */
#include "solution/spec/specjudgefor3128.h"

namespace {
constexpr const char* kName3128 = "SpecJudgeFor3128";
}  // namespace

int SpecJudgeFor3128::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName3128, Weights{10, 4, 2, 1, 1}, specs);
}

int SpecJudgeFor3128::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName3128, 2, 4, isSync, taskSize);
}
