#pragma once

// The transfer of a solution between a control terminal on the local network and the player:
// the start (a device, one solution, a size, a type, a source number and a local flag), the
// start response (whether the transfer may go ahead, where media are uploaded, the applied
// solution and the storage directories with their sizes), the end (whether to play at once and
// the confirmed solution), and the deletion of solutions. The file reference of the plan file,
// lw::SolutionFileInfo, is in solutionfiles.h.
//
// Readers assign a member only when the value is an object holding its key; any other value
// reads as nothing. "solutions" of a start and "confirmedInfos" of an end are read into a fresh
// record that replaces the member whole; the lists "directoryInfos" and "solutions" of a
// deletion must be arrays, read into a new list (a non-object element gives a default element)
// that replaces the old one once complete. 32-bit members take any number (booleans count as 0
// and 1), 64-bit members numbers only. Wrong JSON types raise the JSON library's type error
// 302; members read before the failure keep their new values. Writers set every key on the
// target (a null target becomes an object, its other keys stay; any other target raises type
// error 305). Paths and addresses ("planListUrl", "directoryUrl", ...) are carried as received:
// whoever opens a file confines it.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// The announced solution; read only.
struct Solution {
    std::string name;
    std::string identifier;
};

// The announcement of a transfer; read only.
struct SolutionStart {
    std::string deviceIdentifier;
    std::int32_t totalSize = 0;
    std::string type;
    std::int32_t source = 0;  // a plain number
    bool local = false;
    Solution solutions;  // one solution
};

// The solution a start response applies to; written only.
struct AppliedInfo {
    std::string name;
    std::string identifier;
    std::string uploadUrl;
    std::int32_t source = 0;
    std::int32_t statusCode = 0;
};

// One storage directory with its sizes.
struct DirectoryInfos {
    std::string type;
    std::int64_t availableSize = 0;
    std::int64_t criticalSize = 0;
    std::string directoryUrl;
    std::int64_t reserveSize = 0;
    std::int64_t totalSize = 0;
};

// "errorCode" is written, never read; a read "appliedInfos" resets the applied info.
struct SolutionStartResponse {
    bool canTranster = false;  // spelled so on the wire
    std::string uploadMediaUrl;
    std::int32_t errorCode = 0;
    AppliedInfo appliedInfos;
    std::vector<DirectoryInfos> directoryInfos;
};

// The confirmed solution.
struct ConfirmedInfos {
    std::string identifier;
    std::string name;
    std::string planListUrl;
    std::string thumbnailUrl;
    bool isSupportMd5Checkout = false;
};

// The end of a transfer; read only.
struct SolutionEnd {
    bool playImmediately = false;
    ConfirmedInfos confirmedInfos;
};

// One solution of a deletion: the keys of Solution, declared the other way round.
struct SolutionData {
    std::string identifier;
    std::string name;
};

struct DeleteSolutionData {
    std::vector<SolutionData> solutions;
};

// Reads "deviceIdentifier", "local", "solutions", "source", "totalSize", "type". The writer
// writes nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionStart& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolutionStart& r);
// Reads "identifier", "name". The writer writes nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Solution& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Solution& r);
// Reads "canTranster", "uploadMediaUrl", "appliedInfos" (reset: the applied info's reader reads
// nothing) and "directoryInfos".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionStartResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolutionStartResponse& r);
// The reader reads nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AppliedInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AppliedInfo& r);
// Reads "type", "directoryUrl", "totalSize", "availableSize", "criticalSize", "reserveSize".
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DirectoryInfos& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DirectoryInfos& r);
// Reads "confirmedInfos", then "playImmediately". The writer writes nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionEnd& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolutionEnd& r);
// Reads and writes its five keys.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ConfirmedInfos& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ConfirmedInfos& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DeleteSolutionData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DeleteSolutionData& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolutionData& r);

}  // namespace lw
