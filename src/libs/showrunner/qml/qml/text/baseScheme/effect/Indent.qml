import QtQuick

// Indent: one edge (48 left, 49 top, 50 right, 51 bottom) or two (52 top and bottom, 53 left
// and right) pushed out by 20 times the size, so that the content starts stretched and settles
// as percent runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "indent"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/indent.vert.qsb"
        fragmentShader: "glsl/qsb/backshader.frag.qsb"
    }
}
