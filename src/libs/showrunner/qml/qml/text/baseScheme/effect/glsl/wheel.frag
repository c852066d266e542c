#version 440
// Wheel: a clockwise sweep from twelve o'clock round the centre; p runs 0 to 100.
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
    vec2 d = vec2((u - 0.5) * w, (v - 0.5) * h);
    float angle = degrees(atan(d.x, -d.y));
    if (angle < 0.0) {
        angle += 360.0;
    }
    bool shown = percent >= 100.0 || (percent > 0.0 && angle < 3.6 * percent);
    fragColor = shown ? texture(source, qt_TexCoord0) * qt_Opacity : vec4(0.0);
}
