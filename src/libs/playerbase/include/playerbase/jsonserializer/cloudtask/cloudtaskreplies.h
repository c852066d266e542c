/*
 * Declares the replies the player sends back for pushed tasks as six nested class templates: a
 * task item holds the family's data, a body-data record lists those items beside the time and
 * source, a body adds the terminal identifier and status, and a content and a request wrap the
 * body with a header and the envelope base. Each family is a chain of aliases over these
 * templates, so families with equal template arguments name the very same types and share one
 * writer per level. The non-type arguments (terminal key, outcome flag) keep otherwise equal
 * shapes apart as distinct types. The X-macro list then declares one to_json per distinct chain,
 * and no readers.
 */
#pragma once

// The execution and status replies with which the player answers pushed tasks. Written only.
// Every reply is six levels deep:
//
//   request   {app, command, contentType, requestId, content}
//   content   {url, method, header {identifier, playerIdentifier, token}, body}
//   body      {terminalIdentifier | terminal_identifier, status, data}
//   body data {currentTime, taskArray, source}
//   task item {orderId, type, status, errorCode, action, data}
//   task data the family's own
//
// A status task item declares orderId, type, status, errorCode, action, data; an execution task
// item type, orderId, action, status, errorCode, data. Where families depart from the shape:
//   - the NTP-timing execution body holds "taskArray" itself: no body data, no "currentTime",
//     no "source";
//   - the NTP-timing and time-and-zone execution items leave out "status" and "errorCode";
//   - the reboot execution item's data writes "endTime", every other "end_time";
//   - the policy-screen and reboot-policy status items hold their data as text;
//   - the brightness and volume replies and the NTP-timing and screenshot status replies write
//     "terminal_identifier", the others "terminalIdentifier".
//
// Families with the same shape at a level share that level's record (and so its writer): the
// names below are aliases where they do.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/cloud/cloudtimezone.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/cloudtask/cloudmanualtasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudtaskenvelope.h"
#include "playerbase/jsonserializer/cloudtask/cloudupdatetasks.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// ---- The six levels ------------------------------------------------------------------------

enum class TerminalIdentifierKey { terminalIdentifier, terminal_identifier };

// A status task item, instantiated once per status family; `Data` is the family's task data, and
// for the policy-screen family it is plain std::string, so that item's data is a text rather than
// an object.
template <class Data>
struct ReplyStatusTask {
    // 64 bits wide, where the self-check task item in cloudselfcheck.h holds its order id in 32.
    std::int64_t orderId = 0;
    std::string type;
    std::int32_t status = 0;
    std::int32_t errorCode = 0;
    std::int32_t action = 0;
    // Value-initialised, so a scalar or text `Data` starts at zero or empty, and a record `Data`
    // starts with its own member defaults.
    Data data{};
};

// `WritesOutcome` false: "status" and "errorCode" are held but not written.
template <class Data, bool WritesOutcome = true>
struct ReplyExecutionTask {
    // Same six members as the status item but opening with "type"; `WritesOutcome` is part of the
    // type, so ReplyExecutionTask<D, false> and ReplyExecutionTask<D, true> are distinct types
    // with separate writers.
    std::string type;
    std::int64_t orderId = 0;
    std::int32_t action = 0;
    // Held even when `WritesOutcome` is false, so callers can fill it the same way for every
    // execution family.
    std::int32_t status = 0;
    std::int32_t errorCode = 0;
    Data data{};
};

// The execution data of most families: an outcome, a start and an end time as texts, and the
// family's current state, whose writer is chosen by the `CurrentStatus` argument.
template <class CurrentStatus>
struct ReplyExecutionTaskData {
    std::int32_t status = 0;
    std::string start_time;
    // Snake-case spelling here, unlike the "endTime" member of lw::TaskExcuteInfoTaskDataBase used
    // by the reboot execution item.
    std::string end_time;
    // For example ReplyExecutionTaskData<VolumnCurrentStatusInfo> holds a
    // lw::ManualBrightnessStatusTaskData here, so the volume execution reply reports a single
    // ratio.
    CurrentStatus current_status_info{};
};

