import QtQuick
import "../base"
import com.lumo.qmlCallQtCommon 1.0
import com.lumo.jnihelper 1.0
import an.lumo.imageReader 1.0
import com.lumo.svgImage 1.0
import "baseScheme/js/fold.js" as Fold
import "baseScheme/js/jtexthandle.js" as TextHandle
import "baseScheme/js/protocolhelper.js" as Protocol

// A picture widget: a still picture, an animated GIF, a scrolling strip of a picture, or the
// placeholder drawing of an HDMI input. It answers the media-item protocol of its node.
BaseMedia {
    id: picture

    property bool allReadyVisible: false
    property bool creatBackEffect: false
    property bool isGif: false
    property var picObj
    property var rowObj
    property var fold
    property bool isPlayCalled: false
    property var inEffectObj
    property bool pathIsNull: false
    property bool canRead: false
    property var moveObj
    property var imageReader
    property int pageMeidaCounts: 0
    property bool isEmitVisible: false
    property bool isHdmi: false
    property string aiWatermarkUuid: ""
    property bool aiWatermarkRegistered: false

    visible: false

    // A still copy of the picture behind a restarted transition.
    ShaderEffectSource {
        id: backdrop
        visible: false
        live: false
    }

    QmlCallQtProvider {
        id: qmlCall
    }

    JniHelper {
        id: jni
    }

    Rectangle {
        id: hdmiBackground
        anchors.fill: parent
        color: "#EBF3FF"
        visible: false
        Item {
            id: hdmiFrame
            anchors.centerIn: parent
            width: parent.width * 0.16
            height: parent.height * 0.29
        }
    }

    Component {
        id: svgComponent
        SvgImage {
            anchors.fill: parent
        }
    }

    Component {
        id: readerComponent
        NWImageReader {}
    }

    Component {
        id: gifComponent
        AnimatedImage {
            cache: false
            playing: false
        }
    }

    Component {
        id: stillComponent
        Image {
            fillMode: Image.Stretch
            asynchronous: true
            cache: true
            autoTransform: true
            z: 0
        }
    }

    Component {
        id: rowComponent
        Row {
            property alias first: firstImage
            property alias second: secondImage
            Image { id: firstImage; fillMode: Image.Stretch }
            Image { id: secondImage; fillMode: Image.Stretch }
        }
    }

    Component {
        id: columnComponent
        Column {
            property alias first: firstImage
            property alias second: secondImage
            Image { id: firstImage; fillMode: Image.Stretch }
            Image { id: secondImage; fillMode: Image.Stretch }
        }
    }

    Component {
        id: foldBackgroundComponent
        Rectangle {
            anchors.fill: parent
            color: "#00000000"
            z: 1
        }
    }

    Component.onCompleted: init()

    Component.onDestruction: unregisterWatermark()

    function init() {
        console.log("picture init() start! ")
        readRecord()
        isGif = widget.type === "GIF"
        var ratio = (widget.displayRatio === "ORIGINAL_SIZE" || widget.displayRatio === "ORIGINAL_RATIO")
                ? "ORIGINAL_SIZE" : "FULL"
        console.log("picture:  widget.displayRatio = " + widget.displayRatio + " name=" + ratio)
        widget.displayRatio = ratio
        var originalSize = ratio === "ORIGINAL_SIZE"

        if (isHdmi) {
            console.log("picture: isHdmi")
            hdmiBackground.visible = true
            svgComponent.createObject(hdmiFrame, { source: "qrc:/picture/svg/hdmi_in.svg" })
            return
        }

        var source = widget.dataSource ? String(widget.dataSource) : ""
        var fileName = source.substring(Math.max(source.lastIndexOf("/"), source.lastIndexOf("\\")) + 1)
        var folder = qmlCall.getFilePathByAllmediaPath(fileName, widget.mediaPath ? widget.mediaPath : [])
        if (folder === "") {
            pathIsNull = true
            return
        }
        var url = Protocol.localFileUrl(folder + "/" + fileName)
        console.log("path:" + url)

        if (isGif) {
            picObj = gifComponent.createObject(picture, {
                width: width, height: height, source: url,
                fillMode: originalSize ? Image.PreserveAspectFit : Image.Stretch
            })
            picObj.statusChanged.connect(imageReady)
            return
        }

        var displayWidth = width
        var displayHeight = height
        var decodeWidth = width
        var decodeHeight = height
        imageReader = readerComponent.createObject(picture, {
            source: folder + "/" + fileName, widgetWidth: width, widgetHeight: height
        })
        canRead = imageReader.calPictureSize()
        if (!canRead)
            return
        if (imageReader.nWidth !== 0 || imageReader.nHeight !== 0) {
            decodeWidth = imageReader.nWidth
            decodeHeight = imageReader.nHeight
        }

        var folded = Protocol.isFold(widget.fold)
        if (folded) {
            fold = Fold.initfoldInfo(widget.fold)
            var first = fold.lays.length > 0 ? fold.lays[0] : { width: width, height: height }
            if (fold.isHFold) {
                displayWidth = fold.totalLen
                displayHeight = first.height
                decodeWidth *= fold.count
            } else {
                displayWidth = first.width
                displayHeight = fold.totalLen
                decodeHeight *= fold.count
            }
            decodeWidth = Math.max(decodeWidth, displayWidth)
            decodeHeight = Math.max(decodeHeight, displayHeight)
        }

        if (createScrollRow(displayWidth, displayHeight, decodeWidth, decodeHeight, url, originalSize))
            return

        picObj = stillComponent.createObject(picture, { width: displayWidth, height: displayHeight })
        if (originalSize)
            picObj.fillMode = Image.PreserveAspectFit
        picObj.statusChanged.connect(imageReady)
        picObj.source = url
        console.log("widget.displayRatio= " + widget.displayRatio)

        var foldSource = picObj
        var inAnimation = widget.inAnimation
        if (inAnimation && inAnimation.type !== 0 && inAnimation.duration > 0) {
            if (originalSize)
                picObj.smooth = false
            inAnimation.duration = Math.min(inAnimation.duration, widget.duration)
            console.log("   widget.inAnimation.duration " + inAnimation.duration)
            var effect = Qt.createComponent("baseScheme/com/InOutEffect.qml", Component.PreferSynchronous)
            if (effect.status === Component.Ready)
                inEffectObj = effect.createObject(picture, {
                    x: 0, y: 0, width: displayWidth, height: displayHeight, inAnimation: inAnimation
                })
            if (inEffectObj) {
                picObj.visible = false
                inEffectObj.effectEnd.connect(onEffectEnd)
                foldSource = inEffectObj
            } else {
                console.log("picture transition unavailable: " + effect.errorString())
            }
        }

        if (folded) {
            foldBackgroundComponent.createObject(picture)
            Fold.creatFoldView(picture, fold.lays, foldSource, "#00000000", 0)
        }
    }

    // A scrolling picture: two copies in a row (a column for vertical scrolling) moved by the
    // shared move animation, not yet started. Answers whether one was made.
    function createScrollRow(displayWidth, displayHeight, decodeWidth, decodeHeight, url, originalSize) {
        var metadata = widget.metadata
        if (metadata === undefined || metadata === null || metadata === "" || metadata === "null"
                || metadata === "\"\"")
            return false
        console.log("widget.metadata=" + metadata)
        var meta
        try {
            meta = readMetadata()
        } catch (error) {
            console.error("picture metadata is not JSON: " + error)
            return false
        }
        var effects = meta && meta.scrollAttributes ? meta.scrollAttributes.effects : undefined
        if (!effects || effects.animation === "NONE")
            return false

        var vertical = effects.animation === "MARQUEE_UP" || effects.animation === "MARQUEE_DOWN"
        rowObj = (vertical ? columnComponent : rowComponent).createObject(picture)
        var copies = [rowObj.first, rowObj.second]
        for (var i = 0; i < copies.length; ++i) {
            copies[i].width = displayWidth
            copies[i].height = displayHeight
            copies[i].sourceSize = Qt.size(decodeWidth, decodeHeight)
            copies[i].fillMode = originalSize ? Image.PreserveAspectFit : Image.Stretch
            copies[i].source = url
        }

        effects.speedByPixelEnable = false
        var speed = TextHandle.getSpeedByPix(effects)
        var length = vertical ? displayHeight : displayWidth
        var from = -length
        var to = 0
        if (effects.animation === "MARQUEE_LEFT" || effects.animation === "MARQUEE_UP") {
            from = 0
            to = -length
        }
        var move = {
            movetarget: rowObj,
            mtype: vertical ? "y" : "x",
            firstFrom: from,
            firstTo: to,
            firstDuration: Math.ceil(length * 1000 / speed),
            firstLoop: -1,
            secondLoop: 0
        }
        var component = Qt.createComponent("baseScheme/com/ComMoveAnima.qml", Component.PreferSynchronous)
        if (component.status === Component.Ready)
            moveObj = component.createObject(picture, { moveInfo: move })
        else
            console.log("picture move unavailable: " + component.errorString())
        return true
    }

    function imageReady() {
        if (!picObj)
            return
        if (picObj.status === Image.Ready && isPlayCalled) {
            console.log("picture status " + picObj.status)
            baseMediaPrePared("picture.qml id:" + objectName)
            if (inEffectObj && pageMeidaCounts === 1) {
                console.log("picture pageMeidaCounts is only one")
                baseMediaVisible(objectName)
            } else {
                console.log("picture pageMeidaCounts " + pageMeidaCounts)
                baseMediaStart("picture.qml id:" + objectName)
            }
            if (widget.displayRatio === "ORIGINAL_SIZE" && inEffectObj) {
                picObj.width = picObj.paintedWidth
                picObj.height = picObj.paintedHeight
            }
        }
        if (picObj.status === Image.Error && canRead) {
            console.log("canRead, but load error,maybey bad_alloc")
            if (Protocol.isAndroid())
                jni.exit()
        }
    }

    function reportNotFound() {
        baseMediaError("picture not found")
        baseMediaWaringReport("picture not found")
    }

    function play() {
        console.log("picture play")
        if (isHdmi) {
            baseMediaPrePared("hdmi_in")
            baseMediaStart("hdmi_in")
            return
        }
        if (pathIsNull) {
            console.error("maybe pathIsNull")
            reportNotFound()
            return
        }
        if (!isGif && !canRead) {
            console.error("maybe format unsupport")
            reportNotFound()
            return
        }
        if (picObj) {
            console.log("picture load status " + picObj.status)
            isPlayCalled = true
            if (picObj.status === Image.Ready)
                imageReady()
        } else if (rowObj) {
            isPlayCalled = true
            baseMediaPrePared("onPlaying")
            baseMediaStart("play")
        }
    }

    function setVisible(v) {
        if (v === allReadyVisible)
            return
        allReadyVisible = v
        console.log("picture function setVisible:" + v)
        picture.visible = v
        if (v)
            registerWatermark()
        else
            unregisterWatermark()
        if (isGif && picObj)
            picObj.playing = true
        else if (inEffectObj && picObj)
            inEffectObj.startEffect(picObj)
        else if (moveObj)
            moveObj.start()
    }

    function restart() {
        console.log("picture reStart")
        if (isGif)
            return
        if (inEffectObj && picObj) {
            if (!Protocol.isFold(widget.fold)) {
                if (widget.displayRatio === "ORIGINAL_SIZE" && picObj.paintedWidth > 0) {
                    backdrop.width = picObj.paintedWidth
                    backdrop.height = picObj.paintedHeight
                } else {
                    backdrop.width = picObj.width
                    backdrop.height = picObj.height
                }
                backdrop.x = (width - backdrop.width) / 2
                backdrop.y = (height - backdrop.height) / 2
                backdrop.sourceItem = picObj
                backdrop.visible = true
            } else if (!creatBackEffect) {
                creatBackEffect = true
                Fold.creatFoldView(picture, fold.lays, picObj, "#00000000", 0)
            }
            inEffectObj.startEffect(picObj)
        } else if (moveObj) {
            moveObj.restart()
        }
        baseMediaRestart("picture reStart OK")
    }

    function pause() {
        console.log("picture pause")
        if (isGif && picObj)
            picObj.paused = true
        else if (inEffectObj)
            inEffectObj.pause()
        else if (moveObj)
            moveObj.pause()
    }

    function resume() {
        console.log("picture resume")
        if (isGif && picObj)
            picObj.paused = false
        else if (inEffectObj)
            inEffectObj.resume()
        else if (moveObj)
            moveObj.resume()
    }

    function stop() {
        console.log("error:picture stop")
    }

    function onEffectEnd() {
        if (isEmitVisible)
            return
        isEmitVisible = true
        baseMediaStart("picture.qml id:" + objectName)
    }

    function registerWatermark() {
        if (!widget || widget.aiGenerated !== true || aiWatermarkRegistered)
            return
        if (typeof aiWatermarkRegistry === "undefined" || !aiWatermarkRegistry)
            return
        if (aiWatermarkUuid === "")
            aiWatermarkUuid = qmlCall.createUuid()
        aiWatermarkRegistry.showMedia(aiWatermarkUuid)
        aiWatermarkRegistered = true
    }

    function unregisterWatermark() {
        if (!aiWatermarkRegistered)
            return
        aiWatermarkRegistered = false
        if (typeof aiWatermarkRegistry !== "undefined" && aiWatermarkRegistry)
            aiWatermarkRegistry.hideMedia(aiWatermarkUuid)
    }
}
