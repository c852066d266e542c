import QtQuick

// Reel from the top: the content unrolls downwards behind a mirrored band as percent runs
// 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "fixed"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/reeltopExtend.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "band"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        fragmentShader: "glsl/qsb/reeltopMove.frag.qsb"
    }
}
