/*
 * Converts device records to and from nlohmann::json: the capability tree a player reports, update
 * package descriptions, system information and small enable switches. The capability records are
 * only written and nest under config_info, whose writer assigns each member to its own key, so
 * nested records pass through their own writers. Package records are read with plain readers, the
 * lenient list and text readers, and name-table lookups for two enumerations. The switch records
 * share one template for each direction, over a single enable key.
 */
#include "playerbase/jsonserializer/cloud/devicerecords.h"

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

// ---- Device capabilities
// -------------------------------------------------------------------------

void to_json(json& j, const Brightness& r) {
    // Brightness is only written; it nests under the brightness key of config_info.
    j[g_jValidity] = r.validity;
    j[g_jCompleteCron] = r.completeCron;
    j[g_jFloatValue] = r.floatValue;
}

// Every network capability is written under its own key, and the whole record nests as the netWork
// entry of config_info.
void to_json(json& j, const NetWork& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jWifi] = r.wifi;
    j[g_jWired] = r.wired;
    j[g_jAP] = r.ap;
    j[g_jMobile] = r.mobile;
    j[g_jIsSupportNetWorkCheck] = r.isSupportNetWorkCheck;
    j[g_jIsSupportMultiDns] = r.isSupportMultiDns;
    j[g_jWiFiApSwitch] = r.wiFiApSwitch;
    j[g_jApn] = r.apn;
    j[g_jAirPlane] = r.airPlane;
    j[g_jNetStateFor4G] = r.netStateFor4G;
    j[g_jRestart4GModule] = r.restart4GModule;
    j[g_jWorkStateFor4G] = r.workStateFor4G;
    j[g_jLog4G] = r.log4G;
}

void to_json(json& j, const Input& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jHdmi] = r.hdmi;
}

void to_json(json& j, const Output& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jHdmiToLvds] = r.hdmiToLvds;
}

// Input and Output are written through their own writers above, under the input and output keys.
void to_json(json& j, const VideoSource& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jHdmi] = r.hdmi;
    j[g_jinput] = r.input;
    j[g_joutput] = r.output;
}

void to_json(json& j, const RadioFrequencyManage& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jIsSupportLoraInfo] = r.isSupportLoraInfo;
    j[g_jIsSupportProduct] = r.isSupportProduct;
}

void to_json(json& j, const Upgrade& r) {
    j[g_jIsSupportCheckValid] = r.isSupportCheckValid;
}

void to_json(json& j, const SourceOutMode& r) {
    j[g_jIsSupportChangeSourceOutMode] = r.isSupportChangeSourceOutMode;
}

void to_json(json& j, const ZipRunningLog& r) {
    j[g_jIsSupportZipRunningLogInfo] = r.isSupportZipRunningLogInfo;
}

// ReceiveCard and ScreenConfig each write a config key, from their own config member.
void to_json(json& j, const ReceiveCard& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jConfig] = r.config;
    j[g_jTemperature] = r.temperature;
}

void to_json(json& j, const ScreenConfig& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jConfig] = r.config;
    j[g_jScreenJoint] = r.screenJoint;
    j[g_jIsSupportProduct] = r.isSupportProduct;
}

void to_json(json& j, const Monitoring& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jClearMedia] = r.clearMedia;
    j[g_jMemory] = r.memory;
    j[g_jCPU] = r.cpu;
    j[g_jAmbientBrightness] = r.ambientBrightness;
}

void to_json(json& j, const TimeControl& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jManual] = r.manual;
    j[g_jNTP] = r.ntp;
    j[g_jLora] = r.lora;
}

void to_json(json& j, const Resolution& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jCustomResolution] = r.customResolution;
}

void to_json(json& j, const SensorBoard& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jSensorInfo] = r.sensorInfo;
    j[g_jIsSupportProduct] = r.isSupportProduct;
}

void to_json(json& j, const Rotation& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jIsSupportProduct] = r.isSupportProduct;
}

