#version 440
// Cleavage: bands of the content opened from the centre or the edges; p runs 0 to 100.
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
    bool shown;
    if (p >= 100.0) {
        shown = true;
    } else if (dir == 240.0) {
        shown = v < p / 100.0;
    } else if (dir == 241.0) {
        shown = v >= 1.0 - p / 100.0;
    } else if (dir == 243.0) {
        float q = p / 200.0;
        shown = v < q || v >= 1.0 - q;
    } else {
        float q = p / 200.0;
        shown = v >= 0.5 - q && v < 0.5 + q;
    }
    fragColor = shown ? texture(source, qt_TexCoord0) * qt_Opacity : vec4(0.0);
}
