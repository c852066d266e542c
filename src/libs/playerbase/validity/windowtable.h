#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QMap>

#include "playerbase/jsonserializer/model/scenetree.h"

// The validity windows of one play list, each distinct window once, and the list's scene tree
// as the validity check walks it, in flat arrays of indices: every scene's own windows and
// regions, every region's widgets (a region with an itemsSource has the widgets of that media
// list, shared with the other regions that name it; none when the map lacks it), every
// widget's windows. A check judges each distinct window at most once instead of once per
// widget, and reads none of the list's records.
//
// Made from a list by the validity check and kept with it (lw::PlayList::windowsChanged says
// which changes it sees). Immutable once made; any thread.
class WindowTable {
public:
    // A window as its texts give it.
    struct Window {
        std::string startTime;
        std::string endTime;
        std::vector<std::string> cron;
    };

    // A run [begin, end) of one of the index arrays.
    struct Range {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;

        bool empty() const { return begin == end; }
    };

    struct Scene {
        std::int32_t id = 0;
        Range windows;  // into windowRefs()
        Range regions;  // into regions()
    };

    explicit WindowTable(const lw::PlayList& list);

    // Whether the list still has the order list, media-list map, number of scenes and, of each
    // scene, the id, own window list and number of regions the table was made from.
    bool describes(const lw::PlayList& list) const;

    // The distinct windows, in the order the list first names them.
    const std::vector<Window>& windows() const { return m_windows; }
    // Window indices; a scene's or widget's windows are a range of it.
    const std::vector<std::uint32_t>& windowRefs() const { return m_windowRefs; }
    // Per widget, its windows (into windowRefs()).
    const std::vector<Range>& widgets() const { return m_widgets; }
    // Per region, its widgets (into widgets()).
    const std::vector<Range>& regions() const { return m_regions; }
    // The scenes in list order.
    const std::vector<Scene>& scenes() const { return m_scenes; }
    // Per entry of the list's orderIDArray, the index of the first scene with that id, or
    // kNoScene.
    const std::vector<std::size_t>& orderedScenes() const { return m_orderedScenes; }

    static constexpr std::size_t kNoScene = static_cast<std::size_t>(-1);

private:
    // What describes() compares for each scene.
    struct SceneShape {
        std::int32_t id = 0;
        const lw::Constraint* windows = nullptr;
        std::size_t windowCount = 0;
        std::size_t regionCount = 0;
    };

    class Builder;

    std::vector<Window> m_windows;
    std::vector<std::uint32_t> m_windowRefs;
    std::vector<Range> m_widgets;
    std::vector<Range> m_regions;
    std::vector<Scene> m_scenes;
    std::vector<std::size_t> m_orderedScenes;

    // What the table was made from. The map is held (not copied: its body is shared), so that
    // any change the list makes to its map detaches the list's body from this one.
    std::vector<std::int32_t> m_order;
    QMap<std::string, lw::MediaListFileInfo> m_mediaLists;
    const lw::Scene* m_sceneData = nullptr;
    std::vector<SceneShape> m_shapes;
};
