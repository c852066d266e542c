/*
 * Maps the application configuration record configInfo to and from JSON. Most keys come from the
 * file-local constants below, while productName, version and platform use the shared message keys.
 * The reader and writer cover the same eighteen keys, so every key the writer emits is one the
 * reader takes.
 */
#include "playerbase/jsonserializer/config/configrecords.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

namespace {

// Keys of the application configuration file: a vocabulary of its own, apart from the
// shared message keys.
const std::string g_jAppname{"appname"};
// Defined in an anonymous namespace, so these constants are visible only within this file.
const std::string g_jExternalName{"externalName"};
const std::string g_jAppstyle{"appstyle"};
const std::string g_jCompany{"company"};
const std::string g_jCopyright{"copyright"};
const std::string g_jNimbexurl{"nimbexurl"};
const std::string g_jLogfilesize{"logfilesize"};
const std::string g_jLogfilecount{"logfilecount"};
const std::string g_jShowuserguide{"showuserguide"};
const std::string g_jIsAutoTest{"isAutoTest"};
const std::string g_jUploadDumpFile{"uploadDumpFile"};
const std::string g_jSystem{"system"};
const std::string g_jNtpServer{"ntpServer"};
const std::string g_jDefaultPasswordDigest{"defaultPasswordDigest"};
const std::string g_jDefaultCipherKey{"defaultCipherKey"};

}  // namespace

// Each key fills only its own field through bind::readValue, so the order of the reads does not
// affect the result.
void from_json(const nlohmann::json& j, configInfo& info) {
    bind::readValue(j, g_jAppname, info.appName);
    bind::readValue(j, g_jProductName, info.productName);
    bind::readValue(j, g_jExternalName, info.externalName);
    bind::readValue(j, g_jVersion, info.version);
    bind::readValue(j, g_jCompany, info.company);
    bind::readValue(j, g_jAppstyle, info.appStyle);
    bind::readValue(j, g_jCopyright, info.copyright);
    bind::readValue(j, g_jNimbexurl, info.nimbexUrl);
    // The key text and the field spelling differ only in letter case, as with logfilecount and
    // logFileCount below.
    bind::readValue(j, g_jLogfilesize, info.logFileSize);
    bind::readValue(j, g_jLogfilecount, info.logFileCount);
    bind::readValue(j, g_jShowuserguide, info.showUserGuide);
    bind::readValue(j, g_jIsAutoTest, info.isAutoTest);
    bind::readValue(j, g_jUploadDumpFile, info.uploadDumpFile);
    bind::readValue(j, g_jSystem, info.system);
    bind::readValue(j, g_jPlatform, info.platform);
    bind::readValue(j, g_jNtpServer, info.ntpServer);
    bind::readValue(j, g_jDefaultPasswordDigest, info.defaultPasswordDigest);
    bind::readValue(j, g_jDefaultCipherKey, info.defaultCipherKey);
}

// nlohmann::json keeps object keys sorted, so the order of these assignments does not change the
// written text.
void to_json(nlohmann::json& j, const configInfo& info) {
    j[g_jAppname] = info.appName;
    j[g_jProductName] = info.productName;
    j[g_jExternalName] = info.externalName;
    j[g_jVersion] = info.version;
    j[g_jAppstyle] = info.appStyle;
    j[g_jCompany] = info.company;
    j[g_jCopyright] = info.copyright;
    j[g_jNimbexurl] = info.nimbexUrl;
    j[g_jLogfilesize] = info.logFileSize;
    j[g_jLogfilecount] = info.logFileCount;
    j[g_jShowuserguide] = info.showUserGuide;
    j[g_jIsAutoTest] = info.isAutoTest;
    j[g_jSystem] = info.system;
    j[g_jUploadDumpFile] = info.uploadDumpFile;
    j[g_jNtpServer] = info.ntpServer;
    j[g_jPlatform] = info.platform;
    j[g_jDefaultPasswordDigest] = info.defaultPasswordDigest;
    j[g_jDefaultCipherKey] = info.defaultCipherKey;
}

}  // namespace lw
