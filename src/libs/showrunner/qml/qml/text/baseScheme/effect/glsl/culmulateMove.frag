#version 440
// Cumulate, moving layer: the part of the content still arriving.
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
    float p = percent;
    bool shown = true;
    if (dir == 192.0) {
        shown = u < p;
    } else if (dir == 194.0) {
        shown = u >= 1.0 - p;
    } else if (dir == 193.0) {
        shown = v < p;
    } else if (dir == 195.0) {
        shown = v >= 1.0 - p;
    }
    fragColor = shown ? texture(source, qt_TexCoord0) * qt_Opacity : vec4(0.0);
}
