import QtQuick
import "com"
import "js/fold.js" as Fold
import "js/jRichText.js" as RichText
import "js/jtexthandle.js" as TextHandle

// Rich text on a folded widget: pages (static or switching, with an optional transition) drawn
// once on the strip and shown in the segments, or a scroll. Sharp scrolling text moves on the
// strip in a scrolling display; otherwise the scroll is drawn straight into each segment. It
// never reports completion: a folded rich text ends by its duration.
Item {
    id: display

    // "STATIC", "SCROLL" or "PAGE_SWITCH".
    property string displayType: "STATIC"
    // The fold layout with its strip, `textRect`.
    property var foldInfo
    property var textObj: null
    property var pages: []
    property int curIndex: 0
    property int pageTime: 10000
    property real mediaDuration: 0
    property int durationLast: 0
    property var inEffectObj: null
    // The scrolling display (sharp text) or the segments' animator.
    property var scrollObj: null
    property bool textAntialiasing: false
    property var views: []

    Timer {
        id: pageTimer
        objectName: "foldPageTimer"
        interval: 10000
        repeat: true
        onTriggered: display.pageTick()
    }

    Component {
        id: textComponent
        LumoText {
            objectName: "foldText"
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
        }
    }

    function init(record) {
        var style = record.displayStyle ? record.displayStyle : {}
        displayType = style.type === "SCROLL" || style.type === "PAGE_SWITCH" ? style.type : "STATIC"
        textAntialiasing = record.textAntialiasing === true
        mediaDuration = Number(record.meidaDuration) > 0 ? Number(record.meidaDuration) : 0
        var paragraphs = record.paragraphs
        var first = paragraphs && paragraphs.length > 0 ? paragraphs[0] : {}
        var offsetY = style.offset ? Number(style.offset.y) || 0 : 0

        foldInfo = Fold.createFoldObj(display, record.fold)
        var strip = foldInfo.textRect
        strip.objectName = "foldStrip"
        var viewSource = strip

        if (displayType === "SCROLL" && textAntialiasing) {
            var lampComponent = Qt.createComponent("RevolveLamp.qml", Component.PreferSynchronous)
            if (lampComponent.status === Component.Ready)
                scrollObj = lampComponent.createObject(strip, { width: strip.width,
                                                                height: strip.height })
            if (!scrollObj) {
                console.log("create RevolveLamp:error" + lampComponent.errorString())
            } else {
                var lampRecord = {}
                for (var key in record)
                    lampRecord[key] = record[key]
                lampRecord.fold = undefined
                scrollObj.init(lampRecord)
            }
        } else if (displayType === "SCROLL") {
            var effects = style.scrollAttributes && style.scrollAttributes.effects
                    ? style.scrollAttributes.effects : {}
            var horizontal = effects.animation === "MARQUEE_LEFT"
                    || effects.animation === "MARQUEE_RIGHT"
            var textInfo = {
                offset: style.offset ? style.offset : { x: 0, y: 0 },
                vAlignment: first.verticalAlignment,
                hAlignment: first.horizontalAlignment,
                effects: effects,
                speed: TextHandle.getSpeedByPix(effects),
                html: RichText.getHtmltext(paragraphs, record.textAttrMap, horizontal,
                                           record.mediaType)
            }
            var file = horizontal ? "com/ComHScrollFold.qml" : "com/ComVScrollFold.qml"
            var scrollComponent = Qt.createComponent(file, Component.PreferSynchronous)
            var scroller = scrollComponent.status === Component.Ready
                    ? scrollComponent.createObject(display, {
                        paragraphs: paragraphs, width: display.width, height: display.height,
                        color: record.widgetBackgroundColor ? record.widgetBackgroundColor
                                                            : "#00000000" })
                    : null
            if (!scroller) {
                console.log("create scroll fold error," + scrollComponent.errorString())
                return
            }
            scroller.objectName = "foldScroller"
            scroller.init(record.fold, textInfo)
            scrollObj = scroller.animator
            return
        } else {
            textObj = textComponent.createObject(strip, { x: 0, y: 0, width: strip.width })
            textObj.verticalAlignment = TextHandle.getVAlignment(first.verticalAlignment)
            try {
                pages = new RichText.PagesText(paragraphs, record.textAttrMap, textObj,
                                               strip.width, strip.height, "Rich").getPages()
            } catch (error) {
                console.log("getpage error  e=" + error)
                pages = []
            }
            if (pages.length === 0) {
                console.warn(" RichText fold : pages==0")
                textObj.text = ""
            } else {
                textObj.text = pages[0].htmltext
                textObj.onSetText()
            }
            if (textAntialiasing) {
                textObj.width = strip.width
                textObj.height = strip.height
                textObj.textFormat = 1    // the painted item's rich text
                textObj.verticalAlignment = TextHandle.getNWVAlignment(first.verticalAlignment)
                textObj.backgroundColor = record.widgetBackgroundColor
                        ? record.widgetBackgroundColor : "#00000000"
                textObj.antialiasing = false
            } else {
                textObj.height = strip.height
            }
            if (displayType === "PAGE_SWITCH") {
                var attributes = style.pageSwitchAttributes ? style.pageSwitchAttributes : {}
                pageTime = Number(attributes.remainDuration) > 0
                        ? Math.trunc(Number(attributes.remainDuration)) : 10000
                pageTimer.interval = pageTime
                durationLast = Math.ceil(mediaDuration / pageTime)
                var inAnimation = attributes.inAnimation
                if (inAnimation && Number(inAnimation.type) !== 0 && inAnimation.duration > 0) {
                    inAnimation.duration = Math.min(inAnimation.duration, pageTime)
                    var effectComponent = Qt.createComponent("com/InOutEffect.qml",
                                                             Component.PreferSynchronous)
                    if (effectComponent.status === Component.Ready)
                        inEffectObj = effectComponent.createObject(display, {
                            x: 0, y: 0, width: strip.width, height: strip.height,
                            inAnimation: inAnimation })
                    else
                        console.log("load component error" + effectComponent.errorString())
                    if (inEffectObj)
                        viewSource = inEffectObj
                }
            }
        }
        views = Fold.creatFoldView(display, foldInfo.lays, viewSource,
                                   first.backgroundColor ? first.backgroundColor : "#00000000",
                                   offsetY)
    }

    function showPage(index) {
        textObj.text = pages[index].htmltext
        textObj.onSetText()
    }

    function runTransition() {
        if (!inEffectObj)
            return
        inEffectObj.stop()
        inEffectObj.startItemEffect(foldInfo.textRect)
    }

    // One page-timer tick: the next page until the duration's ticks are spent, then nothing.
    function pageTick() {
        --durationLast
        if (durationLast <= 0) {
            console.log("page play end, not swich page")
            return
        }
        if (pages.length === 0)
            return
        curIndex = curIndex + 1 >= pages.length ? 0 : curIndex + 1
        showPage(curIndex)
        runTransition()
    }

    function setVisible() {
        if (displayType === "PAGE_SWITCH") {
            if (!pageTimer.running && pages.length > 0) {
                runTransition()
                pageTimer.start()
            }
        } else if (displayType === "SCROLL" && scrollObj) {
            if (textAntialiasing)
                scrollObj.setVisible()
            else
                scrollObj.start()
        }
    }

    function pause() {
        if (displayType === "PAGE_SWITCH") {
            pageTimer.stop()
            if (inEffectObj)
                inEffectObj.pause()
        } else if (displayType === "SCROLL" && scrollObj) {
            scrollObj.pause()
        }
    }

    function resume() {
        if (displayType === "PAGE_SWITCH") {
            if (pages.length > 0 && !pageTimer.running)
                pageTimer.start()
            if (inEffectObj)
                inEffectObj.resume()
        } else if (displayType === "SCROLL" && scrollObj) {
            scrollObj.resume()
        }
    }

    function restart() {
        if (displayType === "PAGE_SWITCH") {
            durationLast = Math.ceil(mediaDuration / pageTime)
            pageTimer.stop()
            curIndex = 0
            if (pages.length > 0) {
                showPage(0)
                runTransition()
                pageTimer.start()
            }
        } else if (displayType === "SCROLL" && scrollObj) {
            scrollObj.restart()
        }
    }
}