// The list level between body and task items; the NTP-timing execution reply skips it and holds
// its items in lw::NtpTimingExecutionBody.
template <class Task>
struct ReplyBodyData {
    // A text, not a number: the caller supplies the time already formatted.
    std::string currentTime;
    std::vector<Task> taskArray;
    // Declared after the list; a fresh lw::Source until the caller sets it.
    Source source;
};

// `Key` carries no data: the C++ member is always `terminalIdentifier`, and the key only makes
// bodies of the same data distinct types, each of whose writers picks the JSON spelling.
template <class Data, TerminalIdentifierKey Key>
struct ReplyBody {
    std::string terminalIdentifier;
    std::int32_t status = 0;
    // For the brightness and volume status families this is the same ReplyBodyData type, so one
    // body writer serves both.
    Data data{};
};

// Adds the body and the header to the members of lw::BaseRequestContent.
template <class Body>
struct ReplyContent : BaseRequestContent {
    // Value-initialised, so every nested level starts from its own defaults.
    Body body{};
    // The header record holds the identifier, player identifier and token the file comment lists
    // under "header".
    WebSocketCommonHeader header;
};

// The outermost level: the envelope members come from lw::BaseRequest, and only the content is
// added.
template <class Content>
struct ReplyRequest : BaseRequest {
    Content content{};
};

// ---- Task data -----------------------------------------------------------------------------

// The ratio records: "ratio", the float widened to double.
struct ManualBrightnessStatusTaskData {
    // Shared as task data by the brightness and volume status families and as the current state of
    // the volume execution reply, so all three write through this one record's writer.
    float ratio = 0.0f;
};
using ManualVolumeStatusTaskData = ManualBrightnessStatusTaskData;
using VolumnCurrentStatusInfo = ManualBrightnessStatusTaskData;

// The state records: "state" (lw::ScreenStateBodyDataInfo's writer).
using ScreenStatusTaskData = ScreenStateBodyDataInfo;
using ScreenCurrentStatusInfo = ScreenStateBodyDataInfo;
using SyncPlayCurrentStatusInfo = ScreenStateBodyDataInfo;
using TimeAndZoneCurrentExectionInfo = ScreenStateBodyDataInfo;
using UpdateExecutionTaskInfo = ScreenStateBodyDataInfo;

// The time-zone record lw::TimeAndZoneStatusTaskData is declared in cloudtimezone.h.

struct ClearMediaStatusTaskData {
    // A list of lw::Disk records, one per element of the written list.
    std::vector<Disk> disks;
};

struct UpdateStatusTaskData {
    // A list of lw::UpdateList records.
    std::vector<UpdateList> updateList;
};

// Every member is a text, including the player time and the media information, so the caller
// formats them before writing.
struct ScreenShotStatusTaskData {
    std::string playerName;
    std::string timeZone;
    std::string playerTime;
    std::string programName;
    std::string mediaInfo;
    std::string programSource;
    std::string programSourceName;
    // The address of the uploaded screenshot, as text.
    std::string screenshotUrl;
};

// The reboot-manual execution data: the three outcome members of lw::ReplyExecutionTaskData
// without a current-state record, and spelling the end time "end_time" unlike
// lw::TaskExcuteInfoTaskDataBase.
struct RebootManualExecutionTaskData {
    std::int32_t status = 0;
    std::string start_time;
    std::string end_time;
};

using ManualBrightnessExecutionTaskData = ReplyExecutionTaskData<BrightnessCurrentStatusInfo>;
using ManualVolumeExecutionTaskData = ReplyExecutionTaskData<VolumnCurrentStatusInfo>;
using NtpTimingExecutionTaskData = ReplyExecutionTaskData<NtpTimingCurrentExectionInfo>;
using ScreenExecutionTaskData = ReplyExecutionTaskData<ScreenStateBodyDataInfo>;
using SyncPlayExecutionTaskData = ScreenExecutionTaskData;
using TimeAndZoneExecutionTaskData = ScreenExecutionTaskData;
using UpdateExecutionTaskData = ScreenExecutionTaskData;