void to_json(json& j, const PlayManager& r) {
    j[g_jIsSupport] = r.isSupport;
    j[g_jProgramListManager] = r.programListManager;
}

// Assigns every capability member to its own key, and records such as brightness and netWork nest
// through their writers above. config_info is only written, so a new capability needs a member and
// a line here but no reader.
void to_json(json& j, const config_info& r) {
    j[g_jREBOOT] = r.reboot;
    j[g_jSCREENPOWER] = r.screenPower;
    j[g_jSYNC_PLAY] = r.syncPlay;
    j[g_jSPOTS] = r.spots;
    j[g_jVIDEO_SOURCE_SWITCH] = r.videoSourceSwitch;
    j[g_jUPDATE] = r.update;
    j[g_jSCREENSHOT] = r.screenshot;
    j[g_jSCREENSHOT_V2] = r.screenshotV2;
    j[g_jTIMEZONE] = r.timeZone;
    j[g_jPOWER] = r.power;
    j[g_jVOICE] = r.voice;
    j[g_jLIGHT] = r.light;
    j[g_jUPDATEOS] = r.updateOs;
    j[g_jWIFI] = r.wifi;
    j[g_jCARE] = r.care;
    j[g_jNIMBEX] = r.nimbex;
    j[g_jPLAYLOG] = r.playLog;
    j[g_jCOLORTEMPERATURE] = r.colorTemperature;
    j[g_jINDICATORLIGHT] = r.indicatorLight;
    j[g_jNEXUSFONT] = r.nexusFont;
    j[g_jNEWPROTOCOL] = r.newProtocol;
    j[g_jRELAYPOWER] = r.relayPower;
    j[g_jRELAYPOWERCONFIG] = r.relayPowerConfig;
    j[g_jRESET] = r.reset;
    j[g_jTERMINALINFO] = r.terminalInfo;
    j[g_jCustomResolution] = r.customResolution;
    j[g_jUpdateProgram] = r.updateProgram;
    j[g_jBrightness] = r.brightness;
    j[g_jnetWork] = r.netWork;
    j[g_jvideoSource] = r.videoSource;
    j[g_jradioFrequencyManage] = r.radioFrequencyManage;
    j[g_jupgrade] = r.upgrade;
    j[g_jsourceOutMode] = r.sourceOutMode;
    j[g_jzipRunningLog] = r.zipRunningLog;
    j[g_jreceiveCard] = r.receiveCard;
    j[g_jscreenConfig] = r.screenConfig;
    j[g_jmonitoring] = r.monitoring;
    j[g_jtimeControl] = r.timeControl;
    j[g_jresolution] = r.resolution;
    j[g_jsensorBoard] = r.sensorBoard;
    j[g_jRotation] = r.rotation;
    j[g_jPlayManager] = r.playManager;
}

void to_json(json& j, const PlayerFunctions& r) {
    // Writes the same version and config_info keys as SuppportFunctionData, and so carries the
    // whole capability tree.
    j[g_jVersion] = r.version;
    j[g_jconfig_info] = r.configInfo;
}

// ---- Update packages
// -----------------------------------------------------------------------------

void from_json(const json& j, AppInfo& r) {
    bind::readValue(j, g_jPid, r.pid);
    bind::readValue(j, g_jPath, r.path);
    bind::readValue(j, g_jName, r.name);
}

void to_json(json& j, const AppInfo& r) {
    j[g_jPid] = r.pid;
    j[g_jPath] = r.path;
    j[g_jName] = r.name;
}

// Only read: version, checksum, download address and size of an automatic update.
void from_json(const json& j, AutoUpdateInfo& r) {
    bind::readValue(j, g_jProductVersion, r.productVersion);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jDownloadAddress, r.downloadAddress);
    bind::readValue(j, g_jSize, r.size);
}

void from_json(const json& j, Package& r) {
    // Only the identifier is taken; any other key in the element is ignored.
    bind::readValue(j, g_jIdentifier, r.identifier);
}

