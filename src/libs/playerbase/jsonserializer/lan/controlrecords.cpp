/*
 * Reads and writes the LAN control records (players, tasks, pages, containers, locators, media,
 * screenshots, paths, folders and programmes) as from_json/to_json pairs that the JSON library
 * finds by argument lookup. Readers go through the bind helpers, and writers set one key at a time
 * with operator[], which adds to whatever object j already holds. Page is the exception: its
 * writer replaces j wholesale. Several pairs do not mirror each other, so a record written and
 * read back can differ. Examples are the layer key of WidgetContainer, the widgetId of
 * MediaStatus, the nesting of MediaInfo, and the one-sided Preview and PlaylogData.
 */
#include "playerbase/jsonserializer/lan/controlrecords.h"

#include <string>

#include <common/spdlogger.h>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace lw {

namespace {

using json = nlohmann::json;

// The two path records share one form.
template <class PathRecord>
void readPath(const json& j, PathRecord& r) {
    // Any record with a `path` member fits; ScreenShotReply and VideoPath both use these two
    // helpers, keyed by "path".
    bind::readValue(j, g_jPath, r.path);
}

template <class PathRecord>
void writePath(json& j, const PathRecord& r) {
    j[g_jPath] = r.path;
}

}  // namespace

// ---- Player, task, page and region -------------------------------------------------------------

void from_json(const json& j, Player& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readFresh(j, g_jDisplayConfiguration, r.displayConfiguration);
}

void to_json(json& j, const Player& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jDisplayConfiguration] = r.displayConfiguration;
}

void from_json(const json& j, Task& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readFresh(j, g_jDisplayRect, r.displayRect);
    bind::readValue(j, g_jZOrder, r.zOrder);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
}

void to_json(json& j, const Task& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jDisplayRect] = r.displayRect;
    j[g_jZOrder] = r.zOrder;
    j[g_jBackgroundColor] = r.backgroundColor;
}

void from_json(const json& j, Page& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jLayerId, r.layerId);
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readFresh(j, g_jDisplayRect, r.displayRect);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jTopType, r.topType);
}

// Assigning a fresh object discards any keys already in j, unlike the other writers, which only
// add or overwrite their own keys.
void to_json(json& j, const Page& r) {
    j = json{{g_jPlayerId, r.playerId},       {g_jTaskId, r.taskId},
             {g_jLayerId, r.layerId},         {g_jPageId, r.pageId},
             {g_jDisplayRect, r.displayRect}, {g_jBackgroundColor, r.backgroundColor},
             {g_jTopType, r.topType}};
}

void from_json(const json& j, WidgetContainer& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    // Read from the "layer" key but written back under "layerId", so a record parsed and
    // serialized again moves the value to the other key.
    bind::readValue(j, g_jLayer, r.layerId);
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readValue(j, g_jContainerId, r.containerId);
    bind::readValue(j, g_jZOrder, r.zOrder);
    bind::readFresh(j, g_jDisplayRect, r.displayRect);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jIsSync, r.isSync);
}

void to_json(json& j, const WidgetContainer& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayerId] = r.layerId;
    j[g_jPageId] = r.pageId;
    j[g_jContainerId] = r.containerId;
    j[g_jZOrder] = r.zOrder;
    j[g_jDisplayRect] = r.displayRect;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jIsSync] = r.isSync;
}

// ---- Locators and small id records -------------------------------------------------------------

void from_json(const json& j, PlayerLoc& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
}

void to_json(json& j, const PlayerLoc& r) {
    j[g_jPlayerId] = r.playerId;
}

void from_json(const json& j, TaskLoc& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
}

void to_json(json& j, const TaskLoc& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
}

void from_json(const json& j, LayerLoc& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jLayerId, r.layerId);
}

void to_json(json& j, const LayerLoc& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayerId] = r.layerId;
}

void from_json(const json& j, PageLoc& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jLayerId, r.layerId);
    bind::readValue(j, g_jPageId, r.pageId);
}

void to_json(json& j, const PageLoc& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayerId] = r.layerId;
    j[g_jPageId] = r.pageId;
}

void from_json(const json& j, ContainerLoc& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jLayerId, r.layerId);
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readValue(j, g_jContainerId, r.containerId);
}

