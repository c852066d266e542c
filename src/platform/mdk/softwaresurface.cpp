/*
 * Draws an mpv video frame when OpenGL runs in software, by having mpv render into CPU memory and
 * then moving those pixels into whatever target is bound for drawing. draw first renders into
 * m_frame. It then tries to write a copy straight into the colour texture of the bound
 * framebuffer, and otherwise uploads into a texture of its own and blits that across. m_frame and
 * m_upload are 64-byte aligned, share one stride and capacity, and only ever grow. UnpackState
 * brackets each upload so the caller's texture and unpack settings come back unchanged. release
 * deletes the GL objects only when a context is current.
 */
#include "softwaresurface.h"

#include <cstdlib>
#include <cstring>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <mpv/render.h>

#include <common/spdlogger.h>

namespace mdk {

namespace {

constexpr std::size_t kAlignment = 64;  // mpv's fast conversion wants lines and data on 64 bytes
constexpr int kBytesPerPixel = 4;
constexpr std::uint32_t kOpaque = 0xff000000u;  // the fourth byte of an "rgb0" pixel, read as one
                                                // little-endian word

// The texture binding and pixel unpacking state the copies change, put back when they are done.
class UnpackState {
public:
    // Saves the caller's settings first, then unbinds any pixel unpack buffer so that upload
    // pointers are read as client memory rather than as buffer offsets. Alignment 4 matches the
    // 4-byte pixels; row length is left for the caller to set to the stride.
    explicit UnpackState(QOpenGLExtraFunctions* f) : m_f(f) {
        f->glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        f->glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &m_unpackBuffer);
        f->glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_alignment);
        f->glGetIntegerv(GL_UNPACK_ROW_LENGTH, &m_rowLength);
        f->glGetIntegerv(GL_UNPACK_SKIP_ROWS, &m_skipRows);
        f->glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &m_skipPixels);
        f->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        f->glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        f->glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        f->glPixelStorei(GL_UNPACK_ALIGNMENT, kBytesPerPixel);
    }
    // Also restores the texture binding, since callers bind their own texture after constructing
    // this.
    ~UnpackState() {
        m_f->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
        m_f->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(m_unpackBuffer));
        m_f->glPixelStorei(GL_UNPACK_ALIGNMENT, m_alignment);
        m_f->glPixelStorei(GL_UNPACK_ROW_LENGTH, m_rowLength);
        m_f->glPixelStorei(GL_UNPACK_SKIP_ROWS, m_skipRows);
        m_f->glPixelStorei(GL_UNPACK_SKIP_PIXELS, m_skipPixels);
    }
    UnpackState(const UnpackState&) = delete;
    UnpackState& operator=(const UnpackState&) = delete;

private:
    QOpenGLExtraFunctions* m_f;
    GLint m_texture = 0;
    GLint m_unpackBuffer = 0;
    GLint m_alignment = 4;
    GLint m_rowLength = 0;
    GLint m_skipRows = 0;
    GLint m_skipPixels = 0;
};

// aligned_alloc needs a size that is a multiple of the alignment; renderToMemory's stride is a
// multiple of 64, so stride times height always is. It returns null on failure.
std::uint8_t* allocateAligned(std::size_t bytes) {
    return static_cast<std::uint8_t*>(std::aligned_alloc(kAlignment, bytes));
}

}  // namespace

// Memory from aligned_alloc is released with free.
void SoftwareSurface::AlignedFree::operator()(std::uint8_t* data) const {
    std::free(data);
}

SoftwareSurface::SoftwareSurface() = default;

SoftwareSurface::~SoftwareSurface() = default;

// Software rendering is recognised only by "llvmpipe" appearing in the GL_RENDERER string; with no
// current context the answer is false.
bool SoftwareSurface::contextIsSoftware() {
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    if (gl == nullptr) {
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(gl->functions()->glGetString(GL_RENDERER));
    return renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
}

// Returns false, drawing nothing, for an empty size or when mpv could not render. Once rendering
// succeeds, one of the two copies always runs.
bool SoftwareSurface::draw(mpv_render_context* render, int width, int height) {
    if (width <= 0 || height <= 0 || !renderToMemory(render, width, height)) {
        return false;
    }
    if (!uploadIntoBoundTexture(width, height)) {
        blitIntoBoundFramebuffer(width, height);
    }
    return true;
}

bool SoftwareSurface::renderToMemory(mpv_render_context* render, int width, int height) {
    // The stride rounds each line up to 64 bytes: width 1001 gives 4004 bytes, then (4004 + 63) /
    // 64 * 64 = 4032.
    m_stride = (static_cast<std::size_t>(width) * kBytesPerPixel + kAlignment - 1) / kAlignment *
               kAlignment;
    const std::size_t bytes = m_stride * static_cast<std::size_t>(height);
    // A smaller frame reuses the existing buffers; a larger one replaces both.
    if (bytes > m_capacity) {
        m_frame.reset(allocateAligned(bytes));
        m_upload.reset(allocateAligned(bytes));
        // If either allocation failed, capacity drops to 0, so the next frame tries again.
        m_capacity = (m_frame && m_upload) ? bytes : 0;
        if (m_capacity == 0) {
            LOG_ERROR("mdk::Player: no memory for a {}x{} video frame", width, height);
            return false;
        }
    }
    int size[2] = {width, height};
    int block = 0;  // no waiting for the frame's display time
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &m_stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, m_frame.get()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const int result = mpv_render_context_render(render, params);
    if (result < 0) {
        if (!m_failureLogged) {  // once, not thirty times a second
            LOG_ERROR("mdk::Player: the video frame could not be drawn: {}",
                      mpv_error_string(result));
            m_failureLogged = true;
        }
        return false;
    }
    // Cleared so that a later failure after a success is logged again.
    m_failureLogged = false;
    return true;
}

// mpv leaves the fourth byte of each pixel undefined (and 0 in the bars beside a frame whose
// aspect ratio is kept): the copy makes every pixel opaque, as the OpenGL renderer draws them.
void SoftwareSurface::fillUpload(int width, int height, bool bottomRowFirst) {
    // Row y of m_frame goes to row `line` of m_upload. When flipped with height 3, row 0 lands in
    // row 2 and row 2 in row 0; padding bytes past width are not written.
    for (int y = 0; y < height; ++y) {
        const int line = bottomRowFirst ? height - 1 - y : y;
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            m_frame.get() + m_stride * static_cast<std::size_t>(y));
        auto* to = reinterpret_cast<std::uint32_t*>(m_upload.get() +
                                                    m_stride * static_cast<std::size_t>(line));
        for (int x = 0; x < width; ++x) {
            // The OR sets the fourth byte to 0xff and leaves the three colour bytes as they are.
            to[x] = from[x] | kOpaque;
        }
    }
}

