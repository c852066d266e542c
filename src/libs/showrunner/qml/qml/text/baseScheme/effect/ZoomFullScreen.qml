import QtQuick

// Zoom to full screen: the two halves of the content grow from the bottom centre as percent
// runs 1 to 0.
EffectCommon {
    id: effect

    EffectCommon.Layer {
        objectName: "left"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/zoomfullscreenLeft.vert.qsb"
        fragmentShader: "glsl/qsb/zoomfullscreenLeft.frag.qsb"
    }

    EffectCommon.Layer {
        objectName: "right"
        source: effect.sourceObj
        percent: effect.percent
        dir: effect.dir
        vertexShader: "glsl/qsb/zoomfullscreenRight.vert.qsb"
        fragmentShader: "glsl/qsb/zoomfullscreenRight.frag.qsb"
    }
}