// ---- Status families -----------------------------------------------------------------------

constexpr auto kCamelTerminalKey = TerminalIdentifierKey::terminalIdentifier;
// Short names for the template argument of lw::ReplyBody, used by every family alias below.
constexpr auto kSnakeTerminalKey = TerminalIdentifierKey::terminal_identifier;

using ClearMediaStatusTask = ReplyStatusTask<ClearMediaStatusTaskData>;
using ClearMediaStatusTaskBodyData = ReplyBodyData<ClearMediaStatusTask>;
using ClearMediaStatusTaskBody = ReplyBody<ClearMediaStatusTaskBodyData, kCamelTerminalKey>;
using ClearMediaStatusTaskContent = ReplyContent<ClearMediaStatusTaskBody>;
using ClearMediaStatusTaskRequest = ReplyRequest<ClearMediaStatusTaskContent>;

using ManualBrightnessStatusTask = ReplyStatusTask<ManualBrightnessStatusTaskData>;
using ManualBrightnessStatusTaskBodyData = ReplyBodyData<ManualBrightnessStatusTask>;
using ManualBrightnessStatusTaskBody =
    ReplyBody<ManualBrightnessStatusTaskBodyData, kSnakeTerminalKey>;
using ManualBrightnessStatusTaskContent = ReplyContent<ManualBrightnessStatusTaskBody>;
using ManualBrightnessStatusTaskRequest = ReplyRequest<ManualBrightnessStatusTaskContent>;

using ManualVolumeStatusTask = ManualBrightnessStatusTask;
using ManualVolumeStatusTaskBodyData = ManualBrightnessStatusTaskBodyData;
using ManualVolumeStatusTaskBody = ManualBrightnessStatusTaskBody;
using ManualVolumeStatusTaskContent = ManualBrightnessStatusTaskContent;
using ManualVolumeStatusTaskRequest = ManualBrightnessStatusTaskRequest;

using NtpTimingStatusTask = ReplyStatusTask<NtpTimingStatusTaskData>;
using NtpTimingStatusTaskBodyData = ReplyBodyData<NtpTimingStatusTask>;
using NtpTimingStatusTaskBody = ReplyBody<NtpTimingStatusTaskBodyData, kSnakeTerminalKey>;
using NtpTimingStatusTaskContent = ReplyContent<NtpTimingStatusTaskBody>;
using NtpTimingStatusTaskRequest = ReplyRequest<NtpTimingStatusTaskContent>;

using PolicyScreenStatusTask = ReplyStatusTask<std::string>;
using PolicyScreenStatusTaskBodyData = ReplyBodyData<PolicyScreenStatusTask>;
using PolicyScreenStatusTaskBody = ReplyBody<PolicyScreenStatusTaskBodyData, kCamelTerminalKey>;
using PolicyScreenStatusTaskContent = ReplyContent<PolicyScreenStatusTaskBody>;
using PolicyScreenStatusTaskRequest = ReplyRequest<PolicyScreenStatusTaskContent>;

using rebootPolicyStatusTask = PolicyScreenStatusTask;
using rebootPolicyStatusTaskBodyData = PolicyScreenStatusTaskBodyData;
using rebootPolicyStatusTaskBody = PolicyScreenStatusTaskBody;
using rebootPolicyStatusTaskContent = PolicyScreenStatusTaskContent;
using rebootPolicyStatusTaskRequest = PolicyScreenStatusTaskRequest;

using ScreenShotStatusTask = ReplyStatusTask<ScreenShotStatusTaskData>;
using ScreenShotStatusTaskBodyData = ReplyBodyData<ScreenShotStatusTask>;
using ScreenShotStatusTaskBody = ReplyBody<ScreenShotStatusTaskBodyData, kSnakeTerminalKey>;
using ScreenShotStatusTaskContent = ReplyContent<ScreenShotStatusTaskBody>;
using ScreenShotStatusTaskRequest = ReplyRequest<ScreenShotStatusTaskContent>;

