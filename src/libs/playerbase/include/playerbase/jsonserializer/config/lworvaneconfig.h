#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/serverplayerlist.h"
#include "playerbase/playerbase_global.h"

// The product family's player configuration record and its list of name and value items.
//
// Readers of two kinds:
//   - required keys (Layout, NTP, PlayerBindingInfo, RequestInfo, RequestUrls, TrafficInfo,
//     TimingInfo, OrvaneConfig): every key must be there; a missing key raises the JSON
//     library's out_of_range 403, a value that is not an object its type_error 305;
//   - optional keys (DisplayConfiguration, OrvaneConfigItem, OrvaneConfigItems): a member is
//     assigned only when its key is present.
// Nested records are read into a fresh record that then replaces the member whole. Texts take
// only JSON strings, flags only JSON booleans, ints any number (truncated) or a boolean; other
// types raise type_error 302. Readers catch nothing and log nothing; members assigned before
// a failing key keep their new values.
namespace lworvaneconfig {

struct Layout {
    std::string x;       // "x"
    std::string y;       // "y"
    std::string width;   // "width"
    std::string height;  // "height"
};

struct DisplayConfiguration {
    Layout layout;             // "layout"
    bool isFullScreen = true;  // "isFullScreen"
    std::string topType;       // "topType"
};

struct NTP {
    bool ntpenable = true;  // "ntpenable"
    std::string server;     // "server"
};

struct PlayerBindingInfo {
    bool isBind = true;         // "isBind"
    std::string baseUrl;        // "baseUrl"
    std::string username;       // "username"
    std::string password;       // "password"
    lw::ServerPlayerList data;  // "data": written, never read
};

struct RequestInfo {
    std::string token;             // "token"
    std::string playerIdentifier;  // "playerIdentifier"
    std::string identifier;        // "identifier"
    std::string name;              // "name"
    std::string url;               // "url"
};

struct RequestUrls {
    std::string planUrl;  // "planUrl"
    std::string confUrl;  // "confUrl"
    std::string jobUrl;   // "jobUrl"
};

struct TrafficInfo {
    std::int32_t trafficSize = 0;    // "trafficSize"
    std::int32_t resetTempSize = 0;  // "resetTempSize"
    std::int32_t tempSize = 0;       // "tempSize"
    std::int32_t time = 0;           // "time"
    bool isNeedClear = true;         // "isNeedClear"
};

struct TimingInfo {
    bool enable = true;  // "enable"
    NTP ntp;             // "ntp"
};

struct OrvaneConfig {
    DisplayConfiguration displayConfiguration;  // "displayConfiguration"
    std::string mediaPath;                      // "mediaPath"
    std::string jobPath;                        // "jobPath"
    std::string programPath;                    // "programPath"
    std::string playlogPath;                    // "playlogPath"
    PlayerBindingInfo playerBindingInfo;        // "playerBindingInfo"
    RequestInfo requestInfo;                    // "requestInfo"
    RequestUrls requestUrls;                    // "requestUrls"
    TrafficInfo trafficInfo;                    // "trafficInfo"
    TimingInfo timingInfo;                      // "timingInfo"
    bool isSyncPlay = false;                    // "isSyncPlay"
    std::int32_t updateState = 0;               // "updateState"
    std::int32_t screenState = 0;               // "screenState"
    std::int32_t windowId = 0;                  // "windowId"
};

struct OrvaneConfigItem {
    std::string ItemNameKey;  // "ItemNameKey"
    std::string ItemValue;    // "ItemValue"
};

struct OrvaneConfigItems {
    std::vector<OrvaneConfigItem> Items;  // "Items"
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Layout& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Layout& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DisplayConfiguration& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DisplayConfiguration& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, NTP& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const NTP& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerBindingInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerBindingInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RequestInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RequestInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RequestUrls& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RequestUrls& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TrafficInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TrafficInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TimingInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimingInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OrvaneConfig& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OrvaneConfig& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OrvaneConfigItem& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OrvaneConfigItem& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OrvaneConfigItems& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OrvaneConfigItems& r);

}  // namespace lworvaneconfig
