import QtQuick
import "../base"
import "baseScheme/js/jtexthandle.js" as TextHandle
import "../utils/coverhelper.js" as Cover

// A rich text widget: it turns its record into a text-display record and loads one of three
// displays into itself (folded, scrolling or page switch), which does the showing; play
// control goes through to the display.
BaseMedia {
    id: richText

    property var textShowInfo
    property bool isMovable: false
    property bool sendFinished: false
    // The display shows an opaque picture over the whole widget (see CoverRectangle.qml).
    readonly property bool opaqueCover: visible && opacity === 1 && !layer.enabled
                                        && displayLoader.item !== null
                                        && displayLoader.item.opaqueCover === true
                                        && Cover.liesOver(richText, displayLoader)
                                        && Cover.liesOver(displayLoader, displayLoader.item)

    visible: false

    Loader {
        id: displayLoader
        objectName: "displayLoader"
        anchors.fill: parent
        asynchronous: false
        onLoaded: richText.displayLoaded()
    }

    Component.onCompleted: init()

    // The folded display never reports and has no sendFinished.
    onSendFinishedChanged: {
        if (displayLoader.item && displayLoader.item.sendFinished !== undefined)
            displayLoader.item.sendFinished = sendFinished
    }

    function init() {
        try {
            readRecord()
            readMetadata()
            widget.metadata = metadata
            var content = metadata && metadata.content ? metadata.content : {}
            var paragraphs = content.paragraphs
            if (!paragraphs || paragraphs.length === 0 || !paragraphs[0].lines
                    || paragraphs[0].lines.length === 0 || !paragraphs[0].lines[0].segs
                    || paragraphs[0].lines[0].segs.length === 0) {
                baseMediaError("[RichText] RichText.onError error ,text is empty ")
                console.log("RichText is empty, id=" + widget.id)
                return
            }
            var antialiasingOff = metadata.textAntialiasing === true
            textShowInfo = {
                paragraphs: paragraphs,
                bkMusic: content.backgroundMusic,
                displayStyle: content.displayStyle ? content.displayStyle : {},
                textAttrMap: TextHandle.getAttributes(content.textAttributes),
                mediaType: "Rich",
                meidaDuration: widget.duration,
                textAntialiasing: metadata.textAntialiasing,
                singleLine: widget.singleLine !== undefined ? widget.singleLine : false,
                widgetBackgroundColor: antialiasingOff ? widget.backgroundColor : "#00000000"
            }
            var type = textShowInfo.displayStyle.type
            if (widget.fold && widget.fold.enable === true) {
                textShowInfo.fold = widget.fold
                displayLoader.source = "baseScheme/FoldRichText.qml"
            } else if (type === "SCROLL") {
                isMovable = true
                displayLoader.source = "baseScheme/RevolveLamp.qml"
            } else {
                isMovable = type === "PAGE_SWITCH"
                displayLoader.source = "baseScheme/PageSwitch.qml"
            }
        } catch (error) {
            console.log("RichText root   init() error!" + error)
        }
    }

    function displayLoaded() {
        var display = displayLoader.item
        textShowInfo.sendFinished = sendFinished
        if (display.finished !== undefined)
            display.finished.connect(richText.baseMediaFinished)
        display.init(textShowInfo)
        console.log("RichText root connect finished signal")
        if (richText.visible)
            display.setVisible()
    }

    function play() {
        baseMediaPrePared("onPlaying ! id =" + objectName)
        baseMediaStart("play! id =" + objectName)
    }

    function restart() {
        if (displayLoader.item)
            displayLoader.item.restart()
    }

    function pause() {
        if (displayLoader.item)
            displayLoader.item.pause()
    }

    function resume() {
        if (displayLoader.item)
            displayLoader.item.resume()
    }

    function stop() {
        console.log("error:RichText root stop! id =" + objectName)
    }

    function setVisible(v) {
        richText.visible = v
        if (displayLoader.item)
            displayLoader.item.setVisible()
    }

    function setLayerEnabled() {
        richText.layer.enabled = true
    }
}
