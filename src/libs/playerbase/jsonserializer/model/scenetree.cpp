/*
 * Defines the scene tree's records and their JSON readers and writers, along with out-of-line
 * special members for the exported node classes. A scene reads its page fresh, the page reads its
 * widget containers, each container reads its contents, and contents hold widgets and widget
 * groups, so one from_json on a scene walks the whole subtree. Readers and writers are not mirror
 * images: some keys are written but never read back, and some ids go through getIntFromKey instead
 * of the binding helpers, which changes what happens when a key is missing.
 */
#include "playerbase/jsonserializer/model/scenetree.h"

#include <utility>

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

// The exported special members are defined here, out of line, so that the library exports them
// with the vtables and type information of the nodes. All of them act member by member.

namespace lw {

DispatchData::DispatchData() = default;
DispatchData::DispatchData(const DispatchData& other) = default;
DispatchData& DispatchData::operator=(const DispatchData& other) = default;
DispatchData::~DispatchData() = default;

Widget::Widget() = default;
Widget::Widget(const Widget& other) = default;
Widget& Widget::operator=(const Widget& other) = default;
Widget::~Widget() = default;

ScheduleWidgetContainer::ScheduleWidgetContainer() = default;
ScheduleWidgetContainer::ScheduleWidgetContainer(const ScheduleWidgetContainer& other) = default;
ScheduleWidgetContainer& ScheduleWidgetContainer::operator=(const ScheduleWidgetContainer& other) =
    default;
ScheduleWidgetContainer::~ScheduleWidgetContainer() = default;

Scene::Scene() = default;
Scene::Scene(const Scene& other) = default;
Scene& Scene::operator=(const Scene& other) = default;
Scene::~Scene() = default;

PlayList::PlayList() = default;

PlayList::PlayList(std::int32_t id, PickPolicyEnum pickPolicy,
                   std::vector<std::int32_t> orderIDArray, std::vector<Scene> sceneItems,
                   bool hasMediaList)
    : pickPolicy(pickPolicy),
      orderIDArray(std::move(orderIDArray)),
      sceneItems(std::move(sceneItems)),
      hasMediaList(hasMediaList) {
    // id is assigned in the body after the other members are built from the arguments, while
    // m_windowTable keeps its default.
    this->id = id;
}

PlayList::PlayList(const PlayList& other) = default;
PlayList& PlayList::operator=(const PlayList& other) = default;
PlayList::~PlayList() = default;

// Drops the table held in m_windowTable so it no longer reflects the old windows, which means code
// that reads m_windowTable.table has to cope with it being empty after this call.
void PlayList::windowsChanged() {
    m_windowTable.table.reset();
}

using nlohmann::json;

void from_json(const json& j, Widget& r) {
    bind::readValue(j, g_jId, r.id);
    // Unlike the readValue lines, mid is always assigned from getIntFromKey, so a missing key
    // replaces the old value instead of leaving it in place.
    r.mid = getIntFromKey(j, g_jMid);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jEnable, r.enable);
    // The type is accepted only as a name from WidgetTypeNames, and the writer emits the same
    // name.
    bind::readEnumByName(j, g_jType, WidgetTypeNames, r.type);
    bind::readValue(j, g_jDuration, r.duration);
    bind::readValue(j, g_jRepeatCount, r.repeatCount);
    bind::readValue(j, g_jAiGenerated, r.aiGenerated);
    bind::readValue(j, g_jDisplayRatio, r.displayRatio);
    bind::readFresh(j, g_jInAnimation, r.inAnimation);
    bind::readFresh(j, g_jOutAnimation, r.outAnimation);
    // Three cases: with no "dataSource" key the member is left as it was; {"dataSource": null}
    // sets it to an empty string; {"dataSource": "a"} sets it to "a".
    if (const json* v = bind::member(j, g_jDataSource)) {
        std::string source;  // a null source means none
        if (!v->is_null()) {
            bind::convert(*v, source);
        }
        // Assigned only after the conversion has succeeded, so a failed conversion leaves the old
        // source in place.
        r.dataSource = std::move(source);
    }
    bind::readValue(j, g_jOriginalDataSource, r.originalDataSource);
    bind::readValue(j, g_jBackgroundMusic, r.backgroundMusic);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jBackgroundDrawable, r.backgroundDrawable);
    bind::readValue(j, g_jZOrder, r.zOrder);
    bind::readValue(j, g_jConstraints, r.constraints);
    bind::readJsonText(j, g_jMetadata, r.metadata);
    bind::readFresh(j, g_jFold, r.fold);
    bind::readValue(j, g_jPlayByCount, r.playByCount);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jVideoSpec, r.videoSpec);
    bind::readValue(j, g_jSingleLine, r.singleLine);
}

