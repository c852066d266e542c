#include "playerbase/jsonserializer/messagebase.h"

#include "playerbase/jsonserializer/requestbodies.h"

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

void VerifyHostBody::Null() const {}

}  // namespace lw
