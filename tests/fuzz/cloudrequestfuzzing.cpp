/*
 * Picks one cloud request or report record type from the first byte of a fuzz input and runs
 * readWriteRead on the rest, returning its Outcome. Every entry in the table uses readWriteRead,
 * so all 48 types get the same read, write and read-again treatment. cloudRequestReaders gives the
 * table size that the selector is reduced modulo.
 */
#include "fuzz/cloudrequestfuzzing.h"

#include <iterator>
#include <string>

#include "fuzz/readwriteread.h"
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/cloud/clouddownload.h"
#include "playerbase/jsonserializer/cloud/cloudenvelope.h"
#include "playerbase/jsonserializer/cloud/cloudheartbeat.h"
#include "playerbase/jsonserializer/cloud/cloudoss.h"
#include "playerbase/jsonserializer/cloud/cloudscreen.h"
#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"
#include "playerbase/jsonserializer/cloud/cloudupload.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"

namespace cloudfuzzing {

namespace {

// The order is the seed script's (makecloudrequestseeds.py).
constexpr Reader kRequestReaders[] = {
    readWriteRead<lw::ComponentsRequest>,
    readWriteRead<lw::ComponentsResponse>,
    readWriteRead<lw::ConfInfoRequest>,
    readWriteRead<lw::ImmediatelyJobInfoRequest>,
    readWriteRead<lw::ReportComponentRequest>,
    readWriteRead<lw::HeartBeatRequest>,
    readWriteRead<lw::OnlineRequest>,
    readWriteRead<lw::ProgramStatusRequest>,
    readWriteRead<lw::ResponseStatus>,
    readWriteRead<lw::TaskExecutionInfoRequest>,
    readWriteRead<lw::TaskExecutionInfoResponse>,
    readWriteRead<lw::StatusCode>,
    readWriteRead<lw::RequestResultData>,
    readWriteRead<lw::ReturnData>,
    readWriteRead<lw::ErrorDescription>,
    readWriteRead<lw::ReportStatusRequest>,
    readWriteRead<lw::MediaStatusRequest>,
    readWriteRead<lw::MediaLegalityRequest>,
    readWriteRead<lw::MediaLegalityData>,
    readWriteRead<lw::MediaLegalityHeader>,
    readWriteRead<lw::ReportSyncPlayStatusRequest>,
    readWriteRead<lw::ScreenStateRequest>,
    readWriteRead<lw::ScreenPowerStatus>,
    readWriteRead<lw::UpDateSource>,
    readWriteRead<lw::ManualScreenData>,
    readWriteRead<lw::ScreenShotResponse>,
    readWriteRead<lw::ScreenshotInfoRequest>,
    readWriteRead<lw::FileDownloadRequest>,
    readWriteRead<lw::FileSignatureRequest>,
    readWriteRead<lw::FileSignatureResponse>,
    readWriteRead<lw::FileSignatureBody>,
    readWriteRead<lw::OSSAuthorizationRequest>,
    readWriteRead<lw::OSSAuthorizationResponse>,
    readWriteRead<lw::OSSConfigurationPlayLogResponse>,
    readWriteRead<lw::PlayLogPathInfo>,
    readWriteRead<lw::UploadOSSInfoRequest>,
    readWriteRead<lw::UploadOSSInfoResponse>,
    readWriteRead<lw::UploadOssInfo>,
    readWriteRead<lw::UploadInfoRequest>,
    readWriteRead<lw::UploadInfoResponse>,
    readWriteRead<lw::UploadInfoLogRequest>,
    readWriteRead<lw::ReportRuntimeUploadRequest>,
    readWriteRead<lw::ReportRuntimeUploadResponse>,
    readWriteRead<lw::OTAInfoResponse>,
    readWriteRead<lw::TimeZoneInfoRequest>,
    readWriteRead<lw::TimeZoneAllResponse>,
    readWriteRead<lw::AccelarateEnable>,
    readWriteRead<lw::SpotsStatusHeader>,
};

}  // namespace

Outcome cloudRequestRecord(const std::uint8_t* data, std::size_t size) {
    // With no selector byte the default Outcome comes back: read false and stable true, so an
    // empty input never counts as unstable.
    if (size == 0) {
        return {};
    }
    // With 48 entries, byte 50 selects index 2, ConfInfoRequest; since 256 = 5 * 48 + 16, indices
    // 0 to 15 are reached by six byte values and the rest by five.
    const Reader read = kRequestReaders[data[0] % std::size(kRequestReaders)];
    // The text holds exactly the size - 1 bytes after the selector, so a one-byte input is read as
    // empty text.
    return read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
}

// The table's entry count, 48.
int cloudRequestReaders() {
    return static_cast<int>(std::size(kRequestReaders));
}

}  // namespace cloudfuzzing
