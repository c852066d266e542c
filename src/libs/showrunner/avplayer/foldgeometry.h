#pragma once

#include <vector>

// Where the video item draws its frames: the quads (5 floats per vertex: x, y, z, u, v; four
// vertices per quad, top-left, top-right, bottom-right, bottom-left) and the sizes of the
// output and of the source texture. Without fold one quad covers the whole output and both
// sizes follow the framebuffer.
struct FoldGeometry {
    bool fold = false;  // the sizes below come from the fold, not from the framebuffer
    int quadCount = 1;
    int outputWidth = 0;
    int outputHeight = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int vertexFloatCount = 20;
    std::vector<float> vertices{-1.0f, 1.0f,  0.0f, 0.0f, 1.0f, 1.0f,  1.0f,  0.0f, 1.0f, 1.0f,
                                1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
    int version = 0;  // raised on every change, so that the renderer copies it once
};
