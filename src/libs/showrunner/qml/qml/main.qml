import QtQuick
import com.lumo.qmlCallQtCommon 1.0

// The root of the player's scene. The schedule node asks it for task items by record; every
// item it makes is announced with childViewCreated(object name).
CoverRectangle {
    id: root

    objectName: "rootqml"
    x: 0
    y: 0
    width: 400
    height: 400
    backgroundColor: "#384147"
    visible: true

    property bool showTitle: false
    property string titleString: ""
    property int overLengthWidth: 0
    property int overLengthHeight: 0
    property bool overLengthScreen: false
    property var object
    property var component
    property string contextStr: ""

    signal childViewCreated(string name)
    signal setQuickViewVisible()
    signal viewClose()
    signal viewCaptureFinish()

    QmlCallQtProvider {
        id: qmlToQt
    }

    // The capture layer the start of play resets.
    ShaderEffectSource {
        id: snapshot
        anchors.fill: parent
        visible: false
        live: true
        sourceItem: null
    }

    RightMenu {
        text: root.contextStr
        onRequested: root.contextStr = qmlToQt.initMouseRightContext()
        onChosen: root.setQuickViewVisible()
    }

    function createItem(info) {
        console.log("main.qml: info:" + info)
        var record = JSON.parse(info)
        if (record.id === -1) {
            showErrorNote(info)
            return
        }
        component = Qt.createComponent("Task.qml")
        if (component.status !== Component.Ready)
            return
        object = component.createObject(root, { info: info })
        if (object === null)
            return
        childViewCreated(object.objectName)
        console.log("main.qml createComponent Task: OK")
    }

    function showErrorNote(info) {
        var note = Qt.createComponent("ErrorNote.qml")
        if (note.status !== Component.Ready) {
            console.log(" create ErrorNote error:" + note.errorString())
            return
        }
        var item = note.createObject(root, { info: info })
        if (item !== null)
            item.setVisible(true)
    }

    function setVisible(v) {
        console.log("function setVisible:" + v)
        root.visible = v
    }

    function setColor(colour) {
        console.log("function setColor:" + colour)
        root.backgroundColor = colour
    }

    function startMapping(state) {
        console.log("function startMapping:" + state)
        if (state) {
            viewCaptureFinish()
            return
        }
        snapshot.live = true
        snapshot.sourceItem = null
        snapshot.visible = false
        console.log("function startMapping: capture frame finish")
    }
}
