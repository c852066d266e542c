import QtQuick

// Extend: the whole content squeezed towards an edge (16 left, 17 top, 18 right, 19 bottom),
// the centre (20) or a centre line (21 vertical, 22 horizontal) and growing back as percent runs
// 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "extend"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/extend.vert.qsb"
        fragmentShader: "glsl/qsb/backshader.frag.qsb"
    }
}
