#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/playerbase_global.h"

// The bodies and headers that the request contents carry by value, with the element records of
// their lists. Plain value records: copies, moves and destruction act member by member.

namespace lw {

// ---- Headers ----------------------------------------------------------------------------------
// Most requests carry the player's credentials in a header of three texts. Each family has its
// own type so that every family binds through its own overloads.

struct ComponentsHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ConfInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ImmediatelyJobInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct FileDownloadHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct MediaStatusHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct OnlineHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ProgramStatusHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ReportComponentHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ReportStatusHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct ScreenshotInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct TaskExecutionInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct TimeZoneInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct UploadInfoHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct VersionHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

struct WindowHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

// The three-text headers share one reader and one writer. The reader takes "identifier",
// "playerIdentifier" and "token" as texts, each only when present; the writer stores all three.
#define PLAYERBASE_DECLARE_HEADER_BINDING(Header)                         \
    PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Header& r); \
    PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Header& r);

PLAYERBASE_DECLARE_HEADER_BINDING(WebSocketCommonHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ComponentsHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ConfInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ImmediatelyJobInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(FileDownloadHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(MediaStatusHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(OnlineHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ProgramStatusHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ReportComponentHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ReportStatusHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(ScreenshotInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(TaskExecutionInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(TimeZoneInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(UploadInfoHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(VersionHeader)
PLAYERBASE_DECLARE_HEADER_BINDING(WindowHeader)

#undef PLAYERBASE_DECLARE_HEADER_BINDING

// Headers that carry the token alone.
struct BindingHeader {
    std::string token;
};

struct FileSignatureHeader {
    std::string token;
};

struct PlayerExistHeader {
    std::string token;
};

// The token-only headers share one reader (with the token reply's data, lw::TokenResponseData)
// and one writer. The reader takes "token" as text when present; the writer sets "token" alone
// on the target (a null target becomes an object, its other keys stay).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindingHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindingHeader& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureHeader& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerExistHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerExistHeader& r);

// The header of a log upload: it describes the uploaded piece instead of the player.
struct UploadInfoLogHeader {
    std::string contentType;  // a text here, unlike the envelope's numeric content type
    std::string fileName;
    std::string sessionID;
    int contentLength = 0;
    std::string range;
};

// ---- Components and configuration ----------------------------------------------------------

// One plug-in module of the player.
struct Module {
    std::string path;
    std::string version;
    int size = 0;
    bool is_free = false;
    std::string md5;
    std::string url;
    std::string spareText;  // kept with the record, never bound to JSON
    bool isUnZip = false;
};

// The plug-in modules; also kept as a settings row.
struct ComponentsData {
    std::list<Module> modules;
};

// Modules are read from and written to "modules"; reading appends to the list.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Module& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Module& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ComponentsData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ComponentsData& r);

struct ComponentsBody {
    std::list<int> status;
    ComponentsData data;
};

// One component of the component report.
struct Component {
    std::string md5;
    int status = 0;
    std::string info;
};

struct ReportComponentBody {
    std::list<Component> components;
};

// The configuration-information and immediate-job requests carry nothing in their bodies.
struct ConfInfoBody {};

struct ImmediatelyJobInfoBody {};

// ---- Downloads, signatures and file names ----------------------------------------------------

// One entry of the download report.
struct Download {
    std::string id;
    int download = 0;  // downloaded amount
    int total = 0;
    int status = 0;
};

struct FileDownloadBody {
    std::list<Download> downloadList;
};

// A list of texts under "data". The file-signature request itself carries its texts as a bare
// list in the content's body, not through this record.
struct FileSignatureBody {
    std::list<std::string> data;
};

// The files an object-storage authorisation is asked for.
struct FileNames {
    std::vector<std::string> fileName;
};

// ---- Media status ----------------------------------------------------------------------------

// Download progress of one media item.
struct ProcessBody {
    int mid = 0;  // media number
    int total = 0;
    int download = 0;
};

struct MediaStatusBody {
    int type = 0;
    std::list<int> downloading;
    std::list<ProcessBody> process;
    std::list<int> completed;
    std::list<int> failed;
};

// ---- Online, programme status and task execution -------------------------------------------

struct OnlineBody {
    int passageway = 0;
};

struct ProgramStatusBody {
    int status = 0;
};

// One run of a cloud task.
struct TaskExecutionInfoBody {
    int platform = 0;
    std::string taskType;
    std::string taskAction;
    std::string softwareVersion;
    int playerType = 0;
    std::string startTime;
    std::string endTime;
    int taskStatus = 0;
};

// ---- Player existence, server type, host check and websocket configuration ------------------

struct PlayerExistBody {
    std::string playerName;
};

struct ServerTypeBody {
    std::string url;
};

struct VerifyHostBody {
    std::string url;

    // Does nothing.
    PLAYERBASE_EXPORT void Null() const;
};

struct WsConfigBody {
    std::string username;
    std::string password;
};

// ---- Reports ---------------------------------------------------------------------------------

struct ReportRuntimeUploadBody {
    std::string date;
    std::string temp_path;
};

// One software update of the status report.
struct Update {
    std::string id;
    std::string platform;  // a text here
    std::string time;
    int status = 0;
    int reason = 0;
    std::string softwareVersion;
};

struct ReportStatusBody {
    std::list<Update> updateList;
};

// Where a synchronous-play status report comes from.
struct ReportSyncPlayStatusBodySource {
    int type = 0;
    int platform = 0;
};

struct ReportSyncPlayStatusBodyDataInfo {
    bool enable = false;
};

struct ReportSyncPlayStatusBodyData {
    ReportSyncPlayStatusBodyDataInfo current_status_info;
};

struct ReportSyncPlayStatusBody {
    ReportSyncPlayStatusBodySource source;
    std::string playerIdentifier;
    ReportSyncPlayStatusBodyData data;
};

// Where a screen-state report comes from.
struct ScreenStateBodySource {
    int type = 0;
    int platform = 0;
};

struct ScreenStateBodyDataInfo {
    std::string state;
};

struct ScreenStateBodyData {
    ScreenStateBodyDataInfo current_status_info;
};

struct ScreenStateBody {
    ScreenStateBodySource source;
    std::string playerIdentifier;
    ScreenStateBodyData data;
};

// What was on screen when a screenshot was taken, and where the picture went.
struct ScreenshotInfoBody {
    std::string playerName;
    std::string timeZone;
    std::string playerTime;  // the player's local time as text
    std::string programName;
    std::string mediaInfo;
    int programSource = 0;
    std::string programSourceName;
    std::string screenshotUrl;
};

// ---- Time zone, uploads and windows ----------------------------------------------------------

struct TimeZoneInfoBody {
    std::string timeZone;
    std::string currentTime;  // a text
};

struct UploadInfoBody {
    int logType = 0;
    std::string date;
};

struct UploadInfoLogBody {
    std::string data;  // the log data as text
};

// The windows of the player. Unlike BindingBody it is not a BaseBody.
struct WindowBody {
    std::vector<Window> window;
};

// ---- Headers of the media-legality and spots-status reports -------------------------------
// Both have the three texts of the common header and its writer (which never writes orderId).

struct MediaLegalityHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
    std::int32_t orderId = 0;  // read from "orderId", never written
};

// Reads the three texts as the common header does, then "orderId" as a 32-bit integer.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaLegalityHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaLegalityHeader& r);

struct SpotsStatusHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

// Reads nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SpotsStatusHeader& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SpotsStatusHeader& r);

}  // namespace lw
