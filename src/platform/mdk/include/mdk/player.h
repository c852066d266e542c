#pragma once

// The media kit's player over libmpv: one mpv core and one event thread per player.
//
// Every callback runs on the player's event thread, never while the player holds a lock of its
// own, so a callback may call the player back (set the next media from the current-media
// callback, change the decoders from the prepare callback). Operations may be called from any
// thread; the two drawing operations (setVideoSurfaceSize with a real size, renderVideo) run on
// the thread whose OpenGL context the video is drawn with.
//
// Status contract:
// - prepare loads the media paused. Its callback runs once the media is opened and its streams
//   are known, before any decoder is made, so a decoder change made there governs that media.
//   The player then reaches Paused and reports Prepared.
// - Requesting Playing with the media not loaded (a stream, or after a stop) loads it; Prepared
//   is reported the same way.
// - Playing to the end with no next media reports exactly End, then the state Stopped. With a
//   next media set, the switch is gapless and passes through no Stopped state; every media
//   start, the first included, calls the current-media callback.
// - A media that cannot be opened or played sets Invalid and the state goes to Stopped. So does
//   one the kit refuses to open (see mdk/mediasource.h), at once, without mpv seeing it.
// - Stopping reports the state Stopped and no status.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mdk/mdk_global.h"
#include "mdk/mediatypes.h"

namespace mdk {

// Sets an mpv option for every player made afterwards, after the player's own options (hosts
// and tests: "ao" = "null", "ao" = "pcm" with "ao-pcm-file"). An empty value removes the name.
MDK_EXPORT void setGlobalOption(const std::string& name, const std::string& value);

// The folder in which players made afterwards look for a device to decode video on: "/dev", or
// one a test stands in for it. Without such a device a player decodes in software only.
MDK_EXPORT void setDeviceFolder(const std::string& folder);

class MDK_EXPORT Player {
public:
    Player();
    // Stops the event thread and ends the mpv core. Drawing resources still held are freed
    // here when the thread has their OpenGL context current.
    ~Player();

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // 0 stretches frames to the surface; any other value keeps their aspect ratio.
    void setAspectRatio(float value);

    // Called when a new video frame is ready to draw.
    void setRenderCallback(std::function<void()> callback);
    // Called whenever the current media changes: each media start, the first included.
    void currentMediaChanged(std::function<void()> callback);
    // Called on every state change.
    void onStateChanged(std::function<void(State)> callback);
    // Called on every change of the media status (the answer is not used).
    void onMediaStatusChanged(std::function<bool(MediaStatus)> callback);
    // Drops every callback (prepare and seek completions included) and returns once none runs
    // or can start. Called from within a callback, it does not wait for that callback itself.
    void clearCallbacks();

    // The media that loads next: a path or URL, UTF-8.
    void setMedia(const char* url);
    // Played after the current media without a gap. Only the current and the next media are
    // kept in the play list.
    void setNextMedia(const char* url, std::int64_t startPosition = 0,
                      SeekFlag flags = SeekFlag::FromStart);
    // The part of each media that plays, in milliseconds; 0 and the largest value: all of it.
    void setRange(std::int64_t from, std::int64_t to);
    // Loads the media paused; `callback` (may be empty) receives the start position.
    void prepare(std::int64_t startPosition, SeekFlag flags,
                 std::function<bool(std::int64_t)> callback = nullptr);
    // The streams of the loaded media (empty before a media is opened).
    MediaInfo mediaInfo() const;
    // Decoder names in order of preference. Hardware names ("MFT:d3d=11", "D3D11", "DXVA",
    // "CUDA") give hardware decoding with copy-back where it opens the stream, else software;
    // a list without them decodes in software.
    void setDecoders(MediaType type, const std::vector<std::string>& names);

    // Takes effect without blocking; state() gives the state reached so far.
    void setState(State value);
    State state() const;
    // True once `value` is reached within `timeoutMs` (-1: no limit); false at the time-out,
    // and at once when loading fails, or has failed, while waiting for another state than
    // Stopped.
    bool waitFor(State value, long timeoutMs);

    // Seeks; `callback` receives 0 when done, a negative error code otherwise.
    void seek(std::int64_t position, SeekFlag flags, std::function<void(std::int64_t)> callback);
    // 0.0 to 1.0.
    void setVolume(float value);
    // Audio only: no video stream is decoded.
    void setAudioOnly(bool audioOnly);

    // The size frames are drawn at. -1, -1 frees the drawing resources at the next
    // renderVideo. A real size, given on the drawing thread, makes them there when missing.
    void setVideoSurfaceSize(int width, int height);
    // Draws the current frame into the bound draw framebuffer at the surface size, without
    // waiting for the frame's display time.
    void renderVideo();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace mdk
