#pragma once

#include "solution/spec/specjudge.h"

// The video budget of the "rk356x" family: grades 0 (4K) to 4 weigh 30, 10, 6, 4, 3; the
// maximum is 36 (60 for a single layout), halved in synchronised play.
class SpecJudgeFor3566 : public ISpecJudge {
public:
    int calSpecification(const std::vector<int>& specs) override;
    int getVideoSpecMaxScore(bool isSync, int taskSize) override;
};
