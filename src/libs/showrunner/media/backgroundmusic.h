#pragma once

// The background music of a solution: made from the solution's audio-list file when the
// solution starts, played at once, and ended when the last holder lets it go. The music is a
// LumoBackgroundAudio; tests may install a maker of their own in its place.

#include <functional>
#include <memory>
#include <string>

class BackgroundMusic {
public:
    using Maker = std::function<std::shared_ptr<BackgroundMusic>(const std::string& audioListPath)>;

    virtual ~BackgroundMusic() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;

    // The music of the audio list at `audioListPath`, playing, made on the calling thread.
    static std::shared_ptr<BackgroundMusic> create(const std::string& audioListPath);
    // Installs the maker, replacing any previous one; an empty one removes it. Any thread.
    static void setMaker(Maker maker);
};
