/*
 * Binds the configuration records of namespace lworvaneconfig to JSON: window layout, display
 * configuration, NTP, player binding, request info, request URLs, traffic, timing, the top-level
 * OrvaneConfig and a list of name/value items. Readers use lw::bind::readRequired for almost every
 * key. The exceptions are DisplayConfiguration and the two item records, which use readValue.
 * OrvaneConfig's reader requires every section and reaches the nested records through their own
 * from_json, so the required rule applies throughout the tree. Writers assign every field, and
 * each nested record goes through its to_json.
 */
#include "playerbase/jsonserializer/config/lworvaneconfig.h"

#include <string>
#include <utility>

#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lworvaneconfig {

using nlohmann::json;

namespace {

// Keys of the product family's configuration, a vocabulary of its own apart from the shared
// message keys; one constant per key text, shared by readers and writers.
const std::string g_jX{"x"};
// These key constants live in this namespace's anonymous namespace, so they stay apart from lw's
// constants of the same names.
const std::string g_jY{"y"};
const std::string g_jWidth{"width"};
const std::string g_jHeight{"height"};
const std::string g_jLayout{"layout"};
const std::string g_jIsFullScreen{"isFullScreen"};
const std::string g_jTopType{"topType"};
const std::string g_jNtpenable{"ntpenable"};
const std::string g_jServer{"server"};
const std::string g_jIsBind{"isBind"};
const std::string g_jBaseUrl{"baseUrl"};
const std::string g_jUsername{"username"};
const std::string g_jPassword{"password"};
const std::string g_jData{"data"};
const std::string g_jToken{"token"};
const std::string g_jPlayerIdentifier{"playerIdentifier"};
const std::string g_jIdentifier{"identifier"};
const std::string g_jName{"name"};
const std::string g_jUrl{"url"};
const std::string g_jPlanUrl{"planUrl"};
const std::string g_jConfUrl{"confUrl"};
const std::string g_jJobUrl{"jobUrl"};
const std::string g_jTrafficSize{"trafficSize"};
const std::string g_jResetTempSize{"resetTempSize"};
const std::string g_jTempSize{"tempSize"};
const std::string g_jTime{"time"};
const std::string g_jIsNeedClear{"isNeedClear"};
const std::string g_jEnable{"enable"};
const std::string g_jNtp{"ntp"};
const std::string g_jDisplayConfiguration{"displayConfiguration"};
const std::string g_jMediaPath{"mediaPath"};
const std::string g_jJobPath{"jobPath"};
const std::string g_jProgramPath{"programPath"};
const std::string g_jPlaylogPath{"playlogPath"};
const std::string g_jPlayerBindingInfo{"playerBindingInfo"};
const std::string g_jRequestInfo{"requestInfo"};
const std::string g_jRequestUrls{"requestUrls"};
const std::string g_jTrafficInfo{"trafficInfo"};
const std::string g_jTimingInfo{"timingInfo"};
const std::string g_jIsSyncPlay{"isSyncPlay"};
const std::string g_jUpdateState{"updateState"};
const std::string g_jScreenState{"screenState"};
const std::string g_jWindowId{"windowId"};
const std::string g_jItemNameKey{"ItemNameKey"};
const std::string g_jItemValue{"ItemValue"};
const std::string g_jItems{"Items"};

using lw::bind::readRequired;

}  // namespace

// A layout needs all four of x, y, width and height; each one goes through readRequired.
void from_json(const json& j, Layout& r) {
    readRequired(j, g_jX, r.x);
    readRequired(j, g_jY, r.y);
    readRequired(j, g_jWidth, r.width);
    readRequired(j, g_jHeight, r.height);
}

void to_json(json& j, const Layout& r) {
    j[g_jX] = r.x;
    j[g_jY] = r.y;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
}

// Unlike the records around it, these three keys use readValue rather than readRequired.
void from_json(const json& j, DisplayConfiguration& r) {
    lw::bind::readValue(j, g_jLayout, r.layout);
    lw::bind::readValue(j, g_jIsFullScreen, r.isFullScreen);
    lw::bind::readValue(j, g_jTopType, r.topType);
}

void to_json(json& j, const DisplayConfiguration& r) {
    j[g_jLayout] = r.layout;
    j[g_jIsFullScreen] = r.isFullScreen;
    j[g_jTopType] = r.topType;
}

void from_json(const json& j, NTP& r) {
    readRequired(j, g_jNtpenable, r.ntpenable);
    readRequired(j, g_jServer, r.server);
}

void to_json(json& j, const NTP& r) {
    j[g_jNtpenable] = r.ntpenable;
    j[g_jServer] = r.server;
}

void from_json(const json& j, PlayerBindingInfo& r) {
    readRequired(j, g_jIsBind, r.isBind);
    readRequired(j, g_jBaseUrl, r.baseUrl);
    readRequired(j, g_jUsername, r.username);
    readRequired(j, g_jPassword, r.password);
    // "data" is written but never read.
}

void to_json(json& j, const PlayerBindingInfo& r) {
    j[g_jIsBind] = r.isBind;
    j[g_jBaseUrl] = r.baseUrl;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jData] = r.data;
}