void to_json(json& j, const Widget& r) {
    j[g_jId] = r.id;
    j[g_jMid] = r.mid;
    j[g_jName] = r.name;
    j[g_jEnable] = r.enable;
    bind::writeEnumName(j, g_jType, WidgetTypeNames, r.type);
    j[g_jDuration] = r.duration;
    j[g_jRepeatCount] = r.repeatCount;
    j[g_jAiGenerated] = r.aiGenerated;
    // layout is written here but never read by the reader above, so a round trip does not restore
    // a widget's layout; the same holds for mediaPath below.
    j[g_jLayout] = r.layout;
    j[g_jDisplayRatio] = r.displayRatio;
    j[g_jInAnimation] = r.inAnimation;
    j[g_jOutAnimation] = r.outAnimation;
    j[g_jDataSource] = r.dataSource;
    j[g_jOriginalDataSource] = r.originalDataSource;
    j[g_jBackgroundMusic] = r.backgroundMusic;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jBackgroundDrawable] = r.backgroundDrawable;
    j[g_jZOrder] = r.zOrder;
    j[g_jConstraints] = r.constraints;
    j[g_jMetadata] = r.metadata;
    j[g_jFold] = r.fold;
    j[g_jSingleLine] = r.singleLine;
    j[g_jPlayByCount] = r.playByCount;
    j[g_jMediaPath] = r.mediaPath;
    j[g_jUuid] = r.uuid;
    j[g_jVideoSpec] = r.videoSpec;
}

void from_json(const json& j, WidgetGroup& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jDuration, r.duration);
    bind::readValue(j, g_jRepeatCount, r.repeatCount);
    // Unlike a widget, a group reads its layout, and reads it fresh, so sides missing from the
    // JSON fall back to defaults.
    bind::readFresh(j, g_jLayout, r.layout);
    bind::readFresh(j, g_jInAnimation, r.inAnimation);
    bind::readFresh(j, g_jOutAnimation, r.outAnimation);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jBackgroundDrawable, r.backgroundDrawable);
    bind::readValue(j, g_jBackgroundMusic, r.backgroundMusic);
    bind::readFresh(j, g_jBorder, r.border);
    bind::readValue(j, g_jZOrder, r.zOrder);
}

void to_json(json& j, const WidgetGroup& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jDuration] = r.duration;
    j[g_jRepeatCount] = r.repeatCount;
    j[g_jLayout] = r.layout;
    j[g_jInAnimation] = r.inAnimation;
    j[g_jOutAnimation] = r.outAnimation;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jBackgroundDrawable] = r.backgroundDrawable;
    j[g_jBackgroundMusic] = r.backgroundMusic;
    j[g_jBorder] = r.border;
    j[g_jZOrder] = r.zOrder;
}

void from_json(const json& j, Contents& r) {
    // Each element goes through the Widget or WidgetGroup reader above, so the per-widget rules on
    // mid and dataSource apply inside every container.
    bind::readValue(j, g_jWidgets, r.widgets);
    bind::readValue(j, g_jWidgetGroups, r.widgetGroups);
}

void to_json(json& j, const Contents& r) {
    j[g_jWidgets] = r.widgets;
    j[g_jWidgetGroups] = r.widgetGroups;
}

void from_json(const json& j, ScheduleWidgetContainer& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jBackgroundDrawable, r.backgroundDrawable);
    // Accepted only as a name from ContainerPickPolicyNames, and the writer at the end emits the
    // same name.
    bind::readEnumByName(j, g_jPickPolicy, ContainerPickPolicyNames, r.pickPolicy);
    bind::readValue(j, g_jPickCount, r.pickCount);
    bind::readFresh(j, g_jLayout, r.layout);
    bind::readFresh(j, g_jBorder, r.border);
    bind::readValue(j, g_jZOrder, r.zOrder);
    bind::readValue(j, g_jItemsSource, r.itemsSource);
    bind::readValue(j, g_jAudioGroup, r.audioGroup);
    bind::readValue(j, g_jOrderIDArray, r.orderIDArray);
    // Read fresh, so a container whose "contents" object lacks "widgetGroups" ends up with no
    // groups rather than the old ones.
    bind::readFresh(j, g_jContents, r.contents);
}

