/*
 * Maps the documents of a solution folder to their records and reads the folder from disk.
 * readSolutionDocuments reads the plan first, then follows each of its reference lists, turning
 * every file name into a path under the plan's folder with solutionFilePath, which refuses
 * absolute names and ".." components. Each document is read by readRegularFile under a size cap,
 * brought to valid UTF-8 and parsed with from_string. A failed document is logged and skipped
 * while the rest are still read. jsonFileToObject offers the single-document read for a fixed set
 * of record types.
 */
#include "playerbase/jsonserializer/model/solutionfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <QByteArrayView>
#include <QString>

#include <common/spdlogger.h>

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace lw {

using nlohmann::json;

// Readers: one line per key, in the order the documents are read. Every list of these
// documents is a whole JSON array that replaces the member; nested records are read fresh.

void from_json(const json& j, SolutionFileInfo& r) {
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jUrl, r.url);
}

void from_json(const json& j, ResourceFileInfo& r) {
    // The resource type is accepted only as a name from WidgetTypeNames, the same table widgets
    // use.
    bind::readEnumByName(j, g_jType, WidgetTypeNames, r.type);
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jSize, r.size);
    bind::readValue(j, g_jFileName, r.fileName);
    bind::readValue(j, g_jMd5, r.md5);
    bind::readValue(j, g_jUrl, r.url);
    bind::readValue(j, g_jName, r.name);
}

// The six reference lists that readSolutionDocuments follows are read here; resources is read as
// well but is not followed there.
void from_json(const json& j, PlanFileInfo& r) {
    bind::readFresh(j, g_jSource, r.source);
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readFresh(j, g_jAiWaterMark, r.aiWaterMark);
    bind::readValue(j, g_jDisplaySolutions, r.displaySolutions);
    bind::readValue(j, g_jPlayRelations, r.playRelations);
    bind::readValue(j, g_jPlaySolutions, r.playSolutions);
    bind::readValue(j, g_jPlaylists, r.playlists);
    bind::readValue(j, g_jScheduleConstraints, r.scheduleConstraints);
    bind::readValue(j, g_jMedialists, r.medialists);
    bind::readValue(j, g_jResources, r.resources);
}

void from_json(const json& j, DisplaySolutionFileInfo& r) {
    // count is read as its own value and is not checked against the number of items.
    bind::readValue(j, g_jCount, r.count);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jItems, r.items);
}

void from_json(const json& j, RelationMedialist& r) {
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readValue(j, g_jWidgetContainerId, r.widgetContainerId);
    bind::readValue(j, g_jSource, r.source);
}

void from_json(const json& j, RelationPlaylist& r) {
    bind::readValue(j, g_jPlaylistId, r.playlistId);
    bind::readValue(j, g_jPlaylistSource, r.playlistSource);
    bind::readValue(j, g_jMedialists, r.medialists);
}

void from_json(const json& j, RelationScheduleConstraint& r) {
    bind::readValue(j, g_jConstraintId, r.constraintId);
    bind::readValue(j, g_jConstraintSource, r.constraintSource);
    bind::readValue(j, g_jPlaylists, r.playlists);
}

void from_json(const json& j, Relation& r) {
    bind::readValue(j, g_jPlaySolutionSource, r.playSolutionSource);
    r.taskId = getIntFromKey(j, g_jTaskId);  // always assigned, never raising
    bind::readValue(j, g_jScheduleConstraints, r.scheduleConstraints);
}

void from_json(const json& j, RelationFileInfo& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jPlaySolutionSource, r.playSolutionSource);
    bind::readValue(j, g_jRelations, r.relations);
}

void from_json(const json& j, PlaySolutionFileInfo& r) {
    bind::readValue(j, g_jVersion, r.version);
    bind::readFresh(j, g_jSource, r.source);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jTarget, r.target);
    // Accepted only as a name from SolutionPickTypeNames.
    bind::readEnumByName(j, g_jPickType, SolutionPickTypeNames, r.pickType);
    bind::readValue(j, g_jItemCount, r.itemCount);
    bind::readValue(j, g_jItems, r.items);
    bind::readFresh(j, g_jBackgroundAudio, r.backgroundAudio);
}

void from_json(const json& j, PlayListFileInfo& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jName, r.name);
    // Read and written as a name from PlayListPickPolicyNames, so unlike pickType it survives a
    // round trip.
    bind::readEnumByName(j, g_jPickPolicy, PlayListPickPolicyNames, r.pickPolicy);
    bind::readValue(j, g_jOrderIDArray, r.orderIDArray);
    bind::readValue(j, g_jSceneItems, r.sceneItems);
}

