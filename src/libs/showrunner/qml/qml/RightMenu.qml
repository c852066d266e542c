import QtQuick
import QtQuick.Controls.Basic

// The right-click menu of a scene root: a mouse area over the whole root (right button only)
// that asks for its text with `requested()` and pops up a menu 120 x 24 with that one entry;
// choosing it emits `chosen()`.
Item {
    id: rightMenu

    property string text: ""

    signal requested()
    signal chosen()

    anchors.fill: parent
    z: 2

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        propagateComposedEvents: true
        onPressed: function (mouse) {
            rightMenu.requested()
            contextMenu.popup(mouse.x, mouse.y)
            mouse.accepted = true
        }
    }

    Menu {
        id: contextMenu
        objectName: "rightMenu"
        width: 120
        padding: 0
        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 24
            color: "#454545"
            border.color: "#808080"
            radius: 3
        }
        MenuItem {
            id: menuItem
            objectName: "rightMenuItem"
            text: rightMenu.text
            width: 120
            height: 24
            contentItem: Text {
                text: menuItem.text
                color: "#FFFFFF"
                font.pixelSize: 12
                verticalAlignment: Text.AlignVCenter
                leftPadding: 8
            }
            background: Rectangle {
                implicitWidth: 120
                implicitHeight: 24
                color: "#454545"
                border.color: "#808080"
                radius: 3
            }
            onTriggered: rightMenu.chosen()
        }
    }
}
