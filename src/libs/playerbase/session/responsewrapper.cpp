/*
 * ResponseWrapper's special members, all defaulted, so copy and assignment go member by member.
 */
#include "playerbase/session/responsewrapper.h"

ResponseWrapper::ResponseWrapper() = default;
ResponseWrapper::ResponseWrapper(const ResponseWrapper& other) = default;
ResponseWrapper& ResponseWrapper::operator=(const ResponseWrapper& other) = default;
ResponseWrapper::~ResponseWrapper() = default;
