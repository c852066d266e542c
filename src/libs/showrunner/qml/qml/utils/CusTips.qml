import QtQuick
import QtQuick.Controls.Basic

// A tooltip with a description only, and an arrow under its bottom edge.
Popup {
    id: tips

    property string describe: "上一页"
    property int shortTextWidth: 20
    property int shortTextHeight: 16
    property int textPixelSize: 12

    focus: false
    modal: false
    closePolicy: Popup.NoAutoClose
    height: 50
    topPadding: 10
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    width: describeText.implicitWidth / 0.6

    background: Item {
        Rectangle {
            anchors.fill: parent
            color: "#262729"
            radius: 6
            border.width: 1
            border.color: "#222"
        }
        Rectangle {
            width: 10
            height: 10
            color: "#262729"
            rotation: 45
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height / 2
        }
    }

    contentItem: Item {
        Text {
            id: describeText
            anchors.centerIn: parent
            text: tips.describe
            color: "white"
            font.bold: true
            font.pixelSize: tips.textPixelSize
        }
    }
}
