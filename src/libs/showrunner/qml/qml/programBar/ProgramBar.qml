import QtQuick
import com.lumo.programBarInfo 1.0
import "../utils"

// The preview control bar along the bottom edge: play and pause with the elapsed and total
// time, a thin progress line, page buttons with the page number, and the zoom bar.
Rectangle {
    id: bar

    property string pageInfo: ""
    property bool previousBtnEnabled: true
    property bool nextBtnEnable: true
    property alias zoomBarControl: zoomBar
    property alias playBar: playArea
    property alias progress: progressLine
    property bool zoomBarEnable: true

    signal previousBtnClicked()
    signal nextBtnClicked()
    signal escBtnClicked()
    signal playControlBtnClicked(int state)

    color: "transparent"
    width: parent ? parent.width : 0
    height: 56
    anchors.bottom: parent ? parent.bottom : undefined

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Item {
        id: progressLine
        objectName: "progressLine"
        property real value: 0
        y: -height
        width: parent.width
        height: 4
        Rectangle {
            anchors.fill: parent
            color: "#62676C"
        }
        Rectangle {
            height: parent.height
            width: parent.width * Math.max(0, Math.min(1, progressLine.value))
            color: "#3689FD"
        }
    }

    Tips {
        id: playTip
        shortTextHeight: 16
        describe: playArea.state === 0 ? ProgramBarInfo.playBtnText : ProgramBarInfo.pauseBtnText
        shortcutKey: ProgramBarInfo.playControlBtnkeyText
    }
    Tips {
        id: previousTip
        objectName: "previousTip"
        describe: ProgramBarInfo.prviousBtnText
        shortcutKey: ProgramBarInfo.prviousBtnKeyText
    }
    Tips {
        id: nextTip
        objectName: "nextTip"
        describe: ProgramBarInfo.nextBtnText
        shortcutKey: ProgramBarInfo.nextBtnKeyText
    }
    Tips {
        id: escTip
        describe: ProgramBarInfo.escBtnText
        shortcutKey: ProgramBarInfo.escBtnKeyText
    }

    Row {
        id: playArea
        objectName: "playBar"
        property string progress: "00:00:00/00:00:00"
        property int state: 1
        x: 36
        width: 226
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20

        ImageButton {
            objectName: "playButton"
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            buttonIcon: playArea.state === 0 ? "qrc:/picture/play.png" : "qrc:/picture/pause.png"
            tip: playTip
            onBtnClicked: bar.onPlayControlBtnClicked()
        }
        Text {
            width: 142
            anchors.verticalCenter: parent.verticalCenter
            text: playArea.progress
            color: "white"
            font.pixelSize: 16
            font.bold: true
        }
    }

    Row {
        anchors.centerIn: parent
        height: 20
        spacing: 50

        ImageButton {
            objectName: "previousButton"
            width: 10
            height: 20
            buttonIcon: "qrc:/picture/previousBtn.png"
            buttonEnable: bar.previousBtnEnabled
            tip: previousTip
            onBtnClicked: bar.onPreBtnClicked()
        }
        Text {
            objectName: "pageText"
            width: 25
            height: 20
            text: bar.pageInfo
            color: "white"
            font.pixelSize: 16
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ImageButton {
            objectName: "nextButton"
            width: 10
            height: 20
            buttonIcon: "qrc:/picture/nextBtn.png"
            buttonEnable: bar.nextBtnEnable
            tip: nextTip
            onBtnClicked: bar.onNextBtnClicked()
        }
    }

    ImageButton {
        id: escButton
        visible: false
        width: 32
        height: 32
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: zoomBar.left
        anchors.rightMargin: 20
        buttonIcon: "qrc:/picture/escBtn.png"
        enterShadowAllowVisible: true
        enterShadowRadius: 6
        enterShadowWidth: 32
        enterShadowHeight: 32
        tip: escTip
        onBtnClicked: bar.escBtnClicked()
    }

    ZoomBar {
        id: zoomBar
        objectName: "zoomBar"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        zoomEnable: bar.zoomBarEnable
    }

    function onPlayControlBtnClicked() {
        playArea.state = playArea.state === 1 ? 0 : 1
        playControlBtnClicked(playArea.state)
    }

    function onPreBtnClicked() {
        if (previousBtnEnabled)
            previousBtnClicked()
    }

    function onNextBtnClicked() {
        if (nextBtnEnable)
            nextBtnClicked()
    }
}
