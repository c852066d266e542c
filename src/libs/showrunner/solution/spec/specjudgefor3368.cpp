/*
 * rk3368 figures: in synchronised play with several tasks the maximum becomes 1, so at most one
 * region of grade 2 to 4 fits.
 */
#include "solution/spec/specjudgefor3368.h"

namespace {
constexpr const char* kName3368 = "SpecJudgeFor3368";
}  // namespace

int SpecJudgeFor3368::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName3368, Weights{4, 2, 1, 1, 1}, specs);
}

int SpecJudgeFor3368::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName3368, 2, 4, isSync, taskSize);
}
