import QtQuick
import QtQuick.Controls.Basic
import com.lumo.qmlCallQtCommon 1.0
import "programBar"
import "utils"

// The root of the preview scene: the play area in a scroll view that zooms it, the control
// bar along the bottom, an escape button, the AI-content watermark, the keys of the bar and,
// as on the player's own root, the right-click menu.
// The task items live in the display area. Only the root and the display area carry object
// names: a stop deletes every named child of the display area but the urgent spot's, so the
// scene's own items there and under the root go by their ids alone.
Rectangle {
    id: root

    objectName: "rootqml"
    x: 0
    y: 0
    width: 400
    height: 400
    color: "#384147"
    visible: true

    property bool showProgramBar: false
    property real scaleNumber: 1.0
    property int overLengthWidth: 0
    property int overLengthHeight: 0
    property bool overLengthScreen: false
    property var object
    property var component
    property real playRectX: 0
    property real playRectY: 0
    property bool savedPreviousEnabled: true
    property bool savedNextEnabled: true
    property string contextStr: ""

    signal childViewCreated(string name)
    signal setQuickViewVisible()
    signal viewClose()
    signal viewCaptureFinish()
    signal nextPageButtonClicked()
    signal previousButtonClicked()
    signal zoomInButtonClicked()
    signal zoomOutButtonClicked()
    signal onetooneButtonClicked()
    signal extendButtonClicked()
    signal setPlayState(int state)
    signal soundChanged(int value)

    focus: showProgramBar

    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Left)
            previousButtonClicked()
        else if (event.key === Qt.Key_Right)
            nextPageButtonClicked()
        else if (event.key === Qt.Key_Escape)
            viewClose()
        else if (event.key === Qt.Key_Space)
            programBar.onPlayControlBtnClicked()
        event.accepted = true
    }

    QmlCallQtProvider {
        id: qmlToQt
    }

    RightMenu {
        text: root.contextStr
        onRequested: root.contextStr = qmlToQt.initMouseRightContext()
        onChosen: root.setQuickViewVisible()
    }

    Flickable {
        id: scrollView
        z: 10
        width: root.width
        height: root.height - 60
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: height

        ScrollBar.horizontal: LumoScrollBar {
            id: horizontalBar
            height: 8
            bottomPadding: 6
            handleNormalColor: "#666666"
        }
        ScrollBar.vertical: LumoScrollBar {
            id: verticalBar
            width: 8
            rightPadding: 6
            handleNormalColor: "#666666"
        }

        // Centred in the view until the play area is placed.
        Item {
            id: displayArea
            objectName: "displayArea"
            x: (scrollView.width - width) / 2
            y: (scrollView.height - height) / 2
            width: 400
            height: 400
            transform: Scale {
                origin.x: displayArea.width / 2
                origin.y: displayArea.height / 2
                xScale: root.scaleNumber
                yScale: root.scaleNumber
            }

            Image {
                id: watermark
                z: 99999
                readonly property real markHeight: 0.03 * Math.min(displayArea.width, displayArea.height)
                readonly property real margin: markHeight / 2
                readonly property int corner: root.registryPosition()
                visible: root.watermarkShown()
                height: markHeight
                width: markHeight * 88 / 60
                x: (corner === 1 || corner === 2) ? displayArea.width - width - margin : margin
                y: (corner === 2 || corner === 3) ? displayArea.height - height - margin : margin
                source: "qrc:/picture/svg/ai_watermark.svg"
                sourceSize.width: Math.max(1, width * root.scaleNumber) * Screen.devicePixelRatio
                sourceSize.height: Math.max(1, height * root.scaleNumber) * Screen.devicePixelRatio
            }
        }
    }

    ProgramBar {
        id: programBar
        z: 10
        visible: root.showProgramBar
    }

    Image {
        id: escImage
        z: 11
        width: 48
        height: 48
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.right: parent.right
        anchors.rightMargin: 40
        source: "qrc:/picture/svg/esc.svg"
        sourceSize.width: 48
        sourceSize.height: 48
        MouseArea {
            anchors.fill: parent
            onClicked: root.viewClose()
        }
    }

    Component.onCompleted: {
        programBar.previousBtnClicked.connect(previousButtonClicked)
        programBar.nextBtnClicked.connect(nextPageButtonClicked)
        programBar.escBtnClicked.connect(viewClose)
        programBar.zoomBarControl.zoomInClicked.connect(zoomInButtonClicked)
        programBar.zoomBarControl.zoomOutClicked.connect(zoomOutButtonClicked)
        programBar.zoomBarControl.oneToOneClicked.connect(onetooneButtonClicked)
        programBar.zoomBarControl.extendClicked.connect(extendButtonClicked)
        programBar.zoomBarControl.soundChanged.connect(soundChanged)
        programBar.playControlBtnClicked.connect(onPlayControlBtnClicked)
    }

    onScaleNumberChanged: applyScale()

    function watermarkShown() {
        return typeof aiWatermarkRegistry !== "undefined" && aiWatermarkRegistry !== null
                && aiWatermarkRegistry.shouldShowWatermark === true
    }

    function registryPosition() {
        if (typeof aiWatermarkRegistry === "undefined" || aiWatermarkRegistry === null)
            return 0
        var position = aiWatermarkRegistry.position
        return (position >= 0 && position <= 3) ? position : 0
    }

    // The display takes the scaled size; beyond the view by more than 10 pixels a scroll bar
    // shows, and while it exceeds the view the area is shifted so that it stays centred.
    function applyScale() {
        var displayWidth = displayArea.width * scaleNumber
        var displayHeight = displayArea.height * scaleNumber
        scrollView.contentWidth = Math.max(scrollView.width, displayWidth)
        scrollView.contentHeight = Math.max(scrollView.height, displayHeight)
        var excessWidth = displayWidth - scrollView.width
        var excessHeight = displayHeight - scrollView.height
        horizontalBar.showScrollBar = excessWidth > 10
        verticalBar.showScrollBar = excessHeight > 10
        if (excessWidth > 0) {
            displayArea.x = excessWidth / 2 + playRectX
            horizontalBar.position = (1 - horizontalBar.size) / 2
        } else {
            displayArea.x = playRectX
            horizontalBar.position = 0
        }
        if (excessHeight > 0) {
            displayArea.y = excessHeight / 2 + playRectY
            verticalBar.position = (1 - verticalBar.size) / 2
        } else {
            displayArea.y = playRectY
            verticalBar.position = 0
        }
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
        object = component.createObject(displayArea, { info: info })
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
        if (!showProgramBar)
            console.log("function setColor:" + colour)
    }

    function startMapping(state) {
        console.log("function startMapping:" + state)
        viewCaptureFinish()
    }

    function setPageInfo(index, counts) {
        if (counts === 1) {
            programBar.previousBtnEnabled = false
            programBar.nextBtnEnable = false
        } else {
            programBar.previousBtnEnabled = index !== 0
            programBar.nextBtnEnable = index + 1 !== counts
        }
        programBar.pageInfo = (index + 1) + "/" + counts
    }

    function setPlayRect(x, y, w, h) {
        playRectX = x
        playRectY = y
        displayArea.x = x
        displayArea.y = y
        displayArea.width = w
        displayArea.height = h
    }

    function setScale(n) {
        scaleNumber = n
    }

    function setScalePrecent(n) {
        programBar.zoomBarControl.precentStr = n
    }

    function setProgramProgress(p) {
        programBar.playBar.progress = p
    }

    function setProgress(p) {
        programBar.progress.value = p
    }

    function onPlayControlBtnClicked(state) {
        if (state === 1) {
            programBar.previousBtnEnabled = savedPreviousEnabled
            programBar.nextBtnEnable = savedNextEnabled
        } else {
            savedPreviousEnabled = programBar.previousBtnEnabled
            savedNextEnabled = programBar.nextBtnEnable
            programBar.previousBtnEnabled = false
            programBar.nextBtnEnable = false
        }
        setPlayState(state)
    }

    function setZoomBarEnable(enable) {
        programBar.zoomBarEnable = enable
    }
}
