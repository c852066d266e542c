#pragma once

#include "playerbase/session/requestwrapper.h"
#include "playerbase/session/responsewrapper.h"

// Makes the response to a request. An interface for hosts; nothing in the library implements or
// calls it. It is not deleted through this type (its destructor is protected).
class ResponseFactory {
public:
    virtual ResponseWrapper makeResponse(const RequestWrapper& request) = 0;

protected:
    ResponseFactory() = default;
    ResponseFactory(const ResponseFactory&) = default;
    ResponseFactory& operator=(const ResponseFactory&) = default;
    ~ResponseFactory() = default;
};