// The framebuffers the video item draws into have a 2D texture as their colour: the frame
// goes straight into it, bottom row first.
bool SoftwareSurface::uploadIntoBoundTexture(int width, int height) {
    // A current context is a precondition here, and in blitIntoBoundFramebuffer.
    QOpenGLExtraFunctions* f = QOpenGLContext::currentContext()->extraFunctions();
    GLint framebuffer = 0;
    f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // Framebuffer 0 is the window's own and has no texture to write into.
    if (framebuffer == 0) {
        return false;
    }
    GLint type = GL_NONE;
    GLint texture = 0;
    GLint level = -1;
    f->glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_TEXTURE) {
        return false;
    }
    f->glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    f->glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                             GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
    // Only mip level 0 is handled, as that is the level the upload writes.
    if (level != 0) {
        return false;
    }
    // Created before the bind below so that the caller's texture binding is restored.
    UnpackState state(f);
    f->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    f->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    f->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    // A larger texture is accepted; only its lower-left width by height region is overwritten.
    if (textureWidth < width || textureHeight < height) {
        return false;
    }
    // Bottom row first because texture row 0 is the bottom of the image.
    fillUpload(width, height, true);
    // Row length in pixels makes GL skip each line's padding, e.g. a 4032-byte stride gives 1008.
    f->glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(m_stride / kBytesPerPixel));
    f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                       m_upload.get());
    return true;
}

// Any other target (the window's own framebuffer, a render buffer): the frame goes into a
// texture of ours, top row first, and is copied across upside down.
void SoftwareSurface::blitIntoBoundFramebuffer(int width, int height) {
    QOpenGLExtraFunctions* f = QOpenGLContext::currentContext()->extraFunctions();
    GLint readFramebuffer = 0;
    f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // The blit obeys the scissor test, so the test is switched off for it and switched back on
    // afterwards.
    const GLboolean scissor = f->glIsEnabled(GL_SCISSOR_TEST);
    fillUpload(width, height, false);
    {
        UnpackState state(f);
        // The texture and the read framebuffer are created together, lazily, on the first
        // fallback, and stay alive until release.
        if (m_texture == 0) {
            f->glGenTextures(1, &m_texture);
            f->glGenFramebuffers(1, &m_readFramebuffer);
        }
        f->glBindTexture(GL_TEXTURE_2D, m_texture);
        f->glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(m_stride / kBytesPerPixel));
        // Storage is reallocated only when the size changes; otherwise the existing storage is
        // overwritten.
        if (width != m_textureWidth || height != m_textureHeight) {
            f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            m_upload.get());
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            m_textureWidth = width;
            m_textureHeight = height;
        } else {
            f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                               m_upload.get());
        }
    }
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    f->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture,
                              0);
    f->glDisable(GL_SCISSOR_TEST);
    // The destination rectangle runs from y = height down to 0, which flips the top-row-first
    // texture onto the currently bound draw framebuffer at its origin.
    f->glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor == GL_TRUE) {
        f->glEnable(GL_SCISSOR_TEST);
    }
    // Only the read binding is restored; the draw framebuffer was never changed.
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
}

void SoftwareSurface::release() {
    // Without a current context the GL names are simply forgotten, and the CPU buffers are freed
    // either way.
    if (m_texture != 0 && QOpenGLContext::currentContext() != nullptr) {
        QOpenGLExtraFunctions* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glDeleteFramebuffers(1, &m_readFramebuffer);
        f->glDeleteTextures(1, &m_texture);
    }
    m_texture = m_readFramebuffer = 0;
    m_textureWidth = m_textureHeight = 0;
    m_frame.reset();
    m_upload.reset();
    m_capacity = 0;
}

}  // namespace mdk
