#include "playerbase/session/restpaths.h"

// Each text is a file-local object; the named constant is a reference bound to it at load.
#define PLAYERBASE_DEFINE_TEXT(name, text)   \
    static const std::string s_##name{text}; \
    const std::string& name = s_##name;

// clang-format off
PLAYERBASE_DEFINE_TEXT(g_tUpdate, "UPDATE")
PLAYERBASE_DEFINE_TEXT(g_u0x99, "0x99")
PLAYERBASE_DEFINE_TEXT(g_uAutoCreatePlayer, "/Rest/Lite/autoCreatePlayer")
PLAYERBASE_DEFINE_TEXT(g_uCommandAck, "/Rest/commandAck")
PLAYERBASE_DEFINE_TEXT(g_uComponents, "/Rest/components")
PLAYERBASE_DEFINE_TEXT(g_uConfInfo, "proofreadTime/confInfo")
PLAYERBASE_DEFINE_TEXT(g_uEmergencyHeartbeat, "/Rest/emergencyHeartbeat")
PLAYERBASE_DEFINE_TEXT(g_uFileDownload, "/Rest/fileDownload")
PLAYERBASE_DEFINE_TEXT(g_uFileSignature, "/Rest/fileSignature")
PLAYERBASE_DEFINE_TEXT(g_uHeartbeat, "/Rest/heartbeat")
PLAYERBASE_DEFINE_TEXT(g_uHost, "/Rest/Host")
PLAYERBASE_DEFINE_TEXT(g_uImmediatelyJobInfo, "/Rest/immediatelyJobInfo")
PLAYERBASE_DEFINE_TEXT(g_uMediaStatus, "/Rest/MediaStatus")
PLAYERBASE_DEFINE_TEXT(g_uMonitorAuth, "/Rest/monitorAuth?passageway=1")
PLAYERBASE_DEFINE_TEXT(g_uOSSAuthorization, "/Rest/ossAuthorization")
PLAYERBASE_DEFINE_TEXT(g_uOssConfiguration, "/Rest/terminal/configuration")
PLAYERBASE_DEFINE_TEXT(g_uPlayerBindInfo, "/Rest/bindInfo")
PLAYERBASE_DEFINE_TEXT(g_uPlayerBinding, "/Rest/playerBinding")
PLAYERBASE_DEFINE_TEXT(g_uPlayerExist, "/Rest/playerExist")
PLAYERBASE_DEFINE_TEXT(g_uPlayerIdentifier, "/Rest/playerIdentifier")
PLAYERBASE_DEFINE_TEXT(g_uPlayerList, "/Rest/Players")
PLAYERBASE_DEFINE_TEXT(g_uPlayerWindow, "/Rest/playerWindow")
PLAYERBASE_DEFINE_TEXT(g_uPlaylog, "/Rest/playlog/authentication/signature")
PLAYERBASE_DEFINE_TEXT(g_uProgramDownloadStatus, "/Rest/terminalReportProgramDownloadStatus")
PLAYERBASE_DEFINE_TEXT(g_uProgramStatus, "/Rest/ProgramStatus")
PLAYERBASE_DEFINE_TEXT(g_uReportCommand, "/Rest/reportCommand")
PLAYERBASE_DEFINE_TEXT(g_uReportComponent, "/Rest/reportComponent")
PLAYERBASE_DEFINE_TEXT(g_uReportDeviceType, "/Rest/platform")
PLAYERBASE_DEFINE_TEXT(g_uReportMediaDisk, "/Rest/reportMediaDisk")
PLAYERBASE_DEFINE_TEXT(g_uReportRuntimeUpload, "/Rest/reportRuntimeUpload")
PLAYERBASE_DEFINE_TEXT(g_uReportStatus, "/Rest/reportStatus")
PLAYERBASE_DEFINE_TEXT(g_uReportSyncPlayStatus, "/Rest/synchronizePlayState")
PLAYERBASE_DEFINE_TEXT(g_uReportTimeZoneInfo, "/Rest/timeZoneInfo")
PLAYERBASE_DEFINE_TEXT(g_uReportTraffic, "/Rest/reportTraffic")
PLAYERBASE_DEFINE_TEXT(g_uScreenState, "/Rest/screenState")
PLAYERBASE_DEFINE_TEXT(g_uScreenshotInfo, "/Rest/screenshotInfo")
PLAYERBASE_DEFINE_TEXT(g_uServerType, "/Rest/bindUrl")
PLAYERBASE_DEFINE_TEXT(g_uSpotsState, "/Rest/spotsState")
PLAYERBASE_DEFINE_TEXT(g_uSuppportFunction, "/api/monitor/support")
PLAYERBASE_DEFINE_TEXT(g_uTaskExecutionInfo0x99, "/Rest/taskExecutionInfo0x99")
PLAYERBASE_DEFINE_TEXT(g_uTaskExecutionInfo, "/Rest/taskExecutionInfo")
PLAYERBASE_DEFINE_TEXT(g_uTerminalState, "/Rest/terminalState")
PLAYERBASE_DEFINE_TEXT(g_uTimeZoneInfo, "/Rest/timeZoneInfo")
PLAYERBASE_DEFINE_TEXT(g_uToken, "/Rest/Token")
PLAYERBASE_DEFINE_TEXT(g_uUploadInfo, "/Rest/uploadInfo")
PLAYERBASE_DEFINE_TEXT(g_uVersionInfo, "/Rest/versionInfo")
PLAYERBASE_DEFINE_TEXT(g_uNimbex_api_host, "http://nimbex-public.oss.lumoworks.com/nimbex_api_host/webhost.json")
PLAYERBASE_DEFINE_TEXT(g_uWebsocketInfo, "/Rest/websocketInfo")
// clang-format on

#undef PLAYERBASE_DEFINE_TEXT
