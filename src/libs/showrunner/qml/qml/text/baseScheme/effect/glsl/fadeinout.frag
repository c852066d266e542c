#version 440
// Fade: colour and alpha multiplied by p / 100; p runs 0 to 100.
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
    fragColor = texture(source, qt_TexCoord0) * qt_Opacity * (percent / 100.0);
}
