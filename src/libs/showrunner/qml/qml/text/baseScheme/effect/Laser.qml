import QtQuick

// Laser: the content is drawn in from the left (208), top (209), right (210) or bottom (211)
// as a streak 30 times its size that settles into place as percent runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "fixed"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        edge: effect.isItemSource ? 20 : 0
        fragmentShader: "glsl/qsb/laserExtend.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "stretched"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        edge: effect.isItemSource ? 0 : 10
        vertexShader: "glsl/qsb/laserStretch.vert.qsb"
        fragmentShader: "glsl/qsb/laserStretch.frag.qsb"
    }
}
