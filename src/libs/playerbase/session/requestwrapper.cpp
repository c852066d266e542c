/*
 * Defines RequestWrapper's constructors: the field constructor stamps each new wrapper with the
 * next process-wide request sequence, and copies keep the sequence of their source.
 */
#include "playerbase/session/requestwrapper.h"

#include "session/requestsequence.h"

RequestWrapper::RequestWrapper() = default;

RequestWrapper::RequestWrapper(long long id, int value, const std::string& text)
    : text(text), value(value), sequence(requestsequence::next()), id(id) {}

RequestWrapper::RequestWrapper(const RequestWrapper& other) = default;
RequestWrapper& RequestWrapper::operator=(const RequestWrapper& other) = default;
RequestWrapper::~RequestWrapper() = default;
