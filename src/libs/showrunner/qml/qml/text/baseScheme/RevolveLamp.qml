import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "com"
import "js/jRichText.js" as RichText
import "js/jtexthandle.js" as TextHandle

// Rich text scrolling without end: left, right, up or down, or panned left page by page,
// copies of the text following each other so that the area never runs empty. It moves
// smoothly ("x", "y"), by whole pixels per frame tick ("xsharp", "ysharp": sharp text and the
// rk312x machines) or in one pass over the widget's music ("xaudio", "yaudio"). finished()
// reports the end of the first pass when asked to, once per pass.
Rectangle {
    id: lamp

    // Gap between copies: the area length, or "headTailSpacing" with head-to-tail scrolling.
    property real space: 0
    // Area length in the direction of travel, whole pixels.
    property int widgetLen: 0
    property var textarray: []
    property var mediaInfo
    property bool textAntialiasing: false
    property bool isOpenAudio: false
    property var pages: []
    property real textLen: 0
    // Where the first pass counts as complete; 0 until planned.
    property real endPosition: 0
    property bool sendFinished: false
    property bool hasSentFinished: false
    // "x", "y", "xsharp", "ysharp", "xaudio" or "yaudio".
    property string moveType: "x"
    // "LEFT", "RIGHT", "UP" or "DOWN".
    property string travel: "LEFT"
    readonly property bool vertical: travel === "UP" || travel === "DOWN"
    readonly property var mover: vertical ? column : row
    property var moveInfo
    // The area's colour is opaque over all of it (see CoverRectangle.qml).
    readonly property bool opaqueCover: visible && opacity === 1 && radius === 0 && color.a === 1

    signal finished(string text)

    color: "#00000000"

    LumoRow {
        id: row
        objectName: "scrollRow"
        visible: false
        spacing: lamp.space
        onXChanged: lamp.checkFinished(x)
    }

    LumoColumn {
        id: column
        objectName: "scrollColumn"
        visible: false
        spacing: lamp.space
        onYChanged: lamp.checkFinished(y)
    }

    ComMoveAnima {
        id: move
        objectName: "scrollMove"
    }

    Text {
        id: measureText
        visible: false
        textFormat: Text.RichText
    }

    FontMetrics {
        id: metrics
    }

    QmlCallQtProvider {
        id: qmlCall
    }

    Component {
        id: copyComponent
        Text {
            textFormat: Text.RichText
        }
    }

    Component {
        id: lumoTextComponent
        LumoText {
            textFormat: Text.RichText
        }
    }

    function stripTags(html) {
        return String(html).replace(/<\/?[biu]>/g, "")
    }

    function isSharpMachine() {
        return qmlCall.getMachineType() === "rk312x"
    }

    function init(record) {
        var paragraphs = record.paragraphs
        var first = paragraphs && paragraphs.length > 0 ? paragraphs[0] : {}
        color = first.backgroundColor ? first.backgroundColor : "#00000000"
        var style = record.displayStyle ? record.displayStyle : {}
        var effects = style.scrollAttributes && style.scrollAttributes.effects
                ? style.scrollAttributes.effects : {}
        if (effects.animation === "PAN_LEFT" && record.singleLine === true)
            effects.animation = "MARQUEE_LEFT"
        textAntialiasing = record.textAntialiasing === true
        sendFinished = record.sendFinished === true
        isOpenAudio = record.bkMusic !== undefined && record.bkMusic !== null
                && record.bkMusic.isTextSync === true

        var animation = effects.animation
        var oneLine = TextHandle.isOneline(style)
        mediaInfo = {
            effects: effects,
            speedbyPix: TextHandle.getSpeedByPix(effects),
            offset: style.offset ? style.offset : { x: 0, y: 0 },
            hAlignment: TextHandle.getHAlignment(first.horizontalAlignment),
            vAlignment: TextHandle.getVAlignment(first.verticalAlignment),
            nwVAlignment: TextHandle.getNWVAlignment(first.verticalAlignment),
            textAttrMap: record.textAttrMap,
            displayStyle: style,
            mediaType: record.mediaType,
            windowBackground: record.widgetBackgroundColor,
            html: RichText.getHtmltext(paragraphs, record.textAttrMap, oneLine, record.mediaType),
            textLen: 0,
            isShowInOneLine: record.isShowInOneLine === true,
            music: record.bkMusic,
            paragraphs: paragraphs
        }

        placeOnWholePixels()

        var html = mediaInfo.html
        if (animation === "PAN_LEFT") {
            measureText.width = lamp.width
            measureText.wrapMode = Text.WordWrap
            try {
                pages = new RichText.PagesText(paragraphs, record.textAttrMap, measureText,
                                               lamp.width, lamp.height, record.mediaType).getPages()
            } catch (error) {
                console.log("getpage error  e=" + error)
                pages = []
            }
            if (pages.length === 0) {
                console.log("pages==0")
                return
            }
            html = pages[0].htmltext
            mediaInfo.html = html
        }

        var sharp = textAntialiasing || isSharpMachine()
        if (animation === "MARQUEE_LEFT" || animation === "MARQUEE_RIGHT") {
            travel = animation === "MARQUEE_LEFT" ? "LEFT" : "RIGHT"
            textLen = Math.floor(horizontalLength(html))
            widgetLen = Math.floor(lamp.width)
            moveType = isOpenAudio ? "xaudio" : (sharp ? "xsharp" : "x")
        } else if (animation === "PAN_LEFT") {
            travel = "LEFT"
            measureText.wrapMode = Text.NoWrap
            measureText.text = stripTags(html)
            if (measureText.contentWidth >= lamp.width) {
                measureText.width = lamp.width
                measureText.wrapMode = Text.WordWrap
            }
            textLen = Math.ceil(measureText.contentWidth)
            widgetLen = Math.floor(lamp.width)
            moveType = "xsharp"
        } else {
            travel = animation === "MARQUEE_DOWN" ? "DOWN" : "UP"
            textLen = verticalLength(html)
            if (textAntialiasing)
                textLen = Math.floor(textLen)
            widgetLen = Math.floor(lamp.height)
            moveType = isOpenAudio ? "yaudio" : (sharp ? "ysharp" : "y")
        }
        mediaInfo.textLen = textLen
        space = effects.isHeadTail === true ? TextHandle.spacingOf(effects.headTailSpacing) : widgetLen

        if (!buildCopies(html, animation === "PAN_LEFT"))
            return
        plan()
        mover.visible = true
    }

    // The area on whole pixels of the window, from the position of the widget's region.
    function placeOnWholePixels() {
        var region = lamp.parent && lamp.parent.parent ? lamp.parent.parent.parent : null
        if (!region)
            return
        if (region.x !== 0)
            lamp.x = Math.floor(region.x) - region.x + 1
        if (region.y !== 0)
            lamp.y = Math.floor(region.y) - region.y + 1
    }

    function horizontalLength(html) {
        measureText.wrapMode = Text.NoWrap
        measureText.width = undefined
        measureText.text = html
        return measureText.contentWidth
    }

    function verticalLength(html) {
        measureText.width = lamp.width
        measureText.wrapMode = mediaInfo.isShowInOneLine ? Text.NoWrap : Text.WordWrap
        measureText.text = stripTags(html)
        return measureText.contentHeight
    }

    // n + 1 copies, n being 1 plus the number of whole text lengths in the area (when the text
    // is not longer than the area).
    function copiesFor(length) {
        return 1 + (length <= widgetLen ? Math.floor(widgetLen / length) : 0) + 1
    }

    function buildCopies(html, pan) {
        if (!(textLen > 0) || !(widgetLen > 0)) {
            console.log("scroll error info.textLen=" + textLen + " widgetLen=" + widgetLen)
            return false
        }
        var count = copiesFor(textLen)
        var copies = []
        for (var i = 0; i < count; ++i) {
            var copy = copyComponent.createObject(mover)
            shapeCopy(copy, html, pan)
            copies.push(copy)
        }
        textarray = copies
        return true
    }

    function shapeCopy(copy, html, pan) {
        if (vertical) {
            copy.width = lamp.width
            copy.height = textLen
            copy.wrapMode = mediaInfo.isShowInOneLine ? Text.NoWrap : Text.WordWrap
            copy.horizontalAlignment = mediaInfo.hAlignment
            copy.x = Number(mediaInfo.offset.x) || 0
        } else {
            copy.width = textLen
            copy.height = lamp.height
            copy.verticalAlignment = mediaInfo.vAlignment
            if (pan) {
                copy.wrapMode = Text.WordWrap
                copy.horizontalAlignment = mediaInfo.hAlignment
            } else {
                copy.wrapMode = Text.NoWrap
            }
        }
        if (textAntialiasing) {
            copy.antialiasing = false
            copy.renderType = Text.NativeRendering
        }
        copy.text = html
        if (!vertical)
            copy.y = (Number(mediaInfo.offset.y) || 0) + verticalCorrection(copy)
    }

    // How far a vertically centred copy of rich text moves down so that its line sits on the
    // font's own height.
    function verticalCorrection(copy) {
        if (copy.verticalAlignment !== Text.AlignVCenter || copy.textFormat !== Text.RichText)
            return 0
        var format = RichText.largestFormat(mediaInfo.paragraphs, mediaInfo.textAttrMap)
        if (format) {
            var font = RichText.fontOf(format)
            metrics.font.family = font.family
            metrics.font.pixelSize = font.pixelSize
            metrics.font.bold = font.bold
            metrics.font.italic = font.italic
            var fontHeight = metrics.ascent + metrics.descent
            var offset = 0
            if (copy.lineCount <= 1 || copy.contentHeight < 1.5 * fontHeight) {
                offset = (copy.contentHeight - fontHeight) / 2
                var written = format.font && format.font.family ? String(format.font.family) : ""
                if (offset > 0 && (font.family.indexOf("HONOR Sans CN") >= 0
                                   || written.indexOf("HONOR Sans CN") >= 0
                                   || font.family.indexOf("荣耀") >= 0))
                    offset += 0.07 * font.pixelSize
            }
            return offset
        }
        var ratio = copy.height > 0 ? copy.contentHeight / copy.height : 0
        var down = (copy.height - copy.contentHeight) / 2
        if (ratio > 0.9)
            down -= 0.03 * copy.contentHeight
        else if (ratio > 0.8)
            down -= 0.02 * copy.contentHeight
        else if (ratio > 0.7)
            down -= 0.01 * copy.contentHeight
        return down
    }

    // The motion of the row or column for the current copies, text length and speed.
    function plan() {
        var S = mediaInfo.speedbyPix
        var T = textLen
        var W = widgetLen
        var N = textarray.length
        var total = N * T + (N - 1) * space
        var forward = travel === "LEFT" || travel === "UP"
        var start = forward ? W : -total
        var firstTo = forward ? -(T + space) : -total + W + T + space
        var secondFrom = forward ? 0 : W - total
        var secondTo = firstTo
        var audio = moveType === "xaudio" || moveType === "yaudio"
        var stepping = moveType === "xsharp" || moveType === "ysharp"
        var info = {
            movetarget: mover,
            mtype: moveType,
            firstFrom: start,
            firstTo: firstTo,
            firstDuration: Math.ceil((T + W + space) * 1000 / S),
            firstLoop: stepping ? -1 : 1,
            secondFrom: secondFrom,
            secondTo: secondTo,
            secondDuration: (T + space) * 1000 / S,
            secondLoop: -1
        }
        if (audio) {
            var musicDuration = mediaInfo.music ? Number(mediaInfo.music.duration) : 0
            info.firstTo = forward ? -T : -total + W + T
            info.firstDuration = musicDuration > 0 ? musicDuration : 0
            info.firstLoop = 1
            info.secondLoop = 0
            endPosition = 0
        } else {
            endPosition = forward ? -T : -total + T + W
        }
        mover.speedByPixel = S
        mover.scrollDirection = travel
        mover.firstFrom = Math.trunc(start)
        mover.secondFrom = Math.trunc(secondFrom)
        // The wrap point in whole pixels at or beyond the stage's end, so that the end of the
        // first pass is always reached before the row wraps.
        mover.secondTo = forward ? Math.floor(secondTo) : Math.ceil(secondTo)
        mover.count = 1
        hasSentFinished = true  // no report while the row is put at its start
        if (vertical)
            mover.y = start
        else
            mover.x = start
        hasSentFinished = false
        moveInfo = info
        move.moveInfo = info
    }

    function checkFinished(position) {
        if (!sendFinished || hasSentFinished || !moveInfo)
            return
        var forward = travel === "LEFT" || travel === "UP"
        var reached = forward ? position <= endPosition : position >= endPosition
        if (!reached)
            return
        console.log("RevolveLamp finished - emitting signal")
        hasSentFinished = true
        finished("")
    }

    function setVisible() {
        console.log("RechText SCROLL setVisible")
        lamp.visible = true
        if (moveInfo && !move.running)
            move.start()
    }

    function pause() {
        move.pause()
    }

    function resume() {
        move.resume()
    }

    function restart() {
        console.log("RechText --------scorll---reStart!------------------ ")
        if (moveType !== "x" && moveType !== "y")
            mover.restart()
        hasSentFinished = false
        if (moveInfo)
            move.restart()
    }

    // New text while running (the weather widget): same motion, new copies and lengths.
    function resetText(paragraphs) {
        console.log("RechText --------scorll---resetText!------------------ ")
        if (!mediaInfo)
            return
        mediaInfo.paragraphs = paragraphs
        var html = RichText.getHtmltext(paragraphs, mediaInfo.textAttrMap,
                                        TextHandle.isOneline(mediaInfo.displayStyle),
                                        mediaInfo.mediaType)
        var length = vertical ? Math.ceil(verticalLength(html)) : Math.ceil(horizontalLength(html))
        if (!(length > 0) || !(widgetLen > 0)) {
            console.log("scroll reset error mediaInfo.textLen=" + length + " widgetLen=" + widgetLen)
            return
        }
        move.stop()
        mediaInfo.html = html
        textLen = length
        mediaInfo.textLen = length
        var copies = textarray.slice()
        for (var i = 0; i < copies.length; ++i)
            copies[i].text = html
        var wanted = copiesFor(length) + 1
        while (copies.length < wanted) {
            var copy = lumoTextComponent.createObject(mover, {
                width: vertical ? lamp.width : length,
                height: vertical ? length : lamp.height,
                emBold: true
            })
            copy.text = html
            if (textAntialiasing) {
                copy.textFormat = 1                   // the painted item's rich text
                copy.verticalAlignment = mediaInfo.nwVAlignment
                copy.backgroundColor = mediaInfo.windowBackground ? mediaInfo.windowBackground
                                                                  : "#00000000"
                copy.antialiasing = false
            }
            copy.onSetText()
            copies.push(copy)
        }
        textarray = copies
        var animation = mediaInfo.effects.animation
        if (animation === "MARQUEE_LEFT" || animation === "MARQUEE_RIGHT") {
            for (var j = 0; j < copies.length; ++j)
                copies[j].width = length
        }
        travel = animation === "MARQUEE_LEFT" ? "LEFT"
               : animation === "MARQUEE_RIGHT" ? "RIGHT"
               : animation === "MARQUEE_UP" ? "UP"
               : animation === "PAN_LEFT" ? "LEFT" : "DOWN"
        plan()
        hasSentFinished = false
        move.restart()
    }
}
