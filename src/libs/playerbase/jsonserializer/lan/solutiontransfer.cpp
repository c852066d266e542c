/*
 * Binds the records of a solution transfer over the local network to JSON through from_json and
 * to_json overloads, which nlohmann finds by argument-dependent lookup whenever a json value is
 * converted to or from one of these types. The transfer start and end are read in, the start reply
 * is both read and written, and AppliedInfo only has a working writer. Readers fill one field per
 * key through the bind helpers. Writers assign keys on the given json, which turns a null json
 * into an object. Nested records and containers reach the matching overloads below through that
 * same lookup.
 */
#include "playerbase/jsonserializer/lan/solutiontransfer.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, SolutionStart& r) {
    bind::readValue(j, g_jDeviceIdentifier, r.deviceIdentifier);
    bind::readValue(j, g_jLocal, r.local);
    bind::readFresh(j, g_jSolutions, r.solutions);
    bind::readValue(j, g_jSource, r.source);
    bind::readValue(j, g_jTotalSize, r.totalSize);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& /*j*/, const SolutionStart& /*r*/) {}

void from_json(const json& j, Solution& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
}

void to_json(json& /*j*/, const Solution& /*r*/) {}

void from_json(const json& j, SolutionStartResponse& r) {
    bind::readValue(j, g_jCanTranster, r.canTranster);
    bind::readValue(j, g_jUploadMediaUrl, r.uploadMediaUrl);
    bind::readFresh(j, g_jAppliedInfos, r.appliedInfos);
    bind::readValue(j, g_jDirectoryInfos, r.directoryInfos);
}

void to_json(json& j, const SolutionStartResponse& r) {
    // Assigning a record or a container of records recurses into the matching to_json, so
    // AppliedInfo and DirectoryInfos below shape the nested entries. nlohmann::json keeps object
    // keys in a sorted map, so the output order follows the key names and not the order of these
    // lines.
    j[g_jAppliedInfos] = r.appliedInfos;
    j[g_jCanTranster] = r.canTranster;
    j[g_jErrorCode] = r.errorCode;
    j[g_jUploadMediaUrl] = r.uploadMediaUrl;
    j[g_jDirectoryInfos] = r.directoryInfos;
}

// The reader is empty, so converting JSON to an AppliedInfo leaves r as it was. Only the writer
// below puts anything on the wire.
void from_json(const json& /*j*/, AppliedInfo& /*r*/) {}

void to_json(json& j, const AppliedInfo& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
    j[g_jStatusCode] = r.statusCode;
    j[g_jUploadUrl] = r.uploadUrl;
    j[g_jSource] = r.source;
}

void from_json(const json& j, DirectoryInfos& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jDirectoryUrl, r.directoryUrl);
    bind::readValue(j, g_jTotalSize, r.totalSize);
    bind::readValue(j, g_jAvailableSize, r.availableSize);
    bind::readValue(j, g_jCriticalSize, r.criticalSize);
    bind::readValue(j, g_jReserveSize, r.reserveSize);
}

void to_json(json& j, const DirectoryInfos& r) {
    j[g_jType] = r.type;
    j[g_jDirectoryUrl] = r.directoryUrl;
    j[g_jTotalSize] = r.totalSize;
    j[g_jAvailableSize] = r.availableSize;
    j[g_jCriticalSize] = r.criticalSize;
    j[g_jReserveSize] = r.reserveSize;
}

void from_json(const json& j, SolutionEnd& r) {
    bind::readFresh(j, g_jConfirmedInfos, r.confirmedInfos);
    bind::readValue(j, g_jPlayImmediately, r.playImmediately);
}

void to_json(json& /*j*/, const SolutionEnd& /*r*/) {}

void from_json(const json& j, ConfirmedInfos& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jPlanListUrl, r.planListUrl);
    bind::readValue(j, g_jThumbnailUrl, r.thumbnailUrl);
    bind::readValue(j, g_jIsSupportMd5Checkout, r.isSupportMd5Checkout);
}

void to_json(json& j, const ConfirmedInfos& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
    j[g_jPlanListUrl] = r.planListUrl;
    j[g_jThumbnailUrl] = r.thumbnailUrl;
    j[g_jIsSupportMd5Checkout] = r.isSupportMd5Checkout;
}

void from_json(const json& j, DeleteSolutionData& r) {
    bind::readValue(j, g_jSolutions, r.solutions);
}

void to_json(json& j, const DeleteSolutionData& r) {
    j[g_jSolutions] = r.solutions;
}

void from_json(const json& j, SolutionData& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jName, r.name);
}

void to_json(json& j, const SolutionData& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jName] = r.name;
}

}  // namespace lw
