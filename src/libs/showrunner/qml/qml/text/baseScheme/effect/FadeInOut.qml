import QtQuick

// Fade in: colour and alpha grow with percent, 0 to 100 (0 before the first start).
EffectCommon {
    id: effect
    fromValue: 0
    toValue: 100
    restValue: 0

    EffectCommon.Layer {
        objectName: "fade"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/fadeinout.frag.qsb"
    }
}
