/*
 * rk3328 uses the same weights and maxima as rk3288 and rk3368; in synchronised play, a single
 * layout allows 4 / 2 = 2.
 */
#include "solution/spec/specjudgefor3328.h"

namespace {
constexpr const char* kName3328 = "SpecJudgeFor3328";
}  // namespace

int SpecJudgeFor3328::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName3328, Weights{4, 2, 1, 1, 1}, specs);
}

int SpecJudgeFor3328::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName3328, 2, 4, isSync, taskSize);
}
