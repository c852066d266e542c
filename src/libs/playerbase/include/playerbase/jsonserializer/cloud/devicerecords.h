#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/playerbase_global.h"

// What the player tells about itself: the device capability descriptor, update packages and the
// computer it runs on, with their JSON binding.

namespace lw {

// ---- Device capabilities (written only) ------------------------------------------------------
// Each flag tells whether the player supports the function its key names.

struct Brightness {
    bool validity = false;      // "Validity"
    bool completeCron = false;  // "CompleteCron"
    bool floatValue = false;    // "FloatValue"
};

struct NetWork {
    bool isSupport = false;              // "IsSupport"
    bool wifi = false;                   // "Wifi"
    bool wired = false;                  // "Wired"
    bool ap = false;                     // "AP"
    bool mobile = false;                 // "Mobile"
    bool isSupportNetWorkCheck = false;  // "IsSupportNetWorkCheck"
    bool isSupportMultiDns = false;      // "IsSupportMultiDns"
    bool wiFiApSwitch = false;           // "WiFiApSwitch"
    bool apn = false;                    // "Apn"
    bool airPlane = false;               // "AirPlane"
    bool netStateFor4G = false;          // "NetStateFor4G"
    bool restart4GModule = false;        // "Restart4GModule"
    bool workStateFor4G = false;         // "WorkStateFor4G"
    bool log4G = false;                  // "Log4G"
};

struct Input {
    bool isSupport = false;  // "IsSupport"
    bool hdmi = false;       // "Hdmi"
};

struct Output {
    bool isSupport = false;   // "IsSupport"
    bool hdmiToLvds = false;  // "HdmiToLvds"
};

struct VideoSource {
    bool isSupport = false;  // "IsSupport"
    bool hdmi = false;       // "Hdmi"
    Input input;             // "input"
    Output output;           // "output"
};

struct RadioFrequencyManage {
    bool isSupport = false;          // "IsSupport"
    bool isSupportLoraInfo = false;  // "IsSupportLoraInfo"
    bool isSupportProduct = false;   // "IsSupportProduct"
};

struct Upgrade {
    bool isSupportCheckValid = false;  // "IsSupportCheckValid"
};

struct SourceOutMode {
    bool isSupportChangeSourceOutMode = false;  // "IsSupportChangeSourceOutMode"
};

struct ZipRunningLog {
    bool isSupportZipRunningLogInfo = false;  // "IsSupportZipRunningLogInfo"
};

struct ReceiveCard {
    bool isSupport = false;    // "IsSupport"
    bool config = false;       // "Config"
    bool temperature = false;  // "Temperature"
};

struct ScreenConfig {
    bool isSupport = false;         // "IsSupport"
    bool config = false;            // "Config"
    bool screenJoint = false;       // "ScreenJoint"
    bool isSupportProduct = false;  // "IsSupportProduct"
};

struct Monitoring {
    bool isSupport = false;          // "IsSupport"
    bool clearMedia = false;         // "ClearMedia"
    bool memory = false;             // "Memory"
    bool cpu = false;                // "CPU"
    bool ambientBrightness = false;  // "AmbientBrightness"
};

struct TimeControl {
    bool isSupport = false;  // "IsSupport"
    bool manual = false;     // "Manual"
    bool ntp = false;        // "NTP"
    bool lora = false;       // "Lora"
};

struct Resolution {
    bool isSupport = false;         // "IsSupport"
    bool customResolution = false;  // "CustomResolution"
};

struct SensorBoard {
    bool isSupport = false;         // "IsSupport"
    bool sensorInfo = false;        // "SensorInfo"
    bool isSupportProduct = false;  // "IsSupportProduct"
};

struct Rotation {
    bool isSupport = false;         // "IsSupport"
    bool isSupportProduct = false;  // "IsSupportProduct"
};

struct PlayManager {
    bool isSupport = false;           // "IsSupport"
    bool programListManager = false;  // "ProgramListManager"
};

// The capability descriptor: 27 flags, then 15 groups.
struct config_info {
    bool reboot = false;             // "REBOOT"
    bool screenPower = false;        // "SCREENPOWER"
    bool syncPlay = false;           // "SYNC_PLAY"
    bool spots = false;              // "SPOTS"
    bool videoSourceSwitch = false;  // "VIDEO_SOURCE_SWITCH"
    bool update = false;             // "UPDATE"
    bool screenshot = false;         // "SCREENSHOT"
    bool screenshotV2 = false;       // "SCREENSHOT_V2"
    bool timeZone = false;           // "TIMEZONE"
    bool power = false;              // "POWER"
    bool voice = false;              // "VOICE"
    bool light = false;              // "LIGHT"
    bool updateOs = false;           // "UPDATEOS"
    bool wifi = false;               // "WIFI"
    bool care = false;               // "CARE"
    bool nimbex = false;             // "NIMBEX"
    bool playLog = false;            // "PLAYLOG"
    bool colorTemperature = false;   // "COLORTEMPERATURE"
    bool indicatorLight = false;     // "INDICATORLIGHT"
    bool nexusFont = false;          // "NEXUSFONT"
    bool newProtocol = false;        // "NEWPROTOCOL"
    bool relayPower = false;         // "RELAYPOWER"
    bool relayPowerConfig = false;   // "RELAYPOWERCONFIG"
    bool reset = false;              // "RESET"
    bool terminalInfo = false;       // "TERMINALINFO"
    bool customResolution = false;   // "CustomResolution", apart from resolution.customResolution
    bool updateProgram = false;      // "UPDATE_PROGRAM"
    Brightness brightness;           // "Brightness"
    NetWork netWork;                 // "netWork"
    VideoSource videoSource;         // "videoSource"
    RadioFrequencyManage radioFrequencyManage;  // "radioFrequencyManage"
    Upgrade upgrade;                            // "upgrade"
    SourceOutMode sourceOutMode;                // "sourceOutMode"
    ZipRunningLog zipRunningLog;                // "zipRunningLog"
    ReceiveCard receiveCard;                    // "receiveCard"
    ScreenConfig screenConfig;                  // "screenConfig"
    Monitoring monitoring;                      // "monitoring"
    TimeControl timeControl;                    // "timeControl"
    Resolution resolution;                      // "resolution"
    SensorBoard sensorBoard;                    // "sensorBoard"
    Rotation rotation;                          // "rotation"
    PlayManager playManager;                    // "playManager"
};

// The player's function list.
struct PlayerFunctions {
    std::string version;
    config_info configInfo;  // "config_info"
};

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Brightness& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const NetWork& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Input& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Output& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VideoSource& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RadioFrequencyManage& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Upgrade& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SourceOutMode& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ZipRunningLog& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReceiveCard& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenConfig& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Monitoring& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TimeControl& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Resolution& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SensorBoard& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Rotation& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayManager& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const config_info& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerFunctions& r);

