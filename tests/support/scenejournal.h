#pragma once

// What the scene items of a headless scene were asked, in order: the test clock's time, the
// item's path (object names from the root down, "/" between), the call and its argument as
// text. Shared by every item of one scene and readable from any thread. It also holds the
// scene-wide knobs the items follow.

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class SceneJournal {
public:
    struct Entry {
        std::int64_t time = 0;
        std::string path;
        std::string call;
        std::string argument;
    };

    // Knobs, read by the items when they act.
    struct Knobs {
        // createItem makes the child but never reports it.
        bool neverReport = false;
        // createItem reports a name that no child has.
        bool unknownId = false;
        // The child's name is set only after this many lookups posted to the root item.
        int lateNameLookups = 0;
        // createItem advances the test clock by this much (a slow component).
        int slowCreateMs = 0;
        // Widget items report their start when asked to "play".
        bool autoStart = true;
        // Media kinds (the widget JSON's "type" names) whose items are movable.
        std::set<std::string> movableTypes{"ARCH_TEXT"};
    };

    void record(std::int64_t time, std::string path, std::string call, std::string argument) {
        std::lock_guard lock(m_mutex);
        if (m_recording) {
            m_entries.push_back({time, std::move(path), std::move(call), std::move(argument)});
        }
    }

    // Long runs (the soak benchmark) keep no entries.
    void setRecording(bool recording) {
        std::lock_guard lock(m_mutex);
        m_recording = recording;
    }

    std::vector<Entry> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

    // The entries whose call is `call` (and whose path is `path`, when given).
    std::vector<Entry> calls(const std::string& call, const std::string& path = {}) const {
        std::vector<Entry> found;
        for (const auto& entry : entries()) {
            if (entry.call == call && (path.empty() || entry.path == path)) {
                found.push_back(entry);
            }
        }
        return found;
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

    Knobs knobs() const {
        std::lock_guard lock(m_mutex);
        return m_knobs;
    }
    void setKnobs(const Knobs& knobs) {
        std::lock_guard lock(m_mutex);
        m_knobs = knobs;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Knobs m_knobs;
    bool m_recording = true;
};

}  // namespace testsupport