using ScreenStatusTask = ReplyStatusTask<ScreenStatusTaskData>;
using ScreenStatusTaskBodyData = ReplyBodyData<ScreenStatusTask>;
using ScreenStatusTaskBody = ReplyBody<ScreenStatusTaskBodyData, kCamelTerminalKey>;
using ScreenStatusTaskContent = ReplyContent<ScreenStatusTaskBody>;
using ScreenStatusTaskRequest = ReplyRequest<ScreenStatusTaskContent>;

using SyncPlayStatusTask = ReplyStatusTask<SyncPlayStatusTaskData>;
using SyncPlayStatusTaskBodyData = ReplyBodyData<SyncPlayStatusTask>;
using SyncPlayStatusTaskBody = ReplyBody<SyncPlayStatusTaskBodyData, kCamelTerminalKey>;
using SyncPlayStatusTaskContent = ReplyContent<SyncPlayStatusTaskBody>;
using SyncPlayStatusTaskRequest = ReplyRequest<SyncPlayStatusTaskContent>;

using TimeAndZoneStatusTask = ReplyStatusTask<TimeAndZoneStatusTaskData>;
using TimeAndZoneStatusTaskBodyData = ReplyBodyData<TimeAndZoneStatusTask>;
using TimeAndZoneStatusTaskBody = ReplyBody<TimeAndZoneStatusTaskBodyData, kCamelTerminalKey>;
using TimeAndZoneStatusTaskContent = ReplyContent<TimeAndZoneStatusTaskBody>;
using TimeAndZoneStatusTaskRequest = ReplyRequest<TimeAndZoneStatusTaskContent>;

using UpdateStatusTask = ReplyStatusTask<UpdateStatusTaskData>;
using UpdateStatusTaskBodyData = ReplyBodyData<UpdateStatusTask>;
using UpdateStatusTaskBody = ReplyBody<UpdateStatusTaskBodyData, kCamelTerminalKey>;
using UpdateStatusTaskContent = ReplyContent<UpdateStatusTaskBody>;
using UpdateStatusTaskRequest = ReplyRequest<UpdateStatusTaskContent>;

// ---- Execution families --------------------------------------------------------------------

using ManualBrightnessExecutionTask = ReplyExecutionTask<ManualBrightnessExecutionTaskData>;
using ManualBrightnessExecutionBodyData = ReplyBodyData<ManualBrightnessExecutionTask>;
using ManualBrightnessExecutionBody =
    ReplyBody<ManualBrightnessExecutionBodyData, kSnakeTerminalKey>;
using ManualBrightnessExecutionContent = ReplyContent<ManualBrightnessExecutionBody>;
using ManualBrightnessExecutionRequest = ReplyRequest<ManualBrightnessExecutionContent>;

using ManualVolumeExecutionTask = ReplyExecutionTask<ManualVolumeExecutionTaskData>;
using ManualVolumeExecutionBodyData = ReplyBodyData<ManualVolumeExecutionTask>;
using ManualVolumeExecutionBody = ReplyBody<ManualVolumeExecutionBodyData, kSnakeTerminalKey>;
using ManualVolumeExecutionContent = ReplyContent<ManualVolumeExecutionBody>;
using ManualVolumeExecutionRequest = ReplyRequest<ManualVolumeExecutionContent>;

using NtpTimingExecutionTask = ReplyExecutionTask<NtpTimingExecutionTaskData, false>;
// No body data: the body holds the task list itself.
struct NtpTimingExecutionBody {
    // Takes no key argument, so this body is one type with one writer of its own.
    std::string terminalIdentifier;
    std::int32_t status = 0;
    // The items are ReplyExecutionTask<NtpTimingExecutionTaskData, false>, so they hold "status"
    // and "errorCode" but sit directly in the body.
    std::vector<NtpTimingExecutionTask> taskArray;
};
using NtpTimingExecutionContent = ReplyContent<NtpTimingExecutionBody>;
using NtpTimingExecutionRequest = ReplyRequest<NtpTimingExecutionContent>;

