import QtQuick

// What every shader transition shares: the record ("type" is the variant, `dir`), the progress
// `percent` animated once from `fromValue` to `toValue` over the record's "duration", the
// content it draws (`sourceObj`: an image, or the host's texture view of an item) and the layer
// type its shader effects are made of. Until the first start it shows nothing; after the
// animation it keeps showing the whole content.
Item {
    id: effect

    property var inAnimation
    property int dir: inAnimation ? Number(inAnimation.type) : 0
    property real fromValue: 1
    property real toValue: 0
    // The value before the first start.
    property real restValue: toValue
    property real percent: restValue
    property var sourceObj: null
    // The content is a texture view of an item (true) or an image (false).
    property bool isItemSource: false
    readonly property alias running: progress.running

    signal animationEnd()

    clip: true

    NumberAnimation {
        id: progress
        target: effect
        property: "percent"
        from: effect.fromValue
        to: effect.toValue
        duration: effect.inAnimation && effect.inAnimation.duration > 0
                  ? effect.inAnimation.duration : 0
        loops: 1
        onFinished: effect.animationEnd()
    }

    // The content is an image: the effect takes its size.
    function start(image) {
        isItemSource = false
        sourceObj = image
        width = image.width
        height = image.height
        progress.restart()
    }

    // The content is the host's texture view: the effect takes the size of the viewed item.
    function startItemEffect(view) {
        isItemSource = true
        sourceObj = view
        width = view.sourceItem ? view.sourceItem.width : 0
        height = view.sourceItem ? view.sourceItem.height : 0
        progress.restart()
    }

    function pause() {
        if (progress.running)
            progress.pause()
    }

    function resume() {
        if (progress.paused)
            progress.resume()
    }

    function stop() {
        progress.stop()
    }

    function restart() {
        percent = fromValue
        progress.restart()
    }

    // One shader layer over the content, filling the effect; its uniforms follow the effect.
    component Layer: ShaderEffect {
        property var source: null
        property real percent: 0
        property real dir: 0
        property real w: width
        property real h: height
        property real edge: 0

        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: source !== null && source !== undefined
    }
}
