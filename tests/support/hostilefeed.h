#pragma once

// RSS feeds made to cost their reader as much as they can: items whose descriptions are runs
// of escaped open tags ("&lt;b&gt;x", markup once the XML is read), the pattern whose nesting
// made reading quadratic, up to a given size.

#include <string>

namespace testsupport {

// A feed of at most `bytes` (a few bytes less) in one item whose description is one run of
// escaped open tags.
inline std::string oneDescriptionFeed(std::size_t bytes) {
    const std::string unit = "&lt;b&gt;x";
    const std::string tail = "</description></item></channel></rss>";
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
        "<item><title>hostile</title><description>";
    feed.reserve(bytes);
    while (feed.size() + unit.size() + tail.size() <= bytes) {
        feed += unit;
    }
    return feed + tail;
}

// A feed of at most `bytes` in items whose descriptions are runs of `perItem` escaped open
// tags; with `markup` false the descriptions are plain words of the same length instead.
inline std::string manyItemsFeed(std::size_t bytes, int perItem, bool markup = true) {
    std::string description;
    for (int i = 0; i < perItem; ++i) {
        description += markup ? "&lt;b&gt;x" : "word word ";
    }
    const std::string item =
        "<item><title>t</title><description>" + description + "</description></item>";
    const std::string tail = "</channel></rss>";
    std::string feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>";
    feed.reserve(bytes);
    while (feed.size() + item.size() + tail.size() <= bytes) {
        feed += item;
    }
    return feed + tail;
}

}  // namespace testsupport
