import QtQuick
import an.lumo.text 1.0
import "../js/protocolhelper.js" as Protocol
import "../js/jtexthandle.js" as TextHandle

// A text element that can switch to the painted text item for sharp (non-antialiased) text:
// with `antialiasing` off the standard text is hidden and an NWText draws the same text. Set
// format, alignment and background (in NWText's own enumerations) before switching it off.
Item {
    id: lumoText

    antialiasing: true
    property int wrapMode: Text.NoWrap
    property string text: ""
    property int textFormat: Text.AutoText
    property int verticalAlignment: Text.AlignTop
    property int horizontalAlignment: Text.AlignLeft
    property string backgroundColor: "#00000000"
    property int pixelSize: 8
    property font font
    property color color
    property int lineHeightMode: Text.ProportionalHeight
    property real lineHeight: 1.0
    property string realText: ""
    property bool emBold: false
    property int realPixelSize: 48
    readonly property real contentWidth: inner.contentWidth
    readonly property real contentHeight: inner.contentHeight
    // The painted text item while antialiasing is off.
    property var nwItem: null

    Text {
        id: inner
        anchors.fill: parent
        visible: lumoText.antialiasing
        font.family: lumoText.font.family
        font.weight: lumoText.font.weight
        font.italic: lumoText.font.italic
        font.underline: lumoText.font.underline
        font.strikeout: lumoText.font.strikeout
        font.letterSpacing: lumoText.font.letterSpacing
        font.wordSpacing: lumoText.font.wordSpacing
        font.pixelSize: lumoText.pixelSize
        color: lumoText.color
        textFormat: lumoText.textFormat
        wrapMode: lumoText.wrapMode
        verticalAlignment: lumoText.verticalAlignment
        horizontalAlignment: lumoText.horizontalAlignment
        lineHeightMode: lumoText.lineHeightMode
        lineHeight: lumoText.lineHeight
        text: lumoText.text
    }

    Component {
        id: nwComponent
        NWText {}
    }

    Timer {
        id: softBoldTimer
        interval: 16
        repeat: false
        onTriggered: {
            inner.visible = Qt.binding(function () { return lumoText.antialiasing })
            if (lumoText.textFormat === Text.RichText)
                inner.text = Qt.binding(function () { return lumoText.text })
            else
                inner.font.pixelSize = Qt.binding(function () { return lumoText.pixelSize })
        }
    }

    onAntialiasingChanged: {
        if (!antialiasing) {
            if (nwItem) {
                nwItem.width = width
                nwItem.height = height
                nwItem.nwWidth = width
                nwItem.nwHeight = height
                return
            }
            nwItem = nwComponent.createObject(lumoText, {
                width: width,
                height: height,
                nwWidth: width,
                nwHeight: height,
                nwTextFormat: textFormat,
                nwBackgroundColor: backgroundColor,
                nwVerticalAlignment: verticalAlignment,
                nwFont: font,
                nwColor: color,
                nwPixelSize: pixelSize,
                nwLineHeight: lineHeight,
                nwWrapMode: wrapMode === Text.NoWrap ? 1 : 0
            })
            nwItem.nwText = Qt.binding(function () { return lumoText.text })
        } else if (nwItem) {
            nwItem.destroy()
            nwItem = null
        }
    }

    onEmBoldChanged: {
        if (Protocol.isWindowsRoad() || !emBold || !antialiasing)
            return
        inner.text = Qt.binding(function () { return lumoText.realText })
    }

    // After the text is set: off the desktop road, draw it once at 48 px and bring the real
    // size back a frame later (the soft-bold pass).
    function onSetText() {
        if (Protocol.isWindowsRoad() || !antialiasing)
            return
        inner.visible = false
        if (textFormat === Text.RichText) {
            realText = TextHandle.softBoldHtml(text)
            inner.text = realText
        } else {
            realPixelSize = pixelSize
            inner.font.pixelSize = 48
        }
        softBoldTimer.restart()
    }
}
