#pragma once

// The one place where a region makes the media node of a widget item: a VBaseMedia, a
// VMediaSelfDriven or a VMediaVideoAsync by the kind the region chose. Tests may install a
// maker of their own in place of these classes.

#include <functional>

#include "node/sceneitemref.h"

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
    using Maker = std::function<VBaseMedia*(MediaNodeKind kind, const SceneItemRef& item,
                                            lw::Widget* widget, VObject* parent)>;

    // Makes the node (its constructor lists it in `parent`), through the installed maker when
    // there is one.
    static VBaseMedia* create(MediaNodeKind kind, const SceneItemRef& item, lw::Widget* widget,
                              VObject* parent);
    // Installs the maker, replacing any previous one; an empty one removes it. Any thread.
    static void setMaker(Maker maker);
};