void to_json(json& j, const ContainerLoc& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayerId] = r.layerId;
    j[g_jPageId] = r.pageId;
    j[g_jContainerId] = r.containerId;
}

void from_json(const json& j, DestroyPlayerInfo& r) {
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jPlayerId, r.playerId);
}

void to_json(json& j, const DestroyPlayerInfo& r) {
    j[g_jTaskId] = r.taskId;
    j[g_jPlayerId] = r.playerId;
}

void from_json(const json& j, TaskData& r) {
    bind::readValue(j, g_jTaskId, r.taskId);
}

void to_json(json& j, const TaskData& r) {
    j[g_jTaskId] = r.taskId;
}

// ---- Media ---------------------------------------------------------------------------------

void from_json(const json& j, MediaInfo& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jLayerId, r.layerId);
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readValue(j, g_jContainerId, r.containerId);
    // The library's own keyed lookup: 304 for a value that is not an object, 403 for a missing
    // key.
    const json& outer = j.at(g_jWidget);
    bind::readValue(outer, g_jMStartTimeMillis, r.widget.mStartTimeMillis);
    bind::readValue(outer, g_jMEndTimeMillis, r.widget.mEndTimeMillis);
    const json& inner = outer.at(g_jWidget);
    // The replace handler lets the trace line print a value with invalid UTF-8 instead of
    // throwing, as a strict dump would.
    COMMON_LOG_AT(::LogLevel::Trace, "str=={}",
                  inner.dump(-1, ' ', false, json::error_handler_t::replace));
    // Runs after the two timing members are set; both calls fill the same r.widget.
    from_json(inner, r.widget);
}

void to_json(json& j, const MediaInfo& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayerId] = r.layerId;
    j[g_jPageId] = r.pageId;
    j[g_jContainerId] = r.containerId;
    // Written as a single "widget" level holding the whole widget, not the two-level form the
    // reader expects.
    j[g_jWidget] = r.widget;
}

void from_json(const json& j, MediaStatus& r) {
    bind::readValue(j, g_jPlayerId, r.playerId);
    bind::readValue(j, g_jTaskId, r.taskId);
    // Unlike WidgetContainer, "layer" is used on both sides here.
    bind::readValue(j, g_jLayer, r.layer);
    bind::readValue(j, g_jPageId, r.pageId);
    bind::readValue(j, g_jContainerId, r.containerId);
    bind::readValue(j, g_jState, r.state);
    bind::readValue(j, g_jValue, r.value);
}

void to_json(json& j, const MediaStatus& r) {
    j[g_jPlayerId] = r.playerId;
    j[g_jTaskId] = r.taskId;
    j[g_jLayer] = r.layer;
    j[g_jPageId] = r.pageId;
    j[g_jContainerId] = r.containerId;
    // The writer emits widgetId, but the reader never reads it, so r.widgetId keeps whatever value
    // it held before reading.
    j[g_jWidgetId] = r.widgetId;
    j[g_jState] = r.state;
    j[g_jValue] = r.value;
}

// ---- Screenshots, paths and folders ------------------------------------------------------------

void from_json(const json& j, ScreenShot& r) {
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
    bind::readValue(j, g_jType, r.type);
}

void to_json(json& j, const ScreenShot& r) {
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
    j[g_jType] = r.type;
}

void from_json(const json& j, ScreenShotReply& r) {
    readPath(j, r);
}

void to_json(json& j, const ScreenShotReply& r) {
    writePath(j, r);
}

void from_json(const json& j, VideoPath& r) {
    readPath(j, r);
}

void to_json(json& j, const VideoPath& r) {
    writePath(j, r);
}

void from_json(const json& j, LocalFolder& r) {
    // "detail" holds JSON as text, for example {"detail":"{\"path\":\"/media\"}"}, which yields
    // path "/media". If the key is absent or the text is empty, r.path is left as it was.
    const json* v = bind::member(j, g_jDetail);
    if (v == nullptr) {
        return;
    }
    std::string detail;
    // A detail that is not a string throws a type error of the "type must be string" form.
    bind::convert(*v, detail);
    LOG_DEBUG("from_json::LocalFolder:detail:{}", detail);
    if (detail.empty()) {
        return;
    }
    // parseJson throws a parse error for malformed text or nesting past its depth limit, and the
    // error propagates to the caller.
    const json parsed = parseJson(detail);
    bind::readValue(parsed, g_jPath, r.path);
}

