#include "avplayer/qmlvideo.h"

#include <QtQuick/qsgtexture_platform.h>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <common/spdlogger.h>

#include "avplayer/pixelforpixel.h"
#include "avplayer/qmlvideoprivate.h"
#include "avplayer/videorendererinternal.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/settings/playersettings.h"

QMLVideo::QMLVideo(QQuickItem* parent) : QQuickFramebufferObject(parent) {
    // The framebuffer holds the frame as OpenGL draws it, bottom row first. Set before the
    // framebuffer's texture node exists, which reads it once.
    setMirrorVertically(true);
    d = new QMLVideoPrivate(this);
}

QMLVideo::~QMLVideo() {
    LOG_DEBUG("~QMLVideo begin:{}", static_cast<const void*>(this));
    delete d;
    d = nullptr;
}

QQuickFramebufferObject::Renderer* QMLVideo::createRenderer() const {
    return new VideoRendererInternal();
}

namespace {

// The framebuffer's texture, as Qt Quick describes it, has an alpha channel, so the scene blends
// it over whatever lies beneath the item. Once the kit draws into it every pixel is opaque: the
// same OpenGL texture, described without alpha, is drawn without blending. The node deletes the
// texture it holds when its framebuffer goes, as it did the one Qt Quick made.
void drawOpaque(QSGSimpleTextureNode& node, QQuickWindow* window) {
    QSGTexture* made = node.texture();
    if (made == nullptr || !made->hasAlphaChannel()) {
        return;
    }
    auto* gl = made->nativeInterface<QNativeInterface::QSGOpenGLTexture>();
    if (gl == nullptr) {
        return;
    }
    QSGTexture* opaque = QNativeInterface::QSGOpenGLTexture::fromNative(gl->nativeTexture(), window,
                                                                        made->textureSize(), {});
    const bool owned = node.ownsTexture();
    node.setTexture(opaque);
    if (!owned) {
        delete made;
    }
}

}  // namespace

// The framebuffer has the item's size in device pixels: where the item covers the window's
// pixels one for one, the frame is drawn without filtering, as smoothing would change nothing
// there and costs a renderer running on the CPU a good part of each frame.
QSGNode* QMLVideo::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) {
    node = QQuickFramebufferObject::updatePaintNode(node, data);
    auto* texture = dynamic_cast<QSGSimpleTextureNode*>(node);
    if (texture == nullptr || window() == nullptr) {
        return node;
    }
    if (drawnPixelForPixel(itemTransform(nullptr, nullptr), size(),
                           window()->effectiveDevicePixelRatio())) {
        texture->setFiltering(QSGTexture::Nearest);
    }
    if (d->m_frameHandedOver.load()) {
        drawOpaque(*texture, window());
    }
    return node;
}

bool QMLVideo::init(double volume, QString source, QString fold) {
    lw::from_string(fold.toStdString(), d->m_fold);
    QMLVideoPrivate* priv = d;
    d->m_player->setMediaStatusCallback(
        [priv](mdk::MediaStatus status) { priv->transStatus(status); });
    d->m_source = source;
    d->m_volume = volume;
    d->m_player->setRenderCallback([priv] { priv->frameReady(); });
    d->initFoldVideo();
    return true;
}

void QMLVideo::play() {
    if (!d->sourceAllowed()) {
        return;
    }
    d->m_player->loadMedia(d->m_source, true);
    const bool silent = PlayerSettings::getInstance().getVolume() == 0;
    d->m_player->setVolume(silent ? 0.0 : d->m_volume);
    if (VideoPlayer::isNetworkUrl(d->m_source.toStdString())) {
        d->m_player->play();
    }
}

void QMLVideo::stop() {
    d->dropHeldPlay();
    d->m_player->stop(false);
}

void QMLVideo::pause() {
    d->dropHeldPlay();
    d->m_player->pause();
}

void QMLVideo::resume() {
    d->m_player->resume();
}

void QMLVideo::restart(bool needStop) {
    LOG_DEBUG("QMLVideo::restart,needStop:{},currentstate:{}", needStop, d->m_player->state());
    d->m_player->restart(needStop);
}

void QMLVideo::setVolume(float volume) {
    d->m_player->setVolume(volume);
}

void QMLVideo::setKeepAspectRatio() {
    LOG_DEBUG("QMLVideo::setKeepAspectRatio");
    d->m_player->setKeepAspectRatio();
}

QMLVideo::PlayStates QMLVideo::status() const {
    switch (d->m_player->state()) {
        case 0:
            return Stopped;
        case 1:
            return Running;
        case 2:
            return Paused;
        default:
            return PlayNull;
    }
}

QMLVideo::MediaStatus QMLVideo::mediaStatus() const {
    return static_cast<MediaStatus>(d->m_mediaStatus.load());
}

bool QMLVideo::isStream() const {
    return d->m_stream;
}

void QMLVideo::setStream(bool stream) {
    d->m_stream = stream;
}

bool QMLVideo::hasFrame() const {
    return d->m_frameHandedOver.load();
}

void QMLVideo::slotPrepared() {
    LOG_DEBUG("QMLVideoPrivate slotPrepared");
    if (d->m_preparedHandled) {
        return;
    }
    d->m_preparedHandled = true;
    d->m_timer.start(QMLVideoPrivate::kPreparedDelayMs);
}
