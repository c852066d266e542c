import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "baseScheme/js/protocolhelper.js" as Protocol
import "baseScheme/js/jtexthandle.js" as TextHandle

// A picture group (the pages of an office document): the pictures one after another at their
// durations, or stacked in a column scrolling upwards. Up to 30 pictures scroll as one looping
// column; more take turns in two columns of 4. Pages can be switched by hand from the media
// node until automatic switching is asked for again.
Rectangle {
    id: office

    property string widgetStr: ""
    property var widget
    property var metadata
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

    color: "#00000000"
    clip: true
    visible: false

    signal baseMediaPrePared(string name)
    signal baseMediaError(string name)
    signal baseMediaRestart(string name)
    signal baseMediaStart(string name)
    signal baseMediaWaringReport(string name)
    signal baseMediaFinished(string name)

    QmlCallQtProvider {
        id: qmlCall
    }

    Image {
        id: page
        objectName: "page"
        width: office.width
        height: office.height
        fillMode: Image.Stretch
        visible: office.playType !== "SCROLL"
        onStatusChanged: office.pageStatusChanged()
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
        onTriggered: scrollTimer.start()
    }

    // One tick of the scroll: whole pixels per tick at 60 ticks a second.
    Timer {
        id: scrollTimer
        objectName: "scrollTimer"
        interval: 16
        repeat: true
        onTriggered: office.scrollTick()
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
        widget = JSON.parse(widgetStr)
        z = parseInt(widget.zOrder)
        objectName = String(widget.id)
        metadata = typeof widget.metadata === "string" ? JSON.parse(widget.metadata)
                                                       : (widget.metadata ? widget.metadata : {})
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
            return
        }
        page.sourceSize = Qt.size(office.width, office.height)
        page.source = pictures[0].picUrl
        timerInterval = pictures[0].duration
        pageTimer.interval = timerInterval > 0 ? timerInterval : 1000
        mediaDuration = Number(widget.duration) || 0
        durationLast = Math.ceil(mediaDuration / pageTimer.interval)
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
                                 picUrl: Protocol.localFileUrl(path) })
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
            columnA = columnComponent.createObject(office, { objectName: "scrollColumn",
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
            columnA = columnComponent.createObject(office, { objectName: "scrollColumnA",
                                                             sources: sourcesFrom(0, 4) })
            columnB = columnComponent.createObject(office, { objectName: "scrollColumnB",
                                                             sources: sourcesFrom(4, 4) })
            nextPicture = 8 % pictures.length
            columnA.y = 0
            columnA.moving = true
            columnB.y = office.height
            columnB.moving = false
        }
    }

    function step() {
        return Math.max(1, Math.floor(speed / 60))
    }

    function scrollTick() {
        if (singleColumn) {
            columnA.y -= step()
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
            column.y -= step()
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
            baseMediaError("office.qml load error id:" + widget.id)
            return
        }
        if (page.status === Image.Ready && playCalled)
            pictureReady()
    }

    function pictureReady() {
        if (startReported)
            return
        startReported = true
        baseMediaPrePared("onPlaying")
        baseMediaStart("play")
    }

    function showPicture(index) {
        curIndex = index
        page.source = pictures[curIndex].picUrl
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
            scrollTimer.stop()
            buildColumns()
            scrollStartTimer.restart()
            return
        }
        start()
    }

    function pause() {
        scrollTimer.stop()
        scrollStartTimer.stop()
        pageTimer.stop()
    }

    function resume() {
        if (playType === "SCROLL") {
            scrollTimer.start()
            return
        }
        if (!pptControlFlg)
            pageTimer.start()
    }

    function setVisible(v) {
        if (pictures.length === 0) {
            console.warn("office pictures is empty!")
            return
        }
        office.visible = v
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
