#pragma once

// The files of a solution. A solution is a folder of JSON documents: one plan list names all
// the others (display solutions, play relations, play solutions, play lists, schedule
// constraints, media lists) by file name, relative to the plan list's folder, and lists the
// media files as resources. Each document is read into one record of this header.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/jsonserializer/model/mediarecords.h"
#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// A reference from the plan list to another document of the solution. Only fileName is used
// to find the document; md5 (32 lower-case hexadecimal digits) and url are carried as read.
struct SolutionFileInfo {
    std::string fileName;
    std::string md5;
    std::string url;
};

// One media file of the solution.
struct ResourceFileInfo {
    std::int32_t type = 0;  // index into WidgetTypeNames ("PICTURE", "VIDEO", ...)
    std::int32_t id = 1;
    std::int64_t size = 0;  // in bytes; media files may be larger than 2 GiB
    std::string fileName;   // name under which the file is stored
    std::string md5;
    std::string url;
    std::string name;  // display name: the file's name before it was stored as fileName
};

// The plan list, entry point of a solution.
struct PlanFileInfo {
    Source source;
    std::int32_t id = 1;
    std::string name;
    AiWaterMarkConfig aiWaterMark;
    std::vector<SolutionFileInfo> displaySolutions;
    std::vector<SolutionFileInfo> playRelations;
    std::vector<SolutionFileInfo> playSolutions;
    std::vector<SolutionFileInfo> playlists;
    std::vector<SolutionFileInfo> scheduleConstraints;
    std::vector<SolutionFileInfo> medialists;
    std::vector<ResourceFileInfo> resources;
};

// A display-solution document: the screens of the solution. The count travels under the key
// "g_jCount"; a member named "count" is not read. Nothing compares it with items.
struct DisplaySolutionFileInfo {
    std::int32_t count = 0;
    std::string uuid;
    std::vector<ScreenItem> items;
};

// A media list named for one region of one page of a play list.
struct RelationMedialist {
    std::int32_t pageId = 0;
    std::int32_t widgetContainerId = 0;
    std::string source;  // file name of a media-list document
};

// A play list played under a schedule constraint; taken only when the play-list document's
// "id" equals playlistId.
struct RelationPlaylist {
    std::int32_t playlistId = 0;
    std::string playlistSource;  // file name of a play-list document
    std::vector<RelationMedialist> medialists;
};

// A schedule constraint under which a task plays: the constraint whose "id" is constraintId in
// the schedule-constraint document constraintSource.
struct RelationScheduleConstraint {
    std::int32_t constraintId = 0;
    std::string constraintSource;
    std::vector<RelationPlaylist> playlists;
};

// The schedule of one task (an item of the play solution, found by its id).
struct Relation {
    std::int32_t taskId = 0;
    std::string playSolutionSource;  // carried as read; written by no writer
    std::vector<RelationScheduleConstraint> scheduleConstraints;
};

// A play-relation document: ties the tasks of one play solution to constraints and play lists.
struct RelationFileInfo {
    std::int32_t id = 0;
    std::string name;
    std::string playSolutionSource;  // file name of the play-solution document
    std::vector<Relation> relations;
};

// A play-solution document: the tasks of the solution.
struct PlaySolutionFileInfo {
    std::string version;
    Source source;
    std::string name;
    std::string uuid;
    std::vector<std::int32_t> target;
    std::int32_t pickType = 0;   // index into SolutionPickTypeNames
    std::int32_t itemCount = 0;  // as the document states it; not compared with items
    BackgroundAudio backgroundAudio;
    std::vector<TaskItem> items;
};

// A play-list document.
struct PlayListFileInfo {
    std::int32_t id = 0;  // compared with a relation's playlistId
    std::string uuid;
    std::string name;
    std::int32_t pickPolicy = 0;  // index into PlayListPickPolicyNames; a PickPolicyEnum value
    std::vector<std::int32_t> orderIDArray;
    std::vector<Scene> sceneItems;
};

// A schedule-constraint document; its constraints are found by their id.
struct ConstraintFileInfo {
    std::int32_t id = 0;
    std::string name;
    std::string uuid;
    std::vector<ScheduleConstraint> constraints;
};

