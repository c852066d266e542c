/*
 * Binds the settings records of namespace lw to and from JSON: display attributes, player binding,
 * heartbeat request, network time, plan and programme status, play-list URLs, traffic, update
 * info, restarts, time correction, disk serial number, the task-info row, media legality and
 * plug-in modules. Readers mostly use bind::readValue per key, readFresh for nested records and
 * readLenientList for some lists. readRequired covers the strict keys of the two traffic records.
 * Writers assign each field under the same constant, except for the task row and the module list,
 * which are described at their functions.
 */
#include "playerbase/jsonserializer/config/settingsrecords.h"

#include <string>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

namespace lw {

namespace {

using json = nlohmann::json;

using bind::readRequired;

// The play-list URLs and their settings-row copy share one form.
template <class Urls>
void readPlaylistUrls(const json& j, Urls& r) {
    // Works for any record with planUrl, confUrl and jobUrl members, so PlaylistUrl and
    // SQLPlaylistUrl read and write one shape.
    bind::readValue(j, g_jPlanUrl, r.planUrl);
    bind::readValue(j, g_jConfUrl, r.confUrl);
    bind::readValue(j, g_jJobUrl, r.jobUrl);
}

template <class Urls>
void writePlaylistUrls(json& j, const Urls& r) {
    j[g_jPlanUrl] = r.planUrl;
    j[g_jConfUrl] = r.confUrl;
    j[g_jJobUrl] = r.jobUrl;
}

}  // namespace

// ---- Display attribute -------------------------------------------------------------------------

void from_json(const json& j, DisplayAttribute& r) {
    // layout goes through readFresh; the other four keys are plain values.
    bind::readFresh(j, g_jLayout, r.layout);
    bind::readValue(j, g_jIsFullScreen, r.isFullScreen);
    bind::readValue(j, g_jTopType, r.topType);
    bind::readValue(j, g_jIsPreview, r.isPreview);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
}

void to_json(json& j, const DisplayAttribute& r) {
    j[g_jLayout] = r.layout;
    j[g_jIsFullScreen] = r.isFullScreen;
    j[g_jTopType] = r.topType;
    j[g_jIsPreview] = r.isPreview;
    j[g_jBackgroundColor] = r.backgroundColor;
}

// ---- Player binding ----------------------------------------------------------------------------

void from_json(const json& j, SQLPlayerBindingPlayerDataBody& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jIsUsed, r.isUsed);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jLitePlayerRegister, r.litePlayerRegister);
}

void to_json(json& j, const SQLPlayerBindingPlayerDataBody& r) {
    j[g_jName] = r.name;
    j[g_jIdentifier] = r.identifier;
    j[g_jIsUsed] = r.isUsed;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jLitePlayerRegister] = r.litePlayerRegister;
}

void from_json(const json& j, SQLPlayerBindingDataBody& r) {
    bind::readValue(j, g_jToken, r.token);
    // playerList goes through the lenient list reader rather than readValue.
    bind::readLenientList(j, g_jPlayerList, r.playerList);
}

void to_json(json& j, const SQLPlayerBindingDataBody& r) {
    j[g_jToken] = r.token;
    j[g_jPlayerList] = r.playerList;
}

void from_json(const json& j, SQLPlayerBindingInfo& r) {
    bind::readValue(j, g_jIsBind, r.isBind);
    bind::readValue(j, g_jBaseUrl, r.baseUrl);
    bind::readValue(j, g_jUsername, r.username);
    bind::readValue(j, g_jPassword, r.password);
    // Unlike the lworvaneconfig binding record, data is read here too, through readFresh, so it
    // survives a write followed by a read.
    bind::readFresh(j, g_jData, r.data);
}

void to_json(json& j, const SQLPlayerBindingInfo& r) {
    j[g_jIsBind] = r.isBind;
    j[g_jBaseUrl] = r.baseUrl;
    j[g_jUsername] = r.username;
    j[g_jPassword] = r.password;
    j[g_jData] = r.data;
}

// ---- Heartbeat, network time, statuses and programmes
// --------------------------------------------

void from_json(const json& j, SQLCloudHeartbeatRequest& r) {
    // Uses the same five keys as the lworvaneconfig RequestInfo record, but reads them with
    // readValue instead of readRequired.
    bind::readValue(j, g_jToken, r.token);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jUrl, r.url);
}

void to_json(json& j, const SQLCloudHeartbeatRequest& r) {
    j[g_jToken] = r.token;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
    j[g_jUrl] = r.url;
}

// lw::Ntp, which lw::SQLNtpData names.
void from_json(const json& j, Ntp& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jServer, r.server);
}

void to_json(json& j, const Ntp& r) {
    j[g_jEnable] = r.enable;
    j[g_jServer] = r.server;
}

