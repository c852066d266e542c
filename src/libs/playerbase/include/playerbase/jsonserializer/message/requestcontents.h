#pragma once

#include <list>
#include <string>

#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

// The request contents. Each keeps the members of BaseRequestContent and adds its own body and
// header by value; those are what its binding reads and writes, so the base's header and body
// pointer stay untouched. Copies, moves and destruction act member by member, base part first;
// destroying a content through a BaseRequestContent pointer runs its own destructor.
//
// Families without a header type of their own hold the common three-text header.

namespace lw {

struct ComponentsContent : BaseRequestContent {
    ComponentsBody body;
    ComponentsHeader header;
};

struct ConfInfoContent : BaseRequestContent {
    ConfInfoBody body;
    ConfInfoHeader header;
};

struct ImmediatelyJobInfoContent : BaseRequestContent {
    ImmediatelyJobInfoBody body;
    ImmediatelyJobInfoHeader header;
};

struct FileDownloadContent : BaseRequestContent {
    FileDownloadBody body;
    FileDownloadHeader header;
};

// Its body is the bare list of texts to sign.
struct FileSignatureContent : BaseRequestContent {
    std::list<std::string> body;
    FileSignatureHeader header;
};

struct MediaStatusContent : BaseRequestContent {
    MediaStatusBody body;
    MediaStatusHeader header;
};

struct OSSAuthorizationContent : BaseRequestContent {
    FileNames body;
    WebSocketCommonHeader header;
};

struct OnlineContent : BaseRequestContent {
    OnlineHeader header;
    OnlineBody body;
};

struct ProgramStatusContent : BaseRequestContent {
    ProgramStatusHeader header;
    ProgramStatusBody body;
};

struct PlayerExistContent : BaseRequestContent {
    PlayerExistBody body;
    PlayerExistHeader header;
};

struct ReportComponentContent : BaseRequestContent {
    ReportComponentBody body;
    ReportComponentHeader header;
};

struct ReportRuntimeUploadContent : BaseRequestContent {
    ReportRuntimeUploadBody body;
    WebSocketCommonHeader header;
};

struct TimeZoneInfoContent : BaseRequestContent {
    TimeZoneInfoBody body;
    TimeZoneInfoHeader header;
};

struct ReportStatusContent : BaseRequestContent {
    ReportStatusBody body;
    ReportStatusHeader header;
};

// No header of its own.
struct ReportSyncPlayStatusContent : BaseRequestContent {
    ReportSyncPlayStatusBody body;
};

struct ScreenStateContent : BaseRequestContent {
    ScreenStateBody body;
    WebSocketCommonHeader header;
};

struct ScreenshotInfoContent : BaseRequestContent {
    ScreenshotInfoBody body;
    ScreenshotInfoHeader header;
};

// No header of its own.
struct ServerTypeContent : BaseRequestContent {
    ServerTypeBody body;
};

// No header of its own.
struct VerifyHostContent : BaseRequestContent {
    VerifyHostBody body;
};

struct TaskExecutionInfoContent : BaseRequestContent {
    TaskExecutionInfoBody body;
    TaskExecutionInfoHeader header;
};

struct UploadInfoContent : BaseRequestContent {
    UploadInfoBody body;
    UploadInfoHeader header;
};

struct UploadInfoLogContent : BaseRequestContent {
    UploadInfoLogBody body;
    UploadInfoLogHeader header;
};

// A header and no body of its own.
struct UploadOSSInfoContent : BaseRequestContent {
    WebSocketCommonHeader header;
};

// No header of its own.
struct WsConfigContent : BaseRequestContent {
    WsConfigBody body;
};

struct WindowContent : BaseRequestContent {
    WindowBody body;
    WindowHeader header;
};

// The cloud requests: the members of BaseRequest and their own content by value, which is
// what their binders read and write (the base's content pointer stays untouched).

struct ComponentsRequest : BaseRequest {
    ComponentsContent content;
};

struct ConfInfoRequest : BaseRequest {
    ConfInfoContent content;
};

struct ImmediatelyJobInfoRequest : BaseRequest {
    ImmediatelyJobInfoContent content;
};

struct ReportComponentRequest : BaseRequest {
    ReportComponentContent content;
};

struct OnlineRequest : BaseRequest {
    OnlineContent content;
};

struct ProgramStatusRequest : BaseRequest {
    ProgramStatusContent content;
};

struct TaskExecutionInfoRequest : BaseRequest {
    TaskExecutionInfoContent content;
};

struct ReportStatusRequest : BaseRequest {
    ReportStatusContent content;
};

struct MediaStatusRequest : BaseRequest {
    MediaStatusContent content;
};

struct ReportSyncPlayStatusRequest : BaseRequest {
    ReportSyncPlayStatusContent content;
};

struct ScreenStateRequest : BaseRequest {
    ScreenStateContent content;
};

struct ScreenshotInfoRequest : BaseRequest {
    ScreenshotInfoContent content;
};

struct FileDownloadRequest : BaseRequest {
    FileDownloadContent content;
};

struct FileSignatureRequest : BaseRequest {
    FileSignatureContent content;
};

struct OSSAuthorizationRequest : BaseRequest {
    OSSAuthorizationContent content;
};

struct ReportRuntimeUploadRequest : BaseRequest {
    ReportRuntimeUploadContent content;
};

struct TimeZoneInfoRequest : BaseRequest {
    TimeZoneInfoContent content;
};

struct UploadInfoRequest : BaseRequest {
    UploadInfoContent content;
};

struct UploadInfoLogRequest : BaseRequest {
    UploadInfoLogContent content;
};

struct UploadOSSInfoRequest : BaseRequest {
    UploadOSSInfoContent content;
};

}  // namespace lw
