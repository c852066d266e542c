#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// MD5 digest of the administrator's default password, used for the administrator account row
// when the configuration names no other digest.
inline constexpr const char* kDefaultAdminPasswordDigest = "5a9e2c7b41f08d36e1b7c4a29d06f3e7";

// The key of the block cipher when the configuration names no other.
inline constexpr const char* kDefaultCipherKey = "qatbmdzoxiguejrw";

// The application's identity and start-up values, the JSON object of "/config/conf.ini".
// A key missing from the file leaves the value below.
struct configInfo {
    std::string appName;             // "appname"
    std::string productName;         // "productName"
    std::string externalName;        // "externalName"
    std::string version;             // "version"
    std::string appStyle;            // "appstyle", a resource path of the style sheet
    std::string company;             // "company"
    std::string copyright;           // "copyright"
    std::string nimbexUrl;           // "nimbexurl", the company's web address
    std::int32_t logFileSize = 10;   // "logfilesize"
    std::int32_t logFileCount = 20;  // "logfilecount"
    bool showUserGuide = true;       // "showuserguide"
    bool isAutoTest = false;         // "isAutoTest"
    std::string system;              // "system"
    bool uploadDumpFile = false;     // "uploadDumpFile"
    std::string ntpServer;           // "ntpServer"
    std::string platform;            // "platform"
    // "defaultPasswordDigest": MD5 digest (32 lower-case hexadecimal digits) of the password
    // that a new administrator account row gets.
    std::string defaultPasswordDigest = kDefaultAdminPasswordDigest;
    // "defaultCipherKey": the key of the block cipher, at least 16 bytes.
    std::string defaultCipherKey = kDefaultCipherKey;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, configInfo& info);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const configInfo& info);

}  // namespace lw
