/*
 * Makes background music through the maker installed by setMaker, or a LumoBackgroundAudio when
 * none is installed; the maker sits in a function-local static behind its own mutex.
 */
#include "media/backgroundmusic.h"

#include <mutex>

#include "media/lumobackgroundaudio.h"

namespace {

std::mutex& makerMutex() {
    static std::mutex mutex;
    return mutex;
}

BackgroundMusic::Maker& maker() {
    static BackgroundMusic::Maker current;
    return current;
}

}  // namespace

std::shared_ptr<BackgroundMusic> BackgroundMusic::create(const std::string& audioListPath) {
    Maker current;
    {
        std::lock_guard lock(makerMutex());
        // The maker is copied under the lock and called after the lock is released, so a maker may
        // itself call setMaker.
        current = maker();
    }
    if (current) {
        return current(audioListPath);
    }
    return std::make_shared<LumoBackgroundAudio>(audioListPath);
}

void BackgroundMusic::setMaker(Maker newMaker) {
    std::lock_guard lock(makerMutex());
    maker() = std::move(newMaker);
}
