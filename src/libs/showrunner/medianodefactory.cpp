/*
 * Keeps one process-wide maker behind a mutex and hands each node request to it.
 */
#include "medianodefactory.h"

#include <mutex>

#include <common/spdlogger.h>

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

VBaseMedia* MediaNodeFactory::create(MediaNodeKind kind, QObject* item, lw::Widget* widget,
                                     VObject* parent) {
    Maker current;
    {
        std::lock_guard lock(makerMutex());
        // The maker is copied under the lock and called outside it. A maker may therefore take its
        // time or call setMaker itself, and a replacement made meanwhile affects only later calls.
        current = maker();
    }
    if (!current) {
        LOG_ERROR("no media node maker installed, widget item not played");
        return nullptr;
    }
    return current(kind, item, widget, parent);
}

void MediaNodeFactory::setMaker(Maker newMaker) {
    std::lock_guard lock(makerMutex());
    maker() = std::move(newMaker);
}
