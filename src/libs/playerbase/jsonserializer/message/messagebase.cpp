#include "playerbase/jsonserializer/message/messagebase.h"

#include "playerbase/jsonserializer/message/bindingexchange.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

// The special members other than the moves are defined here, out of line, so that the library
// exports them together with the vtables of the envelope bases. All of them act member by
// member; none of them touches what the content and body pointers refer to.

namespace lw {

BaseBody::BaseBody() = default;
BaseBody::BaseBody(const BaseBody& other) = default;
BaseBody& BaseBody::operator=(const BaseBody& other) = default;
BaseBody::~BaseBody() = default;

BindingBody::BindingBody() = default;
BindingBody::BindingBody(const BindingBody& other) = default;
BindingBody& BindingBody::operator=(const BindingBody& other) = default;
BindingBody::~BindingBody() = default;

BaseRequestContent::BaseRequestContent() = default;
BaseRequestContent::BaseRequestContent(const BaseRequestContent& other) = default;
BaseRequestContent& BaseRequestContent::operator=(const BaseRequestContent& other) = default;
BaseRequestContent::~BaseRequestContent() = default;

BindingContent::BindingContent() = default;
BindingContent::BindingContent(const BindingContent& other) = default;
BindingContent& BindingContent::operator=(const BindingContent& other) = default;
BindingContent::~BindingContent() = default;

BaseRequest::BaseRequest() = default;
BaseRequest::BaseRequest(const BaseRequest& other) = default;
BaseRequest& BaseRequest::operator=(const BaseRequest& other) = default;
BaseRequest::~BaseRequest() = default;

// The binding-exchange bodies, contents and requests, all alike.
#define PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(T)  \
    T::T() = default;                          \
    T::T(const T& other) = default;            \
    T& T::operator=(const T& other) = default; \
    T::~T() = default;

PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(DeviceTypeBody)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(IdentifierBody)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(TokenBody)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(VersionBody)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(ReportMediaDiskBody)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(DeviceTypeContent)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(IdentifierContent)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(ReportMediaDiskContent)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(TokenContent)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(VersionContent)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(BindingRequest)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(DeviceTypeRequest)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(ReportMediaDiskRequest)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(VersionRequest)
PLAYERBASE_DEFINE_ENVELOPE_MEMBERS(WindowRequest)

#undef PLAYERBASE_DEFINE_ENVELOPE_MEMBERS

void VerifyHostBody::Null() const {}

}  // namespace lw