void from_json(const json& j, SQLNetTime& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readFresh(j, g_jNtp, r.ntp);
}

void to_json(json& j, const SQLNetTime& r) {
    j[g_jEnable] = r.enable;
    j[g_jNtp] = r.ntp;
}

// planJsonName and status are the only keys. The writer assigns status first, which makes no
// difference to the output because object keys are sorted.
void from_json(const json& j, SQLPlanStatus& r) {
    bind::readValue(j, g_jPlanJsonName, r.planJsonName);
    bind::readValue(j, g_jStatus, r.status);
}

void to_json(json& j, const SQLPlanStatus& r) {
    j[g_jStatus] = r.status;
    j[g_jPlanJsonName] = r.planJsonName;
}

void from_json(const json& j, SQLProgramInfo& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jStatusCode, r.statusCode);
    bind::readValue(j, g_jThumbnailUrl, r.thumbnailUrl);
    bind::readValue(j, g_jSolutionPath, r.solutionPath);
}

void to_json(json& j, const SQLProgramInfo& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
    j[g_jThumbnailUrl] = r.thumbnailUrl;
    j[g_jStatusCode] = r.statusCode;
    j[g_jSource] = r.source;
    j[g_jSolutionPath] = r.solutionPath;
}

// programInfos is read with readValue as a whole list, not with the lenient list reader used for
// playerList and traffics.
void from_json(const json& j, SQLProgramUpdateData& r) {
    bind::readValue(j, g_jProgramInfos, r.programInfos);
}

void to_json(json& j, const SQLProgramUpdateData& r) {
    j[g_jProgramInfos] = r.programInfos;
}

// ---- Play-list URLs
// ------------------------------------------------------------------------------

void from_json(const json& j, PlaylistUrl& r) {
    // PlaylistUrl and SQLPlaylistUrl share the template helpers, so a change to the key set
    // affects both records.
    readPlaylistUrls(j, r);
}

void to_json(json& j, const PlaylistUrl& r) {
    writePlaylistUrls(j, r);
}

void from_json(const json& j, SQLPlaylistUrl& r) {
    readPlaylistUrls(j, r);
}

void to_json(json& j, const SQLPlaylistUrl& r) {
    writePlaylistUrls(j, r);
}

// ---- Traffic, updates and restarts
// ---------------------------------------------------------------

void from_json(const json& j, SQLTrafficInfo& r) {
    // Uses the same keys as the lworvaneconfig TrafficInfo, but each one is read with readValue
    // rather than readRequired.
    bind::readValue(j, g_jTrafficSize, r.trafficSize);
    bind::readValue(j, g_jResetTempSize, r.resetTempSize);
    bind::readValue(j, g_jTempSize, r.tempSize);
    bind::readValue(j, g_jTime, r.time);
    bind::readValue(j, g_jIsNeedClear, r.isNeedClear);
}

void to_json(json& j, const SQLTrafficInfo& r) {
    j[g_jTrafficSize] = r.trafficSize;
    j[g_jResetTempSize] = r.resetTempSize;
    j[g_jTempSize] = r.tempSize;
    j[g_jTime] = r.time;
    j[g_jIsNeedClear] = r.isNeedClear;
}

// The capitalised Scope field is read under g_jScope; all nine keys are both read and written.
void from_json(const json& j, SQLUpdateInfo& r) {
    bind::readValue(j, g_jIsServer, r.isServer);
    bind::readValue(j, g_jPackageType, r.packageType);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jUpdateType, r.updateType);
    bind::readValue(j, g_jStartupAfterInstalled, r.startupAfterInstalled);
    bind::readValue(j, g_jScope, r.Scope);
}

void to_json(json& j, const SQLUpdateInfo& r) {
    j[g_jIsServer] = r.isServer;
    j[g_jPackageType] = r.packageType;
    j[g_jVersion] = r.version;
    j[g_jSize] = r.size;
    j[g_jMd5] = r.md5;
    j[g_jSource] = r.source;
    j[g_jUpdateType] = r.updateType;
    j[g_jStartupAfterInstalled] = r.startupAfterInstalled;
    j[g_jScope] = r.Scope;
}

void from_json(const json& j, RestartTask& r) {
    bind::readValue(j, g_jIsReboot, r.isReboot);
    bind::readValue(j, g_jIsUpdate, r.isUpdate);
}

void to_json(json& j, const RestartTask& r) {
    j[g_jIsReboot] = r.isReboot;
    j[g_jIsUpdate] = r.isUpdate;
}

// ---- Time correction, traffic list, disk serial number and task row ----------------------------

void from_json(const json& j, NtpData& r) {
    // NtpData uses the same enable and server keys as Ntp above.
    bind::readValue(j, g_jServer, r.server);
    bind::readValue(j, g_jEnable, r.enable);
}

