import QtQuick
import QtQuick.Controls.Basic

// A tooltip with a description above a shortcut-key box, and an arrow under its bottom edge.
Popup {
    id: tips

    property string describe: "上一页"
    property string shortcutKey: "左"
    property int shortTextWidth: 20
    property int shortTextHeight: 16

    focus: false
    modal: false
    closePolicy: Popup.NoAutoClose
    height: 50
    topPadding: 10
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    width: describeText.implicitWidth > keyBox.width ? describeText.implicitWidth / 0.52
                                                      : keyBox.width / 0.64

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

    contentItem: Column {
        spacing: 2
        Text {
            id: describeText
            anchors.horizontalCenter: parent.horizontalCenter
            text: tips.describe
            color: "white"
            font.bold: true
            font.pixelSize: 12
        }
        Item {
            id: keyBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: keyText.implicitWidth / 0.8
            height: tips.shortTextHeight
            Rectangle {
                anchors.fill: parent
                color: "white"
                opacity: 0.2
                radius: 2
            }
            Text {
                id: keyText
                anchors.fill: parent
                text: tips.shortcutKey
                color: "white"
                font.bold: true
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
            }
        }
    }
}
