#pragma once

// The scene tree of a solution: a play list holds its scenes, a scene embeds one page, a page
// holds its regions, a region holds its contents (media items and widget groups). The nodes
// derive from DispatchData, so that the playback library's runtime tree can keep a pointer to
// the base for each node and recover the record with a checked downcast. Also here: the task
// items of a play solution and the screen items of a display solution.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QMap>
#include <QMetaType>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/kit/enumnames.h"
#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/layoutrecords.h"
#include "playerbase/playerbase_global.h"

class AvalidHelper;
class WindowTable;

namespace lw {

// Polymorphic base of the scene-tree nodes. Copies copy `id` alone.
//
// The node records export their default and copy constructors, copy assignment, destructor,
// vtable and type information, which the playback library links against. Their moves are
// defined inline here, so each library makes its own and none is exported.
struct PLAYERBASE_EXPORT DispatchData {
    DispatchData();
    DispatchData(const DispatchData& other);
    DispatchData(DispatchData&& other) noexcept = default;
    DispatchData& operator=(const DispatchData& other);
    DispatchData& operator=(DispatchData&& other) noexcept = default;
    virtual ~DispatchData();

    std::int32_t id = -1;  // -1: a node without an id of its own
};

// One media item of a region.
struct PLAYERBASE_EXPORT Widget : public DispatchData {
    Widget();
    Widget(const Widget& other);
    Widget(Widget&& other) noexcept = default;
    Widget& operator=(const Widget& other);
    Widget& operator=(Widget&& other) noexcept = default;
    ~Widget() override;

    std::int32_t mid = 0;
    std::string name;
    bool enable = false;
    std::int32_t type = 0;  // index into WidgetTypeNames (PICTURE, VIDEO, AUDIO, ...)
    std::int32_t duration = 0;
    std::int32_t repeatCount = 0;
    bool aiGenerated = false;
    Layout layout;  // written, never read
    std::string displayRatio;
    Animation inAnimation;
    Animation outAnimation;
    std::string dataSource;
    std::string originalDataSource;
    std::string backgroundMusic;
    std::string backgroundColor;
    std::string backgroundDrawable;
    // The play time of the item, milliseconds, set by the playback library while it plays;
    // 0 when unset. Not part of the JSON form.
    std::int64_t mStartTimeMillis = 0;
    std::int64_t mEndTimeMillis = 0;
    std::int32_t zOrder = 0;
    std::vector<Constraint> constraints;
    std::string metadata;  // the item's "metadata" value as compact JSON text
    Fold fold;
    bool singleLine = false;
    bool playByCount = false;
    std::vector<std::string> mediaPath;  // written, never read; filled by the solution parser
    std::string uuid;
    std::int32_t videoSpec = -1;  // -1: no video specification
};

// A group of media items played as one.
struct WidgetGroup {
    std::int32_t id = 0;
    std::string name;
    std::int32_t duration = 0;
    std::int32_t repeatCount = 0;
    DisplayRect layout;
    Animation inAnimation;
    Animation outAnimation;
    std::string backgroundColor;
    std::string backgroundDrawable;
    std::string backgroundMusic;
    Border border;
    std::int32_t zOrder = 0;
};

// What a region, or a media list, plays.
struct Contents {
    std::vector<Widget> widgets;
    std::vector<WidgetGroup> widgetGroups;
};

// The media list of a media-list file: media that fill a region naming it as its itemsSource.
// A play list keeps the ones its regions use. Its JSON binding is with the other documents of
// a solution (solutionfiles.h).
struct MediaListFileInfo {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::int32_t> orderIDArray;
    Contents contents;
};

// One region of a page.
struct PLAYERBASE_EXPORT ScheduleWidgetContainer : public DispatchData {
    ScheduleWidgetContainer();
    ScheduleWidgetContainer(const ScheduleWidgetContainer& other);
    ScheduleWidgetContainer(ScheduleWidgetContainer&& other) noexcept = default;
    ScheduleWidgetContainer& operator=(const ScheduleWidgetContainer& other);
    ScheduleWidgetContainer& operator=(ScheduleWidgetContainer&& other) noexcept = default;
    ~ScheduleWidgetContainer() override;

    std::string name;
    bool enable = false;
    std::string backgroundColor;
    std::string backgroundDrawable;
    std::int32_t pickPolicy = 0;  // index into ContainerPickPolicyNames (ORDER, ORDER_N, ...)
    std::int32_t pickCount = 0;
    DisplayRect layout;
    Border border;
    std::int32_t zOrder = 0;
    std::string itemsSource;  // the media list that supplies the contents; empty for none
    std::string audioGroup;
    std::vector<std::int32_t> orderIDArray;
    Contents contents;
    Audio audio;  // written, never read; filled by the solution parser
};

// The page of a scene. The page binds an id of its own, which hides the base's; the base's
// id stays -1 in a page.
struct SchedulePage : public DispatchData {
    std::int32_t id = 0;
    std::string name;
    Animation inAnimation;
    Animation outAnimation;
    Border border;
    std::vector<ScheduleWidgetContainer> widgetContainers;
    std::string backgroundColor;
};

// One entry of a play list.
struct PLAYERBASE_EXPORT Scene : public DispatchData {
    Scene();
    Scene(const Scene& other);
    Scene(Scene&& other) noexcept = default;
    Scene& operator=(const Scene& other);
    Scene& operator=(Scene&& other) noexcept = default;
    ~Scene() override;

