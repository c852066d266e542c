#pragma once

// The one place where a region makes the media node of a widget item. The node classes are
// installed as a maker; without one no media node is made (and the region shows nothing).

#include <functional>

class QObject;
class VBaseMedia;
class VObject;

namespace lw {
struct Widget;
}

enum class MediaNodeKind {
    Base,        // ends its plays itself, by the widget's time
    SelfDriven,  // the item reports the end of each play
    VideoAsync,  // a self-driven video with its own check-out and restart
};

class MediaNodeFactory {
public:
    using Maker = std::function<VBaseMedia*(MediaNodeKind kind, QObject* item, lw::Widget* widget,
                                            VObject* parent)>;

    // Makes the node (its constructor lists it in `parent`); null without a maker.
    static VBaseMedia* create(MediaNodeKind kind, QObject* item, lw::Widget* widget,
                              VObject* parent);
    // Installs the maker, replacing any previous one; an empty one removes it. Any thread.
    static void setMaker(Maker maker);
};
