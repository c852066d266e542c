/*
 * Turns cloud task reply records into JSON; it only writes them and has no readers. One writeLevel
 * overload per generic reply layer (status task, execution task, execution data, body data, body,
 * content and request) writes that layer's fields. The macros give each concrete record a to_json
 * that forwards to the matching overload. Nested fields are assigned into the json object, so
 * nlohmann's to_json lookup carries a request write down through content, body and body data into
 * every task. Records that fit no generic layer get hand-written to_json functions at the end.
 */
#include "playerbase/jsonserializer/cloudtask/cloudtaskreplies.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"
#include "playerbase/jsonserializer/message/bindingexchange.h"

namespace lw {

using json = nlohmann::json;

namespace {

// nlohmann::json keeps object keys sorted, so the order of these assignments does not change the
// written text.
template <class Data>
void writeLevel(json& j, const ReplyStatusTask<Data>& r) {
    j[g_jOrderId] = r.orderId;
    j[g_jType] = r.type;
    j[g_jStatus] = r.status;
    j[g_jErrorCode] = r.errorCode;
    j[g_jAction] = r.action;
    j[g_jData] = r.data;
}

// When WritesOutcome is false, status and errorCode are left out of the object entirely rather
// than written empty.
template <class Data, bool WritesOutcome>
void writeLevel(json& j, const ReplyExecutionTask<Data, WritesOutcome>& r) {
    j[g_jType] = r.type;
    j[g_jOrderId] = r.orderId;
    j[g_jAction] = r.action;
    if constexpr (WritesOutcome) {
        j[g_jStatus] = r.status;
        j[g_jErrorCode] = r.errorCode;
    }
    j[g_jData] = r.data;
}

template <class CurrentStatus>
void writeLevel(json& j, const ReplyExecutionTaskData<CurrentStatus>& r) {
    j[g_jStatus] = r.status;
    j[g_jStart_time] = r.start_time;
    j[g_jEnd_time] = r.end_time;
    j[g_jCurrent_status_info] = r.current_status_info;
}

template <class Task>
void writeLevel(json& j, const ReplyBodyData<Task>& r) {
    j[g_jCurrentTime] = r.currentTime;
    // Starting from an explicit empty array makes a record with no tasks write [] instead of
    // leaving the key out, since the loop below would never create it.
    j[g_jTaskArray] = json::array();
    for (const auto& task : r.taskArray) {
        j[g_jTaskArray].push_back(task);
    }
    j[g_jSource] = r.source;
}

template <class Data, TerminalIdentifierKey Key>
void writeLevel(json& j, const ReplyBody<Data, Key>& r) {
    // Key chooses at compile time which of the two terminal identifier key constants names the
    // field; the value written is the same either way.
    const std::string& key = Key == TerminalIdentifierKey::terminalIdentifier
                                 ? g_jTerminalIdentifier
                                 : g_jTerminal_identifier;
    j[key] = r.terminalIdentifier;
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

template <class Body>
void writeLevel(json& j, const ReplyContent<Body>& r) {
    cloud::writeContent(j, r);
}

template <class Content>
void writeLevel(json& j, const ReplyRequest<Content>& r) {
    cloud::writeRequest(j, r);
}

}  // namespace

// Each generated to_json lets overload resolution pick the writeLevel whose template the record
// matches.
#define PLAYERBASE_DEFINE_REPLY_WRITER(Record) \
    void to_json(json& j, const Record& r) {   \
        writeLevel(j, r);                      \
    }

#define PLAYERBASE_DEFINE_REPLY_CHAIN(Task, BodyData, Body, Content, Request) \
    PLAYERBASE_DEFINE_REPLY_WRITER(Task)                                      \
    PLAYERBASE_DEFINE_REPLY_WRITER(BodyData)                                  \
    PLAYERBASE_DEFINE_REPLY_WRITER(Body)                                      \
    PLAYERBASE_DEFINE_REPLY_WRITER(Content)                                   \
    PLAYERBASE_DEFINE_REPLY_WRITER(Request)

// Expands the chain macro once per reply family that the header lists, giving five writers for
// each family.
PLAYERBASE_REPLY_FAMILIES(PLAYERBASE_DEFINE_REPLY_CHAIN)

PLAYERBASE_DEFINE_REPLY_WRITER(NtpTimingExecutionTask)
PLAYERBASE_DEFINE_REPLY_WRITER(NtpTimingExecutionContent)
PLAYERBASE_DEFINE_REPLY_WRITER(NtpTimingExecutionRequest)
PLAYERBASE_DEFINE_REPLY_WRITER(ManualBrightnessExecutionTaskData)
PLAYERBASE_DEFINE_REPLY_WRITER(ManualVolumeExecutionTaskData)
PLAYERBASE_DEFINE_REPLY_WRITER(NtpTimingExecutionTaskData)
PLAYERBASE_DEFINE_REPLY_WRITER(ScreenExecutionTaskData)

void to_json(json& j, const NtpTimingExecutionBody& r) {
    // Written by hand because this body carries taskArray directly and has no data field; an empty
    // list still writes [].
    j[g_jTerminalIdentifier] = r.terminalIdentifier;
    j[g_jStatus] = r.status;
    j[g_jTaskArray] = json::array();
    for (const auto& task : r.taskArray) {
        j[g_jTaskArray].push_back(task);
    }
}

void to_json(json& j, const ManualBrightnessStatusTaskData& r) {
    j[g_jRatio] = r.ratio;  // the float widened to double
}

void to_json(json& j, const ClearMediaStatusTaskData& r) {
    j[g_jDisks] = json::array();
    for (const auto& disk : r.disks) {
        j[g_jDisks].push_back(disk);
    }
}

void to_json(json& j, const UpdateStatusTaskData& r) {
    j[g_jUpdateList] = json::array();
    for (const auto& update : r.updateList) {
        j[g_jUpdateList].push_back(update);
    }
}

void to_json(json& j, const ScreenShotStatusTaskData& r) {
    j[g_jPlayerName] = r.playerName;
    j[g_jTimeZone] = r.timeZone;
    j[g_jPlayerTime] = r.playerTime;
    j[g_jProgramName] = r.programName;
    j[g_jMediaInfo] = r.mediaInfo;
    j[g_jProgramSource] = r.programSource;
    j[g_jProgramSourceName] = r.programSourceName;
    j[g_jScreenshotUrl] = r.screenshotUrl;
}

// Writes the same three fields as the generic execution data, without current_status_info.
void to_json(json& j, const RebootManualExecutionTaskData& r) {
    j[g_jStatus] = r.status;
    j[g_jStart_time] = r.start_time;
    j[g_jEnd_time] = r.end_time;
}

}  // namespace lw
