/*
 * Makes a region's media node. An installed maker takes every kind. Without one, SelfDriven gets a
 * VMediaSelfDriven, VideoAsync gets a VMediaVideoAsync, and Base or any other value falls back to
 * VBaseMedia.
 */
#include "media/medianodefactory.h"

#include <mutex>

#include "media/vbasemedia.h"
#include "media/vmediaselfdriven.h"
#include "media/vmediavideoasync.h"
#include "playerbase/jsonserializer/model/scenetree.h"

namespace {

std::mutex& makerMutex() {
    static std::mutex mutex;
    return mutex;
}

MediaNodeFactory::Maker& maker() {
    static MediaNodeFactory::Maker current;
    return current;
}

}  // namespace

VBaseMedia* MediaNodeFactory::create(MediaNodeKind kind, const SceneItemRef& item,
                                     lw::Widget* widget, VObject* parent) {
    Maker current;
    {
        std::lock_guard lock(makerMutex());
        // The copy is taken under the lock and the maker runs outside it, so a slow maker blocks
        // no setMaker, and a maker that calls setMaker itself does not deadlock the non-recursive
        // mutex.
        current = maker();
    }
    if (current) {
        return current(kind, item, widget, parent);
    }
    switch (kind) {
        case MediaNodeKind::SelfDriven:
            return new VMediaSelfDriven(item, widget, parent);
        case MediaNodeKind::VideoAsync:
            return new VMediaVideoAsync(item, widget, parent);
        case MediaNodeKind::Base:
            break;
    }
    return new VBaseMedia(item, widget, parent);
}

void MediaNodeFactory::setMaker(Maker newMaker) {
    std::lock_guard lock(makerMutex());
    maker() = std::move(newMaker);
}