void from_json(const json& j, ConstraintFileInfo& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jConstraints, r.constraints);
}

void from_json(const json& j, MediaListFileInfo& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jOrderIDArray, r.orderIDArray);
    bind::readFresh(j, g_jContents, r.contents);
}

void from_json(const json& j, SolutionInfo& r) {
    bind::readValue(j, g_jName, r.name);
}

// Writers: every member under its key. A relation's own "playSolutionSource" and a play
// solution's "backgroundAudio" are not written; a play solution's "pickType" is written as
// its number, which the reader refuses.

void to_json(json& j, const SolutionFileInfo& r) {
    j[g_jFileName] = r.fileName;
    j[g_jMd5] = r.md5;
    j[g_jUrl] = r.url;
}

void to_json(json& j, const ResourceFileInfo& r) {
    bind::writeEnumName(j, g_jType, WidgetTypeNames, r.type);
    j[g_jId] = r.id;
    j[g_jSize] = r.size;
    j[g_jFileName] = r.fileName;
    j[g_jMd5] = r.md5;
    j[g_jUrl] = r.url;
    j[g_jName] = r.name;
}

void to_json(json& j, const PlanFileInfo& r) {
    j[g_jSource] = r.source;
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jAiWaterMark] = r.aiWaterMark;
    j[g_jDisplaySolutions] = r.displaySolutions;
    j[g_jPlayRelations] = r.playRelations;
    j[g_jPlaySolutions] = r.playSolutions;
    j[g_jPlaylists] = r.playlists;
    j[g_jScheduleConstraints] = r.scheduleConstraints;
    j[g_jMedialists] = r.medialists;
    j[g_jResources] = r.resources;
}

void to_json(json& j, const DisplaySolutionFileInfo& r) {
    j[g_jCount] = r.count;
    j[g_jUuid] = r.uuid;
    j[g_jItems] = r.items;
}

void to_json(json& j, const RelationMedialist& r) {
    j[g_jPageId] = r.pageId;
    j[g_jWidgetContainerId] = r.widgetContainerId;
    j[g_jSource] = r.source;
}

void to_json(json& j, const RelationPlaylist& r) {
    j[g_jPlaylistId] = r.playlistId;
    j[g_jPlaylistSource] = r.playlistSource;
    j[g_jMedialists] = r.medialists;
}

void to_json(json& j, const RelationScheduleConstraint& r) {
    j[g_jConstraintId] = r.constraintId;
    j[g_jConstraintSource] = r.constraintSource;
    j[g_jPlaylists] = r.playlists;
}

void to_json(json& j, const Relation& r) {
    j[g_jTaskId] = r.taskId;
    j[g_jScheduleConstraints] = r.scheduleConstraints;
}

void to_json(json& j, const RelationFileInfo& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jPlaySolutionSource] = r.playSolutionSource;
    j[g_jRelations] = r.relations;
}

void to_json(json& j, const PlaySolutionFileInfo& r) {
    j[g_jVersion] = r.version;
    j[g_jSource] = r.source;
    j[g_jName] = r.name;
    j[g_jUuid] = r.uuid;
    j[g_jTarget] = r.target;
    j[g_jPickType] = r.pickType;
    j[g_jItemCount] = r.itemCount;
    j[g_jItems] = r.items;
}

void to_json(json& j, const PlayListFileInfo& r) {
    j[g_jId] = r.id;
    j[g_jUuid] = r.uuid;
    j[g_jName] = r.name;
    bind::writeEnumName(j, g_jPickPolicy, PlayListPickPolicyNames, r.pickPolicy);
    j[g_jOrderIDArray] = r.orderIDArray;
    j[g_jSceneItems] = r.sceneItems;
}

void to_json(json& j, const ConstraintFileInfo& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jUuid] = r.uuid;
    j[g_jConstraints] = r.constraints;
}

void to_json(json& j, const MediaListFileInfo& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jOrderIDArray] = r.orderIDArray;
    j[g_jContents] = r.contents;
}

// Reading a solution folder.