void from_json(const json& j, Description& r) {
    // The packages list goes through bind::readLenientList rather than readValue, as
    // PackageDescription's list does.
    bind::readLenientList(j, g_jPackages, r.packages);
}

void from_json(const json& j, Packages& r) {
    bind::readValue(j, g_jType, r.type);
    // The supported products and platforms use the lenient text reader instead of readValue.
    bind::readLenientTexts(j, g_jSupportedProducts, r.supportedProducts);
    bind::readLenientTexts(j, g_jSupportedPlatforms, r.supportedPlatforms);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jOrder, r.order);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jStartupAfterInstalled, r.startupAfterInstalled);
    // Taken only from a boolean; any other value is passed over.
    if (const json* v = bind::member(j, g_jIsUpgradeAppAfterOS); v && v->is_boolean()) {
        r.isUpgradeAppAfterOS = v->get<bool>();
    }
}

// Writes the same ten keys the reader takes, including isUpgradeAppAfterOS, which the reader
// accepts only from a boolean.
void to_json(json& j, const Packages& r) {
    j[g_jType] = r.type;
    j[g_jSupportedProducts] = r.supportedProducts;
    j[g_jSupportedPlatforms] = r.supportedPlatforms;
    j[g_jVersion] = r.version;
    j[g_jOrder] = r.order;
    j[g_jName] = r.name;
    j[g_jIdentifier] = r.identifier;
    j[g_jSize] = r.size;
    j[g_jStartupAfterInstalled] = r.startupAfterInstalled;
    j[g_jIsUpgradeAppAfterOS] = r.isUpgradeAppAfterOS;
}

void from_json(const json& j, PackageDescription& r) {
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jTotalSize, r.totalSize);
    bind::readValue(j, g_jDescription, r.description);
    // These two keys are matched against the name tables from enumtables.h, so a new enumerator
    // needs a table entry before it can be read by name.
    bind::readEnumByName(j, g_jExcutionType, PackageUpdateModeNames, r.excutionType);
    bind::readEnumByName(j, g_jPacketType, PackageTypeNames, r.packetType);
    bind::readValue(j, g_jCreatedDate, r.createdDate);
    // Read leniently, in the same way Description reads its packages.
    bind::readLenientList(j, g_jPackages, r.packages);
}

void to_json(json& j, const PackageDescription& r) {
    j[g_jVersion] = r.version;
    j[g_jTotalSize] = r.totalSize;
    j[g_jDescription] = r.description;
    j[g_jExcutionType] = r.excutionType;  // a number, although read by name
    j[g_jPacketType] = r.packetType;      // likewise
    j[g_jCreatedDate] = r.createdDate;
    j[g_jPackages] = r.packages;
}

void from_json(const json& j, UpdateInfo& r) {
    bind::readValue(j, g_jUpgradeFilePath, r.upgradeFilePath);
    bind::readValue(j, g_jWorkingDirectory, r.workingDirectory);
    bind::readValue(j, g_jVersion, r.version);
    bind::readValue(j, g_jIsUpdate, r.isUpdate);
}

void to_json(json& j, const UpdateInfo& r) {
    j[g_jUpgradeFilePath] = r.upgradeFilePath;
    j[g_jWorkingDirectory] = r.workingDirectory;
    j[g_jVersion] = r.version;
    j[g_jIsUpdate] = r.isUpdate;
}

// ---- System information
// --------------------------------------------------------------------------

