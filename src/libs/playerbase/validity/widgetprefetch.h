#pragma once

#include <cstddef>
#include <vector>

#include "playerbase/jsonserializer/model/scenetree.h"

namespace widgetprefetch {

// A large play list keeps its windows in many small blocks of memory (each widget's list of
// constraints, and the texts of each), and reading them in turn is mostly waiting for them to
// arrive. While widget i is read, the blocks of the widgets a few places on are asked for: the
// list of the widget kListsAhead on, and the texts of the one kTextsAhead on (whose list was
// asked for earlier). Asking changes nothing but when the memory arrives.
constexpr std::size_t kListsAhead = 4;
constexpr std::size_t kTextsAhead = 2;

inline void prefetchRead(const void* address) {
    __builtin_prefetch(address, 0, 3);
}

inline void askAhead(const std::vector<lw::Widget>& widgets, std::size_t i) {
    const std::size_t count = widgets.size();
    if (i + kListsAhead < count) {
        prefetchRead(widgets[i + kListsAhead].constraints.data());
    }
    if (i + kTextsAhead < count) {
        for (const lw::Constraint& c : widgets[i + kTextsAhead].constraints) {
            prefetchRead(c.startTime.data());
            prefetchRead(c.endTime.data());
            prefetchRead(c.cron.data());
        }
    }
}

}  // namespace widgetprefetch
