import QtQuick
import "../base"
import com.lumo.qmlCallQtCommon 1.0
import an.lumo.imageReader 1.0
import "baseScheme/com"
import "baseScheme/js/fold.js" as Fold
import "baseScheme/js/protocolhelper.js" as Protocol
import "baseScheme/js/jtexthandle.js" as TextHandle

// A picture group (the pages of an office document): the pictures one after another at their
// durations, or stacked in a column scrolling upwards. Up to 30 pictures scroll as one looping
// column; more take turns in two columns of 4. Pages can be switched by hand from the media
// node until automatic switching is asked for again.
//
// Page by page, the picture lies on a stage (the widget, or the strip of a fold) shown through
// a snapshot that is frozen while the next picture loads; a fold shows its segments of the
// snapshot. An entry transition, when the first picture asks for one, runs on every picture
// shown. Whatever shows can blink.
BaseMedia {
    id: office

    property var mediaFolders: []
    property var pictures: []
    property int curIndex: 0
    property string playType: "PAGE_SWITCH"
    property int stopTime: 3000
    property int durationLast: 0
    property int mediaDuration: 0
    property int timerInterval: 0
    property bool sourceIsNull: false
    property var controlType: [0, 1, 2, 3, 4]
    property bool pptControlFlg: false
    property int maxPictureNum: 30
    property int oneRectanglePictureNum: 4
    property bool sendFinished: false
    property bool isMovable: false
    property real endPosition: 0
    property bool playCalled: false
    property bool startReported: false
    property bool singleColumn: true
    property real speed: 60
    // The two-column scroll: the next picture to put in a refilled column.
    property int nextPicture: 0
    // The part of a pixel the scroll has run beyond the whole pixels it has moved.
    property real scrollRemainder: 0
    // The fold layout (initfoldInfo) when the pages are folded.
    property var fold
    property var inEffectObj: null
    property var twinkleObj: null

    color: "#00000000"
    clip: true
    visible: false

    QmlCallQtProvider {
        id: qmlCall
    }

    // The picture at the size it is shown: the widget's, or the strip of a fold.
    Item {
        id: stage
        objectName: "stage"
        width: office.width
        height: office.height

        Image {
            id: page
            objectName: "page"
            width: stage.width
            height: stage.height
            fillMode: Image.Stretch
            asynchronous: true
            onStatusChanged: office.pageStatusChanged()
        }
    }

    // Everything the widget shows, and what blinks.
    Item {
        id: display
        objectName: "display"
        width: office.width
        height: office.height

        // The stage as shown; frozen while the next picture loads.
        ShaderEffectSource {
            id: snapshot
            objectName: "snapshot"
            width: stage.width
            height: stage.height
            sourceItem: stage
            hideSource: true
            live: true
            visible: !office.columnA
        }
    }

    Timer {
        id: pageTimer
        objectName: "pageTimer"
        repeat: true
        onTriggered: office.switchPage()
    }

    Timer {
        id: scrollStartTimer
        objectName: "scrollStartTimer"
        interval: office.stopTime
        repeat: false
        onTriggered: scroller.start()
    }

    // The scroll runs by the time each frame took, so that every speed holds whatever the
    // frame rate; the columns move in whole pixels.
    FrameAnimation {
        id: scroller
        objectName: "scroller"
        onTriggered: office.scrollBy(office.speed * frameTime)
    }

    Component {
        id: readerComponent
        NWImageReader {}
    }

    Component {
        id: effectComponent
        InOutEffect {
            objectName: "inEffect"
        }
    }

    Component {
        id: twinkleComponent
        ComTwinkleTimer {}
    }

    Component {
        id: columnComponent
        Column {
            property var sources: []
            property bool moving: false
            width: office.width
            Repeater {
                model: parent.sources
                Image {
                    width: office.width
                    height: sourceSize.width > 0 ? office.width * sourceSize.height / sourceSize.width
                                                 : office.height
                    fillMode: Image.Stretch
                    source: modelData
                }
            }
        }
    }

    property var columnA
    property var columnB

    Component.onCompleted: {
        readRecord()
        readMetadata({})
        var folders = []
        var paths = widget.mediaPath ? widget.mediaPath : []
        for (var f = 0; f < paths.length; ++f) {
            if (folders.indexOf(paths[f]) === -1)
                folders.push(paths[f])
        }
        mediaFolders = folders
        pictures = listPictures(metadata.pictureList ? metadata.pictureList : [])
        if (pictures.length === 0) {
            sourceIsNull = true
            console.log("pictures dataSource is null")
            console.warn("office  source item = 0;id=" + widget.id)
            return
        }
        singleColumn = pictures.length <= 30
        if (singleColumn)
            maxPictureNum = pictures.length
        playType = metadata.type ? metadata.type : "PAGE_SWITCH"
        isMovable = playType !== "STATIC"
        var scrollAttributes = metadata.scrollAttributes
        if (playType === "SCROLL" && scrollAttributes) {
            speed = TextHandle.getSpeedByPix(scrollAttributes.effects ? scrollAttributes.effects
                                                                      : {})
            buildColumns()
            scrollStartTimer.start()
        } else {
            preparePages()
        }
        if (metadata.twinkleAttributes && metadata.twinkleAttributes.enable === true)
            twinkleObj = twinkleComponent.createObject(office, { target: display })
    }

    // Page switching: the stage and its decoding size, the fold's segments, the first picture
    // and the entry transition.
    function preparePages() {
        var first = pictures[0]
        var folded = Protocol.isFold(widget.fold) && widget.fold.layoutItems
                && widget.fold.layoutItems.length > 0
        if (folded) {
            fold = Fold.initfoldInfo(widget.fold)
            var lay = fold.lays[0]
            stage.width = fold.isHFold ? fold.totalLen : lay.width
            stage.height = fold.isHFold ? lay.height : fold.totalLen
            Fold.creatFoldView(display, fold.lays, snapshot, "#00000000", 0)
        }
        page.sourceSize = decodeSize(first.path, stage.width, stage.height)
        page.source = first.picUrl
        timerInterval = first.duration
        pageTimer.interval = timerInterval > 0 ? timerInterval : 1000
        mediaDuration = Number(widget.duration) || 0
        durationLast = Math.ceil(mediaDuration / pageTimer.interval)
        var inDuration = Number(first.inDuration) || 0
        if (Number(first.inType) !== 0 && !isNaN(Number(first.inType)) && inDuration > 0) {
            page.visible = false
            var inAnimation = { type: Number(first.inType),
                                duration: Math.min(inDuration, first.duration) }
            inEffectObj = effectComponent.createObject(stage, { x: 0, y: 0, width: stage.width,
                                                                height: stage.height,
                                                                inAnimation: inAnimation })
        }
    }

    // The size the picture reader gives for covering a box of `boxWidth` x `boxHeight` with
    // the picture at `path`; the box's own size when it gives none.
    function decodeSize(path, boxWidth, boxHeight) {
        var reader = readerComponent.createObject(office, { source: path, widgetWidth: boxWidth,
                                                            widgetHeight: boxHeight })
        var size = Qt.size(boxWidth, boxHeight)
        if (reader.calPictureSize() && (reader.nWidth !== 0 || reader.nHeight !== 0))
            size = Qt.size(reader.nWidth, reader.nHeight)
        reader.destroy()
        return size
    }

    // One entry per picture of the list found in a media folder: the first folder holding it.
    function listPictures(list) {
        var found = []
        for (var i = 0; i < list.length; ++i) {
            var source = String(list[i].dataSource ? list[i].dataSource : "")
            var name = source.substring(source.lastIndexOf("/") + 1)
            for (var f = 0; f < mediaFolders.length; ++f) {
                var path = mediaFolders[f] + "/" + name
                if (name !== "" && qmlCall.isFileExist(path)) {
                    var effect = list[i].inAnimation ? list[i].inAnimation : {}
                    found.push({ duration: Number(list[i].duration) || 0,
                                 inType: effect.type, inDuration: effect.duration,
                                 picUrl: Protocol.localFileUrl(path), path: path })
                    break
                }
            }
        }
        return found
    }

    function sourcesFrom(first, count) {
        var sources = []
        for (var i = 0; i < count; ++i)
            sources.push(pictures[(first + i) % pictures.length].picUrl)
        return sources
    }

    function buildColumns() {
        if (columnA)
            columnA.destroy()
        if (columnB)
            columnB.destroy()
        columnB = null
        if (singleColumn) {
            // The pictures, followed by copies of themselves enough to cover the widget.
            var all = sourcesFrom(0, pictures.length)
            columnA = columnComponent.createObject(display, { objectName: "scrollColumn",
                                                             sources: all })
            var height = columnA.height > 0 ? columnA.height : office.height
            var copies = Math.ceil(office.height / height) + 1
            var repeated = all.slice()
            for (var c = 0; c < copies; ++c)
                repeated = repeated.concat(all)
            columnA.sources = repeated
            endPosition = -height
            columnA.y = 0
            columnA.moving = true
        } else {
            columnA = columnComponent.createObject(display, { objectName: "scrollColumnA",
                                                             sources: sourcesFrom(0, 4) })
            columnB = columnComponent.createObject(display, { objectName: "scrollColumnB",
                                                             sources: sourcesFrom(4, 4) })
            nextPicture = 8 % pictures.length
            columnA.y = 0
            columnA.moving = true
            columnB.y = office.height
            columnB.moving = false
        }
    }

    // Runs the scroll `distance` pixels on: the columns move by the whole pixels reached.
    function scrollBy(distance) {
        scrollRemainder += distance
        var pixels = Math.floor(scrollRemainder)
        if (pixels < 1)
            return
        scrollRemainder -= pixels
        scrollTick(pixels)
    }

    // Moves the columns up by `pixels` (1 when not given).
    function scrollTick(pixels) {
        var step = pixels === undefined ? 1 : pixels
        if (singleColumn) {
            columnA.y -= step
            var height = -endPosition
            if (columnA.y <= endPosition) {
                if (sendFinished)
                    baseMediaFinished("office scroll finished")
                columnA.y += height
            }
            return
        }
        var columns = [columnA, columnB]
        var moving = [columnA.moving, columnB.moving]
        for (var i = 0; i < 2; ++i) {
            var column = columns[i]
            var other = columns[1 - i]
            if (!moving[i])
                continue
            column.y -= step
            // Near its end the other column follows right below it.
            if (!other.moving && column.y + column.height <= office.height) {
                other.y = column.y + column.height
                other.moving = true
            }
            // A widget height out of view: refilled with the next pictures, waiting its turn.
            if (column.y + column.height <= -office.height) {
                column.moving = false
                column.sources = sourcesFrom(nextPicture, oneRectanglePictureNum)
                nextPicture = (nextPicture + oneRectanglePictureNum) % pictures.length
                column.y = office.height
            }
        }
    }

    function pageStatusChanged() {
        if (page.status === Image.Error) {
            snapshot.live = true
            baseMediaError("office.qml load error id:" + widget.id)
            return
        }
        if (page.status !== Image.Ready)
            return
        snapshot.live = true
        if (playCalled)
            pictureReady()
    }

    // A picture is ready after play(): the first reports the start; each enters through the
    // transition.
    function pictureReady() {
        if (!startReported) {
            startReported = true
            baseMediaPrePared("onPlaying")
            baseMediaStart("play")
        }
        if (inEffectObj) {
            inEffectObj.stop()
            inEffectObj.startEffect(page)
        }
    }

    // Shows picture `index`; what shows stays frozen until it has loaded.
    function showPicture(index) {
        curIndex = index
        var url = pictures[curIndex].picUrl
        if (String(page.source) === url) {
            pageStatusChanged()
            return
        }
        snapshot.live = false
        page.source = url
    }

    function switchPage() {
        if (pptControlFlg)
            return
        --durationLast
        if (durationLast <= 0)
            console.log("page play end, not swich page")
        if (curIndex + 1 >= pictures.length) {
            if (sendFinished) {
                baseMediaFinished("office play finished")
                return
            }
            showPicture(0)
        } else {
            showPicture(curIndex + 1)
        }
    }

    function play() {
        if (pictures.length === 0) {
            baseMediaError("office dataSource is null!")
            baseMediaWaringReport("office dataSource is null!")
            return
        }
        playCalled = true
        if (playType === "SCROLL") {
            startReported = true
            baseMediaPrePared("onPlaying")
            baseMediaStart("play")
        } else if (page.status === Image.Ready) {
            pictureReady()
        }
    }

    function start() {
        if (pptControlFlg)
            return
        showPicture(0)
        pageTimer.restart()
    }

    function restart() {
        baseMediaRestart("reStart OK")
        if (pptControlFlg) {
            console.log("SDK control,not restart")
            return
        }
        durationLast = Math.ceil(mediaDuration / pageTimer.interval)
        if (playType === "SCROLL") {
            scroller.stop()
            scrollRemainder = 0
            buildColumns()
            scrollStartTimer.restart()
            return
        }
        start()
    }

    function pause() {
        if (scroller.running)
            scroller.pause()
        scrollStartTimer.stop()
        pageTimer.stop()
        if (twinkleObj)
            twinkleObj.stop()
        if (inEffectObj)
            inEffectObj.pause()
    }

    function resume() {
        if (playType === "SCROLL") {
            if (scroller.paused)
                scroller.resume()
            else
                scroller.start()
        } else if (!pptControlFlg) {
            pageTimer.start()
        }
        if (twinkleObj)
            twinkleObj.start()
        if (inEffectObj)
            inEffectObj.resume()
    }

    function setVisible(v) {
        if (pictures.length === 0) {
            console.warn("office pictures is empty!")
            return
        }
        office.visible = v
        if (columnA && !scroller.running)
            columnA.visible = true
        if (twinkleObj && !twinkleObj.running)
            twinkleObj.start()
        if (playType !== "SCROLL" && !pptControlFlg)
            pageTimer.start()
    }

    function controlPageSwitch(type) {
        pptControlFlg = true
        pageTimer.stop()
        if (pictures.length === 0)
            return
        if (type === 4) {
            pptControlFlg = false
            pageTimer.start()
            switchPage()
            return
        }
        var index = curIndex
        if (type === 0 && curIndex > 0)
            index = curIndex - 1
        else if (type === 1 && curIndex < pictures.length - 1)
            index = curIndex + 1
        else if (type === 2)
            index = 0
        else if (type === 3)
            index = pictures.length - 1
        showPicture(index)
    }

    function stop() {
        console.log("error:office stop")
    }
}