void to_json(json& j, const NtpData& r) {
    j[g_jEnable] = r.enable;
    j[g_jServer] = r.server;
}

// Has the same shape as SQLNetTime: enable plus an ntp member read through readFresh.
void from_json(const json& j, CorrectTimeData& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readFresh(j, g_jNtp, r.ntp);
}

void to_json(json& j, const CorrectTimeData& r) {
    j[g_jEnable] = r.enable;
    j[g_jNtp] = r.ntp;
}

void from_json(const json& j, TrafficData& r) {
    // Both keys are required, unlike most records in this file.
    readRequired(j, g_jType, r.type);
    readRequired(j, g_jSize, r.size);
}

void to_json(json& j, const TrafficData& r) {
    j[g_jType] = r.type;
    j[g_jSize] = r.size;
}

// traffics is read leniently, while date is required.
void from_json(const json& j, TrafficInfo& r) {
    bind::readLenientList(j, g_jTraffics, r.traffics);
    readRequired(j, g_jDate, r.date);
}

void to_json(json& j, const TrafficInfo& r) {
    j[g_jDate] = r.date;
    j[g_jTraffics] = r.traffics;
}

void from_json(const json& j, HdSerialNumber& r) {
    bind::readValue(j, g_jhdSerialNumber, r.hdSerialNumber);
}

void to_json(json& j, const HdSerialNumber& r) {
    j[g_jhdSerialNumber] = r.hdSerialNumber;
}

void from_json(const json& j, taskInfoTableData& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jDbversion, r.dbversion);
    bind::readValue(j, g_jupdate, r.update);
    bind::readValue(j, g_jScreenTimeJob, r.screenTimeJob);
    bind::readValue(j, g_jRebootTimeJob, r.rebootTimeJob);
}

void to_json(json& j, const taskInfoTableData& r) {
    j[g_jId] = r.id;
    j[g_jDbversion] = r.dbversion;
    j[g_jupdate] = r.update;
    // rebootTimeJob is written under the g_jtimeJob constant rather than g_jRebootTimeJob, and
    // screenTimeJob is not written at all.
    j[g_jtimeJob] = r.rebootTimeJob;
}

// ---- Media legality
// ------------------------------------------------------------------------------

void from_json(const json& j, IllegalFileInfo& r) {
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jMd5, r.md5);
}

void to_json(json& j, const IllegalFileInfo& r) {
    j[g_jFileName] = r.fileName;
    j[g_jMd5] = r.md5;
}

void from_json(const json& j, IllegalFileInfos& r) {
    bind::readValue(j, g_jFileInfos, r.fileInfos);
}

void to_json(json& j, const IllegalFileInfos& r) {
    j[g_jFileInfos] = r.fileInfos;
}

void from_json(const json& j, MediaLegalityData& r) {
    bind::readValue(j, g_jFalsifyLocation, r.falsifyLocation);
    // Here fileInfos goes through readFresh, whereas IllegalFileInfos reads the same key with
    // readValue.
    bind::readFresh(j, g_jFileInfos, r.fileInfos);
    bind::readValue(j, g_jIsNormal, r.isNormal);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jProgramName, r.programName);
}

void to_json(json& j, const MediaLegalityData& r) {
    j[g_jFalsifyLocation] = r.falsifyLocation;
    j[g_jSource] = r.source;
    j[g_jIsNormal] = r.isNormal;
    j[g_jProgramName] = r.programName;
    j[g_jFileInfos] = r.fileInfos;
}

// ---- Plug-in modules
// -----------------------------------------------------------------------------

void from_json(const json& j, Module& r) {
    bind::readValue(j, g_jIs_free, r.is_free);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jPath, r.path);
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jIsUnZip, r.isUnZip);
}

void to_json(json& j, const Module& r) {
    j[g_jPath] = r.path;
    j[g_jVersion] = r.version;
    j[g_jSize] = r.size;
    j[g_jIs_free] = r.is_free;
    j[g_jMd5] = r.md5;
    j[g_jUrl] = r.url;
    j[g_jIsUnZip] = r.isUnZip;
}

void from_json(const json& j, ComponentsData& r) {
    // Appended one by one: the modules read before a failing element stay in the list.
    for (const auto& text : getStringsFromKey(j, g_jModules)) {
        // Each element is a string holding a JSON document, which is parsed here before the Module
        // reader runs on it.
        const json parsed = parseJson(text);
        Module module;
        from_json(parsed, module);
        // Appends to r.modules without clearing it first, so modules already in the record stay
        // ahead of the new ones.
        r.modules.push_back(std::move(module));
    }
}

void to_json(json& j, const ComponentsData& r) {
    // Writes each module as a nested object through Module's to_json, while the reader above takes
    // elements through getStringsFromKey and parseJson.
    j[g_jModules] = r.modules;
}

}  // namespace lw
