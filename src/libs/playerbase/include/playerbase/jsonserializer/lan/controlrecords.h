#pragma once

// The records of the local control protocol: what a controlling peer names (a player, a task,
// a layer, a page, a region, a medium) and the geometry, colours and flags it sends with it.
//
// Readers assign a member only when the value is an object holding its key; a value that is not
// an object changes nothing (lw::MediaInfo excepted). Wrong JSON types raise the JSON library's
// type error 302 and end the read, leaving the members read before it assigned. Writers store
// every member into the target (a null target becomes an object, its other keys stay), except
// where a record says otherwise.

#include <cstdint>
#include <string>

#include <QMetaType>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Placement and window flags of the player window.
struct DisplayAttribute {
    DisplayRect layout;
    bool isFullScreen = false;
    std::string topType = "PLAYING";  // a name of TopTypeNames, kept as text
    bool isPreview = false;
    std::string backgroundColor;
};

// A player addressed by the local control protocol.
struct Player {
    int playerId = 0;
    DisplayAttribute displayConfiguration;
};

// A task of a player addressed by the local control protocol.
struct Task {
    int playerId = 0;
    int taskId = 0;
    DisplayRect displayRect;
    int zOrder = 0;
    std::string backgroundColor;
};

// A page addressed by the local control protocol.
struct Page {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    DisplayRect displayRect;
    std::string backgroundColor;
    std::string topType;  // unlike DisplayAttribute, empty until set
};

// A region of a page addressed by the local control protocol.
struct WidgetContainer {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    int containerId = 0;
    int zOrder = 0;
    DisplayRect displayRect;
    std::string backgroundColor;
    bool isSync = false;
    Audio audio;
    Border border;
};

// ---- Locators and small id records -------------------------------------------------------------

struct PlayerLoc {
    int playerId = 0;
};

struct TaskLoc {
    int playerId = 0;
    int taskId = 0;
};

struct LayerLoc {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
};

struct PageLoc {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
};

struct ContainerLoc {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    int containerId = 0;
};

struct DestroyPlayerInfo {
    int playerId = 0;
    int taskId = 0;
};

struct TaskData {
    int taskId = 0;
};

// ---- Media ---------------------------------------------------------------------------------

// A medium to add to a region. The request nests the widget one level deeper than the writer
// writes it, with the play window beside it:
//   {"playerId", "taskId", "layerId", "pageId", "containerId",
//    "widget": {"mStartTimeMillis", "mEndTimeMillis", "widget": {the widget's own keys}}}
struct MediaInfo {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    int containerId = 0;
    Widget widget;
};

// The play state of one medium. "widgetId" is written, never read.
struct MediaStatus {
    int playerId = 0;
    int taskId = 0;
    int layer = 0;
    int pageId = 0;
    int containerId = 0;
    int widgetId = 0;
    int state = 0;
    int value = 0;
};

// ---- Screenshots, paths and folders ------------------------------------------------------------

struct ScreenShot {
    int width = 0;
    int height = 0;
    std::string type;
};

struct ScreenShotReply {
    std::string path;
};

struct VideoPath {
    std::string path;
};

// A folder. Read from the JSON text held under "detail", written as "path": a written folder
// does not read back.
struct LocalFolder {
    std::string path;
};

// ---- Programmes ----------------------------------------------------------------------------

// A programme to load before it plays.
struct PreloadInfo {
    int taskId = 0;
    bool isSync = false;
    bool isLocal = false;
    bool isPreview = false;
    std::string mediaStorePath;
    std::string name;
    std::string planlistPath;
    int playlistType = 0;
    std::string pluginPath;
    int version = 0;
};

// A preview request. Its writer writes nothing.
struct Preview {
    bool isPreview = false;
    Layout layout;
    std::string programPath;
};

struct SchedulePlayerInfo {
    int taskId = 0;
    std::string planlistPath;
    DisplayAttribute displayConfiguration;
};

struct OrvaneQrect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Where the product-family front shows the player, and whether it hides its own window.
struct OrvaneParameter {
    OrvaneQrect rect;  // read in place: keys missing from "rect" keep their values
    bool doesHideMainUI = false;
    bool doespreview = false;
};

// One played item. Its reader reads nothing.
struct PlaylogData {
    std::string in;
    std::string out;
    std::int64_t duration = 0;
    int widgetId = 0;
    int widgetContainerId = 0;
    int widgetGroupId = 0;
    int pageId = 0;
    int taskId = 0;
    std::string mediaName;
    int mid = 0;
};

// ---- Binding -----------------------------------------------------------------------------------
// Nested rectangles and display attributes are read fresh (keys missing inside them take the
// record's defaults, a value that is not an object resets them).

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Player& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Player& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Task& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Task& r);
// The writer replaces the whole target with an object of the page's seven keys.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Page& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Page& r);
// The layer id is read from "layer" and written as "layerId"; the audio list and the border are
// not bound.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WidgetContainer& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WidgetContainer& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlayerLoc& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlayerLoc& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskLoc& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskLoc& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LayerLoc& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LayerLoc& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PageLoc& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PageLoc& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ContainerLoc& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ContainerLoc& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, DestroyPlayerInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const DestroyPlayerInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskData& r);

// The reader needs "widget" at both levels: a missing one raises the JSON library's out-of-range
// error 403, an outer value (or first "widget") that is not an object its type error 304, after
// the five ids are assigned. The inner widget is read in place.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, MediaStatus& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const MediaStatus& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShot& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShot& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenShotReply& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenShotReply& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, VideoPath& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const VideoPath& r);
// "detail" must be a text; a non-empty one is parsed as JSON (a parse error passes to the
// caller) and its "path" read.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, LocalFolder& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const LocalFolder& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PreloadInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PreloadInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Preview& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Preview& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SchedulePlayerInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SchedulePlayerInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OrvaneQrect& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OrvaneQrect& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, OrvaneParameter& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const OrvaneParameter& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PlaylogData& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PlaylogData& r);

}  // namespace lw

// Carried by value in the signals of the control session's request handler.
Q_DECLARE_METATYPE(lw::Page)
Q_DECLARE_METATYPE(lw::Player)
Q_DECLARE_METATYPE(lw::Task)
Q_DECLARE_METATYPE(lw::WidgetContainer)
