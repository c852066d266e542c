import QtQuick
import "../base"
import "baseScheme/com"
import "baseScheme/js/jtexthandle.js" as TextHandle

// A table widget: cells with merged cells, per-cell formats and a border style, shown
// statically, scrolled upwards without end (from a pool of reused cell items), or one
// area-high page at a time with an optional entry transition.
BaseMedia {
    id: table

    property var content
    property bool isMovable: true
    property bool sendFinished: false
    // "static", "moveUp" or "pageSwitch".
    property string displayMode: "static"
    property int borderWidth: 1
    property real tableHeight: 0
    property int pageCount: 0
    property int curPage: 0
    // Page time in milliseconds.
    property int pageTime: 0
    // Page ticks the widget's duration takes, and those left.
    property int pageTicks: 0
    property int ticksLeft: 0
    property var cells: []
    property var fullTable: null
    property var pageView: null
    property var inEffectObj: null
    property var pool: null
    property var scroller: null

    visible: false

    Timer {
        id: pageTimer
        objectName: "tablePageTimer"
        repeat: true
        onTriggered: table.pageTick()
    }

    Component {
        id: containerComponent
        Item {
            visible: false
        }
    }

    Component {
        id: cellComponent
        Rectangle {
            property alias label: label
            clip: true
            Text {
                id: label
                anchors.fill: parent
                wrapMode: Text.WordWrap
            }
        }
    }

    Component {
        id: viewComponent
        ShaderEffectSource {
            objectName: "tablePageView"
            visible: false
            hideSource: true
            live: true
        }
    }

    Component {
        id: poolComponent
        VirtualTableContainer {
            objectName: "tablePool"
        }
    }

    Component {
        id: scrollerComponent
        ScrollTableCom {
            objectName: "tableScroller"
        }
    }

    Component.onCompleted: init()

    function borderWidthOf(style) {
        if (style === "None")
            return 0
        if (style === "BoldSolid")
            return 2
        if (style === "BoldSolidStrong")
            return 3
        return 1
    }

    function init() {
        readRecord()
        if (parent && widget.backgroundColor && parent.color !== undefined)
            parent.color = widget.backgroundColor
        readMetadata()
        content = metadata && metadata.content ? metadata.content : {}
        var style = content.displayStyle ? content.displayStyle : {}
        displayMode = style.type === "STATIC" ? "static" : style.type === "SCROLL" ? "moveUp"
                                                                                   : "pageSwitch"
        borderWidth = borderWidthOf(content.border ? content.border.style : undefined)
        computeGeometry()
        // The whole table is drawn only where it is shown whole; a scroll draws from its pool.
        if (displayMode !== "moveUp")
            buildFullTable()
        var list = content.cells ? content.cells : []
        var last = list.length > 0 ? cells[list.length - 1] : { y: 0, height: 0 }
        tableHeight = last.y + last.height + borderWidth + 3
        console.log("table totalHeight:" + tableHeight)

        if (displayMode === "static") {
            fullTable.visible = true
            isMovable = false
        } else if (displayMode === "moveUp") {
            setUpScroll(style)
        } else {
            setUpPages(style)
        }
    }

    // x, y, width and height of every cell; a merged cell's anchor spans its rows and columns.
    function computeGeometry() {
        var rows = content.rows ? content.rows : []
        var columns = content.columns ? content.columns : []
        var rowY = [0]
        for (var r = 0; r < rows.length; ++r)
            rowY.push(rowY[r] + Number(rows[r].height))
        var colX = [0]
        for (var c = 0; c < columns.length; ++c)
            colX.push(colX[c] + Number(columns[c].width))
        var merged = mergedMap()
        var list = content.cells ? content.cells : []
        var geometry = []
        for (var i = 0; i < list.length; ++i) {
            var cell = list[i]
            var row = Number(cell.rowIndex)
            var column = Number(cell.colIndex)
            var span = merged[row + "," + column]
            var rowSpan = span ? Number(span.rowSpan) : 1
            var columnSpan = span ? Number(span.columnSpan) : 1
            var width = 0
            for (c = column; c < column + columnSpan && c < columns.length; ++c)
                width += Number(columns[c].width)
            var height = 0
            for (r = row; r < row + rowSpan && r < rows.length; ++r)
                height += Number(rows[r].height)
            geometry.push({ row: row, column: column,
                            x: colX[Math.min(column, columns.length)],
                            y: rowY[Math.min(row, rows.length)], width: width, height: height })
        }
        cells = geometry
    }

    function mergedMap() {
        var map = {}
        var list = content.multiCells ? content.multiCells : []
        for (var i = 0; i < list.length; ++i)
            map[Number(list[i].rowIndex) + "," + Number(list[i].columnIndex)] = {
                rowSpan: Number(list[i].rowSpan), columnSpan: Number(list[i].columnSpan) }
        return map
    }

    function formatOf(cell) {
        var formats = content.textAttributes ? content.textAttributes : []
        var format = formats[Number(cell.textAttributeIndex)]
        return format ? format : {}
    }

    function familyOf(font) {
        var families = font && font.family ? font.family : []
        return TextHandle.getFontFamilyName(Array.isArray(families) ? families[0] : families)
    }

    function borderColour() {
        return content.border && content.border.color ? content.border.color : "#000000"
    }

    function buildFullTable() {
        fullTable = containerComponent.createObject(table, { width: width })
        fullTable.objectName = "tableFull"
        var list = content.cells ? content.cells : []
        for (var i = 0; i < list.length; ++i) {
            try {
                var cell = list[i]
                var geometry = cells[i]
                var format = formatOf(cell)
                var font = format.font ? format.font : {}
                var item = cellComponent.createObject(fullTable, {
                    x: geometry.x, y: geometry.y,
                    width: geometry.width + borderWidth, height: geometry.height + borderWidth,
                    color: format.backgroundColor ? format.backgroundColor : "#00000000"
                })
                item.border.width = borderWidth
                item.border.color = borderColour()
                var label = item.label
                label.font.pixelSize = Number(font.size) > 0 ? Number(font.size) : 14
                label.font.family = familyOf(font)
                label.font.underline = font.isUnderLine === true
                label.font.italic = font.isItalic === true
                label.font.bold = font.isBold === true
                label.color = format.textColor ? format.textColor : "#000000"
                label.text = cell.content !== undefined && cell.content !== null ? String(cell.content) : ""
                label.horizontalAlignment = format.horizontalAlignment === "CENTER" ? Text.AlignHCenter
                                          : format.horizontalAlignment === "LEFT" ? Text.AlignLeft
                                          : Text.AlignRight
                label.verticalAlignment = format.vertialAlignment === "CENTER" ? Text.AlignVCenter
                                        : format.vertialAlignment === "TOP" ? Text.AlignTop
                                        : Text.AlignBottom
            } catch (error) {
                console.log("creat tab obj fail" + error)
            }
        }
    }

    function setUpScroll(style) {
        var effects = style.scrollAttributes && style.scrollAttributes.effects
                ? style.scrollAttributes.effects : {}
        var S = TextHandle.getSpeedByPix(effects)
        var duration = Math.ceil((height + tableHeight) * 1000 / S)
        var records = []
        var list = content.cells ? content.cells : []
        for (var i = 0; i < list.length; ++i) {
            var cell = list[i]
            var geometry = cells[i]
            var format = formatOf(cell)
            var font = format.font ? format.font : {}
            if (!records[geometry.row])
                records[geometry.row] = {}
            records[geometry.row][geometry.column] = {
                text: cell.content !== undefined && cell.content !== null ? String(cell.content) : "",
                x: geometry.x, y: geometry.y, width: geometry.width, height: geometry.height,
                backgroundColor: format.backgroundColor, borderColor: borderColour(),
                borderWidth: borderWidth, textColor: format.textColor,
                font: { size: Math.floor(Number(font.size)), family: familyOf(font),
                        bold: font.isBold === true, italic: font.isItalic === true,
                        underline: font.isUnderLine === true },
                hAlignment: format.horizontalAlignment, vAlignment: format.vertialAlignment
            }
        }
        var rowHeights = []
        var rows = content.rows ? content.rows : []
        for (var r = 0; r < rows.length; ++r)
            rowHeights.push(Number(rows[r].height))
        var columnWidths = []
        var columns = content.columns ? content.columns : []
        for (var c = 0; c < columns.length; ++c)
            columnWidths.push(Number(columns[c].width))
        pool = poolComponent.createObject(table, {
            width: width, height: tableHeight, y: height, cellRecords: records,
            rows: rowHeights, columns: columnWidths, mergedRecords: mergedMap(),
            areaHeight: height
        })
        pool.build()
        scroller = scrollerComponent.createObject(table, {
            source: pool, areaHeight: height, tableHeight: tableHeight })
        scroller.init(duration, S)
        scroller.ticked.connect(function () {
            pool.updateVisibleArea(pool.y > 0 ? 0 : -pool.y)
        })
        scroller.scrollCycleCompleted.connect(function () { table.baseMediaFinished("") })
    }

    function setUpPages(style) {
        var attributes = style.pageSwitchAttributes ? style.pageSwitchAttributes : {}
        pageCount = height > 0 ? Math.ceil(tableHeight / height) : 0
        pageTime = Math.max(0, Math.floor(Number(attributes.remainDuration) * 1000))
        pageTicks = pageTime > 0 ? Math.ceil(Number(widget.duration) / pageTime) : 0
        ticksLeft = pageTicks
        fullTable.height = tableHeight
        pageView = viewComponent.createObject(table, { width: width, height: height,
                                                       sourceItem: fullTable,
                                                       sourceRect: Qt.rect(0, 0, width, height) })
        var inAnimation = attributes.inAnimation
        if (inAnimation && Number(inAnimation.type) !== 0 && inAnimation.duration > 0 && pageTime > 0) {
            inAnimation.duration = Math.min(inAnimation.duration, pageTime)
            var component = Qt.createComponent("baseScheme/com/InOutEffect.qml",
                                               Component.PreferSynchronous)
            if (component.status === Component.Ready)
                inEffectObj = component.createObject(table, { x: 0, y: 0, width: width,
                                                              height: height,
                                                              inAnimation: inAnimation })
            else
                console.log("load component error" + component.errorString())
        }
    }

    // One page tick: the next band of the table, until the duration's ticks are spent; then
    // the report, on every tick from then on, when it is wanted.
    function pageTick() {
        --ticksLeft
        if (ticksLeft < 0) {
            console.log("not swich page")
            if (sendFinished)
                baseMediaFinished("")
            return
        }
        if (pageCount <= 0)
            return
        if (curPage >= pageCount)
            curPage = 0
        pageView.sourceRect = Qt.rect(0, curPage * height, width, height)
        if (inEffectObj) {
            inEffectObj.stop()
            inEffectObj.startItemEffect(pageView)
        }
        ++curPage
    }

    function play() {
        console.log("table play()")
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function stop() {
        console.log("table stop()")
    }

    function setVisible(v) {
        console.log("table setVisible:" + v)
        table.visible = v
        if (displayMode === "moveUp" && pool && scroller) {
            pool.updateVisibleArea(0)
            scroller.start()
        } else if (displayMode === "pageSwitch" && pageView && pageTime > 0 && !pageTimer.running) {
            if (!inEffectObj)
                pageView.visible = true
            pageTimer.interval = pageTime
            pageTick()
            pageTimer.start()
        }
    }

    function restart() {
        console.log("table  restart()")
        if (displayMode === "moveUp" && pool && scroller) {
            pool.reset()
            scroller.restart()
        } else if (displayMode === "pageSwitch" && pageTimer.running) {
            curPage = 0
            ticksLeft = pageTicks
        }
    }

    // Pausing holds the scroll and the page timer: a paused table turns no page and reports
    // nothing; resuming waits a whole page time before the next page.
    function pause() {
        console.log("table pause()")
        if (scroller)
            scroller.pause()
        pageTimer.stop()
    }

    function resume() {
        console.log("table resume()")
        if (scroller)
            scroller.resume()
        if (displayMode === "pageSwitch" && pageView && pageTime > 0 && table.visible
                && !pageTimer.running)
            pageTimer.start()
    }
}
