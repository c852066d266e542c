/*
 * Feeds one fuzz input to a cloud or LAN record type chosen by its first byte, and exercises that
 * type's JSON reader and, where one exists, its writer. readRecord reads into a value-initialized
 * record and catches only std::exception from the parse and the read. It then writes whatever was
 * read, even after a failure. For entries tagged kRoundTrip, the written text is read into a
 * second record and written again, and any difference aborts with both texts on stderr.
 * cloudRecordReaders reports the table size that the selector byte is reduced modulo.
 */
#include "fuzz/cloudfuzzing.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloud/bindingdata.h"
#include "playerbase/jsonserializer/cloud/hostverification.h"
#include "playerbase/jsonserializer/cloud/iotbindcommand.h"
#include "playerbase/jsonserializer/cloud/iotplatform.h"
#include "playerbase/jsonserializer/cloud/partnerplatform.h"
#include "playerbase/jsonserializer/cloud/playerregistration.h"
#include "playerbase/jsonserializer/cloud/serverdiscovery.h"
#include "playerbase/jsonserializer/cloud/serverplayerlist.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/lan/solutiontransfer.h"
#include "playerbase/jsonserializer/lan/terminallogin.h"
#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"

namespace cloudfuzzing {

namespace {

using nlohmann::json;

// nlohmann::json's default objects keep keys sorted, so two records with equal fields give equal
// text whatever order the input had them in.
template <class Record>
std::string writtenText(const Record& record) {
    json j;
    lw::to_json(j, record);
    return j.dump();
}

// ReadAndWrite reads and writes once; RoundTrip adds the second read and write that must reproduce
// the first text.
enum class Check { ReadAndWrite, RoundTrip };

template <class Record, Check check = Check::ReadAndWrite>
bool readRecord(const std::string& text) {
    // Value-initialized so that fields the input never reached still have defined values when the
    // record is written.
    Record record{};
    bool read = true;
    try {
        lw::from_json(lw::parseJson(text), record);
    } catch (const std::exception&) {
        read = false;  // what was read before the failure stays, and is written below
    }
    // Checked at compile time: types without an lw::to_json overload are only read.
    if constexpr (requires(json & j, const Record& r) { lw::to_json(j, r); }) {
        const std::string first = writtenText(record);
        if constexpr (check == Check::RoundTrip) {
            Record again{};
            // json::parse is enough here since first came from dump; this read is outside the try,
            // so an exception from it leaves readRecord.
            lw::from_json(json::parse(first), again);
            const std::string second = writtenText(again);
            // The comparison is on text, so a writer that emits a key its reader does not bind
            // shows up here as a difference.
            if (second != first) {
                std::fprintf(stderr, "written again differently:\n%s\n%s\n", first.c_str(),
                             second.c_str());
                std::abort();
            }
        }
    }
    // True only if both the parse and the read finished without an exception; the round trip does
    // not change it.
    return read;
}

using RecordReader = bool (*)(const std::string&);
// Short alias that keeps the table entries on one line each; entries without it use ReadAndWrite.
constexpr Check kRoundTrip = Check::RoundTrip;

// The order is the seeds' (tests/fuzz/makeseeds.py): append, never reorder.
constexpr RecordReader kRecordReaders[] = {
    readRecord<lw::PlayerExistRequest, kRoundTrip>,
    readRecord<lw::PlayerExistContent, kRoundTrip>,
    readRecord<lw::PlayerExistBody, kRoundTrip>,
    readRecord<lw::PlayerExistResponseData, kRoundTrip>,
    readRecord<lw::PlayerExistHeader, kRoundTrip>,
    readRecord<lw::BindingHeader, kRoundTrip>,
    readRecord<lw::FileSignatureHeader, kRoundTrip>,
    readRecord<lw::TokenResponseData>,
    readRecord<lw::PlayerExistResponse, kRoundTrip>,
    readRecord<lw::PlayerListRequest, kRoundTrip>,
    readRecord<lw::PlayerListContent, kRoundTrip>,
    readRecord<lw::PlayerListBody, kRoundTrip>,
    readRecord<lw::PlayerListData>,
    readRecord<lw::PlayerInfo, kRoundTrip>,
    readRecord<lw::PlayersData, kRoundTrip>,
    readRecord<lw::PlayerBoundingInfo>,
    readRecord<lw::PlayerBindInfoData, kRoundTrip>,
    readRecord<lw::PlayerBindStatus, kRoundTrip>,
    readRecord<lw::RegisterAddressData>,
    readRecord<lw::BoundingData, kRoundTrip>,
    readRecord<lw::PlayerListResponse, kRoundTrip>,
    readRecord<lw::BindUrl, kRoundTrip>,
    readRecord<lw::BaseUrl, kRoundTrip>,
    readRecord<lw::tokenData, kRoundTrip>,
    readRecord<lw::PlaylistUrl, kRoundTrip>,
    readRecord<lw::ServerTypeRequest, kRoundTrip>,
    readRecord<lw::ServerTypeContent, kRoundTrip>,
    readRecord<lw::ServerTypeBody, kRoundTrip>,
    readRecord<lw::VerifyHostBody, kRoundTrip>,
    readRecord<lw::ServerTypeResponse, kRoundTrip>,
    readRecord<lw::ServerTypeResponseData, kRoundTrip>,
    readRecord<lw::ServerType, kRoundTrip>,
    readRecord<lw::Server, kRoundTrip>,
    readRecord<lw::Servers>,
    readRecord<lw::ServerPlayerList, kRoundTrip>,
    readRecord<lw::HostData, kRoundTrip>,
    readRecord<lw::IdentifierList, kRoundTrip>,
    readRecord<lw::VerifyHostRequest, kRoundTrip>,
    readRecord<lw::VerifyHostContent, kRoundTrip>,
    readRecord<lw::VerifyHostResponse, kRoundTrip>,
    readRecord<lw::VerifyHostData, kRoundTrip>,
    readRecord<lw::WsConfigRequest, kRoundTrip>,
    readRecord<lw::WsConfigContent, kRoundTrip>,
    readRecord<lw::WsConfigBody, kRoundTrip>,
    readRecord<lw::WsConfigReply, kRoundTrip>,
    readRecord<lw::WsConfigReplyData, kRoundTrip>,
    readRecord<lw::IotInfo>,
    readRecord<lw::IotInfoResponseData>,
    readRecord<lw::IotInfoResponse>,
    readRecord<lw::DeviceSecret>,
    readRecord<lw::GetDeviceSecretResponse>,
    readRecord<lw::GetDeviceSecret, kRoundTrip>,
    readRecord<lw::IOTTokenRequest, kRoundTrip>,
    readRecord<lw::IOTDataFromIni, kRoundTrip>,
    readRecord<lw::IOTChannelInfo, kRoundTrip>,
    readRecord<lw::IotInstall>,
    readRecord<lw::BindCommandByIot>,
    readRecord<lw::BindCommandByIotContent>,
    readRecord<lw::BindCommandByIotTaskArray>,
    readRecord<lw::BindCommandByIotData>,
    readRecord<lw::BindCommandByIotPlayerData, kRoundTrip>,
    readRecord<lw::BindCommandByIotPlayerList, kRoundTrip>,
    readRecord<lw::PelmorBindData, kRoundTrip>,
    readRecord<lw::PelmorBindDataSnInfo, kRoundTrip>,
    readRecord<lw::PelmorBindresponseData, kRoundTrip>,
    readRecord<lw::PelmorBindresponseDataInfo, kRoundTrip>,
    readRecord<lw::PelmorBindresponseDataInfoData, kRoundTrip>,
    readRecord<lw::GetPelmorBrandResponse, kRoundTrip>,
    readRecord<lw::GetPelmorBrandResponseInfo, kRoundTrip>,
    readRecord<lw::GetPelmorGroupResponse, kRoundTrip>,
    readRecord<lw::GetPelmorGroupResponseInfo, kRoundTrip>,
    readRecord<lw::LoginData>,
    readRecord<lw::LoginInfo, kRoundTrip>,
    readRecord<lw::LoginReplyData, kRoundTrip>,
    readRecord<lw::LoginReplySuccessData, kRoundTrip>,
    readRecord<lw::LoginErrorData, kRoundTrip>,
    readRecord<lw::Errinfo, kRoundTrip>,
    readRecord<lw::ContinuousLoginErrorData, kRoundTrip>,
    readRecord<lw::ChangePassword, kRoundTrip>,
    readRecord<lw::ChangeKinoraName>,
    readRecord<lw::PlayerName, kRoundTrip>,
    readRecord<lw::PlayerNumber, kRoundTrip>,
    readRecord<lw::ValidPlayerName, kRoundTrip>,
    readRecord<lw::UserInfo, kRoundTrip>,
    readRecord<lw::SearchResponseData>,
    readRecord<lw::Version4CS>,
    readRecord<lw::Version4CSResult>,
    readRecord<lw::SolutionStart>,
    readRecord<lw::Solution>,
    readRecord<lw::SolutionStartResponse>,
    readRecord<lw::AppliedInfo>,
    readRecord<lw::DirectoryInfos, kRoundTrip>,
    readRecord<lw::SolutionEnd>,
    readRecord<lw::ConfirmedInfos, kRoundTrip>,
    readRecord<lw::DeleteSolutionData, kRoundTrip>,
    readRecord<lw::SolutionData, kRoundTrip>,
    readRecord<lw::SolutionFileInfo, kRoundTrip>,
};

}  // namespace

bool cloudRecord(const std::uint8_t* data, std::size_t size) {
    // Empty input has no selector byte and is rejected before any reader runs.
    if (size == 0) {
        return false;
    }
    // Copies exactly size - 1 bytes after the selector, so readers never look past the input; a
    // one-byte input gives empty text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The table index is the byte modulo the table's length: byte 3 selects the
    // PlayerExistResponseData round-trip reader, which is why seeds depend on the table's order.
    return kRecordReaders[data[0] % std::size(kRecordReaders)](text);
}

// Returns the table's entry count, the modulus used by cloudRecord.
int cloudRecordReaders() {
    return static_cast<int>(std::size(kRecordReaders));
}

}  // namespace cloudfuzzing
