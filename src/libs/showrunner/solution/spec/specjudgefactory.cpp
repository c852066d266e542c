/*
 * Maps machine-type strings to judge types and builds the judge for a type. solutionspec.cpp looks
 * the type up here and falls back to "rk356x".
 */
#include "solution/spec/specjudgefactory.h"

#include <common/spdlogger.h>

#include "solution/spec/specjudgefor3128.h"
#include "solution/spec/specjudgefor3288.h"
#include "solution/spec/specjudgefor3328.h"
#include "solution/spec/specjudgefor3368.h"
#include "solution/spec/specjudgefor3566.h"

// "rk356x" must remain a key here, because the fallback lookup in solutionspec.cpp dereferences
// its result.
const std::map<std::string, int> g_platformTypeMap{
    {"rk356x", 0}, {"rk312x", 1}, {"rk3368", 2}, {"rk3288", 3}, {"rk3328", 4},
};

// Each call makes a new judge owned by the caller; judges keep no state, so one can be dropped
// after a single check.
std::unique_ptr<ISpecJudge> createCVideoSpecJudge(int judgeType) {
    switch (judgeType) {
        case 0:
            return std::make_unique<SpecJudgeFor3566>();
        case 1:
            return std::make_unique<SpecJudgeFor3128>();
        case 2:
            return std::make_unique<SpecJudgeFor3368>();
        case 3:
            return std::make_unique<SpecJudgeFor3288>();
        case 4:
            return std::make_unique<SpecJudgeFor3328>();
        default:
            LOG_ERROR("illeagal type");
            return nullptr;
    }
}
