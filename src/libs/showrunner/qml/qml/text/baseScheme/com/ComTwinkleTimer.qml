import QtQuick

// Blinking: the target is shown for 700 ms and hidden for 300 ms, in turn, while running.
Timer {
    id: twinkle

    property var target

    interval: 700
    repeat: true
    onTriggered: blinkStep()

    function blinkStep() {
        if (!target)
            return
        if (target.visible) {
            target.visible = false
            interval = 300
        } else {
            target.visible = true
            interval = 700
        }
    }
}