// A media-list document is read into MediaListFileInfo (scenetree.h), the record a play list
// keeps for its regions.

// The plan list read for its name alone.
struct SolutionInfo {
    std::string name;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SolutionFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ResourceFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ResourceFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlanFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlanFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DisplaySolutionFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DisplaySolutionFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RelationMedialist& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RelationMedialist& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RelationPlaylist& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RelationPlaylist& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RelationScheduleConstraint& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RelationScheduleConstraint& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Relation& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Relation& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RelationFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RelationFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlaySolutionFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlaySolutionFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayListFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayListFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ConstraintFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ConstraintFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaListFileInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaListFileInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SolutionInfo& r);

// Reading a solution folder.

// The largest solution file read (8 MiB); a larger one is refused unread.
inline constexpr std::int64_t kMaxSolutionFileBytes = 8 * 1024 * 1024;

// Reads the file at `path` whole into `bytes` when it is a regular file (a link to one too) of
// at most `limit` bytes. Anything else is refused unread, with one warning naming the `kind` of
// file, the path and the reason: a FIFO would block the reading thread, a device may never end.
// The type is looked at before the file is opened, so that no device is opened at all, and
// again on the opened descriptor. A file that can't be opened logs "file open fail, file name =
// {}" at debug level. False when nothing was read.
PLAYERBASE_EXPORT bool readRegularFile(const std::string& path, std::size_t limit, const char* kind,
                                       std::string& bytes);
// readRegularFile for a solution file: at most kMaxSolutionFileBytes, named "solution file".
PLAYERBASE_EXPORT bool readSolutionFile(const std::string& path, std::string& bytes);

// Reads the JSON document at `path` into `out` with the record's reader; the bytes are taken
// as UTF-8 text (a byte-order mark is allowed). A file that can't be opened logs "file open
// fail, file name = {}" at debug level and answers false. Only a regular file (a link to one
// too) of at most kMaxSolutionFileBytes is read: any other (a FIFO, a device, a folder) or a
// larger one is refused unread with one warning naming the path and the reason, and answers
// false. Text that is no JSON, or JSON whose members have the wrong types, answers false with
// the reader's error line (lw::from_string). Made for the documents of a solution and its
// side files, listed below.
template <class T>
bool jsonFileToObject(const std::string& path, T& out);

extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, Audio&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, ConstraintFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&,
                                                        DisplaySolutionFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, MediaListFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, MultiType&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlanFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlayListFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, PlaySolutionFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, RelationFileInfo&);
extern template PLAYERBASE_EXPORT bool jsonFileToObject(const std::string&, SolutionInfo&);

// The folder of a plan list: its path up to and including the last "/" or "\". A path without
// either separator is taken whole, followed by "/", so that nothing is found under it.
PLAYERBASE_EXPORT std::string solutionFolder(const std::string& planListPath);

// The path of the document `fileName` in the folder of `planListPath`; "\" separators in
// either become "/". A reference that is absolute or has a ".." component is refused with a
// log line: the answer is false and `path` is left empty, as for a file that is missing.
PLAYERBASE_EXPORT bool solutionFilePath(const std::string& planListPath,
                                        const std::string& fileName, std::string& path);

// A plan list and every document it names, each kept under its reference's fileName (a name
// listed twice keeps the later read).
struct SolutionDocuments {
    PlanFileInfo plan;
    std::map<std::string, DisplaySolutionFileInfo> displaySolutions;
    std::map<std::string, MediaListFileInfo> mediaLists;
    std::map<std::string, PlayListFileInfo> playLists;
    std::map<std::string, RelationFileInfo> relations;
    std::map<std::string, PlaySolutionFileInfo> playSolutions;
    std::map<std::string, ConstraintFileInfo> constraints;
};

// Reads the plan list at `planListPath`, then every document its six reference lists name, in
// the order display solutions, media lists, play lists, play relations, play solutions,
// schedule constraints. A document that is refused, missing or unreadable is logged by its
// file name and the others are still read. True only when the plan list and every document
// were read.
PLAYERBASE_EXPORT bool readSolutionDocuments(const std::string& planListPath,
                                             SolutionDocuments& out);

}  // namespace lw
