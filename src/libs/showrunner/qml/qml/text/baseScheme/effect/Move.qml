import QtQuick

// Move: the content slides in from the left (32), top (33), right (34) or bottom (35) as
// percent runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "move"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/move.vert.qsb"
        fragmentShader: "glsl/qsb/backshader.frag.qsb"
    }
}
