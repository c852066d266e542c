#pragma once

#include <cstdint>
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

}  // namespace lw
