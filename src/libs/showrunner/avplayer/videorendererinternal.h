#pragma once

#include <memory>

#include <QOpenGLFunctions_3_3_Core>
#include <QQuickFramebufferObject>

#include "avplayer/foldgeometry.h"

namespace mdk {
class Player;
}

// The video item's renderer, on the Qt Quick render thread with the item's OpenGL context
// current. Without fold the kit draws each decoded frame straight into the item's framebuffer.
// With fold it draws into an offscreen texture at the source size, which is then drawn into
// the item's framebuffer as one quad per fold strip.
//
// It keeps its own share of the kit player and a copy of the fold geometry, both taken in
// synchronize() while the GUI thread waits, so that neither the item nor its player need
// outlive it; the kit player's drawing context is freed here, with this OpenGL context.
class VideoRendererInternal : public QQuickFramebufferObject::Renderer,
                              protected QOpenGLFunctions_3_3_Core {
public:
    // Widths given to the texture, the kit's surface and the first viewport stop here.
    static constexpr int kMaxWidth = 16384;
    static int cappedWidth(int width);

    VideoRendererInternal() = default;
    ~VideoRendererInternal() override;

    void render() override;
    QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override;
    void synchronize(QQuickFramebufferObject* item) override;

private:
    void initGL();
    void releaseGL();
    void renderVideo();
    void restoreStateAfterKit();
    void GLCheckError();
    void applyFramebufferSize();

    std::shared_ptr<mdk::Player> m_player;
    FoldGeometry m_geometry;
    int m_geometryVersion = -1;
    QSize m_framebufferSize;
    bool m_functionsResolved = false;
    bool m_glReady = false;
    bool m_rebuildGL = false;
    unsigned int m_fbo = 0;
    unsigned int m_texture = 0;
    unsigned int m_program = 0;
    unsigned int m_vao = 0;
    unsigned int m_vbo = 0;
    int m_savedFbo = 0;
};
