/*
 * rk356x, the default family: a single layout allows two 4K regions (60), halved in synchronised
 * play to one (30).
 */
#include "solution/spec/specjudgefor3566.h"

namespace {
constexpr const char* kName3566 = "SpecJudgeFor3566";
}  // namespace

int SpecJudgeFor3566::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName3566, Weights{30, 10, 6, 4, 3}, specs);
}

int SpecJudgeFor3566::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName3566, 36, 60, isSync, taskSize);
}
