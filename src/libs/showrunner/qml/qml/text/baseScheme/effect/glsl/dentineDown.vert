#version 440
// Dentine, descending teeth: shifted up by h p (p 1 to 0).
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
    pos.y -= h * percent;
    gl_Position = qt_Matrix * pos;
}