void from_json(const json& j, SystemInfo& r) {
    // Each system field is read on its own. The writer below sets the same twenty-one keys in
    // another order, which doesn't affect the text because nlohmann::json keeps object keys
    // sorted.
    bind::readValue(j, g_jPCname, r.pcName);
    bind::readValue(j, g_jOSInfo, r.osInfo);
    bind::readValue(j, g_jChildOSInfo, r.childOsInfo);
    bind::readValue(j, g_jCoresNumber, r.coresNumber);
    bind::readValue(j, g_jThreadNumber, r.threadNumber);
    bind::readValue(j, g_jCPUInfo, r.cpuInfo);
    bind::readValue(j, g_jMemory, r.memory);
    bind::readValue(j, g_jHardWare, r.hardWare);
    bind::readValue(j, g_jMacAddress, r.macAddress);
    bind::readValue(j, g_jIPAddress, r.ipAddress);
    bind::readValue(j, g_jSystemDisk, r.systemDisk);
    bind::readValue(j, g_jDriverName, r.driverName);
    bind::readValue(j, g_jDriverVersion, r.driverVersion);
    bind::readValue(j, g_jDriverDate, r.driverDate);
    bind::readValue(j, g_jRefreshRate, r.refreshRate);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
    bind::readValue(j, g_jVirtualMemory, r.virtualMemory);
    bind::readValue(j, g_jSystemDiskDrive, r.systemDiskDrive);
    bind::readValue(j, g_jIsAutoManageVirtualMemory, r.isAutoManageVirtualMemory);
    bind::readValue(j, g_jIsAutoStartUp, r.isAutoStartUp);
}

void to_json(json& j, const SystemInfo& r) {
    j[g_jPCname] = r.pcName;
    j[g_jOSInfo] = r.osInfo;
    j[g_jChildOSInfo] = r.childOsInfo;
    j[g_jCPUInfo] = r.cpuInfo;
    j[g_jCoresNumber] = r.coresNumber;
    j[g_jThreadNumber] = r.threadNumber;
    j[g_jMemory] = r.memory;
    j[g_jHardWare] = r.hardWare;
    j[g_jMacAddress] = r.macAddress;
    j[g_jIPAddress] = r.ipAddress;
    j[g_jSystemDisk] = r.systemDisk;
    j[g_jSystemDiskDrive] = r.systemDiskDrive;
    j[g_jIsAutoManageVirtualMemory] = r.isAutoManageVirtualMemory;
    j[g_jVirtualMemory] = r.virtualMemory;
    j[g_jDriverName] = r.driverName;
    j[g_jDriverVersion] = r.driverVersion;
    j[g_jDriverDate] = r.driverDate;
    j[g_jRefreshRate] = r.refreshRate;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
    j[g_jIsAutoStartUp] = r.isAutoStartUp;
}

void from_json(const json& j, VirtualMemory& r) {
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jAutoManagement, r.autoManagement);
}

void to_json(json& j, const VirtualMemory& r) {
    j[g_jSize] = r.size;
    j[g_jAutoManagement] = r.autoManagement;
}

namespace {

// One writer for every record whose only key is enable. Five records use it below, and
// SyncPlayStatusTaskData among them has no matching reader.
template <class Switch>
void writeSwitch(nlohmann::json& j, const Switch& r)
{
    j[g_jEnable] = r.enable;
}

}  // namespace

void to_json(nlohmann::json& j, const AccelarateEnable& r) { writeSwitch(j, r); }
void to_json(nlohmann::json& j, const Gps& r) { writeSwitch(j, r); }
void to_json(nlohmann::json& j, const ReportSyncPlayStatusBodyDataInfo& r) { writeSwitch(j, r); }
void to_json(nlohmann::json& j, const SyncPlayData& r) { writeSwitch(j, r); }
void to_json(nlohmann::json& j, const SyncPlayStatusTaskData& r) { writeSwitch(j, r); }

namespace {

// The reading side, used by four of those five records.
template <class Switch>
void readSwitch(const nlohmann::json& j, Switch& r) {
    bind::readValue(j, g_jEnable, r.enable);
}

}  // namespace

void from_json(const nlohmann::json& j, AccelarateEnable& r) {
    readSwitch(j, r);
}

void from_json(const nlohmann::json& j, Gps& r) {
    readSwitch(j, r);
}

void from_json(const nlohmann::json& j, ReportSyncPlayStatusBodyDataInfo& r) {
    readSwitch(j, r);
}

void from_json(const nlohmann::json& j, SyncPlayData& r) {
    readSwitch(j, r);
}

}  // namespace lw