using RebootExecutionTask = ReplyExecutionTask<TaskExcuteInfoTaskDataBase>;
using RebootExecutionBodyData = ReplyBodyData<RebootExecutionTask>;
using RebootExecutionBody = ReplyBody<RebootExecutionBodyData, kCamelTerminalKey>;
using RebootExecutionContent = ReplyContent<RebootExecutionBody>;
using RebootExecutionRequest = ReplyRequest<RebootExecutionContent>;

using RebootManualExecutionTask = ReplyExecutionTask<RebootManualExecutionTaskData>;
using RebootManualExecutionBodyData = ReplyBodyData<RebootManualExecutionTask>;
using RebootManualExecutionBody = ReplyBody<RebootManualExecutionBodyData, kCamelTerminalKey>;
using RebootManualExecutionContent = ReplyContent<RebootManualExecutionBody>;
using RebootManualExecutionRequest = ReplyRequest<RebootManualExecutionContent>;

using ScreenExecutionTask = ReplyExecutionTask<ScreenExecutionTaskData>;
using ScreenExecutionBodyData = ReplyBodyData<ScreenExecutionTask>;
using ScreenExecutionBody = ReplyBody<ScreenExecutionBodyData, kCamelTerminalKey>;
using ScreenExecutionContent = ReplyContent<ScreenExecutionBody>;
using ScreenExecutionRequest = ReplyRequest<ScreenExecutionContent>;

using SyncPlayExecutionTask = ScreenExecutionTask;
using SyncPlayExecutionBodyData = ScreenExecutionBodyData;
using SyncPlayExecutionBody = ScreenExecutionBody;
using SyncPlayExecutionContent = ScreenExecutionContent;
using SyncPlayExecutionRequest = ScreenExecutionRequest;

using UpdateExecutionTask = ScreenExecutionTask;
using UpdateExecutionBodyData = ScreenExecutionBodyData;
using UpdateExecutionBody = ScreenExecutionBody;
using UpdateExecutionContent = ScreenExecutionContent;
using UpdateExecutionRequest = ScreenExecutionRequest;

using TimeAndZoneExecutionTask = ReplyExecutionTask<TimeAndZoneExecutionTaskData, false>;
using TimeAndZoneExecutionBodyData = ReplyBodyData<TimeAndZoneExecutionTask>;
using TimeAndZoneExecutionBody = ReplyBody<TimeAndZoneExecutionBodyData, kCamelTerminalKey>;
using TimeAndZoneExecutionContent = ReplyContent<TimeAndZoneExecutionBody>;
using TimeAndZoneExecutionRequest = ReplyRequest<TimeAndZoneExecutionContent>;

// ---- Writers -------------------------------------------------------------------------------
// One writer per distinct record; the aliases above share them.

#define PLAYERBASE_DECLARE_REPLY_WRITER(Record) \
    PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Record& r);

// A reply's levels from its task item up.
#define PLAYERBASE_DECLARE_REPLY_CHAIN(Task, BodyData, Body, Content, Request) \
    PLAYERBASE_DECLARE_REPLY_WRITER(Task)                                      \
    PLAYERBASE_DECLARE_REPLY_WRITER(BodyData)                                  \
    PLAYERBASE_DECLARE_REPLY_WRITER(Body)                                      \
    PLAYERBASE_DECLARE_REPLY_WRITER(Content)                                   \
    PLAYERBASE_DECLARE_REPLY_WRITER(Request)

