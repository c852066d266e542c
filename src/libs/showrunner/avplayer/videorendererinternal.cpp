/*
 * Draws the video item with OpenGL 3.3 on the render thread. Qt Quick calls synchronize() while
 * the GUI thread waits; it takes the kit player once and copies the fold geometry when its version
 * changes. createFramebufferObject() runs on each new framebuffer size: it sizes the geometry,
 * builds the GL objects and gives the kit its surface size. render() runs each frame, rebuilding
 * when synchronize() asked for it and then drawing. Without fold the kit draws into the bound
 * framebuffer; with fold it draws into m_fbo's texture, which is then drawn back as quadCount
 * textured quads.
 */
#include "avplayer/videorendererinternal.h"

#include <algorithm>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>

#include <common/spdlogger.h>
#include <mdk/player.h>

#include "avplayer/qmlvideo.h"
#include "avplayer/qmlvideoprivate.h"

namespace {

// Passes each vertex position through with w forced to 1, plus its texture coordinate; locations 0
// and 1 match the attribute pointers set in initGL().
const char* const kVertexShader = R"(#version 330 core
layout (location = 0) in vec4 aPos;
layout (location = 1) in vec2 aTexCoord;
out vec2 TexCoord;
void main()
{
    gl_Position = vec4(aPos.x, aPos.y, aPos.z, 1.0);
    TexCoord = aTexCoord;
}
)";

// Samples the offscreen video texture; the sampler is set to texture unit 0, the unit
// renderVideo() activates.
const char* const kFragmentShader = R"(#version 330 core
out vec4 FragColor;
in vec2 TexCoord;
uniform sampler2D texture1;
void main()
{
    FragColor = texture(texture1, TexCoord);
}
)";

// Size of the buffer shared by the shader and program logs; longer logs are cut to this size.
constexpr int kInfoLogSize = 512;

}  // namespace

// For example, a width of 20000 gives 16384, while 1920 stays 1920; heights are not capped.
int VideoRendererInternal::cappedWidth(int width) {
    return std::min(width, kMaxWidth);
}

VideoRendererInternal::~VideoRendererInternal() {
    LOG_DEBUG("~VideoRendererInternal begin");
    // GL calls are made only while some context is current; without one, the kit and the GL
    // objects are left alone.
    const bool current = QOpenGLContext::currentContext() != nullptr;
    // A negative surface size makes the kit release its renderer's GL resources, which needs this
    // context current.
    if (m_player && current) {
        // The kit's drawing context goes with this OpenGL context, whoever owns the player last.
        m_player->setVideoSurfaceSize(-1, -1);
        m_player->renderVideo();
    }
    // Without resolved entry points no GL function may be called. glFlush() sends the pending
    // commands before the objects are deleted.
    if (current && m_functionsResolved) {
        glFlush();
        releaseGL();
    }
    LOG_DEBUG("~VideoRendererInternal end");
}

// Runs while the GUI thread is blocked, so reading the item's private part does not race with it;
// a null private part leaves the renderer unchanged.
void VideoRendererInternal::synchronize(QQuickFramebufferObject* item) {
    auto* video = static_cast<QMLVideo*>(item);
    QMLVideoPrivate* d = video->d;
    if (d == nullptr) {
        return;
    }
    // Taken once and kept: the shared pointer keeps the kit player alive after the item lets go of
    // it.
    if (!m_player) {
        m_player = d->m_player->kitPlayer();
    }
    // Comparing versions avoids copying the geometry on every frame.
    if (d->m_geometry.version != m_geometryVersion) {
        m_geometry = d->m_geometry;
        m_geometryVersion = d->m_geometry.version;
        applyFramebufferSize();
        // A rebuild is scheduled only when GL objects already exist; before that,
        // createFramebufferObject() builds them from the new geometry.
        m_rebuildGL = m_glReady;
    }
}