namespace {

// The UTF-8 encoding of U+FEFF, which some editors write at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Both slash kinds count as separators, so names written with backslashes are checked the same
// way.
bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Turns every backslash into a forward slash, for example "a\b.json" into "a/b.json".
std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Whether a reference stays inside the solution folder: not absolute, no ".." component.
bool staysInFolder(const std::string& fileName) {
    // A name that starts with a separator is rooted elsewhere, so it is refused before its
    // components are checked.
    if (!fileName.empty() && isSeparator(fileName.front())) {
        return false;
    }
    std::size_t start = 0;
    // Walks the name one component at a time, each running from start to the next separator. Using
    // <= also visits the empty component after a trailing separator. Example "x/../y": "x" passes,
    // ".." returns false. An empty name yields one empty component and passes.
    while (start <= fileName.size()) {
        std::size_t end = start;
        while (end < fileName.size() && !isSeparator(fileName[end])) {
            ++end;
        }
        // Only a whole component of exactly ".." matches; "...", "a.." and "..b" all pass.
        if (fileName.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Closes a file descriptor when it goes.
struct Descriptor {
    // -1 marks that nothing was opened, so the destructor closes only a descriptor that was
    // actually obtained.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

// The first stat only decides whether to open the file. fstat then checks the file that was
// actually opened, so a path swapped for a FIFO or device between the two calls is still refused,
// and O_NONBLOCK keeps such an open from waiting. O_CLOEXEC keeps the descriptor out of child
// processes.
bool readRegularFile(const std::string& path, std::size_t limit, const char* kind,
                     std::string& bytes) {
    const std::size_t kLimit = limit;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        LOG_DEBUG("file open fail, file name = {}", path);
        return false;
    }
    Descriptor file;
    if (S_ISREG(info.st_mode)) {
        file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file.fd < 0) {
            LOG_DEBUG("file open fail, file name = {}", path);
            return false;
        }
        if (::fstat(file.fd, &info) != 0) {
            // A failed fstat zeroes the mode so the regular-file check below refuses the file.
            info.st_mode = 0;
        }
    }
    // A path that was not regular at stat time (a directory or device, say) reaches this point
    // without ever being opened.
    if (!S_ISREG(info.st_mode)) {
        LOG_WARN("{} refused, it is not a regular file: {}", kind, path);
        return false;
    }
    // Room for one byte more than the file holds, which shows a file that grew meanwhile.
    std::size_t length = 0;
    // A file whose reported size is already over the limit is not read at all and is refused
    // below.
    if (static_cast<std::uint64_t>(info.st_size) <= kLimit) {
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        // count starts at 1 only to enter the loop, which ends at end of file (count 0) or once
        // more than kLimit bytes have been read.
        for (ssize_t count = 1; count != 0 && length <= kLimit;) {
            if (length == bytes.size()) {
                // Doubling is capped at kLimit + 1, just enough to detect an oversized file.
                // Example, limit 100, stat size 10, file grown to 30: buffer 11, read 11, grow to
                // 22, read 11, grow to 44, read 8, then 0; length 30. Since the buffer starts at
                // size plus one, length is never 0 here.
                bytes.resize(std::min(2 * length, kLimit + 1));
            }
            count = ::read(file.fd, bytes.data() + length, bytes.size() - length);
            // An interrupted read adds nothing to length and leaves count nonzero, so the loop
            // simply tries again.
            if (count < 0 && errno != EINTR) {
                LOG_DEBUG("file read fail, file name = {}", path);
                return false;
            }
            length += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        }
    }
    // Refused when stat reported too much, or when the file grew past the limit during the read
    // (length is then kLimit + 1).
    if (static_cast<std::uint64_t>(info.st_size) > kLimit || length > kLimit) {
        LOG_WARN("{} refused, it is larger than {} bytes: {}", kind, kLimit, path);
        return false;
    }
    // Trims the spare room so bytes holds exactly what was read.
    bytes.resize(length);
    return true;
}

// Solution documents share one cap, kMaxSolutionFileBytes.
bool readSolutionFile(const std::string& path, std::string& bytes) {
    return readRegularFile(path, static_cast<std::size_t>(kMaxSolutionFileBytes), "solution file",
                           bytes);
}

namespace {

// Reads the JSON document at `path` into `out`. The bytes are taken as UTF-8 text: a leading
// byte-order mark is dropped, and malformed sequences become the replacement character.
template <class T>
bool readDocument(const std::string& path, T& out) {
    // Any exception from reading, conversion or parsing becomes a false return, so callers only
    // ever see the bool.
    try {
        std::string text;
        if (!readSolutionFile(path, text)) {
            return false;
        }
        // Valid UTF-8 only loses a leading byte-order mark. Invalid input is decoded and
        // re-encoded through QString, and each malformed sequence becomes U+FFFD.
        if (QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8()) {
            // rfind with position 0 only tests whether the text starts with the mark.
            if (text.rfind(kByteOrderMark, 0) == 0) {
                text.erase(0, kByteOrderMark.size());
            }
        } else {
            text =
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
        }
        return from_string(text, out);
    } catch (const std::exception&) {
        return false;
    }
}

// Reads every document of one reference list into `table`, under its file name. A failure is
// logged and remembered; the other documents are still read.
template <class T>
bool readDocuments(const std::string& planListPath, const std::vector<SolutionFileInfo>& refs,
                   std::map<std::string, T>& table, LogLevel failLevel, const char* kind) {
    // A failure in one reference clears allRead but does not stop the loop.
    bool allRead = true;
    for (const auto& ref : refs) {
        std::string path;
        // A new default record for each reference, so a failed parse never leaves partial data in
        // the table.
        T record{};
        if (solutionFilePath(planListPath, ref.fileName, path) && readDocument(path, record)) {
            // The table is keyed by the file name as written in the plan; a name listed twice is
            // read twice, and the later read replaces the earlier entry.
            table[ref.fileName] = std::move(record);
        } else {
            // A refused path and a failed parse are logged alike, at the level the caller chose.
            COMMON_LOG_AT(failLevel, "{} file analysis fail, file name = {}", kind, ref.fileName);
            allRead = false;
        }
    }
    return allRead;
}

}  // namespace

template <class T>
bool jsonFileToObject(const std::string& path, T& out) {
    // The template body lives in this file, so other code can use only the record types
    // instantiated below.
    return readDocument(path, out);
}

template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, Audio&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, ConstraintFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, DisplaySolutionFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, MediaListFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, MultiType&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlanFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlayListFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlaySolutionFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, RelationFileInfo&);
template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, SolutionInfo&);

std::string solutionFolder(const std::string& planListPath) {
    // Everything up to and including the last separator of either kind is kept: "a/b/plan.json"
    // gives "a/b/". With no separator the whole argument is treated as a folder, so "plan" gives
    // "plan/".
    const auto last = planListPath.find_last_of("/\\");
    if (last == std::string::npos) {
        return planListPath + "/";
    }
    return planListPath.substr(0, last + 1);
}

bool solutionFilePath(const std::string& planListPath, const std::string& fileName,
                      std::string& path) {
    // Cleared first, so a refused reference leaves the caller with an empty path.
    path.clear();
    if (!staysInFolder(fileName)) {
        LOG_WARN("solution file reference refused, it leaves the solution folder: {}", fileName);
        return false;
    }
    // Example: plan "d:\s\plan.json" and file "p\1.json" give "d:\s\p\1.json", which becomes
    // "d:/s/p/1.json".
    path = withSlashes(solutionFolder(planListPath) + fileName);
    return true;
}

bool readSolutionDocuments(const std::string& planListPath, SolutionDocuments& out) {
    // Without a readable plan nothing else is read and the call fails at once.
    if (!readDocument(withSlashes(planListPath), out.plan)) {
        return false;
    }
    // out.plan is not written by the calls below, which fill only the other tables of out, so this
    // reference stays valid.
    const PlanFileInfo& plan = out.plan;
    bool allRead = true;
    // &= does not short-circuit, so every list is still read after an earlier list fails. Display
    // solution failures are logged at Error and the others at Debug, yet any failure makes the
    // result false.
    allRead &= readDocuments(planListPath, plan.displaySolutions, out.displaySolutions,
                             LogLevel::Error, "display solution");
    allRead &=
        readDocuments(planListPath, plan.medialists, out.mediaLists, LogLevel::Debug, "medialists");
    allRead &=
        readDocuments(planListPath, plan.playlists, out.playLists, LogLevel::Debug, "playlists");
    allRead &= readDocuments(planListPath, plan.playRelations, out.relations, LogLevel::Debug,
                             "play relations");
    allRead &= readDocuments(planListPath, plan.playSolutions, out.playSolutions, LogLevel::Debug,
                             "play solutions");
    allRead &= readDocuments(planListPath, plan.scheduleConstraints, out.constraints,
                             LogLevel::Debug, "schedule constraints");
    return allRead;
}

}  // namespace lw
