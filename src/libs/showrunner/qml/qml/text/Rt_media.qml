import QtQuick
import "../base"
import "baseScheme/com"
import "baseScheme/js/protocolhelper.js" as Protocol
import "baseScheme/js/jtexthandle.js" as TextHandle
import "baseScheme/js/rt_media.js" as RtMedia

// The sensor data widget: environment readings (name, value, unit) under an optional title,
// refreshed from the device's sensor service (Android only; elsewhere every value is "--"),
// shown statically, scrolling upwards or page by page.
BaseMedia {
    id: rtMedia

    property bool isMovable: false
    property bool sendFinished: false
    property var readings: []
    property var rows: []
    property var pages: []
    property int pageIndex: 0
    property real titleHeight: 0
    property var titleItem: null
    property real columnHeight: 0
    property real endPosition: 0
    property bool sentFinished: false
    property bool firstRefresh: true
    property string lastData: ""
    property string mode: "STATIC"
    // The entry transition of each page (page mode, when the record asks for one).
    property var inEffectObj: null
    // The sensor service; made on Android, or set by whoever stands in for it.
    property var jniObj

    visible: false
    clip: true

    // The title (when there is one) and the rows below it, placed as they are made: the title
    // directly above the first row, the gap between the rows and as the top and bottom margins.
    // Its height is the reckoned one from the start, so a transition that takes its size at the
    // first page finds it whole.
    Item {
        id: column
        objectName: "readingColumn"
        width: rtMedia.width
        height: rtMedia.columnHeight
        onYChanged: rtMedia.checkFinished()
    }

    Component {
        id: textComponent
        LumoText {
            verticalAlignment: Text.AlignVCenter
        }
    }

    Component {
        id: rowComponent
        Row {}
    }

    Component {
        id: cellComponent
        Item {}
    }

    Component {
        id: effectComponent
        InOutEffect {
            objectName: "inEffect"
        }
    }

    Timer {
        id: pageTimer
        objectName: "pageTimer"
        repeat: true
        onTriggered: rtMedia.pageTick()
    }

    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: 1000
        repeat: true
        onTriggered: rtMedia.refresh()
    }

    Timer {
        id: startTimer
        interval: 16
        repeat: false
        onTriggered: {
            rtMedia.refresh()
            if (rtMedia.mode === "PAGE_SWITCH")
                rtMedia.pageTick()
        }
    }

    NumberAnimation {
        id: scroll
        objectName: "scroll"
        target: column
        property: "y"
        loops: Animation.Infinite
    }

    Component.onCompleted: {
        try {
            readRecord()
            readMetadata()
            var style = metadata.displayStyle ? metadata.displayStyle : {}
            mode = style.type === "SCROLL" || style.type === "PAGE_SWITCH" ? style.type : "STATIC"
            makeTitle()
            readings = RtMedia.readings(metadata.regular, metadata.regularContents)
            makeRows()
            if (Protocol.isAndroid()) {
                var service = Qt.createComponent("baseScheme/com/ComRtMediaJni.qml")
                if (service.status === Component.Ready)
                    jniObj = service.createObject(rtMedia)
                refreshTimer.interval = Number(metadata.updatePeriod) || 1000
            }
            if (mode === "SCROLL") {
                isMovable = true
                var speed = TextHandle.getSpeedByPix(style.scrollAttributes
                                                     && style.scrollAttributes.effects
                                                     ? style.scrollAttributes.effects : {})
                endPosition = -columnHeight
                scroll.from = rtMedia.height
                scroll.to = -columnHeight
                scroll.duration = Math.ceil((rtMedia.height + columnHeight) * 1000 / speed)
            } else {
                column.y = (rtMedia.height - columnHeight) / 2
                if (mode === "PAGE_SWITCH") {
                    isMovable = true
                    var attributes = style.pageSwitchAttributes ? style.pageSwitchAttributes : {}
                    pageTimer.interval = (Number(attributes.remainDuration) || 0) + 500
                    for (var i = 0; i < readings.length; i += rows.length)
                        pages.push(readings.slice(i, i + rows.length))
                    makeTransition(attributes)
                }
            }
        } catch (error) {
            console.log("rt_media init() error! id =" + (widget ? widget.id : "") + " " + error)
        }
    }

    function applyFormat(text, attributes) {
        var format = attributes ? attributes : {}
        var font = format.font ? format.font : {}
        text.font.family = TextHandle.getFontFamilyName(font.family ? font.family[0] : undefined)
        text.pixelSize = Number(font.size) || 16
        text.font.bold = font.style === "BOLD" || font.style === "BOLD_ITALIC"
        text.font.italic = font.style === "ITALIC" || font.style === "BOLD_ITALIC"
        text.font.underline = font.isUnderline === true
        text.color = format.textColor ? format.textColor : "#ffffff"
    }

    function makeText(parentItem, content, attributes) {
        var text = textComponent.createObject(parentItem)
        applyFormat(text, attributes)
        text.text = content
        text.width = text.contentWidth
        text.height = text.contentHeight
        return text
    }

    function makeTitle() {
        var solid = metadata.solidText
        if (!solid || !solid.text)
            return
        var title = makeText(column, String(solid.text), solid.textAttributes)
        title.objectName = "title"
        title.onSetText()
        titleHeight = title.height
        titleItem = title
    }

    function makeRows() {
        var styles = metadata.layoutStyles ? metadata.layoutStyles : []
        var h = titleHeight
        var made = []
        for (var i = 0; i < readings.length; ++i) {
            var row = rowComponent.createObject(column)
            var cells = { name: null, value: null, unit: null }
            var rowHeight = 0
            for (var s = 0; s < styles.length; ++s) {
                var style = styles[s]
                var width = rtMedia.width * (Number(style.proportion) || 0) / 100
                var cell = cellComponent.createObject(row, { width: width })
                if (style.type === 1) {
                    cells.name = makeText(cell, readings[i].name, metadata.textAttributes)
                    alignRight(cell, cells.name)
                } else if (style.type === 2) {
                    cells.value = makeText(cell, readings[i].value, metadata.valueTextAttributes)
                } else if (style.type === 3) {
                    cells.unit = makeText(cell, readings[i].unit, metadata.unitTextAttributes)
                } else if (style.type === 4) {
                    cells.value = makeText(cell, readings[i].value, metadata.valueTextAttributes)
                    cells.unit = makeText(cell, readings[i].unit, metadata.unitTextAttributes)
                    joinCells(cell, cells.value, cells.unit, style.horizontalAlignment !== "LEFT")
                } else if (style.type !== 0) {
                    console.log("rt_media: layoutStyles type error ,type =" + style.type)
                }
                for (var c = 0; c < cell.children.length; ++c)
                    rowHeight = Math.max(rowHeight, cell.children[c].height)
            }
            row.height = rowHeight
            for (var k = 0; k < row.children.length; ++k) {
                row.children[k].height = rowHeight
                for (var t = 0; t < row.children[k].children.length; ++t) {
                    var child = row.children[k].children[t]
                    child.y = (rowHeight - child.height) / 2
                }
            }
            made.push({ key: readings[i].key, row: row, cells: cells })
            h += rowHeight
            if (mode !== "SCROLL" && i + 1 < readings.length && h + rowHeight > rtMedia.height)
                break
        }
        rows = made
        var gap = 0
        if (rtMedia.height > h + rows.length + 1)
            gap = Math.floor((rtMedia.height - h) / (rows.length + 1))
        // The top margin, the title, then each row with a gap after it (the last one's is the
        // bottom margin).
        if (titleItem)
            titleItem.y = gap
        var y = gap + titleHeight
        for (var r = 0; r < rows.length; ++r) {
            rows[r].row.y = y
            y += rows[r].row.height + gap
        }
        columnHeight = h + gap * (rows.length + 1)
    }

    // The text at the right edge of its column, kept there as the text changes width.
    function alignRight(cell, text) {
        text.x = Qt.binding(function () { return cell.width - text.width })
    }

    // The value and the unit side by side, the pair at the left of its column or centred in it,
    // and kept so as either text changes width.
    function joinCells(cell, value, unit, centred) {
        value.x = Qt.binding(function () {
            return centred ? (cell.width - value.width - unit.width) / 2 : 0
        })
        unit.x = Qt.binding(function () { return value.x + value.width })
    }

    // The entry transition of the pages: a host over the item, its duration cut to the page's
    // remaining time.
    function makeTransition(attributes) {
        var inAnimation = attributes.inAnimation
        if (!inAnimation || Number(inAnimation.type) === 0 || !(inAnimation.duration > 0))
            return
        var remain = Number(attributes.remainDuration) || 0
        inAnimation.duration = Math.min(inAnimation.duration, remain)
        inEffectObj = effectComponent.createObject(rtMedia, { x: 0, y: 0, width: rtMedia.width,
                                                              height: rtMedia.height,
                                                              inAnimation: inAnimation })
    }

    function showRow(index, reading) {
        var cells = rows[index].cells
        var values = reading ? [reading.name, reading.value, reading.unit] : ["", "", ""]
        var targets = [cells.name, cells.value, cells.unit]
        for (var i = 0; i < 3; ++i) {
            if (targets[i]) {
                targets[i].text = values[i]
                targets[i].width = targets[i].contentWidth
            }
        }
    }

    function pageTick() {
        if (pages.length === 0)
            return
        if (pageIndex >= pages.length) {
            if (sendFinished) {
                if (!sentFinished) {
                    sentFinished = true
                    baseMediaFinished("")
                }
                return
            }
            pageIndex = 0
        }
        var page = pages[pageIndex]
        for (var i = 0; i < rows.length; ++i)
            showRow(i, page[i])
        if (inEffectObj) {
            inEffectObj.stop()
            inEffectObj.startItemEffect(column)
        }
        ++pageIndex
    }

    function refresh() {
        if (!jniObj) {
            console.log("rt_media jniObj = undefined!!  os =" + Qt.platform.os)
            return
        }
        var data = String(jniObj.getRT_MEDIA())
        if (data === "{}") {
            for (var r = 0; r < readings.length; ++r)
                readings[r].value = "--"
            if (firstRefresh)
                writeValues()
            firstRefresh = false
            return
        }
        if (data === lastData) {
            console.log("rt_media refreshed,data not change!")
            return
        }
        lastData = data
        var values
        try {
            values = JSON.parse(data)
        } catch (error) {
            console.log("rt_media refreshTimer getValueData() error! error =" + error)
            console.log("rt_media refreshTimer onTimeout() error!")
            return
        }
        for (var sensor in values) {
            var key = RtMedia.sensorKeys[sensor]
            for (var i = 0; i < readings.length; ++i) {
                if (readings[i].key === key)
                    readings[i].value = RtMedia.convert(readings[i], RtMedia.sensorValue(values[sensor]))
            }
        }
        if (firstRefresh || mode !== "PAGE_SWITCH")
            writeValues()
        firstRefresh = false
    }

    function writeValues() {
        for (var i = 0; i < rows.length; ++i) {
            for (var r = 0; r < readings.length; ++r) {
                if (readings[r].key === rows[i].key && rows[i].cells.value) {
                    rows[i].cells.value.text = readings[r].value
                    rows[i].cells.value.width = rows[i].cells.value.contentWidth
                }
            }
        }
    }

    function checkFinished() {
        if (mode === "SCROLL" && column.y <= endPosition + 5 && !sentFinished && sendFinished) {
            sentFinished = true
            console.log("remedia baseMediaFinished")
            baseMediaFinished("")
        }
    }

    function play() {
        startTimer.start()
        refreshTimer.start()
        baseMediaPrePared("onPlaying ! id =" + objectName)
        baseMediaStart("play! id =" + objectName)
    }

    function setVisible(v) {
        rtMedia.visible = v
        refreshTimer.start()
        if (mode === "SCROLL")
            scroll.start()
        else if (mode === "PAGE_SWITCH")
            pageTimer.start()
    }

    function pause() {
        if (mode === "SCROLL") {
            scroll.stop()
            return
        }
        pageTimer.stop()
        if (inEffectObj)
            inEffectObj.pause()
    }

    function resume() {
        if (mode === "SCROLL") {
            scroll.start()
        } else if (mode === "PAGE_SWITCH") {
            pageTimer.restart()
            if (inEffectObj)
                inEffectObj.resume()
        }
    }

    function restart() {
        sentFinished = false
        if (mode === "SCROLL") {
            scroll.restart()
        } else {
            pageIndex = 0
            pageTick()
            pageTimer.restart()
        }
        baseMediaRestart("rt_media restart id =" + objectName)
    }

    function stop() {
        console.log("error:rt_media stop! id =" + objectName)
    }
}
