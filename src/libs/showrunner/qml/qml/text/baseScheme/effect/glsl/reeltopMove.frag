#version 440
// Reel from the top, rolling band: from v = 1 - p, s high, mirrored about its middle line.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float percent;  // the animated progress
    float dir;      // the transition code
    float w;        // the effect's width in pixels
    float h;        // the effect's height in pixels
    float edge;     // an overlap in pixels (laser)
};
layout(binding = 1) uniform sampler2D source;

void main() {
    float u = qt_TexCoord0.x;
    float v = qt_TexCoord0.y;
    float s = percent < 0.16 ? percent / 2.0 : 0.08;
    float top = 1.0 - percent;
    bool shown = v >= top && v < top + s;
    fragColor = shown ? texture(source, vec2(u, 2.0 * top + s - v)) * qt_Opacity : vec4(0.0);
}
