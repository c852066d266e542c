/*
 * Converts the file download list and the file signature exchange to and from nlohmann JSON.
 * Download entries, signature bodies and file-name lists are handled member by member. The
 * download Content and Request go whole to the cloud envelope helpers. The signature request and
 * response are read by readSignatureEnvelope below and written by cloud::writeRequest.
 */
#include "playerbase/jsonserializer/cloud/clouddownload.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// The signature exchange reads its content first and its request id second.
template <class Request>
void readSignatureEnvelope(const json& j, Request& r) {
    bind::readValue(j, g_jContent, r.content);
    // This is the same bind::readInt32Widened call that cloud::readRequestId makes for any width
    // other than Full64, here with no width to choose.
    bind::readInt32Widened(j, g_jRequestId, r.requestId);
    // The app and command are read after the id, and the content type comes last;
    // cloud::readRequestTail reads the content type before the id.
    cloud::readRequestHead(j, r);
    bind::readEnumValue(j, g_jContentType, r.contentType);
}

}  // namespace

void from_json(const json& j, Download& r) {
    bind::readValue(j, g_jDownload, r.download);
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jStatus, r.status);
    bind::readValue(j, g_jTotal, r.total);
}

void to_json(json& j, const Download& r) {
    j[g_jId] = r.id;
    j[g_jDownload] = r.download;
    j[g_jTotal] = r.total;
    j[g_jStatus] = r.status;
}

void from_json(const json& j, FileDownloadBody& r) {
    cloud::appendLenientRecords(j, g_jDownloadList, r.downloadList);
}

void to_json(json& j, const FileDownloadBody& r) {
    j[g_jDownloadList] = r.downloadList;
}

void from_json(const json& j, FileDownloadContent& r) {
    cloud::readContent(j, r);
}

void to_json(json& j, const FileDownloadContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, FileDownloadRequest& r) {
    cloud::readRequest(j, r);
}

void to_json(json& j, const FileDownloadRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, FileSignatureBody& r) {
    cloud::readTextList(j, g_jData, r.data);
}

void to_json(json& j, const FileSignatureBody& r) {
    j[g_jData] = r.data;
}

// Reading takes url, method, header and body here key by key, while writing goes through
// cloud::writeContent.
void from_json(const json& j, FileSignatureContent& r) {
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jMethod, r.method);
    bind::readValue(j, g_jHeader, r.header);
    cloud::readTextList(j, g_jBody, r.body);
}

void to_json(json& j, const FileSignatureContent& r) {
    cloud::writeContent(j, r);
}

void from_json(const json& j, FileSignatureRequest& r) {
    readSignatureEnvelope(j, r);
}

void to_json(json& j, const FileSignatureRequest& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, FileSignatureResponseContent& r) {
    bind::readInt32List(j, g_jStatus, r.status);
    cloud::readTextList(j, g_jData, r.data);
}

void to_json(json& j, const FileSignatureResponseContent& r) {
    j[g_jData] = r.data;
    j[g_jStatus] = r.status;
}

void from_json(const json& j, FileSignatureResponse& r) {
    readSignatureEnvelope(j, r);
}

void to_json(json& j, const FileSignatureResponse& r) {
    cloud::writeRequest(j, r);
}

void from_json(const json& j, FileNames& r) {
    cloud::readTextList(j, g_jFileName, r.fileName);
}

void to_json(json& j, const FileNames& r) {
    j[g_jFileName] = r.fileName;
}

}  // namespace lw
