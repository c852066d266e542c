/*
 * Builds a WindowTable from a play list and later tells whether a list still matches it. A Builder
 * walks each scene's own constraints and each region's widgets. It stores each distinct window
 * (start text, end text, cron list) once in m_windows and appends window indices to the flat
 * arrays. It then maps the order list to scene indices. describes() compares the list's buffer
 * pointers, sizes, ids and order with what was recorded at construction.
 */
#include "validity/windowtable.h"

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "validity/widgetprefetch.h"

namespace {

// A window's texts, looked at in place while the table is made.
struct WindowKey {
    // Views into a constraint's texts; cron must point at a live list for == and hashing, and only
    // a default-made key (m_last before its first use) holds null.
    std::string_view startTime;
    std::string_view endTime;
    const std::vector<std::string>* cron = nullptr;

    bool operator==(const WindowKey& other) const {
        // Compares the cron lists element by element and in order, so equal texts in different
        // scenes or widgets share one window.
        return startTime == other.startTime && endTime == other.endTime && *cron == *other.cron;
    }
};

struct WindowKeyHash {
    std::size_t operator()(const WindowKey& key) const {
        const std::hash<std::string_view> hashText;
        // Each part is folded into h through shifts and a constant, so the result depends on the
        // order of the parts as well as their texts.
        std::size_t h = hashText(key.startTime);
        const auto mix = [&h](std::size_t value) {
            h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(hashText(key.endTime));
        mix(key.cron->size());
        for (const std::string& text : *key.cron) {
            mix(hashText(text));
        }
        return h;
    }
};

// Every index and Range bound is kept as uint32; a larger count throws length_error rather than
// wrapping.
std::uint32_t narrow(std::size_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a play list with more than 4,294,967,295 windows");
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

class WindowTable::Builder {
public:
    explicit Builder(WindowTable& table) : m_table(table) {}

    Range addWindows(const std::vector<lw::Constraint>& constraints) {
        // begin is read before appending, so the Range covers just this run: with 3 refs stored
        // and 2 constraints, the result is {3, 5}.
        const std::uint32_t begin = narrow(m_table.m_windowRefs.size());
        for (const lw::Constraint& c : constraints) {
            m_table.m_windowRefs.push_back(indexOf(c));
        }
        return Range{begin, narrow(m_table.m_windowRefs.size())};
    }

    Range addWidgets(const std::vector<lw::Widget>& widgets) {
        const std::uint32_t begin = narrow(m_table.m_widgets.size());
        // Each widget's window indices land contiguously in m_windowRefs, and its Range goes into
        // m_widgets at the widget's index.
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            widgetprefetch::askAhead(widgets, i);
            m_table.m_widgets.push_back(addWindows(widgets[i].constraints));
        }
        return Range{begin, narrow(m_table.m_widgets.size())};
    }

    // The widgets of a region: its own, or those of the media list it names (made once per
    // media list), or none when the map lacks it.
    Range regionWidgets(const lw::ScheduleWidgetContainer& region) {
        if (region.itemsSource.empty()) {
            return addWidgets(region.contents.widgets);
        }
        // A media list already walked gives back its cached Range, so all regions naming it share
        // one run of widgets.
        const auto known = m_mediaListWidgets.find(region.itemsSource);
        if (known != m_mediaListWidgets.end()) {
            return known->second;
        }
        const auto found = m_table.m_mediaLists.constFind(region.itemsSource);
        // A name missing from the map gives the empty Range {0, 0}, which is cached too, so the
        // map is searched only once per name.
        const Range widgets = found == m_table.m_mediaLists.constEnd()
                                  ? Range{}
                                  : addWidgets(found->contents.widgets);
        m_mediaListWidgets.emplace(region.itemsSource, widgets);
        return widgets;
    }

private:
    // Windows often come in runs of one (a region whose widgets share theirs): the one before
    // is compared first, which costs less than hashing.
    std::uint32_t indexOf(const lw::Constraint& c) {
        const WindowKey key{c.startTime, c.endTime, &c.cron};
        // m_last.cron is null only before the first call, and the check keeps == from reading
        // through null.
        if (m_last.cron != nullptr && key == m_last) {
            return m_lastIndex;
        }
        const auto found = m_index.find(key);
        std::uint32_t index = 0;
        if (found != m_index.end()) {
            index = found->second;
        } else {
            // The new index is the size before the push, so windows keep the order in which they
            // are first named.
            index = narrow(m_table.m_windows.size());
            m_table.m_windows.push_back(Window{c.startTime, c.endTime, c.cron});
            // The key looks at the list's texts, which stay in place while the table is made.
            m_index.emplace(key, index);
        }
        // Updated on every path, including a hash hit, so the next call compares against the
        // window just returned.
        m_last = key;
        m_lastIndex = index;
        return index;
    }

    WindowTable& m_table;
    std::unordered_map<WindowKey, std::uint32_t, WindowKeyHash> m_index;
    WindowKey m_last;
    std::uint32_t m_lastIndex = 0;
    // Media-list name to the Range of widgets made for it on first use.
    std::map<std::string, Range, std::less<>> m_mediaListWidgets;
};

WindowTable::WindowTable(const lw::PlayList& list)
    : m_order(list.orderIDArray),
      m_mediaLists(list.mediaListMap),
      m_sceneData(list.sceneItems.data()) {
    // The builder writes straight into this table's private arrays through the reference it holds.
    Builder builder(*this);
    m_scenes.reserve(list.sceneItems.size());
    m_shapes.reserve(list.sceneItems.size());
    for (const lw::Scene& scene : list.sceneItems) {
        Scene entry;
        entry.id = scene.id;
        entry.windows = builder.addWindows(scene.constraints);
        const auto& regions = scene.page.widgetContainers;
        // A scene's regions are the contiguous run of m_regions appended for it, bounded before
        // and after the loop.
        entry.regions.begin = narrow(m_regions.size());
        for (const lw::ScheduleWidgetContainer& region : regions) {
            // Made before it is stored: making it may add regions' widgets, never regions.
            const Range widgets = builder.regionWidgets(region);
            m_regions.push_back(widgets);
        }
        entry.regions.end = narrow(m_regions.size());
        m_scenes.push_back(entry);
        // Records the constraint buffer's address and counts so that describes() can tell whether
        // this scene was replaced or resized.
        m_shapes.push_back(SceneShape{scene.id, scene.constraints.data(), scene.constraints.size(),
                                      regions.size()});
    }
    // With an empty order list, orderedScenes() stays empty.
    if (m_order.empty()) {
        return;
    }
    std::unordered_map<std::int32_t, std::size_t> firstWithId;
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        firstWithId.emplace(m_scenes[i].id, i);  // a later scene with the id is not tried
    }
    m_orderedScenes.reserve(m_order.size());
    for (const std::int32_t id : m_order) {
        const auto found = firstWithId.find(id);
        // For example, with scene ids {9, 7} and order {7, 9, 4}, the result is {1, 0, kNoScene}.
        m_orderedScenes.push_back(found == firstWithId.end() ? kNoScene : found->second);
    }
}

bool WindowTable::describes(const lw::PlayList& list) const {
    // The cheap whole-list checks come first: the same scene buffer, the same scene count, a map
    // still sharing its body with the held one, and an equal order list.
    if (list.sceneItems.data() != m_sceneData || list.sceneItems.size() != m_shapes.size() ||
        !list.mediaListMap.isSharedWith(m_mediaLists) || list.orderIDArray != m_order) {
        return false;
    }
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const lw::Scene& scene = list.sceneItems[i];
        const SceneShape& shape = m_shapes[i];
        // Per scene, the id, the constraint buffer's address and size, and the region count must
        // all still match.
        if (scene.id != shape.id || scene.constraints.data() != shape.windows ||
            scene.constraints.size() != shape.windowCount ||
            scene.page.widgetContainers.size() != shape.regionCount) {
            return false;
        }
    }
    return true;
}
