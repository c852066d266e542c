import QtQuick

// Typing: the target's text is taken and emptied, then one more character shows every 400 ms
// until the whole text is there.
Timer {
    id: typing

    property var target
    property string fullText: ""
    property int shown: 0
    readonly property bool complete: shown >= fullText.length

    interval: 400
    repeat: true
    onTriggered: typeStep()

    Component.onCompleted: {
        if (target) {
            fullText = target.text
            target.text = ""
        }
    }

    function typeStep() {
        if (!target || complete) {
            stop()
            return
        }
        ++shown
        target.text = fullText.substring(0, shown)
        if (complete)
            stop()
    }
}
