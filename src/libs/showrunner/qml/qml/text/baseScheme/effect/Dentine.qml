import QtQuick

// Dentine: 8 vertical strips, the odd ones rising from below and the even ones descending
// from above, as percent runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "rising"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/dentineUp.vert.qsb"
        fragmentShader: "glsl/qsb/dentineUp.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "descending"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/dentineDown.vert.qsb"
        fragmentShader: "glsl/qsb/dentineDown.frag.qsb"
    }
}
