import QtQuick

// Cumulate: the content piles up from the left (192), top (193), right (194) or bottom
// (195): the part still arriving is drawn stretched, the part in place fixed, as percent runs 1
// to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "fixed"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/culmulateExtend.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "moving"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/culmulateMove.vert.qsb"
        fragmentShader: "glsl/qsb/culmulateMove.frag.qsb"
    }
}
