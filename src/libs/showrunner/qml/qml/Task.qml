import QtQuick
import "text/baseScheme/js/protocolhelper.js" as Protocol

// A task: a rectangle placed by its record's layout in the root (or in a separate spot view);
// it makes the page items of its page list.
CoverRectangle {
    id: task

    property string info: ""

    signal childViewCreated(string name)

    Component.onCompleted: {
        var parentWidth = parent ? parent.width : 0
        var parentHeight = parent ? parent.height : 0
        if (parent && parent.overLengthScreen === true) {
            console.log("current model is overLengthScreen")
            parentWidth = parent.overLengthWidth
            parentHeight = parent.overLengthHeight
        }
        init(parentWidth, parentHeight)
    }

    Component.onDestruction: console.log("task qml onDestruction! id: " + objectName)

    function init(parentWidth, parentHeight) {
        if (info === "")
            return
        var record = JSON.parse(info)
        var layout = record.layout
        var overLength = parent && parent.overLengthScreen === true
        x = Protocol.layoutLength(layout.x, parentWidth)
        width = Protocol.layoutLength(layout.width, parentWidth)
        height = Protocol.layoutLength(layout.height, parentHeight)
        y = overLength ? (parent.height - height) / 2 : Protocol.layoutLength(layout.y, parentHeight)
        z = record.zOrder
        backgroundColor = "#FF000000"
        objectName = String(record.id)
    }

    function readyCreateSpot(taskJson, parentWidth, parentHeight) {
        info = taskJson
        init(parentWidth, parentHeight)
    }

    function createItem(pinfo) {
        var component = Qt.createComponent("page.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("create page:error " + component.errorString())
            return
        }
        var page = component.createObject(task, { pinfo: pinfo })
        if (page !== null)
            childViewCreated(page.objectName)
    }

    function setVisible(v) {
        visible = v
    }

    function setColor(colour) {
        backgroundColor = colour
    }
}
