// libFuzzer target over the readers of the cloud requests and reports. Byte 0 chooses a reader
// (modulo their count); the rest is JSON text read through lw::from_string. Only what
// from_string lets through may happen (it catches every std::exception), and for a record with
// both a reader and a writer, what was read, written, read again and written again gives the
// same text. Seeds: seeds/cloudrequests (makecloudrequestseeds.py, from
// tests/fixtures/cloud/requests).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/controlfuzzing.h"
#include "playerbase/jsonserializer/cloudcomponents.h"
#include "playerbase/jsonserializer/clouddownload.h"
#include "playerbase/jsonserializer/cloudenvelope.h"
#include "playerbase/jsonserializer/cloudheartbeat.h"
#include "playerbase/jsonserializer/cloudoss.h"
#include "playerbase/jsonserializer/cloudscreen.h"
#include "playerbase/jsonserializer/cloudstatus.h"
#include "playerbase/jsonserializer/cloudtimezone.h"
#include "playerbase/jsonserializer/cloudupload.h"
#include "playerbase/jsonserializer/devicerecords.h"
#include "playerbase/jsonserializer/jsontext.h"

namespace {

template <class Record>
void readWriteRead(const std::string& text) {
    Record record{};
    if (!lw::from_string(text, record)) {
        return;
    }
    if constexpr (requires(nlohmann::json & j, const Record& r) { lw::to_json(j, r); }) {
        std::string first;
        if (!lw::to_string(record, first)) {
            return;
        }
        Record again{};
        std::string second;
        if (!lw::from_string(first, again) || !lw::to_string(again, second) || first != second) {
            std::abort();  // what a writer writes its reader must read back unchanged
        }
    }
}

using Reader = void (*)(const std::string&);

// The order is the seed script's (makecloudrequestseeds.py).
constexpr Reader kReaders[] = {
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

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    controlfuzzing::quietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    read(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
