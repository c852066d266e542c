#pragma once

// The binding exchange: the requests with which the player binds itself to a management server
// and tells it who it is (identity and login, windows, versions, disks, device type, token), and
// the replies it gets.
//
// A request is {"app", "command", "contentType", "requestId", "content"}; its content is
// {"url", "method", "header", "body"}. The bodies, contents and the requests that refer to their
// content through the base's pointer are in messagebase.h; the window content in
// requestcontents.h.
//
// Readers assign a member only when the value is an object holding its key, nested records read
// fresh (keys missing inside them take the defaults) and record lists appended to (reading twice
// doubles them). Wrong JSON types raise the JSON library's type error 302. Writers store their
// keys into the target (a null target becomes an object, its other keys stay).
//
// Bodies carry passwords: log a written body only through lw::maskSecrets.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/jsonserializer/message/messagebase.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The window request holds its content by value and uses it instead of the base's pointer.
struct PLAYERBASE_EXPORT WindowRequest : public BaseRequest {
    WindowRequest();
    WindowRequest(const WindowRequest& other);
    WindowRequest(WindowRequest&& other) noexcept = default;
    WindowRequest& operator=(const WindowRequest& other);
    WindowRequest& operator=(WindowRequest&& other) noexcept = default;
    ~WindowRequest() override;

    WindowContent content;
};

// ---- Replies -------------------------------------------------------------------------------

struct BaseResponseContent {
    std::vector<int> status;
};

struct BaseResponse {
    std::int64_t command = 0;
    int contentType = 0;
    std::int64_t requestId = 0;
    BaseResponseContent content;
};

struct BindingResponseContentData {
    std::string planUrl;
    std::string confUrl;
    std::string jobUrl;
};

struct BindingResponseContent {
    BindingResponseContentData data;  // not read: a read content leaves it empty
    std::vector<int> status;
};

struct BindingResponse {
    std::string app;
    int command = 0;
    BindingResponseContent content;
    int contentType = 0;
    int requestId = 0;
};

struct IdentifierResponseData {
    std::vector<std::string> identifierList;
};

struct IdentifierResponse {
    std::vector<int> status;
    IdentifierResponseData data;
};

struct TokenResponse {
    std::vector<int> status;
    TokenResponseData data;
};

// ---- Requests ----------------------------------------------------------------------------------

// Reads "app", "requestId", "command" and "contentType". Writing a request as such is a
// caller's fault: it logs "can't be here, please check!" and leaves the target unchanged.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BaseRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BaseRequest& r);

// Write "app", "command", "content", "contentType" and "requestId". The content is the one the
// base's pointer refers to; a null pointer, or one to a content of another kind, leaves
// "content" out.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindingRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DeviceTypeRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportMediaDiskRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VersionRequest& r);

// Reads "content" (fresh), "app", "command" (a number, booleans refused), "contentType" and
// "requestId".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WindowRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WindowRequest& r);

// Write "body", "header" (the base header), "method" and "url". The body is the one the base's
// pointer refers to; a null pointer, or one to a body of another kind, leaves "body" out.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindingContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DeviceTypeContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IdentifierContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportMediaDiskContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TokenContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VersionContent& r);

// Its own body and header; the method is read from "content" and written as "method".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WindowContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WindowContent& r);

// ---- Bodies ----------------------------------------------------------------------------------

// "window" elements may be objects or texts holding an object's JSON; they are appended.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindingBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const BindingBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DeviceTypeBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IdentifierBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TokenBody& r);
// hwServiceVersion is read from "hwServiceVersion" and written as "fpgaVersion".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VersionBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VersionBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SoftwareSubVersion& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SoftwareSubVersion& r);
// "disks" elements are appended, like "window".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportMediaDiskBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportMediaDiskBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Disk& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Disk& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WindowBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WindowBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Window& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Window& r);

// ---- Replies (read only, except the identifier reply) ----------------------------------------
// Status lists are replaced. Their elements are numbers, booleans refused, except in
// BaseResponseContent, where true and false count as 1 and 0.

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BaseResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BaseResponseContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindingResponse& r);
// Reads "status" only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindingResponseContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, BindingResponseContentData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IdentifierResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IdentifierResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, IdentifierResponseData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const IdentifierResponseData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TokenResponse& r);

}  // namespace lw
