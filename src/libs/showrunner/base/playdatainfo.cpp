/*
 * Converts the playback data records and the player configuration from JSON, and PlayDataInfo also
 * to JSON, using the key constants below. Reads go through bind::readValue, bind::readFresh and
 * bind::member. The list reader turns the "extraList" member into PlayDataInfo records.
 */
#include "showrunner/base/playdatainfo.h"

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

namespace {

const std::string kPlanlistPath = "planlistPath";
const std::string kPluginPath = "pluginPath";
const std::string kMediaPath = "mediaPath";
const std::string kExtraInfoPath = "extraInfoPath";
const std::string kStartPage = "startPage";
const std::string kExtraList = "extraList";
const std::string kPlayLogPath = "playLogPath";
const std::string kLayoutRect = "layoutRect";
const std::string kIsPreview = "isPreview";
const std::string kIsSync = "isSync";
const std::string kMachineType = "machineType";

}  // namespace

// Writes four fields; extraInfoPath is not among them.
void to_json(nlohmann::json& j, const PlayDataInfo& data) {
    j[kPlanlistPath] = data.planlistPath;
    j[kPluginPath] = data.pluginPath;
    j[kMediaPath] = data.mediaPath;
    j[kStartPage] = data.startPage;
}

// Reads five fields, including extraInfoPath.
void from_json(const nlohmann::json& j, PlayDataInfo& data) {
    bind::readValue(j, kPlanlistPath, data.planlistPath);
    bind::readValue(j, kPluginPath, data.pluginPath);
    bind::readValue(j, kMediaPath, data.mediaPath);
    bind::readValue(j, kExtraInfoPath, data.extraInfoPath);
    bind::readValue(j, kStartPage, data.startPage);
}

// The rectangle keys are plain strings here rather than shared constants.
void from_json(const nlohmann::json& j, LayoutRect& rect) {
    bind::readValue(j, "x", rect.x);
    bind::readValue(j, "y", rect.y);
    bind::readValue(j, "width", rect.width);
    bind::readValue(j, "height", rect.height);
}

// The layout rectangle is read with bind::readFresh, while every other field uses bind::readValue.
void from_json(const nlohmann::json& j, PlayerCfgInfo& cfg) {
    bind::readValue(j, kPlayLogPath, cfg.playLogPath);
    bind::readFresh(j, kLayoutRect, cfg.layoutRect);
    bind::readValue(j, kIsPreview, cfg.isPreview);
    bind::readValue(j, kIsSync, cfg.isSync);
    bind::readValue(j, kMachineType, cfg.machineType);
}

// Appends to `list` without clearing it; when "extraList" is absent, the list is left as it was.
void from_json(const nlohmann::json& j, std::vector<PlayDataInfo>& list) {
    const nlohmann::json* member = bind::member(j, kExtraList);
    if (member == nullptr) {
        return;
    }
    const nlohmann::json extra = *member;
    // The count is 0 for null, the element count for an object or array, and 1 for any other
    // value.
    std::size_t count = 1;
    if (extra.is_null()) {
        count = 0;
    } else if (extra.is_object() || extra.is_array()) {
        count = extra.size();
    }
    for (std::size_t index = 0; index < count; ++index) {
        // Indexing anything but an array raises the library's type error 305.
        PlayDataInfo record;
        from_json(extra[index], record);
        list.push_back(std::move(record));
    }
}

}  // namespace lw