// ---- Update packages -----------------------------------------------------------------------

// A running application.
struct AppInfo {
    int pid = 0;
    std::string path;
    std::string name;
};

// An update offer (read only).
struct AutoUpdateInfo {
    std::string productVersion;
    std::string md5;
    std::string downloadAddress;
    std::string size;  // a size as text
};

// One package identifier (read only).
struct Package {
    std::string identifier;
};

// A bare list of package identifiers (read only).
struct Description {
    std::vector<Package> packages;
};

// One package of an update packet.
struct Packages {
    std::string type;
    std::vector<std::string> supportedProducts;
    std::vector<std::string> supportedPlatforms;
    std::string version;
    std::int64_t order = 0;
    std::string name;
    std::string identifier;
    std::int64_t size = 0;
    bool startupAfterInstalled = false;
    bool isUpgradeAppAfterOS = false;
};

// An update packet. Both enumerations are read by name and written as numbers.
struct PackageDescription {
    std::string version;
    std::int64_t totalSize = 0;
    std::string description;
    std::int32_t excutionType = 0;  // index into PackageUpdateModeNames
    std::int32_t packetType = 0;    // index into PackageTypeNames
    std::string createdDate;
    std::vector<Packages> packages;
};

// A pending upgrade.
struct UpdateInfo {
    std::string upgradeFilePath;
    std::string workingDirectory;
    std::string version;
    bool isUpdate = false;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AppInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AppInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AutoUpdateInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Package& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Description& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Packages& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Packages& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PackageDescription& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PackageDescription& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, UpdateInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const UpdateInfo& r);

// ---- System information --------------------------------------------------------------------

// The computer the player runs on.
struct SystemInfo {
    std::string pcName;       // "PCname"
    std::string osInfo;       // "OSInfo"
    std::string childOsInfo;  // "childOSInfo"
    std::string cpuInfo;      // "CPUInfo"
    int coresNumber = 0;
    int threadNumber = 0;
    std::string memory;  // "Memory", a text
    std::string hardWare;
    std::string macAddress;  // "MacAddress"
    std::string ipAddress;   // "IPAddress"
    std::string systemDisk;
    std::string systemDiskDrive;
    bool isAutoManageVirtualMemory = false;
    std::string virtualMemory;  // a text
    std::string driverName;
    std::string driverVersion;
    std::string driverDate;
    int refreshRate = 0;
    int width = 0;
    int height = 0;
    bool isAutoStartUp = false;
};

struct VirtualMemory {
    std::string size;  // a text
    bool autoManagement = false;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SystemInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SystemInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VirtualMemory& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VirtualMemory& r);

// One-flag switches of cloud tasks and reports, written as {"enable": flag}. lw::Gps and
// lw::ReportSyncPlayStatusBodyDataInfo are declared with the records they nest in.
struct AccelarateEnable {
    bool enable = false;
};

struct SyncPlayData {
    bool enable = false;
};

struct SyncPlayStatusTaskData {
    bool enable = false;
};

PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AccelarateEnable& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Gps& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportSyncPlayStatusBodyDataInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SyncPlayData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SyncPlayStatusTaskData& r);

// The one reader of the one-flag switches: "enable" as a JSON boolean.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AccelarateEnable& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Gps& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportSyncPlayStatusBodyDataInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SyncPlayData& r);

}  // namespace lw
