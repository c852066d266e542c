import QtQuick
import QtQuick.Templates as T

// A thin scroll bar whose handle shows only while `showScrollBar` is true.
T.ScrollBar {
    id: control

    property color handleNormalColor: "darkCyan"
    property color handleHoverColor: Qt.lighter(handleNormalColor)
    property color handlePressColor: Qt.darker(handleNormalColor)
    property bool showScrollBar: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 1

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 16 : 2
        implicitHeight: control.interactive ? 16 : 2
        radius: 8
        color: control.pressed ? control.handlePressColor
                               : control.hovered ? control.handleHoverColor
                                                 : control.handleNormalColor
        opacity: 0.6
        visible: control.showScrollBar
    }
}
