#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct mpv_render_context;

namespace mdk {

// Video drawn by mpv's software renderer into memory, then copied into the bound draw
// framebuffer. Chosen where OpenGL itself runs on the CPU (llvmpipe): there mpv's shaders cost
// several times the frame conversion in memory, and the copy into a framebuffer's texture is
// one upload instead of a drawing pass.
//
// Used on the drawing thread, with the OpenGL context of the framebuffer current; release()
// frees its OpenGL objects there.
class SoftwareSurface {
public:
    SoftwareSurface();
    ~SoftwareSurface();

    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    // True when the current OpenGL context draws in software.
    static bool contextIsSoftware();

    // Draws the current frame of `render` (a software render context) into the bound draw
    // framebuffer at width x height, top row at the framebuffer's last row as OpenGL shows it.
    // False when mpv could not draw.
    bool draw(mpv_render_context* render, int width, int height);
    // Frees the memory and the OpenGL objects; the context they were made with is current.
    void release();

private:
    bool renderToMemory(mpv_render_context* render, int width, int height);
    void fillUpload(int width, int height, bool bottomRowFirst);
    bool uploadIntoBoundTexture(int width, int height);
    void blitIntoBoundFramebuffer(int width, int height);

    struct AlignedFree {
        void operator()(std::uint8_t* data) const;
    };
    std::unique_ptr<std::uint8_t, AlignedFree> m_frame;   // as mpv draws it, top row first
    std::unique_ptr<std::uint8_t, AlignedFree> m_upload;  // opaque, in the order uploaded
    std::size_t m_capacity = 0;
    std::size_t m_stride = 0;
    unsigned int m_texture = 0;  // for a target that is not a texture
    unsigned int m_readFramebuffer = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    bool m_failureLogged = false;
};

}  // namespace mdk