// Without fold, source and output follow the framebuffer: a 1920×1080 framebuffer gives a
// 1920×1080 source and output. With fold, the geometry's own sizes stand.
void VideoRendererInternal::applyFramebufferSize() {
    if (!m_geometry.fold) {
        m_geometry.outputWidth = m_geometry.sourceWidth = m_framebufferSize.width();
        m_geometry.outputHeight = m_geometry.sourceHeight = m_framebufferSize.height();
    }
}

// The size is stored and applied before initGL(), so that the fold texture and the kit's surface
// are sized from the new geometry.
QOpenGLFramebufferObject* VideoRendererInternal::createFramebufferObject(const QSize& size) {
    m_framebufferSize = size;
    applyFramebufferSize();
    initGL();
    if (m_player) {
        m_player->setVideoSurfaceSize(cappedWidth(m_geometry.sourceWidth), m_geometry.sourceHeight);
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    format.setTextureTarget(GL_TEXTURE_2D);
    // No depth or stencil attachment, since only colour is drawn; the caller takes the returned
    // object.
    return new QOpenGLFramebufferObject(size, format);
}

void VideoRendererInternal::render() {
    // The flag is cleared first, so a failed initGL() is not repeated each frame; only the next
    // geometry change schedules another rebuild.
    if (m_rebuildGL) {
        m_rebuildGL = false;
        initGL();
        if (m_player) {
            m_player->setVideoSurfaceSize(cappedWidth(m_geometry.sourceWidth),
                                          m_geometry.sourceHeight);
        }
    }
    renderVideo();
}

// glGetError() reports one recorded error per call, so the loop drains them all and later checks
// see only new errors.
void VideoRendererInternal::GLCheckError() {
    GLenum error = glGetError();
    while (error != GL_NO_ERROR) {
        LOG_ERROR("OpenGL Error ERROR：{}", error);
        error = glGetError();
    }
}

// Entry points are resolved once; if that fails nothing is built, m_glReady stays false and
// renderVideo() draws nothing.
void VideoRendererInternal::initGL() {
    if (!m_functionsResolved) {
        m_functionsResolved = initializeOpenGLFunctions();
        if (!m_functionsResolved) {
            LOG_ERROR("VideoRendererInternal: OpenGL 3.3 functions are not available");
            return;
        }
    }
    // The objects of an earlier framebuffer go before the new set is made.
    releaseGL();
    // One log buffer serves both shaders and the program; each failure overwrites it before
    // logging.
    char infoLog[kInfoLogSize] = {};
    GLint success = 0;

    const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertexShader, 1, &kVertexShader, nullptr);
    glCompileShader(vertexShader);
    GLCheckError();
    glGetShaderiv(vertexShader, GL_COMPILE_STATUS, &success);
    if (success == 0) {
        glGetShaderInfoLog(vertexShader, kInfoLogSize, nullptr, infoLog);
        LOG_WARN("ERROR::SHADER::glCompileShader vertexShader:::{}", infoLog);
    }
    const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragmentShader, 1, &kFragmentShader, nullptr);
    glCompileShader(fragmentShader);
    glGetShaderiv(fragmentShader, GL_COMPILE_STATUS, &success);
    if (success == 0) {
        glGetShaderInfoLog(fragmentShader, kInfoLogSize, nullptr, infoLog);
        LOG_ERROR("ERROR::SHADER::glCompileShader fragmentShader：{}", infoLog);
    }
    GLCheckError();
    m_program = glCreateProgram();
    glAttachShader(m_program, vertexShader);
    glAttachShader(m_program, fragmentShader);
    glLinkProgram(m_program);
    GLCheckError();
    glGetProgramiv(m_program, GL_LINK_STATUS, &success);
    if (success == 0) {
        glGetProgramInfoLog(m_program, kInfoLogSize, nullptr, infoLog);
        LOG_ERROR("ERROR::SHADER::glLinkProgram：{}", infoLog);
    }
    // The linked program keeps its code, so the shader objects can be detached and deleted
    // straight away.
    glDetachShader(m_program, vertexShader);
    glDetachShader(m_program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);

    // Each vertex is 5 floats (x, y, z, u, v), a 20-byte stride with the coordinates at byte 12.
    // The buffer holds vertexFloatCount floats of 4 bytes each: two quads of four vertices are 40
    // floats, 160 bytes.
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_geometry.vertexFloatCount * 4),
                 m_geometry.vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    // Set before the fold objects are made, so the non-fold path can draw while m_fbo and
    // m_texture stay 0.
    m_glReady = true;
    if (!m_geometry.fold) {
        return;  // the kit draws straight into the item's framebuffer
    }
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Storage only, with no pixel data, at the capped source width; the kit fills it on each
    // frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cappedWidth(m_geometry.sourceWidth),
                 m_geometry.sourceHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "texture1"), 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Binding GL_FRAMEBUFFER also made m_fbo the draw framebuffer, so this checks the new
    // framebuffer with its texture attached.
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LOG_ERROR("GL_DRAW_FRAMEBUFFER_COMPLETE ERROR");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLCheckError();
}

