import QtQuick

// Louver: 20 slats, horizontal (96) or vertical (97), each filling from its top or left edge
// as percent runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "louver"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/louver.frag.qsb"
    }
}
