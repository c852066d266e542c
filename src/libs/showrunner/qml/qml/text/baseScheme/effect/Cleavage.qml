import QtQuick

// Cleavage: the content opens as bands from the centre (177, 242, 244, 245 and by default),
// from the top (240), from the bottom (241) or from both edges (243); percent runs 0 to 100 in
// whole numbers.
EffectCommon {
    id: effect
    fromValue: 0
    toValue: 100

    EffectCommon.Layer {
        objectName: "cleavage"
        source: effect.sourceObj
        percent: Math.floor(effect.percent)
        dir: effect.dir
        fragmentShader: "glsl/qsb/cleavage.frag.qsb"
    }
}
