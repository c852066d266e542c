import QtQuick

// A picture button with a faint hover shadow and an optional tooltip shown above it.
Item {
    id: button

    property url buttonIcon
    property var tip: null
    property int enterShadowRadius: 3
    property int enterShadowWidth: 28
    property int enterShadowHeight: 28
    property bool enterShadowAllowVisible: false
    property bool buttonEnable: true

    signal btnClicked()
    signal enter()
    signal exit()

    opacity: buttonEnable ? 1.0 : 0.3

    Rectangle {
        id: shadow
        anchors.centerIn: parent
        width: button.enterShadowWidth
        height: button.enterShadowHeight
        radius: button.enterShadowRadius
        color: "#FFFFFF"
        opacity: 0.1
        visible: button.enterShadowAllowVisible || mouseArea.containsMouse
    }

    Image {
        anchors.centerIn: parent
        source: button.buttonIcon
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.buttonEnable
        onEntered: {
            button.enter()
            if (button.tip) {
                button.tip.parent = button
                button.tip.x = (button.width - button.tip.width) / 2
                button.tip.y = shadow.y - 10 - button.tip.height
                button.tip.open()
            }
        }
        onExited: {
            button.exit()
            if (button.tip)
                button.tip.close()
        }
        onClicked: {
            console.log("onClicked")
            button.btnClicked()
        }
    }
}