void to_json(json& j, const ScheduleWidgetContainer& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jEnable] = r.enable;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jBackgroundDrawable] = r.backgroundDrawable;
    bind::writeEnumName(j, g_jPickPolicy, ContainerPickPolicyNames, r.pickPolicy);
    j[g_jPickCount] = r.pickCount;
    j[g_jLayout] = r.layout;
    j[g_jBorder] = r.border;
    j[g_jZOrder] = r.zOrder;
    j[g_jItemsSource] = r.itemsSource;
    j[g_jAudioGroup] = r.audioGroup;
    j[g_jOrderIDArray] = r.orderIDArray;
    j[g_jContents] = r.contents;
    // audio is written but never read by the container reader, so it does not survive a round
    // trip.
    j[g_jAudio] = r.audio;
}

void from_json(const json& j, SchedulePage& r) {
    // The page id is always assigned, as with a widget's mid, so a page without "id" gets whatever
    // getIntFromKey returns for a missing key.
    r.id = getIntFromKey(j, g_jId);
    bind::readValue(j, g_jName, r.name);
    bind::readFresh(j, g_jInAnimation, r.inAnimation);
    bind::readFresh(j, g_jOutAnimation, r.outAnimation);
    bind::readFresh(j, g_jBorder, r.border);
    // Each container runs the ScheduleWidgetContainer reader, which in turn reads that container's
    // widgets.
    bind::readValue(j, g_jWidgetContainers, r.widgetContainers);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
}

void to_json(json& j, const SchedulePage& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jInAnimation] = r.inAnimation;
    j[g_jOutAnimation] = r.outAnimation;
    j[g_jBorder] = r.border;
    j[g_jWidgetContainers] = r.widgetContainers;
    j[g_jBackgroundColor] = r.backgroundColor;
}

void from_json(const json& j, Scene& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jGroupId, r.groupId);
    // type and rules are accepted only as names from their tables, matching writeEnumName in the
    // writer.
    bind::readEnumByName(j, g_jType, SceneTypeNames, r.type);
    bind::readEnumByName(j, g_jRules, PlayRuleNames, r.rules);
    bind::readValue(j, g_jDuration, r.duration);
    bind::readValue(j, g_jRepeatCount, r.repeatCount);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
    bind::readValue(j, g_jBackgroundDrawable, r.backgroundDrawable);
    bind::readValue(j, g_jBackgroundMusic, r.backgroundMusic);
    bind::readValue(j, g_jConstraints, r.constraints);
    // The page is read fresh, so a scene's whole widget tree is rebuilt from this JSON instead of
    // being merged into the old one.
    bind::readFresh(j, g_jPage, r.page);
    // Read last and always assigned, even when the key is absent.
    r.itemSourceId = getIntFromKey(j, g_jItemSourceId);
}

void to_json(json& j, const Scene& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jEnable] = r.enable;
    j[g_jGroupId] = r.groupId;
    bind::writeEnumName(j, g_jType, SceneTypeNames, r.type);
    bind::writeEnumName(j, g_jRules, PlayRuleNames, r.rules);
    j[g_jDuration] = r.duration;
    j[g_jRepeatCount] = r.repeatCount;
    j[g_jBackgroundColor] = r.backgroundColor;
    j[g_jBackgroundDrawable] = r.backgroundDrawable;
    j[g_jBackgroundMusic] = r.backgroundMusic;
    j[g_jConstraints] = r.constraints;
    j[g_jPage] = r.page;
    j[g_jItemSourceId] = r.itemSourceId;
}

void from_json(const json& j, TaskItem& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    // Only id, name, layout, z-order and background colour make up a task; the writer emits the
    // same five keys.
    bind::readFresh(j, g_jLayout, r.layout);
    bind::readValue(j, g_jZOrder, r.zOrder);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
}

void to_json(json& j, const TaskItem& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jLayout] = r.layout;
    j[g_jZOrder] = r.zOrder;
    j[g_jBackgroundColor] = r.backgroundColor;
}

void from_json(const json& j, ScreenItem& r) {
    bind::readValue(j, g_jId, r.id);
    bind::readValue(j, g_jName, r.name);
    bind::readFresh(j, g_jLayout, r.layout);
}

void to_json(json& j, const ScreenItem& r) {
    j[g_jId] = r.id;
    j[g_jName] = r.name;
    j[g_jLayout] = r.layout;
}

}  // namespace lw
