#include "solution/spec/specjudgefor3566.h"

namespace {
constexpr const char* kName = "SpecJudgeFor3566";
}  // namespace

int SpecJudgeFor3566::calSpecification(const std::vector<int>& specs) {
    return sumOfWeights(kName, Weights{30, 10, 6, 4, 3}, specs);
}

int SpecJudgeFor3566::getVideoSpecMaxScore(bool isSync, int taskSize) {
    return maxScore(kName, 36, 60, isSync, taskSize);
}
