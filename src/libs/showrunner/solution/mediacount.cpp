/*
 * Counts how many regions a solution's tasks show at once and answers whether that passes the
 * player's limit. It also reports nested media in multi-task solutions to the platform bridge.
 */
#include "solution/mediacount.h"

#include <algorithm>

#include <common/spdlogger.h>

#include "playerbase/device/jnihelper.h"

namespace {
constexpr int kMaxMediaCount = 20;
constexpr int kMediaNestingCode = 64;
}  // namespace

bool calSolutionMediaCount(const std::vector<lw::SolutionTask>& tasks) {
    int count = 0;
    bool nesting = false;
    for (const auto& task : tasks) {
        // E.g. task A with pages of 3 and 5 regions and task B with a page of 4 regions give 5 + 4
        // = 9.
        int largestPage = 0;
        for (const auto& constraint : task.scheduleConstraints) {
            for (const auto& scene : constraint.playList.sceneItems) {
                const int regions = static_cast<int>(scene.page.widgetContainers.size());
                LOG_DEBUG("this page has {} widget", regions);
                if (regions >= 2) {
                    nesting = true;
                }
                largestPage = std::max(largestPage, regions);
            }
        }
        count += largestPage;
    }
    if (nesting && tasks.size() >= 2) {
        JniHelper bridge;
        bridge.prgSpecAbnormal(kMediaNestingCode);
        LOG_WARN("Multi task has media nesting");
    }
    LOG_DEBUG("The solution media count is {}", count);
    return count > kMaxMediaCount;
}
