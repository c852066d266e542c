#pragma once

// Makes the video judge of a SoC family, and names the family of each machine type.

#include <map>
#include <memory>
#include <string>

#include "solution/spec/specjudge.h"

// The judge type of each machine type (exact, case-sensitive): "rk356x" 0, "rk312x" 1,
// "rk3368" 2, "rk3288" 3, "rk3328" 4.
extern const std::map<std::string, int> g_platformTypeMap;

// A new judge of `judgeType` (0 SpecJudgeFor3566, 1 SpecJudgeFor3128, 2 SpecJudgeFor3368,
// 3 SpecJudgeFor3288, 4 SpecJudgeFor3328); any other type logs "illeagal type" and gives none.
std::unique_ptr<ISpecJudge> createCVideoSpecJudge(int judgeType);