// One entry per distinct five-level chain, each expanded by the macro passed as `X`; the volume
// status, reboot policy, sync-play execution and update execution families are left out because
// their aliases name types already listed, and the NTP-timing execution chain because it has no
// body-data level.
#define PLAYERBASE_REPLY_FAMILIES(X)                                                             \
    X(ClearMediaStatusTask, ClearMediaStatusTaskBodyData, ClearMediaStatusTaskBody,              \
      ClearMediaStatusTaskContent, ClearMediaStatusTaskRequest)                                  \
    X(ManualBrightnessStatusTask, ManualBrightnessStatusTaskBodyData,                            \
      ManualBrightnessStatusTaskBody, ManualBrightnessStatusTaskContent,                         \
      ManualBrightnessStatusTaskRequest)                                                         \
    X(NtpTimingStatusTask, NtpTimingStatusTaskBodyData, NtpTimingStatusTaskBody,                 \
      NtpTimingStatusTaskContent, NtpTimingStatusTaskRequest)                                    \
    X(PolicyScreenStatusTask, PolicyScreenStatusTaskBodyData, PolicyScreenStatusTaskBody,        \
      PolicyScreenStatusTaskContent, PolicyScreenStatusTaskRequest)                              \
    X(ScreenShotStatusTask, ScreenShotStatusTaskBodyData, ScreenShotStatusTaskBody,              \
      ScreenShotStatusTaskContent, ScreenShotStatusTaskRequest)                                  \
    X(ScreenStatusTask, ScreenStatusTaskBodyData, ScreenStatusTaskBody, ScreenStatusTaskContent, \
      ScreenStatusTaskRequest)                                                                   \
    X(SyncPlayStatusTask, SyncPlayStatusTaskBodyData, SyncPlayStatusTaskBody,                    \
      SyncPlayStatusTaskContent, SyncPlayStatusTaskRequest)                                      \
    X(TimeAndZoneStatusTask, TimeAndZoneStatusTaskBodyData, TimeAndZoneStatusTaskBody,           \
      TimeAndZoneStatusTaskContent, TimeAndZoneStatusTaskRequest)                                \
    X(UpdateStatusTask, UpdateStatusTaskBodyData, UpdateStatusTaskBody, UpdateStatusTaskContent, \
      UpdateStatusTaskRequest)                                                                   \
    X(ManualBrightnessExecutionTask, ManualBrightnessExecutionBodyData,                          \
      ManualBrightnessExecutionBody, ManualBrightnessExecutionContent,                           \
      ManualBrightnessExecutionRequest)                                                          \
    X(ManualVolumeExecutionTask, ManualVolumeExecutionBodyData, ManualVolumeExecutionBody,       \
      ManualVolumeExecutionContent, ManualVolumeExecutionRequest)                                \
    X(RebootExecutionTask, RebootExecutionBodyData, RebootExecutionBody, RebootExecutionContent, \
      RebootExecutionRequest)                                                                    \
    X(RebootManualExecutionTask, RebootManualExecutionBodyData, RebootManualExecutionBody,       \
      RebootManualExecutionContent, RebootManualExecutionRequest)                                \
    X(ScreenExecutionTask, ScreenExecutionBodyData, ScreenExecutionBody, ScreenExecutionContent, \
      ScreenExecutionRequest)                                                                    \
    X(TimeAndZoneExecutionTask, TimeAndZoneExecutionBodyData, TimeAndZoneExecutionBody,          \
      TimeAndZoneExecutionContent, TimeAndZoneExecutionRequest)

// Expands to fifteen chains of five writer declarations; the NTP-timing execution levels and the
// task-data records follow one by one, while the aliased data records such as
// lw::ScreenStateBodyDataInfo are declared in their own headers.
PLAYERBASE_REPLY_FAMILIES(PLAYERBASE_DECLARE_REPLY_CHAIN)

PLAYERBASE_DECLARE_REPLY_WRITER(NtpTimingExecutionTask)
PLAYERBASE_DECLARE_REPLY_WRITER(NtpTimingExecutionBody)
PLAYERBASE_DECLARE_REPLY_WRITER(NtpTimingExecutionContent)
PLAYERBASE_DECLARE_REPLY_WRITER(NtpTimingExecutionRequest)

PLAYERBASE_DECLARE_REPLY_WRITER(ManualBrightnessStatusTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(ClearMediaStatusTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(UpdateStatusTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(ScreenShotStatusTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(RebootManualExecutionTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(ManualBrightnessExecutionTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(ManualVolumeExecutionTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(NtpTimingExecutionTaskData)
PLAYERBASE_DECLARE_REPLY_WRITER(ScreenExecutionTaskData)

#undef PLAYERBASE_DECLARE_REPLY_CHAIN

}  // namespace lw
