#pragma once

// The specification check of a solution against the device: whether it shows more than 20
// media at once, and whether its videos exceed the video budget of the device's SoC family
// (the machine type of the player configuration). The check answers only; it changes neither
// the solution nor what plays. The schedule root forwards its members to these.

#include <string>
#include <vector>

#include "playerbase/jsonserializer/model/playsolution.h"
#include "showrunner/base/playdatainfo.h"

// Runs the video judge of the configured machine type (copied once; empty is "rk356x", one
// outside g_platformTypeMap is logged and judged as "rk356x") on `tasks`, in the configured
// sync mode. True when within the budget; otherwise `errCode` and `errMsg` take the judge's
// failure. When no judge can be made, `errCode` becomes 0 and the answer is true.
bool calPrgIsSpecNormal(const std::vector<lw::SolutionTask>& tasks, int& errCode,
                        std::string& errMsg, bool check4K);

// The specification code of a parsed solution's tasks: 48 for more than 20 media (the video
// judge does not run then), else the video judge's failure code (1, or 3 in synchronised
// play), else 0. The 4K check is off here.
int judgeSulutionSpec(const std::vector<lw::SolutionTask>& tasks);

// The specification code of the solution that `data` names: 0 at once when the check is off
// (`needJudgeSpec` false); -1 when its plan list does not parse (the platform bridge is told);
// else judgeSulutionSpec of its tasks. The solution is parsed for this call alone.
int judgeSolutionSpec(const lw::PlayDataInfo& data, bool needJudgeSpec);
