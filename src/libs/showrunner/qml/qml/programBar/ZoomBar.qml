import QtQuick
import com.lumo.programBarInfo 1.0
import "../utils"

// The zoom buttons with the zoom percentage, and the volume slider.
Item {
    id: zoomBar

    property string precentStr: "100%"
    property bool zoomEnable: true

    signal zoomInClicked()
    signal zoomOutClicked()
    signal oneToOneClicked()
    signal extendClicked()
    signal soundChanged(int value)

    width: 325
    height: 24

    CusTips { id: zoomOutTip; height: 30; textPixelSize: 12; describe: ProgramBarInfo.zoomOutBtnText }
    CusTips { id: zoomInTip; height: 30; textPixelSize: 12; describe: ProgramBarInfo.zoomInBtnText }
    CusTips { id: oneToOneTip; height: 30; textPixelSize: 12; describe: ProgramBarInfo.oneToOneBtnText }
    CusTips { id: extendTip; height: 30; textPixelSize: 12; describe: ProgramBarInfo.extendBtnText }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ImageButton {
            objectName: "zoomOutButton"
            width: 24
            height: 24
            enterShadowWidth: 24
            enterShadowHeight: 24
            buttonIcon: "qrc:/picture/zoomout.png"
            buttonEnable: zoomBar.zoomEnable
            tip: zoomOutTip
            onBtnClicked: zoomBar.zoomOutClicked()
        }
        Text {
            width: 24
            height: 24
            text: zoomBar.precentStr
            color: "white"
            font.pixelSize: 12
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ImageButton {
            objectName: "zoomInButton"
            width: 24
            height: 24
            enterShadowWidth: 24
            enterShadowHeight: 24
            buttonIcon: "qrc:/picture/zoomin.png"
            buttonEnable: zoomBar.zoomEnable
            tip: zoomInTip
            onBtnClicked: zoomBar.zoomInClicked()
        }
        ImageButton {
            objectName: "oneToOneButton"
            width: 24
            height: 24
            enterShadowWidth: 24
            enterShadowHeight: 24
            buttonIcon: "qrc:/picture/onetoone.png"
            buttonEnable: zoomBar.zoomEnable
            tip: oneToOneTip
            onBtnClicked: zoomBar.oneToOneClicked()
        }
        ImageButton {
            objectName: "extendButton"
            width: 24
            height: 24
            enterShadowWidth: 24
            enterShadowHeight: 24
            buttonIcon: "qrc:/picture/extend.png"
            buttonEnable: zoomBar.zoomEnable
            tip: extendTip
            onBtnClicked: zoomBar.extendClicked()
        }
        Item {
            width: 9
            height: 24
            Rectangle {
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 19
                color: "white"
            }
        }
        SoundSlider {
            id: soundSlider
            objectName: "soundSlider"
            anchors.verticalCenter: parent.verticalCenter
            onSoundChanged: function (value) { zoomBar.soundChanged(value) }
        }
    }
}
