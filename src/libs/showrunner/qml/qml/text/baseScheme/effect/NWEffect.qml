import QtQuick
import com.lumo.effect 1.0

// The wheel drawn by the painter instead of a shader (machines without fast shaders): the
// content is grabbed once and revealed clockwise as the painted item's percent runs 0 to 1
// over `duration` milliseconds.
Item {
    id: effect

    property int duration: 0
    readonly property alias running: progress.running

    signal animationEnd()

    NWEffectDisplay {
        id: display
        objectName: "paintedWheel"
        anchors.fill: parent
        type: NWEffectDisplay.Wheel
        onImageReady: progress.restart()
    }

    NumberAnimation {
        id: progress
        target: display
        property: "percent"
        from: 0
        to: 1
        duration: effect.duration > 0 ? effect.duration : 0
        loops: 1
        onFinished: effect.animationEnd()
    }

    // The view is not drawn from: its item is grabbed a frame later, once laid out.
    Timer {
        id: grabLater
        interval: 16
        repeat: false
        onTriggered: display.start()
    }

    function prepare(item) {
        progress.stop()
        display.percent = 0
        display.source = item
        width = item ? item.width : 0
        height = item ? item.height : 0
    }

    function startItemEffect(view) {
        view.visible = false
        prepare(view.sourceItem)
        grabLater.restart()
    }

    function start(image) {
        prepare(image)
        display.start()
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
        grabLater.stop()
        progress.stop()
    }
}
