#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "playerbase/playerbase_global.h"

// The envelope shared by the cloud and local-control requests: a request carries an application
// name, a command, a content type, a request id and a content; the content carries a url, a
// method, a header with the player's credentials and a body.
//
// The envelope bases refer to their content and body through plain pointers that they never own:
// whoever builds a request keeps the content and body alive for as long as the request is used.
// Copies copy the pointers, so a copy refers to the same content or body as its source.
//
// The envelope bases export their default and copy constructors, copy assignment, destructor
// and vtable. Their moves are defined inline here, so each library makes its own and none is
// exported.

namespace lw {

// The header of three texts that carries the player's credentials.
struct WebSocketCommonHeader {
    std::string token;
    std::string playerIdentifier;
    std::string identifier;
};

// One player window.
struct Window {
    int id = 0;
    int height = 0;
    int width = 0;
};

// The sub-versions of the player's software.
struct SoftwareSubVersion {
    std::string playerVersion;
    std::string sereenServiceVersion;  // spelled so on the wire
    std::string hwServiceVersion;
};

// One disk of the player and how much of it the media take.
struct Disk {
    std::string diskName;
    std::int64_t diskSize = 0;
    std::int64_t diskUsed = 0;
    std::int64_t mediaUsed = 0;
    std::int64_t reserveSize = 0;
};

// Empty base of message bodies.
struct PLAYERBASE_EXPORT BaseBody {
    BaseBody();
    BaseBody(const BaseBody& other);
    BaseBody(BaseBody&& other) noexcept = default;
    BaseBody& operator=(const BaseBody& other);
    BaseBody& operator=(BaseBody&& other) noexcept = default;
    virtual ~BaseBody();
};

// The body of the player-binding request: who the player is and which windows it has.
struct PLAYERBASE_EXPORT BindingBody : public BaseBody {
    BindingBody();
    BindingBody(const BindingBody& other);
    BindingBody(BindingBody&& other) noexcept = default;
    BindingBody& operator=(const BindingBody& other);
    BindingBody& operator=(BindingBody&& other) noexcept = default;
    ~BindingBody() override;

    std::string url;
    std::string username;
    std::string password;
    std::string productName;
    std::string platform;
    std::string platformSystem;
    std::string hostName;
    std::string hostIp;
    std::string softwareName;
    std::string softwareVersion;
    int playerType = 0;
    std::string playerIdentifier;
    std::string identifier;
    std::string playerName;
    std::vector<Window> window;
};

// The body of the device-type report.
struct PLAYERBASE_EXPORT DeviceTypeBody : public BaseBody {
    DeviceTypeBody();
    DeviceTypeBody(const DeviceTypeBody& other);
    DeviceTypeBody(DeviceTypeBody&& other) noexcept = default;
    DeviceTypeBody& operator=(const DeviceTypeBody& other);
    DeviceTypeBody& operator=(DeviceTypeBody&& other) noexcept = default;
    ~DeviceTypeBody() override;

    std::string platform;
};

// The body of the identifier request: how many identifiers are asked for.
struct PLAYERBASE_EXPORT IdentifierBody : public BaseBody {
    IdentifierBody();
    IdentifierBody(const IdentifierBody& other);
    IdentifierBody(IdentifierBody&& other) noexcept = default;
    IdentifierBody& operator=(const IdentifierBody& other);
    IdentifierBody& operator=(IdentifierBody&& other) noexcept = default;
    ~IdentifierBody() override;

    int number = 0;
};

// The body of the token request: the account's login. Log it only through lw::maskSecrets.
struct PLAYERBASE_EXPORT TokenBody : public BaseBody {
    TokenBody();
    TokenBody(const TokenBody& other);
    TokenBody(TokenBody&& other) noexcept = default;
    TokenBody& operator=(const TokenBody& other);
    TokenBody& operator=(TokenBody&& other) noexcept = default;
    ~TokenBody() override;

    std::string username;
    std::string password;
};

// The body of the version report.
struct PLAYERBASE_EXPORT VersionBody : public BaseBody {
    VersionBody();
    VersionBody(const VersionBody& other);
    VersionBody(VersionBody&& other) noexcept = default;
    VersionBody& operator=(const VersionBody& other);
    VersionBody& operator=(VersionBody&& other) noexcept = default;
    ~VersionBody() override;

    std::string productName;
    std::string platform;
    std::string platformSystem;
    std::string osVersion;
    std::string osVersionNumber;
    std::string hwServiceVersion;  // read from "hwServiceVersion", written as "fpgaVersion"
    std::string softwareMainVersion;
    SoftwareSubVersion softwareSubVersion;
};

// The body of the media-disk report.
struct PLAYERBASE_EXPORT ReportMediaDiskBody : public BaseBody {
    ReportMediaDiskBody();
    ReportMediaDiskBody(const ReportMediaDiskBody& other);
    ReportMediaDiskBody(ReportMediaDiskBody&& other) noexcept = default;
    ReportMediaDiskBody& operator=(const ReportMediaDiskBody& other);
    ReportMediaDiskBody& operator=(ReportMediaDiskBody&& other) noexcept = default;
    ~ReportMediaDiskBody() override;

    std::list<Disk> disks;
};

// Base of request contents. Contents that declare a header and a body of their own use those
// and leave this header and body pointer alone.
struct PLAYERBASE_EXPORT BaseRequestContent {
    BaseRequestContent();
    BaseRequestContent(const BaseRequestContent& other);
    BaseRequestContent(BaseRequestContent&& other) noexcept = default;
    // Copies the texts and the body pointer (not the body); readers use it to replace the base
    // part of a content member, leaving the derived members as they are.
    BaseRequestContent& operator=(const BaseRequestContent& other);
    BaseRequestContent& operator=(BaseRequestContent&& other) noexcept = default;
    // Releases the texts only; the body is never deleted.
    virtual ~BaseRequestContent();

