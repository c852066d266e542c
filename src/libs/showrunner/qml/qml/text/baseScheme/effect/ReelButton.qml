import QtQuick

// Reel from the bottom: the content unrolls upwards behind a mirrored band as percent runs
// 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "fixed"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/reelbuttonExtend.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "band"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/reelbuttonMove.frag.qsb"
    }
}
