#pragma once

// Binders of the file-download report, the file-signature exchange and the list of file
// names an object-storage authorisation asks for.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The answer to a file-signature request: the signed texts and their status codes.
struct FileSignatureResponseContent {
    std::vector<std::string> data;
    std::vector<std::int32_t> status;
};

struct FileSignatureResponse : BaseRequest {
    FileSignatureResponseContent content;
};

// "download", "id", "status", "total"; the numbers 32-bit integers.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Download& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Download& r);
// "downloadList" in the appending form.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileDownloadBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileDownloadBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileDownloadContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileDownloadContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileDownloadRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileDownloadRequest& r);

// "data" as an array of texts.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureBody& r);
// "url", "method", "header" (token only), "body" (the bare array of texts).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureContent& r);
// "content", "requestId", "app", "command", "contentType".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureRequest& r);
// "status" (32-bit integers), "data" (texts).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureResponseContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureResponseContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileSignatureResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileSignatureResponse& r);

// "fileName": an array of texts.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FileNames& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FileNames& r);

}  // namespace lw
