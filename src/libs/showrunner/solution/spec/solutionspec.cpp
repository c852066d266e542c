/*
 * Answers a specification code for a solution: a media-count check runs first, then the video
 * judge of the device's SoC family. judgeSolutionSpec parses the plan list with a fresh
 * SolutionParser, reports a parse failure to the platform bridge as -1, and otherwise passes the
 * tasks on. The machine type and the sync mode are read from GlobalPlayerCfg on every call, so a
 * change to the configuration takes effect at the next check.
 */
#include "solution/spec/solutionspec.h"

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "playerbase/device/jnihelper.h"
#include "solution/mediacount.h"
#include "solution/solutionparser.h"
#include "solution/spec/specjudgefactory.h"

namespace {
// Matches the entry 48 of g_specErrorMap.
constexpr int kMediaOverSpec = 48;
// Outside every code of g_specErrorMap and distinct from 0, so callers can tell an unparsed plan
// list from a passed one.
constexpr int kPlanListUnparsed = -1;
// The family of an unnamed or unknown machine type.
const char* const kDefaultMachineType = "rk356x";
}  // namespace

bool calPrgIsSpecNormal(const std::vector<lw::SolutionTask>& tasks, int& errCode,
                        std::string& errMsg, bool check4K) {
    // Copied so that an empty type can be replaced by the default without touching the
    // configuration.
    std::string machineType = GlobalPlayerCfg::instance().getMachineType();
    LOG_DEBUG("VSchedule::calPrgIsSpecNormal,the machineType is {}", machineType);
    if (machineType.empty()) {
        machineType = kDefaultMachineType;
    }
    // The lookup is exact and case-sensitive, so "RK356X" counts as unknown and falls back.
    auto found = g_platformTypeMap.find(machineType);
    if (found == g_platformTypeMap.end()) {
        LOG_ERROR("VSchedule::calPrgIsSpecNormal,unknown machineType {}, judged as {}", machineType,
                  kDefaultMachineType);
        // Safe to dereference because "rk356x" is a key of g_platformTypeMap.
        found = g_platformTypeMap.find(kDefaultMachineType);
    }
    const auto judge = createCVideoSpecJudge(found->second);
    // Without a judge there is no budget to check: the solution passes with errCode 0 and errMsg
    // left as it was.
    if (!judge) {
        errCode = 0;
        return true;
    }
    if (!judge->judgeCVideoSpec(GlobalPlayerCfg::instance().isSyncPlay(), tasks, errCode, errMsg,
                                check4K)) {
        LOG_ERROR("The errorcode = {}, errcontent = {}", errCode, errMsg);
        return false;
    }
    LOG_DEBUG("VSchedule::calPrgIsSpecNormal,normal specification");
    return true;
}

int judgeSulutionSpec(const std::vector<lw::SolutionTask>& tasks) {
    LOG_DEBUG("Spec judge begin");
    // A true answer counts as over the limit, and the video judge does not run then.
    if (calSolutionMediaCount(tasks)) {
        LOG_ERROR("The media count over spec");
        return kMediaOverSpec;
    }
    int errCode = 0;
    std::string errMsg;
    // With check4K off, code 2 never comes from here; a failure is 1 or 3.
    if (calPrgIsSpecNormal(tasks, errCode, errMsg, false)) {
        LOG_DEBUG("Spec judge end");
        return 0;
    }
    LOG_ERROR("The video over spec");
    return errCode;
}

int judgeSolutionSpec(const lw::PlayDataInfo& data, bool needJudgeSpec) {
    if (!needJudgeSpec) {
        return 0;
    }
    // A new parser per call, so nothing carries over from an earlier check.
    SolutionParser parser;
    const auto solution = parser.parsePlanList(data.planlistPath, data.mediaPath, data.pluginPath);
    if (!solution) {
        // The bridge is told before -1 is returned.
        JniHelper bridge;
        bridge.playParseFail();
        LOG_ERROR("plan list parse error:{}", data.planlistPath);
        return kPlanListUnparsed;
    }
    return judgeSulutionSpec(solution->tasks);
}