// Does nothing unless initGL() got as far as setting m_glReady. GL ignores names that are still 0
// (m_fbo and m_texture without fold), and zeroing every name afterwards keeps deleted names from
// being reused.
void VideoRendererInternal::releaseGL() {
    if (!m_glReady) {
        return;
    }
    LOG_DEBUG("~VideoRendererInternal 1");
    glDeleteTextures(1, &m_texture);
    LOG_DEBUG("~VideoRendererInternal 2");
    glDeleteBuffers(1, &m_vbo);
    LOG_DEBUG("~VideoRendererInternal 3");
    glDeleteVertexArrays(1, &m_vao);
    LOG_DEBUG("~VideoRendererInternal 4");
    glDeleteFramebuffers(1, &m_fbo);
    LOG_DEBUG("~VideoRendererInternal 5");
    glDeleteProgram(m_program);
    m_texture = m_vbo = m_vao = m_fbo = m_program = 0;
    m_glReady = false;
}

void VideoRendererInternal::restoreStateAfterKit() {
    // Errors still pending, including any the kit left, are logged first.
    GLCheckError();
    // The kit's drawing leaves its own state behind.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    // The colour mask is reopened on all channels, so the clear and the quads that follow write
    // every component.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// The framebuffer bound on entry is saved so that the fold path can return to it after drawing
// into m_fbo.
void VideoRendererInternal::renderVideo() {
    if (!m_glReady) {
        return;
    }
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_savedFbo);
    // Only logged; drawing goes on.
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LOG_ERROR("fboStatus GL_FRAMEBUFFER NOT COMPLETE");
    }
    const int sourceWidth = cappedWidth(m_geometry.sourceWidth);
    if (!m_geometry.fold) {
        // One frame over the whole framebuffer: the kit draws it there itself.
        glViewport(0, 0, sourceWidth, m_geometry.sourceHeight);
        // With no player the item is cleared to opaque black.
        if (!m_player) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        m_player->renderVideo();
        restoreStateAfterKit();
        return;
    }
    // The kit draws the frame at source size into m_texture; that texture is then drawn into the
    // saved framebuffer at output size.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, sourceWidth, m_geometry.sourceHeight);
    if (m_player) {
        m_player->renderVideo();
    }

    // The kit may change GL state while it draws, so the state is restored after returning to the
    // saved framebuffer and before the quad pass.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFbo));
    restoreStateAfterKit();
    glViewport(0, 0, m_geometry.outputWidth, m_geometry.outputHeight);
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "texture1"), 0);
    glBindVertexArray(m_vao);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Each strip is a fan of four consecutive vertices: with quadCount 2, vertices 0–3 and then
    // 4–7 are drawn.
    for (int i = 0; i < m_geometry.quadCount; ++i) {
        glDrawArrays(GL_TRIANGLE_FAN, 4 * i, 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}
