/*
 * Wraps an mdk::Player. The constructor routes the player's render and media-status notices to
 * callbacks stored under m_callbackMutex; each callback is copied out and called without the lock
 * held. A URL queue, guarded by m_queueMutex, rotates: each URL taken from the front goes to the
 * back. In audio mode each change of current media queues the next URL as the next media, so the
 * list loops. The player reaching Stopped is reported to the media-status callback as End.
 */
#include "avplayer/lumoavplayer.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>
#include <mdk/player.h>

namespace {

constexpr long kStopWaitMs = 3000;
// The smallest float step: any value other than 0 keeps the frames' aspect ratio.
constexpr float kKeepAspectRatio = 1.1920929e-07f;

}  // namespace

LumoAVPlayer::LumoAVPlayer() : m_player(std::make_shared<mdk::Player>()) {
    LOG_DEBUG("LumoAVPlayer:LumoAVPlayer construct begin:{}", static_cast<const void*>(this));
    // Frames start without their aspect ratio kept, until setKeepAspectRatio is called.
    m_player->setAspectRatio(0);
    m_player->setRenderCallback([this] {
        // Copied under the lock and called outside it, so the callback may itself replace the
        // callbacks without waiting on the mutex.
        std::function<void()> callback;
        {
            std::lock_guard lock(m_callbackMutex);
            callback = m_renderCallback;
        }
        if (callback) {
            callback();
        }
    });
    m_player->currentMediaChanged([this] { onCurrentMediaChanged(); });
    m_player->onStateChanged([this](mdk::State state) { onStateChanged(state); });
    m_player->onMediaStatusChanged([this](mdk::MediaStatus status) {
        std::function<void(mdk::MediaStatus)> callback;
        {
            std::lock_guard lock(m_callbackMutex);
            callback = m_mediaStatusCallback;
        }
        if (callback) {
            callback(status);
        }
        return true;
    });
}

LumoAVPlayer::~LumoAVPlayer() {
    LOG_DEBUG("LumoAVPlayer:~LumoAVPlayer relese :{}", static_cast<const void*>(this));
    // The lambdas registered in the constructor capture this, so they are cleared before the
    // object goes.
    clearCallbacks();
}

bool LumoAVPlayer::loadMedia(const QString& url, bool isAsync) {
    return false;
}

void LumoAVPlayer::setRenderCallback(std::function<void()> callback) {
    std::lock_guard lock(m_callbackMutex);
    m_renderCallback = std::move(callback);
}

void LumoAVPlayer::renderFrame() {
    m_player->renderVideo();
}

void LumoAVPlayer::setMediaStatusCallback(std::function<void(mdk::MediaStatus)> callback) {
    std::lock_guard lock(m_callbackMutex);
    m_mediaStatusCallback = std::move(callback);
}

void LumoAVPlayer::setAudioMode(bool audioMode) {
    m_audioMode.store(audioMode);
    m_player->setAudioOnly(audioMode);
}

void LumoAVPlayer::setUrlQueue(const std::deque<QString>& queue) {
    std::lock_guard lock(m_queueMutex);
    // Assigning the queue to itself is skipped.
    if (&queue != &m_urlQueue) {
        m_urlQueue = queue;
    }
}

void LumoAVPlayer::play() {
    QString url;
    {
        std::lock_guard lock(m_queueMutex);
        // Rotates the queue: [a, b, c] plays a and leaves [b, c, a].
        if (!m_urlQueue.empty()) {
            url = m_urlQueue.front();
            m_urlQueue.pop_front();
            m_urlQueue.push_back(url);
        }
    }
    // With an empty queue no media is set, and the current media is only set to play.
    if (!url.isNull()) {
        m_player->setMedia(url.toUtf8().constData());
    }
    m_player->setState(mdk::State::Playing);
}

void LumoAVPlayer::pause() {
    const mdk::State state = m_player->state();
    LOG_DEBUG("LumoAVPlayer::pause state is {}", static_cast<int>(state));
    // Only a playing player is paused; any other state is left as it is.
    if (state == mdk::State::Playing) {
        m_player->setState(mdk::State::Paused);
    }
}

void LumoAVPlayer::resume() {
    const mdk::State state = m_player->state();
    LOG_DEBUG("LumoAVPlayer::resume state is {}", static_cast<int>(state));
    if (state != mdk::State::Playing) {
        m_player->setState(mdk::State::Playing);
    }
}

void LumoAVPlayer::restart(bool needStop) {
    const mdk::State state = m_player->state();
    // Playing restarts from position 0 and Stopped starts playing; Paused is left as it is.
    if (state == mdk::State::Playing) {
        seek(0);
    } else if (state == mdk::State::Stopped) {
        m_player->setState(mdk::State::Playing);
    }
}

void LumoAVPlayer::seek(std::int64_t positionMs) {
    m_player->seek(positionMs, mdk::SeekFlag::FromStart,
                   [](std::int64_t result) { LOG_DEBUG("LumoAVPlayer::seek ret:{}", result); });
}

void LumoAVPlayer::stop(bool needWait) {
    const std::int64_t begin = LumoTime::getCurrentMilliseconds();
    m_player->setState(mdk::State::Stopped);
    if (!needWait) {
        return;
    }
    // Waits up to 3000 ms for Stopped, and on timeout logs the time spent and the state reached.
    const bool reached = m_player->waitFor(mdk::State::Stopped, kStopWaitMs);
    if (!reached) {
        LOG_ERROR("LumoAVPlayer::stop needwait:{} timeoutMs:{} waitResult:{} cost:{} state:{}",
                  needWait, kStopWaitMs, reached, LumoTime::getCurrentMilliseconds() - begin,
                  static_cast<int>(m_player->state()));
    }
}

void LumoAVPlayer::setVolume(double volume) {
    LOG_DEBUG("LumoAVPlayer::setVolume:{}", volume);
    m_player->setVolume(static_cast<float>(volume));
}

void LumoAVPlayer::setKeepAspectRatio() {
    if (m_player) {
        m_player->setAspectRatio(kKeepAspectRatio);
    }
}

void LumoAVPlayer::setVideoSurfaceSize(int width, int height) {
    m_player->setVideoSurfaceSize(width, height);
}

int LumoAVPlayer::state() const {
    return static_cast<int>(m_player->state());
}

void LumoAVPlayer::clearCallbacks() {
    m_player->clearCallbacks();
}

void LumoAVPlayer::onCurrentMediaChanged() {
    LOG_DEBUG("LumoAVPlayer::currentMediaChanged");
    // Outside audio mode the player is given no next media.
    if (!m_audioMode.load()) {
        return;
    }
    QString next;
    {
        std::lock_guard lock(m_queueMutex);
        if (m_urlQueue.empty()) {
            return;
        }
        next = m_urlQueue.front();
        m_urlQueue.pop_front();
        m_urlQueue.push_back(next);
    }
    // With a queue of [b, c, a], b becomes the next media and the queue becomes [c, a, b].
    m_player->setNextMedia(next.toUtf8().constData(), 0, mdk::SeekFlag::FromStart);
}

void LumoAVPlayer::onStateChanged(mdk::State state) {
    LOG_DEBUG("LumoAVPlayer::onStateChanged:{}", static_cast<int>(state));
    if (state != mdk::State::Stopped) {
        return;
    }
    std::function<void(mdk::MediaStatus)> callback;
    {
        std::lock_guard lock(m_callbackMutex);
        callback = m_mediaStatusCallback;
    }
    if (callback) {
        // Reaching Stopped is reported as End, so the listener hears an end whether the media
        // finished or was stopped.
        callback(mdk::End);
    }
}
