#pragma once

// The request paths of the cloud service's REST interface (relative to the service's host), the
// web address of the file that lists the service's hosts, and two marker texts. Each name is a
// reference to a constant text built when the library is loaded.
//
// Every path begins with "/Rest/" except g_uConfInfo (no leading slash) and g_uSuppportFunction
// (under "/api/"); case is part of a path. g_uReportTimeZoneInfo and g_uTimeZoneInfo hold the
// same path; g_uTaskExecutionInfo0x99 is g_uTaskExecutionInfo followed by the marker g_u0x99.
// g_tUpdate is the name of the update task type. g_uNimbex_api_host is a whole address, over
// plain http as the service publishes it.

#include <string>

#include "playerbase/playerbase_global.h"

PLAYERBASE_EXPORT extern const std::string& g_tUpdate;
PLAYERBASE_EXPORT extern const std::string& g_u0x99;
PLAYERBASE_EXPORT extern const std::string& g_uAutoCreatePlayer;
PLAYERBASE_EXPORT extern const std::string& g_uCommandAck;
PLAYERBASE_EXPORT extern const std::string& g_uComponents;
PLAYERBASE_EXPORT extern const std::string& g_uConfInfo;
PLAYERBASE_EXPORT extern const std::string& g_uEmergencyHeartbeat;
PLAYERBASE_EXPORT extern const std::string& g_uFileDownload;
PLAYERBASE_EXPORT extern const std::string& g_uFileSignature;
PLAYERBASE_EXPORT extern const std::string& g_uHeartbeat;
PLAYERBASE_EXPORT extern const std::string& g_uHost;
PLAYERBASE_EXPORT extern const std::string& g_uImmediatelyJobInfo;
PLAYERBASE_EXPORT extern const std::string& g_uMediaStatus;
PLAYERBASE_EXPORT extern const std::string& g_uMonitorAuth;
PLAYERBASE_EXPORT extern const std::string& g_uOSSAuthorization;
PLAYERBASE_EXPORT extern const std::string& g_uOssConfiguration;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerBindInfo;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerBinding;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerExist;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerIdentifier;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerList;
PLAYERBASE_EXPORT extern const std::string& g_uPlayerWindow;
PLAYERBASE_EXPORT extern const std::string& g_uPlaylog;
PLAYERBASE_EXPORT extern const std::string& g_uProgramDownloadStatus;
PLAYERBASE_EXPORT extern const std::string& g_uProgramStatus;
PLAYERBASE_EXPORT extern const std::string& g_uReportCommand;
PLAYERBASE_EXPORT extern const std::string& g_uReportComponent;
PLAYERBASE_EXPORT extern const std::string& g_uReportDeviceType;
PLAYERBASE_EXPORT extern const std::string& g_uReportMediaDisk;
PLAYERBASE_EXPORT extern const std::string& g_uReportRuntimeUpload;
PLAYERBASE_EXPORT extern const std::string& g_uReportStatus;
PLAYERBASE_EXPORT extern const std::string& g_uReportSyncPlayStatus;
PLAYERBASE_EXPORT extern const std::string& g_uReportTimeZoneInfo;
PLAYERBASE_EXPORT extern const std::string& g_uReportTraffic;
PLAYERBASE_EXPORT extern const std::string& g_uScreenState;
PLAYERBASE_EXPORT extern const std::string& g_uScreenshotInfo;
PLAYERBASE_EXPORT extern const std::string& g_uServerType;
PLAYERBASE_EXPORT extern const std::string& g_uSpotsState;
PLAYERBASE_EXPORT extern const std::string& g_uSuppportFunction;
PLAYERBASE_EXPORT extern const std::string& g_uTaskExecutionInfo0x99;
PLAYERBASE_EXPORT extern const std::string& g_uTaskExecutionInfo;
PLAYERBASE_EXPORT extern const std::string& g_uTerminalState;
PLAYERBASE_EXPORT extern const std::string& g_uTimeZoneInfo;
PLAYERBASE_EXPORT extern const std::string& g_uToken;
PLAYERBASE_EXPORT extern const std::string& g_uUploadInfo;
PLAYERBASE_EXPORT extern const std::string& g_uVersionInfo;
PLAYERBASE_EXPORT extern const std::string& g_uNimbex_api_host;
PLAYERBASE_EXPORT extern const std::string& g_uWebsocketInfo;
