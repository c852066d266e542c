import QtQuick

// Wheel: a clockwise sweep from twelve o'clock round the centre; percent runs 0 to 100 (the
// content is hidden at 0).
EffectCommon {
    id: effect
    fromValue: 0
    toValue: 100
    restValue: 0

    EffectCommon.Layer {
        objectName: "wheel"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/wheel.frag.qsb"
    }
}
