/*
 * Holds the shared envelope readers used by the cloud message conversions, and the JSON
 * conversions of the result, error and status records. readRequestHead and readRequestTail
 * together fill a BaseRequest: app and command, then content type and request id. readContentTexts
 * fills a content's method and url.
 */
#include "playerbase/jsonserializer/cloud/cloudenvelope.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

namespace cloud {

void readRequestId(const json& j, std::int64_t& out, RequestIdWidth width) {
    // Full64 reads the id into the 64-bit field directly; every other width goes through
    // bind::readInt32Widened.
    if (width == RequestIdWidth::Full64) {
        bind::readValue(j, g_jRequestId, out);
    } else {
        bind::readInt32Widened(j, g_jRequestId, out);
    }
}

void readRequestHead(const json& j, BaseRequest& r) {
    bind::readValue(j, g_jApp, r.app);
    bind::readEnumValueWidened(j, g_jCommand, r.command);
}

void readRequestTail(const json& j, BaseRequest& r, RequestIdWidth width) {
    bind::readEnumValue(j, g_jContentType, r.contentType);
    readRequestId(j, r.requestId, width);
}

void readContentTexts(const json& j, BaseRequestContent& c) {
    bind::readValue(j, g_jMethod, c.method);
    bind::readValue(j, g_jUrl, c.url);
}

}  // namespace cloud

namespace {

using json = nlohmann::json;

// RequestResultData and ReturnData share these two templates, so both read and write result and
// detail under the same keys; any type with those two members fits.
template <class Result>
void readResult(const json& j, Result& r) {
    bind::readValue(j, g_jResult, r.result);
    bind::readValue(j, g_jDetail, r.detail);
}

template <class Result>
void writeResult(json& j, const Result& r) {
    j[g_jResult] = r.result;
    j[g_jDetail] = r.detail;
}

}  // namespace

void from_json(const json& j, RequestResultData& r) {
    readResult(j, r);
}

void to_json(json& j, const RequestResultData& r) {
    writeResult(j, r);
}

void from_json(const json& j, ReturnData& r) {
    readResult(j, r);
}

void to_json(json& j, const ReturnData& r) {
    writeResult(j, r);
}

void from_json(const json& j, ErrorDescription& r) {
    bind::readValue(j, g_jErrorDescription, r.errorDescription);
}

void to_json(json& j, const ErrorDescription& r) {
    j[g_jErrorDescription] = r.errorDescription;
}

// StatusCode has only a writer here.
void to_json(json& j, const StatusCode& r) {
    j[g_jStatusCode] = r.statusCode;
}

}  // namespace lw