    std::string url;
    std::string method;
    WebSocketCommonHeader header;
    BaseBody* body = nullptr;  // not owned
};

// The content of the player-binding request: the base header and a body pointer that refers to
// a BindingBody.
struct PLAYERBASE_EXPORT BindingContent : public BaseRequestContent {
    BindingContent();
    BindingContent(const BindingContent& other);
    BindingContent(BindingContent&& other) noexcept = default;
    BindingContent& operator=(const BindingContent& other);
    BindingContent& operator=(BindingContent&& other) noexcept = default;
    ~BindingContent() override;
};

// The contents of the other binding-exchange requests: like BindingContent, the base header and
// a body pointer that refers to the body of the content's own kind (DeviceTypeBody,
// IdentifierBody, ReportMediaDiskBody, TokenBody, VersionBody).
struct PLAYERBASE_EXPORT DeviceTypeContent : public BaseRequestContent {
    DeviceTypeContent();
    DeviceTypeContent(const DeviceTypeContent& other);
    DeviceTypeContent(DeviceTypeContent&& other) noexcept = default;
    DeviceTypeContent& operator=(const DeviceTypeContent& other);
    DeviceTypeContent& operator=(DeviceTypeContent&& other) noexcept = default;
    ~DeviceTypeContent() override;
};

struct PLAYERBASE_EXPORT IdentifierContent : public BaseRequestContent {
    IdentifierContent();
    IdentifierContent(const IdentifierContent& other);
    IdentifierContent(IdentifierContent&& other) noexcept = default;
    IdentifierContent& operator=(const IdentifierContent& other);
    IdentifierContent& operator=(IdentifierContent&& other) noexcept = default;
    ~IdentifierContent() override;
};

struct PLAYERBASE_EXPORT ReportMediaDiskContent : public BaseRequestContent {
    ReportMediaDiskContent();
    ReportMediaDiskContent(const ReportMediaDiskContent& other);
    ReportMediaDiskContent(ReportMediaDiskContent&& other) noexcept = default;
    ReportMediaDiskContent& operator=(const ReportMediaDiskContent& other);
    ReportMediaDiskContent& operator=(ReportMediaDiskContent&& other) noexcept = default;
    ~ReportMediaDiskContent() override;
};

struct PLAYERBASE_EXPORT TokenContent : public BaseRequestContent {
    TokenContent();
    TokenContent(const TokenContent& other);
    TokenContent(TokenContent&& other) noexcept = default;
    TokenContent& operator=(const TokenContent& other);
    TokenContent& operator=(TokenContent&& other) noexcept = default;
    ~TokenContent() override;
};

struct PLAYERBASE_EXPORT VersionContent : public BaseRequestContent {
    VersionContent();
    VersionContent(const VersionContent& other);
    VersionContent(VersionContent&& other) noexcept = default;
    VersionContent& operator=(const VersionContent& other);
    VersionContent& operator=(VersionContent&& other) noexcept = default;
    ~VersionContent() override;
};

// Base of requests.
struct PLAYERBASE_EXPORT BaseRequest {
    BaseRequest();
    BaseRequest(const BaseRequest& other);
    BaseRequest(BaseRequest&& other) noexcept = default;
    BaseRequest& operator=(const BaseRequest& other);
    BaseRequest& operator=(BaseRequest&& other) noexcept = default;
    // Leaves the content alone.
    virtual ~BaseRequest();

    std::string app;
    std::int64_t command = 0;
    int contentType = 0;  // an enumerated value, travels as a number
    std::int64_t requestId = 0;
    BaseRequestContent* content = nullptr;  // not owned
};

// The binding-exchange requests whose content pointer refers to the content of their own kind
// (BindingContent, DeviceTypeContent, ReportMediaDiskContent, VersionContent).
struct PLAYERBASE_EXPORT BindingRequest : public BaseRequest {
    BindingRequest();
    BindingRequest(const BindingRequest& other);
    BindingRequest(BindingRequest&& other) noexcept = default;
    BindingRequest& operator=(const BindingRequest& other);
    BindingRequest& operator=(BindingRequest&& other) noexcept = default;
    ~BindingRequest() override;
};

struct PLAYERBASE_EXPORT DeviceTypeRequest : public BaseRequest {
    DeviceTypeRequest();
    DeviceTypeRequest(const DeviceTypeRequest& other);
    DeviceTypeRequest(DeviceTypeRequest&& other) noexcept = default;
    DeviceTypeRequest& operator=(const DeviceTypeRequest& other);
    DeviceTypeRequest& operator=(DeviceTypeRequest&& other) noexcept = default;
    ~DeviceTypeRequest() override;
};

struct PLAYERBASE_EXPORT ReportMediaDiskRequest : public BaseRequest {
    ReportMediaDiskRequest();
    ReportMediaDiskRequest(const ReportMediaDiskRequest& other);
    ReportMediaDiskRequest(ReportMediaDiskRequest&& other) noexcept = default;
    ReportMediaDiskRequest& operator=(const ReportMediaDiskRequest& other);
    ReportMediaDiskRequest& operator=(ReportMediaDiskRequest&& other) noexcept = default;
    ~ReportMediaDiskRequest() override;
};

struct PLAYERBASE_EXPORT VersionRequest : public BaseRequest {
    VersionRequest();
    VersionRequest(const VersionRequest& other);
    VersionRequest(VersionRequest&& other) noexcept = default;
    VersionRequest& operator=(const VersionRequest& other);
    VersionRequest& operator=(VersionRequest&& other) noexcept = default;
    ~VersionRequest() override;
};

}  // namespace lw
