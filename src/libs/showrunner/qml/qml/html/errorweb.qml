import QtQuick

// The offline view of a web item: black, with the network-lost picture in the top right corner.
Rectangle {
    id: errorWeb
    objectName: "errorweb"

    anchors.fill: parent
    color: "black"
    visible: false

    Image {
        objectName: "disconnectedPicture"
        source: "qrc:/picture/network_disconnected.png"
        width: 100
        height: 100
        anchors.top: parent.top
        anchors.topMargin: 28
        anchors.right: parent.right
        anchors.rightMargin: 28
    }
}
