#pragma once

#include "solution/spec/specjudge.h"

// The video budget of the "rk312x" family: grades 0 (4K) to 4 weigh 10, 4, 2, 1, 1; the
// maximum is 2 (4 for a single layout), halved in synchronised play.
class SpecJudgeFor3128 : public ISpecJudge {
public:
    int calSpecification(const std::vector<int>& specs) override;
    int getVideoSpecMaxScore(bool isSync, int taskSize) override;
};
