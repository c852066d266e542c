#pragma once

// The one player class over the media kit, used on the GUI thread by the QML video and audio
// items. It turns the kit's callbacks into a media-status callback and a frame-ready callback,
// keeps a circular queue of URLs that plays gaplessly in audio mode, and offers pause, resume,
// restart, stop with an optional bounded wait, volume and aspect-ratio control.
//
// The kit's callbacks run on its event thread; everything else on the owner's thread, except
// renderFrame and setVideoSurfaceSize, which the video renderer calls on the render thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>
#include <QString>

#include <mdk/mediatypes.h>

namespace mdk {
class Player;
}

class LumoAVPlayer : public QObject {
    Q_OBJECT

public:
    LumoAVPlayer();
    // Clears the kit's callbacks before anything else is released; does not stop playback.
    ~LumoAVPlayer() override;

    virtual bool loadMedia(const QString& url, bool isAsync);
    virtual void setRenderCallback(std::function<void()> callback);
    virtual void renderFrame();

    void setMediaStatusCallback(std::function<void(mdk::MediaStatus)> callback);
    void setAudioMode(bool audioMode);
    // Replaces the queue with a copy of `queue`.
    void setUrlQueue(const std::deque<QString>& queue);
    void play();
    void pause();
    void resume();
    // Back to the start while playing, playing again when stopped; nothing while paused.
    void restart(bool needStop);
    // To `positionMs` from the start of the media, in any state but stopped.
    void seek(std::int64_t positionMs);
    // With `needWait`, waits at most 3000 ms for the stopped state.
    void stop(bool needWait);
    void setVolume(double volume);
    void setKeepAspectRatio();
    void setVideoSurfaceSize(int width, int height);
    // 0 stopped, 1 playing, 2 paused.
    int state() const;

    // Drops the callbacks registered with the kit; returns once none of them runs.
    void clearCallbacks();
    // The kit player, shared with the video renderer so that it outlives a render pass.
    std::shared_ptr<mdk::Player> kitPlayer() const { return m_player; }

protected:
    std::shared_ptr<mdk::Player> m_player;

private:
    void onCurrentMediaChanged();
    void onStateChanged(mdk::State state);

    std::mutex m_queueMutex;
    std::deque<QString> m_urlQueue;
    std::mutex m_callbackMutex;
    std::function<void(mdk::MediaStatus)> m_mediaStatusCallback;
    std::function<void()> m_renderCallback;
    std::atomic<bool> m_audioMode{false};
};
