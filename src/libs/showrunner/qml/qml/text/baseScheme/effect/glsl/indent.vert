#version 440
// Indent: one edge (or two) pushed out by 20 times the size times p (1 to 0).
layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 qt_TexCoord0;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float percent;  // the animated progress
    float dir;      // the transition code
    float w;        // the effect's width in pixels
    float h;        // the effect's height in pixels
    float edge;     // an overlap in pixels (laser)
};
out gl_PerVertex { vec4 gl_Position; };

void main() {
    qt_TexCoord0 = qt_MultiTexCoord0;
    float R = qt_MultiTexCoord0.x;  // 1 at the right-hand corners
    float B = qt_MultiTexCoord0.y;  // 1 at the bottom corners
    vec4 pos = qt_Vertex;
    bool left = dir == 48.0 || dir == 53.0;
    bool top = dir == 49.0 || dir == 52.0;
    bool right = dir == 50.0 || dir == 53.0;
    bool bottom = dir == 51.0 || dir == 52.0;
    if (left && R == 0.0) {
        pos.x = -20.0 * w * percent;
    }
    if (right && R == 1.0) {
        pos.x = w + 20.0 * w * percent;
    }
    if (top && B == 0.0) {
        pos.y = -20.0 * h * percent;
    }
    if (bottom && B == 1.0) {
        pos.y = h + 20.0 * h * percent;
    }
    gl_Position = qt_Matrix * pos;
}