    std::string name;
    bool enable = false;
    std::int32_t groupId = 0;
    std::int32_t type = 0;   // index into SceneTypeNames (PAGE, PLAYLIST)
    std::int32_t rules = 0;  // index into PlayRuleNames (DURATION, TIMES, TIMES_COMPLETE)
    std::int32_t duration = 0;
    std::int32_t repeatCount = 0;
    std::string backgroundColor;
    std::string backgroundDrawable;
    std::string backgroundMusic;
    std::vector<Constraint> constraints;
    SchedulePage page;
    std::int32_t itemSourceId = 0;
    // When the page is due to start and to end, milliseconds, set by the playback library;
    // 0 when unset (a page starting at 0 starts now). Not part of the JSON form.
    std::int64_t pageStartTime = 0;
    std::int64_t pageEndTime = 0;
};

// One play list, as the solution parser builds it from a play-list file; it has no JSON form.
struct PLAYERBASE_EXPORT PlayList : public DispatchData {
    PlayList();
    // Stores the five values; the media-list map stays empty.
    PlayList(std::int32_t id, PickPolicyEnum pickPolicy, std::vector<std::int32_t> orderIDArray,
             std::vector<Scene> sceneItems, bool hasMediaList);
    PlayList(const PlayList& other);
    PlayList(PlayList&& other) noexcept = default;
    PlayList& operator=(const PlayList& other);
    PlayList& operator=(PlayList&& other) noexcept = default;
    ~PlayList() override;

    PickPolicyEnum pickPolicy = PickPolicyEnum::ORDER_MODE;
    std::vector<std::int32_t> orderIDArray;  // scene ids in play order; empty: list order
    std::vector<Scene> sceneItems;
    bool hasMediaList = false;  // some region of the list takes its contents from a media list
    // The media lists of the regions, keyed by the region's itemsSource. Copies share the
    // map's body until one of them changes it.
    QMap<std::string, MediaListFileInfo> mediaListMap;

    // The validity check (AvalidHelper::isPlayListAvalid) keeps a table of the list's windows,
    // made by its first check and used by the next ones. It makes the table again when it sees
    // a change to orderIDArray, to mediaListMap (any change made through the map), to the
    // number or storage of the scenes, or to a scene's id, number of regions, or own window
    // list's length or storage. It does not see edits in place below that: a window's texts
    // (also a scene's window list assigned over by one of the same length, which keeps its
    // storage), a region's itemsSource or widgets, a widget's windows. Whoever makes such an
    // edit to a list that has been checked calls windowsChanged() afterwards, like the edit not
    // while another thread checks the list. Assigning another list needs no call.
    void windowsChanged();

private:
    friend class ::AvalidHelper;

    // Kept by a move; a copy starts without one (it is made again at the copy's first check).
    struct WindowTableSlot {
        WindowTableSlot() = default;
        WindowTableSlot(const WindowTableSlot& /*other*/) noexcept {}
        WindowTableSlot(WindowTableSlot&& other) noexcept = default;
        WindowTableSlot& operator=(const WindowTableSlot& /*other*/) noexcept {
            table.reset();
            return *this;
        }
        WindowTableSlot& operator=(WindowTableSlot&& other) noexcept = default;
        ~WindowTableSlot() = default;

        std::shared_ptr<const WindowTable> table;
    };
    mutable WindowTableSlot m_windowTable;
};

// One task of a play solution.
struct TaskItem {
    std::int32_t id = 1;
    std::string name;
    DisplayRect layout;
    std::string backgroundColor;
    std::int32_t zOrder = 0;
};

// One screen of a display solution.
struct ScreenItem {
    std::int32_t id = 1;
    std::string name;
    DisplayRect layout;
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Widget& r);
// Writes "layout" and "mediaPath" as well, which the reader ignores, and "metadata" as a
// string holding its text.
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Widget& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WidgetGroup& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const WidgetGroup& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Contents& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Contents& r);
// Does not read "audio"; the writer writes it.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScheduleWidgetContainer& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScheduleWidgetContainer& r);
// Binds the page's own id; the base's id is neither read nor written.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, SchedulePage& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const SchedulePage& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Scene& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Scene& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, TaskItem& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const TaskItem& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScreenItem& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScreenItem& r);

}  // namespace lw

// Carried by value in the signals of the control session's request handler.
Q_DECLARE_METATYPE(lw::Widget)
