import QtQuick
import "../utils"

// The volume slider: a sound button (muting and unmuting) and a track with a round handle.
Item {
    id: slider

    property real value: 100
    property real lastValue: 100
    property real sliderRange: Math.max(1, track.width - handle.width)

    signal soundChanged(int value)

    width: 132
    height: 20

    ImageButton {
        id: soundButton
        objectName: "soundButton"
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        enterShadowWidth: 20
        enterShadowHeight: 20
        buttonIcon: "qrc:/picture/sound.png"
        onBtnClicked: slider.onSoundBtnClicked()
    }

    Item {
        id: track
        objectName: "soundTrack"
        x: soundButton.width + 12
        width: 100
        height: 15
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: "#555555"
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: handle.x + handle.width / 2
            height: 4
            radius: 2
            color: "white"
        }
        Rectangle {
            id: hoverRing
            anchors.centerIn: handle
            width: handle.width + 6
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: 1
            visible: trackArea.containsMouse
        }
        Rectangle {
            id: handle
            anchors.verticalCenter: parent.verticalCenter
            x: slider.sliderRange
            width: 12
            height: 12
            radius: 6
            color: "white"
        }
        MouseArea {
            id: trackArea
            anchors.fill: parent
            hoverEnabled: true
            onPressed: function (mouse) { slider.applyValue(mouse.x / track.width * 100, true) }
            onPositionChanged: function (mouse) {
                if (pressed)
                    slider.applyValue(mouse.x / track.width * 100, true)
            }
        }
    }

    function applyValue(newValue, updateHandleX) {
        value = Math.max(0, Math.min(100, newValue))
        if (updateHandleX !== false)
            handle.x = sliderRange * value / 100
        soundChanged(Math.round(value))
        soundButton.buttonIcon = value === 0 ? "qrc:/picture/mute.png" : "qrc:/picture/sound.png"
    }

    function onSoundBtnClicked() {
        if (String(soundButton.buttonIcon) === "qrc:/picture/sound.png") {
            lastValue = value
            applyValue(0, true)
        } else {
            applyValue(lastValue, true)
        }
    }
}