void to_json(json& j, const LocalFolder& r) {
    // The path is written at top level rather than wrapped in a "detail" text, so this output does
    // not parse back through the reader above.
    j[g_jPath] = r.path;
}

// ---- Programmes ----------------------------------------------------------------------------

void from_json(const json& j, PreloadInfo& r) {
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jIsSync, r.isSync);
    bind::readValue(j, g_jIsLocal, r.isLocal);
    bind::readValue(j, g_jIsPreview, r.isPreview);
    bind::readValue(j, g_jMediaStorePath, r.mediaStorePath);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jPlanlistPath, r.planlistPath);
    bind::readValue(j, g_jPlaylistType, r.playlistType);
    bind::readValue(j, g_jPluginPath, r.pluginPath);
    bind::readValue(j, g_jVersion, r.version);
}

void to_json(json& j, const PreloadInfo& r) {
    j[g_jTaskId] = r.taskId;
    j[g_jIsSync] = r.isSync;
    j[g_jIsLocal] = r.isLocal;
    j[g_jIsPreview] = r.isPreview;
    j[g_jMediaStorePath] = r.mediaStorePath;
    j[g_jName] = r.name;
    j[g_jPlanlistPath] = r.planlistPath;
    j[g_jPlaylistType] = r.playlistType;
    j[g_jPluginPath] = r.pluginPath;
    j[g_jVersion] = r.version;
}

void from_json(const json& j, Preview& r) {
    bind::readValue(j, g_jIsPreview, r.isPreview);
    bind::readFresh(j, g_jLayout, r.layout);
    bind::readValue(j, g_jProgramPath, r.programPath);
}

// Writes nothing; j keeps whatever it held, so a default json stays null.
void to_json(json& /*j*/, const Preview& /*r*/) {}

void from_json(const json& j, SchedulePlayerInfo& r) {
    bind::readValue(j, g_jTaskId, r.taskId);
    bind::readValue(j, g_jPlanlistPath, r.planlistPath);
    bind::readFresh(j, g_jDisplayConfiguration, r.displayConfiguration);
}

void to_json(json& j, const SchedulePlayerInfo& r) {
    j[g_jTaskId] = r.taskId;
    j[g_jPlanlistPath] = r.planlistPath;
    j[g_jDisplayConfiguration] = r.displayConfiguration;
}

void from_json(const json& j, OrvaneQrect& r) {
    bind::readValue(j, g_jX, r.x);
    bind::readValue(j, g_jY, r.y);
    bind::readValue(j, g_jW, r.w);
    bind::readValue(j, g_jH, r.h);
}

void to_json(json& j, const OrvaneQrect& r) {
    j[g_jX] = r.x;
    j[g_jY] = r.y;
    j[g_jW] = r.w;
    j[g_jH] = r.h;
}

void from_json(const json& j, OrvaneParameter& r) {
    // The only member here read with readInPlace; the nested OrvaneQrect is read through its own
    // from_json.
    bind::readInPlace(j, g_jRect, r.rect);
    bind::readValue(j, g_jDoesHideMainUI, r.doesHideMainUI);
    bind::readValue(j, g_jDoespreview, r.doespreview);
}

void to_json(json& j, const OrvaneParameter& r) {
    j[g_jRect] = r.rect;
    j[g_jDoesHideMainUI] = r.doesHideMainUI;
    j[g_jDoespreview] = r.doespreview;
}

// Reads nothing, so the record is only ever produced by code and serialized by the writer below.
void from_json(const json& /*j*/, PlaylogData& /*r*/) {}

// Ten members are written; in, out and duration sit beside the widget, container, group, page and
// task ids, the media name and mid.
void to_json(json& j, const PlaylogData& r) {
    j[g_jIn] = r.in;
    j[g_jOut] = r.out;
    j[g_jDuration] = r.duration;
    j[g_jWidgetId] = r.widgetId;
    j[g_jWidgetContainerId] = r.widgetContainerId;
    j[g_jWidgetGroupId] = r.widgetGroupId;
    j[g_jPageId] = r.pageId;
    j[g_jTaskId] = r.taskId;
    j[g_jMediaName] = r.mediaName;
    j[g_jMid] = r.mid;
}

}  // namespace lw
