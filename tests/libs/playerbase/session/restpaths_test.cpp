/*
 * Pins each REST path and related text constant of the session library to the exact string it must
 * hold, one table row per constant, and checks that the table names 48 different constants so that
 * none is listed twice.
 */
#include "playerbase/session/restpaths.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(RestPaths, EveryTextIsAsTheServiceNamesIt) {
    struct Row {
        // Held by reference, so &constant is the global's own address; the distinctness check
        // below relies on that.
        const std::string& constant;
        const char* text;
    };
    const Row rows[] = {
        {g_tUpdate, "UPDATE"},
        {g_u0x99, "0x99"},
        {g_uAutoCreatePlayer, "/Rest/Lite/autoCreatePlayer"},
        {g_uCommandAck, "/Rest/commandAck"},
        {g_uComponents, "/Rest/components"},
        {g_uConfInfo, "proofreadTime/confInfo"},
        {g_uEmergencyHeartbeat, "/Rest/emergencyHeartbeat"},
        {g_uFileDownload, "/Rest/fileDownload"},
        {g_uFileSignature, "/Rest/fileSignature"},
        {g_uHeartbeat, "/Rest/heartbeat"},
        {g_uHost, "/Rest/Host"},
        {g_uImmediatelyJobInfo, "/Rest/immediatelyJobInfo"},
        {g_uMediaStatus, "/Rest/MediaStatus"},
        {g_uMonitorAuth, "/Rest/monitorAuth?passageway=1"},
        {g_uOSSAuthorization, "/Rest/ossAuthorization"},
        {g_uOssConfiguration, "/Rest/terminal/configuration"},
        {g_uPlayerBindInfo, "/Rest/bindInfo"},
        {g_uPlayerBinding, "/Rest/playerBinding"},
        {g_uPlayerExist, "/Rest/playerExist"},
        {g_uPlayerIdentifier, "/Rest/playerIdentifier"},
        {g_uPlayerList, "/Rest/Players"},
        {g_uPlayerWindow, "/Rest/playerWindow"},
        {g_uPlaylog, "/Rest/playlog/authentication/signature"},
        {g_uProgramDownloadStatus, "/Rest/terminalReportProgramDownloadStatus"},
        {g_uProgramStatus, "/Rest/ProgramStatus"},
        {g_uReportCommand, "/Rest/reportCommand"},
        {g_uReportComponent, "/Rest/reportComponent"},
        {g_uReportDeviceType, "/Rest/platform"},
        {g_uReportMediaDisk, "/Rest/reportMediaDisk"},
        {g_uReportRuntimeUpload, "/Rest/reportRuntimeUpload"},
        {g_uReportStatus, "/Rest/reportStatus"},
        {g_uReportSyncPlayStatus, "/Rest/synchronizePlayState"},
        {g_uReportTimeZoneInfo, "/Rest/timeZoneInfo"},
        {g_uReportTraffic, "/Rest/reportTraffic"},
        {g_uScreenState, "/Rest/screenState"},
        {g_uScreenshotInfo, "/Rest/screenshotInfo"},
        {g_uServerType, "/Rest/bindUrl"},
        {g_uSpotsState, "/Rest/spotsState"},
        {g_uSuppportFunction, "/api/monitor/support"},
        {g_uTaskExecutionInfo0x99, "/Rest/taskExecutionInfo0x99"},
        {g_uTaskExecutionInfo, "/Rest/taskExecutionInfo"},
        {g_uTerminalState, "/Rest/terminalState"},
        {g_uTimeZoneInfo, "/Rest/timeZoneInfo"},
        {g_uToken, "/Rest/Token"},
        {g_uUploadInfo, "/Rest/uploadInfo"},
        {g_uVersionInfo, "/Rest/versionInfo"},
        {g_uNimbex_api_host, "http://nimbex-public.oss.lumoworks.com/nimbex_api_host/webhost.json"},
        {g_uWebsocketInfo, "/Rest/websocketInfo"},
    };
    std::set<const std::string*> distinct;
    for (const auto& row : rows) {
        // Compares by content, std::string against const char*.
        EXPECT_EQ(row.constant, row.text);
        distinct.insert(&row.constant);
    }
    // There are 48 rows, so a row that repeated a constant would shrink the set below 48. Equal
    // texts are still allowed: g_uReportTimeZoneInfo and g_uTimeZoneInfo both hold
    // /Rest/timeZoneInfo.
    EXPECT_EQ(distinct.size(), 48u);
    // One path is built by appending: "/Rest/taskExecutionInfo" + "0x99" gives
    // "/Rest/taskExecutionInfo0x99", so the joined constant must stay in step with its two parts.
    EXPECT_EQ(g_uTaskExecutionInfo0x99, g_uTaskExecutionInfo + g_u0x99);
}

}  // namespace