// All five keys are required; identifier and playerIdentifier are separate keys read into separate
// fields.
void from_json(const json& j, RequestInfo& r) {
    readRequired(j, g_jToken, r.token);
    readRequired(j, g_jPlayerIdentifier, r.playerIdentifier);
    readRequired(j, g_jIdentifier, r.identifier);
    readRequired(j, g_jName, r.name);
    readRequired(j, g_jUrl, r.url);
}

void to_json(json& j, const RequestInfo& r) {
    j[g_jToken] = r.token;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
    j[g_jUrl] = r.url;
}

void from_json(const json& j, RequestUrls& r) {
    readRequired(j, g_jPlanUrl, r.planUrl);
    readRequired(j, g_jConfUrl, r.confUrl);
    readRequired(j, g_jJobUrl, r.jobUrl);
}

void to_json(json& j, const RequestUrls& r) {
    j[g_jPlanUrl] = r.planUrl;
    j[g_jConfUrl] = r.confUrl;
    j[g_jJobUrl] = r.jobUrl;
}

void from_json(const json& j, TrafficInfo& r) {
    readRequired(j, g_jTrafficSize, r.trafficSize);
    readRequired(j, g_jResetTempSize, r.resetTempSize);
    readRequired(j, g_jTempSize, r.tempSize);
    readRequired(j, g_jTime, r.time);
    readRequired(j, g_jIsNeedClear, r.isNeedClear);
}

void to_json(json& j, const TrafficInfo& r) {
    j[g_jTrafficSize] = r.trafficSize;
    j[g_jResetTempSize] = r.resetTempSize;
    j[g_jTempSize] = r.tempSize;
    j[g_jTime] = r.time;
    j[g_jIsNeedClear] = r.isNeedClear;
}

void from_json(const json& j, TimingInfo& r) {
    readRequired(j, g_jEnable, r.enable);
    readRequired(j, g_jNtp, r.ntp);
}

void to_json(json& j, const TimingInfo& r) {
    j[g_jEnable] = r.enable;
    j[g_jNtp] = r.ntp;
}

// All fourteen sections are required. Nested sections are read through the from_json matching
// their types, so their own required keys apply as well.
void from_json(const json& j, OrvaneConfig& r) {
    readRequired(j, g_jDisplayConfiguration, r.displayConfiguration);
    readRequired(j, g_jMediaPath, r.mediaPath);
    readRequired(j, g_jJobPath, r.jobPath);
    readRequired(j, g_jProgramPath, r.programPath);
    readRequired(j, g_jPlaylogPath, r.playlogPath);
    readRequired(j, g_jPlayerBindingInfo, r.playerBindingInfo);
    readRequired(j, g_jRequestInfo, r.requestInfo);
    readRequired(j, g_jRequestUrls, r.requestUrls);
    readRequired(j, g_jTrafficInfo, r.trafficInfo);
    readRequired(j, g_jTimingInfo, r.timingInfo);
    readRequired(j, g_jIsSyncPlay, r.isSyncPlay);
    readRequired(j, g_jUpdateState, r.updateState);
    readRequired(j, g_jScreenState, r.screenState);
    readRequired(j, g_jWindowId, r.windowId);
}

// Writes the same fourteen keys that the reader requires, so a written config carries every
// section needed to read it back.
void to_json(json& j, const OrvaneConfig& r) {
    j[g_jDisplayConfiguration] = r.displayConfiguration;
    j[g_jMediaPath] = r.mediaPath;
    j[g_jJobPath] = r.jobPath;
    j[g_jProgramPath] = r.programPath;
    j[g_jPlaylogPath] = r.playlogPath;
    j[g_jPlayerBindingInfo] = r.playerBindingInfo;
    j[g_jRequestInfo] = r.requestInfo;
    j[g_jRequestUrls] = r.requestUrls;
    j[g_jTrafficInfo] = r.trafficInfo;
    j[g_jTimingInfo] = r.timingInfo;
    j[g_jIsSyncPlay] = r.isSyncPlay;
    j[g_jUpdateState] = r.updateState;
    j[g_jScreenState] = r.screenState;
    j[g_jWindowId] = r.windowId;
}

// The item keys are capitalised, ItemNameKey and ItemValue, matching the field names; both use
// readValue.
void from_json(const json& j, OrvaneConfigItem& r) {
    lw::bind::readValue(j, g_jItemNameKey, r.ItemNameKey);
    lw::bind::readValue(j, g_jItemValue, r.ItemValue);
}

void to_json(json& j, const OrvaneConfigItem& r) {
    j[g_jItemNameKey] = r.ItemNameKey;
    j[g_jItemValue] = r.ItemValue;
}

// The list under Items is read with readValue into r.Items, each element through the from_json
// that matches its element type.
void from_json(const json& j, OrvaneConfigItems& r) {
    lw::bind::readValue(j, g_jItems, r.Items);
}

void to_json(json& j, const OrvaneConfigItems& r) {
    j[g_jItems] = r.Items;
}

}  // namespace lworvaneconfig
