/*
 * Tidies and reads start records: neighbouring repeated media folders are dropped, and a record is
 * accepted only when it names a plan list.
 */
#include "front/startrecord.h"

#include <algorithm>
#include <stdexcept>

#include <common/logexcerpt.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"

void removeRepeatMediaPath(lw::PlayDataInfo& data) {
    if (data.mediaPath.empty()) {
        return;
    }
    for (const auto& path : data.mediaPath) {
        LOG_DEBUG("removeRepeatMediaPath1 :{}", path);
    }
    // std::unique removes only adjacent duplicates: {a, a, b, a} becomes {a, b, a}.
    data.mediaPath.erase(std::unique(data.mediaPath.begin(), data.mediaPath.end()),
                         data.mediaPath.end());
    for (const auto& path : data.mediaPath) {
        LOG_DEBUG("removeRepeatMediaPath2 :{}", path);
    }
}

lw::PlayDataInfo convertString2PlayDataInfo(const std::string& planJson) {
    LOG_DEBUG("convertString2PlayDataInfo, plan json is {}", logExcerpt(planJson));
    lw::PlayDataInfo data;
    if (!lw::from_string(planJson, data)) {
        throw std::runtime_error("cannot parse fixed point play json file");
    }
    removeRepeatMediaPath(data);
    // Logs 2 for a missing plan list and 0 otherwise, the same codes SpotPlay::start answers.
    LOG_DEBUG("checkPlayDataInfo ret is {}", data.planlistPath.empty() ? 2 : 0);
    if (data.planlistPath.empty()) {
        throw std::runtime_error("convert play data info fail");
    }
    return data;
}
