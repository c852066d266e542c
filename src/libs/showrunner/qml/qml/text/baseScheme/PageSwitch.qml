import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "js/jRichText.js" as RichText
import "js/jtexthandle.js" as TextHandle

// Rich text one page at a time: statically (the first page, no timer) unless the display style
// is "PAGE_SWITCH", else a new page every page time, optionally entering with a transition,
// for as long as the widget's duration lasts. Reports the end through finished() when asked
// to, on every page tick from then on.
Item {
    id: display

    property var pages: []
    property int curIndex: 0
    // Page time in whole milliseconds; 0 means static.
    property int timerInterval: 0
    property real mediaDuration: 0
    property int durationLast: 0
    property var inEffectObj: null
    property var t1: null
    property bool textAntialiasing: false
    property var currentFontInfo
    property bool sendFinished: false
    // The record's singleLine as received: the page is one line high and the line is placed
    // by the single-line vertical fix.
    property bool singleLineText: false

    signal finished(string text)

    Rectangle {
        id: background
        anchors.fill: parent
        clip: true
        color: "#00000000"
    }

    Timer {
        id: pageTimer
        objectName: "pageTimer"
        interval: 1000
        repeat: true
        onTriggered: display.pageTick()
    }

    FontMetrics {
        id: metrics
    }

    QmlCallQtProvider {
        id: qmlCall
    }

    Component {
        id: textComponent
        Text {
            objectName: "pageText"
            textFormat: Text.RichText
            wrapMode: Text.WrapAnywhere
        }
    }

    function parentWidth() {
        return display.parent ? display.parent.width : display.width
    }

    function parentHeight() {
        return display.parent ? display.parent.height : display.height
    }

    // Answers true when built, false when the record lacks something, nothing when no page
    // came out.
    function init(record) {
        if (!record || !record.paragraphs || record.paragraphs.length === 0 || !record.displayStyle
                || !record.displayStyle.pageSwitchAttributes || !record.textAttrMap) {
            console.warn("PageSwitch init skipped: missing required params")
            return false
        }
        var paragraphs = record.paragraphs
        var first = paragraphs[0]
        background.color = first.backgroundColor ? first.backgroundColor : "#00000000"
        sendFinished = record.sendFinished === true
        mediaDuration = Number(record.meidaDuration) > 0 ? Number(record.meidaDuration) : 0
        textAntialiasing = record.textAntialiasing === true

        t1 = textComponent.createObject(background, { x: 0, y: 0, width: display.width })
        if (textAntialiasing) {
            t1.antialiasing = false
            t1.renderType = Text.NativeRendering
        }

        currentFontInfo = { paragraphs: paragraphs, textAttrMap: record.textAttrMap,
                            singleLine: record.singleLine }
        singleLineText = record.singleLine === true
        var pageHeight = parentHeight()
        if (singleLineText) {
            var format = RichText.largestFormat(paragraphs, record.textAttrMap)
            if (format) {
                applyFont(format)
                pageHeight = metrics.height / 0.9
            }
            record.singleLine = false
        }
        paragraphs.singleLine = false

        try {
            if (record.mediaType === "RSS") {
                var answer = qmlCall.jsonToXml(JSON.stringify(paragraphs),
                                               JSON.stringify(record.textAttrMap),
                                               parentWidth(), parentHeight())
                var list = JSON.parse(answer)
                var rssPages = []
                for (var i = 0; list && i < list.length; ++i)
                    rssPages.push(new RichText.Page(list[i].htmltext))
                pages = rssPages
            } else {
                var paginator = new RichText.PagesText(paragraphs, record.textAttrMap, t1,
                                                       parentWidth(), pageHeight, record.mediaType)
                pages = paginator.getPages()
            }
        } catch (error) {
            console.log("getpage error  e=" + error)
            pages = []
        }
        if (pages.length === 0) {
            console.warn("pages==0")
            return
        }

        t1.height = display.height
        t1.text = pages[0].htmltext
        t1.verticalAlignment = TextHandle.getVAlignment(first.verticalAlignment)
        t1.horizontalAlignment = TextHandle.getHAlignment(first.horizontalAlignment)
        verticalFix()

        var style = record.displayStyle
        if (style.type === "PAGE_SWITCH") {
            var music = record.bkMusic
            var pageTime = music && music.isTextSync === true
                    ? Number(music.duration) / pages.length
                    : Number(style.pageSwitchAttributes.remainDuration)
            timerInterval = pageTime > 0 ? Math.trunc(pageTime) : 0
            durationLast = ticksForDuration()
            var inAnimation = style.pageSwitchAttributes.inAnimation
            if (timerInterval > 0 && inAnimation && Number(inAnimation.type) !== 0
                    && inAnimation.duration > 0) {
                inAnimation.duration = Math.min(inAnimation.duration, timerInterval)
                createTransition(inAnimation)
            }
        }

        if (!textAntialiasing && style.offset) {
            t1.x = Number(style.offset.x) || 0
            t1.y += Number(style.offset.y) || 0
        }
        return true
    }

    function ticksForDuration() {
        return timerInterval > 0 ? Math.ceil(mediaDuration / timerInterval) : 0
    }

    function createTransition(inAnimation) {
        var component = Qt.createComponent("com/InOutEffect.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("load component error" + component.errorString())
            return
        }
        var place = textAntialiasing ? { x: t1.x, y: t1.y } : { x: 0, y: 0 }
        inEffectObj = component.createObject(display, {
            x: place.x, y: place.y, width: display.width, height: display.height,
            inAnimation: inAnimation
        })
    }

    function applyFont(format) {
        var font = RichText.fontOf(format)
        metrics.font.family = font.family
        metrics.font.pixelSize = font.pixelSize
        metrics.font.bold = font.bold
        metrics.font.italic = font.italic
        return font
    }

    // Places a single line of rich text vertically (single-line mode with centred text only).
    function verticalFix() {
        if (!singleLineText || !t1 || t1.verticalAlignment !== Text.AlignVCenter
                || t1.textFormat !== Text.RichText)
            return
        var format = RichText.largestFormat(currentFontInfo.paragraphs, currentFontInfo.textAttrMap)
        if (format) {
            var font = applyFont(format)
            var fontHeight = metrics.ascent + metrics.descent
            var offset = 0
            if (t1.lineCount <= 1 || t1.contentHeight < 1.5 * fontHeight) {
                offset = (t1.contentHeight - fontHeight) / 2
                var written = format.font && format.font.family ? String(format.font.family) : ""
                if (offset > 0 && (font.family.indexOf("HONOR Sans CN") >= 0
                                   || written.indexOf("HONOR Sans CN") >= 0
                                   || font.family.indexOf("荣耀") >= 0))
                    offset += 0.07 * font.pixelSize
            }
            t1.y = offset - metrics.leading
            return
        }
        var ratio = t1.height > 0 ? t1.contentHeight / t1.height : 0
        var y = (t1.height - t1.contentHeight) / 2
        if (ratio > 0.9)
            y -= 0.03 * t1.contentHeight
        else if (ratio > 0.8)
            y -= 0.02 * t1.contentHeight
        else if (ratio > 0.7)
            y -= 0.01 * t1.contentHeight
        t1.y = y
    }

    function showPage(index) {
        t1.text = pages[index].htmltext
        verticalFix()
    }

    function runTransition() {
        if (!inEffectObj)
            return
        inEffectObj.stop()
        inEffectObj.startItemEffect(textAntialiasing ? t1 : background)
    }

    // One page-timer tick.
    function pageTick() {
        --durationLast
        if (durationLast <= 0) {
            console.log("page play end, not swich page")
            if (sendFinished) {
                console.log("PageSwitch finished - emitting signal")
                finished("pageSwitch")
            }
            return
        }
        curIndex = curIndex + 1 >= pages.length ? 0 : curIndex + 1
        showPage(curIndex)
        runTransition()
    }

    function start() {
        if (timerInterval === 0) {
            console.log("RechText --------Static---start!------------------ ")
            return
        }
        if (pageTimer.running || pages.length === 0)
            return
        curIndex = 0
        showPage(0)
        runTransition()
        pageTimer.interval = timerInterval
        pageTimer.start()
    }

    function setVisible() {
        console.log("RechText pageswitch setVisible")
        start()
    }

    function restart() {
        durationLast = ticksForDuration()
        if (pageTimer.running)
            pageTimer.stop()
        start()
    }

    function pause() {
        pageTimer.stop()
    }

    function resume() {
        if (pages.length > 0 && !pageTimer.running && timerInterval > 0)
            pageTimer.start()
    }
}
