import QtQuick

// The cells of a scrolling table, drawn from a fixed pool: only the rows near the visible band
// have cell items, which are reused, never made, while the table scrolls. The pool holds
// ceil((visible rows + 2 * 8) * 1.5) rows of the data's columns; when it runs dry, the rest of
// the band stays empty.
Item {
    id: table

    // cellRecords[row][column]: text, x, y, width, height, backgroundColor, borderColor,
    // borderWidth, textColor, font {size, family, bold, italic, underline}, hAlignment,
    // vAlignment ("CENTER", "RIGHT"/"BOTTOM", anything else left/top).
    property var cellRecords: []
    // Row heights and column widths in pixels.
    property var rows: []
    property var columns: []
    // mergedRecords["row,column"] of each anchor: rowSpan, columnSpan.
    property var mergedRecords: ({})
    property real areaHeight: 0

    property var rowOffsets: []
    property int averageRowHeight: 1
    property int visibleRows: 20
    property int poolRows: 0
    property int dataColumns: 0
    property int poolSize: 0
    readonly property int cellCount: pool.length
    property int shownCount: 0

    property var pool: []
    property var freeList: []
    // "row,column" of each shown cell: its pool index.
    property var shown: ({})
    // Per pool index: the row and column of the cell shown there (-1 when free) and the last
    // row it spans.
    property var poolRow: []
    property var poolColumn: []
    property var poolLastRow: []
    // The band of rows last filled; a tick that keeps it and recycles nothing fills nothing.
    property int filledFirstRow: -1
    property int filledEndRow: -1

    readonly property int spare: 8

    Component {
        id: cellComponent
        Rectangle {
            property alias text: label.text
            property alias label: label
            visible: false
            clip: true
            Text {
                id: label
                anchors.fill: parent
                wrapMode: Text.WordWrap
            }
        }
    }

    function build() {
        var offsets = [0]
        for (var r = 0; r < rows.length; ++r)
            offsets.push(offsets[r] + Number(rows[r]))
        rowOffsets = offsets
        var total = offsets[offsets.length - 1]
        averageRowHeight = Math.max(1, Math.floor(total / Math.max(1, rows.length)))
        visibleRows = areaHeight > 0 ? Math.ceil(areaHeight / averageRowHeight) : 20
        poolRows = Math.ceil((visibleRows + 2 * spare) * 1.5)
        var widest = 0
        for (r = 0; r < cellRecords.length; ++r) {
            var recordsOfRow = cellRecords[r]
            if (!recordsOfRow)
                continue
            for (var c in recordsOfRow) {
                var merged = mergedRecords[r + "," + c]
                var span = merged ? Number(merged.columnSpan) : 1
                widest = Math.max(widest, Number(c) + span)
            }
        }
        dataColumns = widest > 0 ? widest : columns.length
        poolSize = poolRows * dataColumns
        var made = []
        var free = []
        var rowsOfPool = []
        var columnsOfPool = []
        var lastRowsOfPool = []
        for (var i = 0; i < poolSize; ++i) {
            made.push(cellComponent.createObject(table))
            free.push(i)
            rowsOfPool.push(-1)
            columnsOfPool.push(-1)
            lastRowsOfPool.push(-1)
        }
        pool = made
        freeList = free
        poolRow = rowsOfPool
        poolColumn = columnsOfPool
        poolLastRow = lastRowsOfPool
        shown = {}
        shownCount = 0
        filledFirstRow = -1
        filledEndRow = -1
    }

    // The row whose band holds y: 0 at or above the top, the last row at or below the bottom.
    function rowAt(y) {
        var offsets = rowOffsets
        var count = offsets.length - 1
        if (count <= 0 || y <= 0)
            return 0
        if (y >= offsets[count])
            return count - 1
        var low = 0
        var high = count - 1
        while (low < high) {
            var middle = (low + high + 1) >> 1
            if (offsets[middle] <= y)
                low = middle
            else
                high = middle - 1
        }
        return low
    }

    function recordAt(row, column) {
        var recordsOfRow = cellRecords[row]
        return recordsOfRow ? recordsOfRow[column] : undefined
    }

    function recycle(index) {
        pool[index].visible = false
        freeList.push(index)
        delete shown[poolRow[index] + "," + poolColumn[index]]
        poolRow[index] = -1
        poolColumn[index] = -1
        poolLastRow[index] = -1
        --shownCount
    }

    function applyRecord(cell, record) {
        cell.x = record.x
        cell.y = record.y
        cell.width = record.width
        cell.height = record.height
        cell.color = record.backgroundColor ? record.backgroundColor : "#00000000"
        cell.border.color = record.borderColor ? record.borderColor : "#00000000"
        cell.border.width = record.borderWidth
        var label = cell.label
        label.text = record.text ? record.text : ""
        label.color = record.textColor ? record.textColor : "#000000"
        var font = record.font ? record.font : {}
        var labelFont = label.font
        labelFont.pixelSize = Number(font.size) > 0 ? Math.floor(Number(font.size)) : 14
        labelFont.family = font.family ? font.family : "Arial"
        labelFont.bold = font.bold === true
        labelFont.italic = font.italic === true
        labelFont.underline = font.underline === true
        label.horizontalAlignment = record.hAlignment === "CENTER" ? Text.AlignHCenter
                                  : record.hAlignment === "RIGHT" ? Text.AlignRight : Text.AlignLeft
        label.verticalAlignment = record.vAlignment === "CENTER" ? Text.AlignVCenter
                                : record.vAlignment === "BOTTOM" ? Text.AlignBottom : Text.AlignTop
        cell.visible = true
    }

    // Shows the cells of the rows near the band that starts `scrollY` pixels down the table.
    // Only rows new to the band are filled, and a tick that keeps the band and recycles nothing
    // does no more than check the shown cells: the cost of a tick does not grow with the table.
    // Records added in place show once their row enters the band again.
    function updateVisibleArea(scrollY) {
        var offsets = rowOffsets
        var total = offsets.length > 0 ? offsets[offsets.length - 1] : 0
        var viewport = areaHeight > 0 ? areaHeight : visibleRows * averageRowHeight
        var top = Math.max(0, scrollY)
        var bottom = Math.min(total, top + viewport)
        var firstRow = Math.max(0, rowAt(top) - spare)
        var endRow = Math.min(rows.length, rowAt(bottom) + 1 + spare)

        var records = cellRecords
        var cells = pool
        var rowsOfPool = poolRow
        var columnsOfPool = poolColumn
        var lastRowsOfPool = poolLastRow
        var recycled = 0
        for (var i = 0; i < cells.length; ++i) {
            var row = rowsOfPool[i]
            if (row < 0)
                continue
            var recordsOfShownRow = records[row]
            if (!recordsOfShownRow || recordsOfShownRow[columnsOfPool[i]] === undefined) {
                recycle(i)
                ++recycled
                continue
            }
            // A merged cell stays while any row it spans is in the band.
            if (lastRowsOfPool[i] >= firstRow && row < endRow)
                continue
            recycle(i)
            ++recycled
        }
        var filledFirst = filledFirstRow
        var filledEnd = filledEndRow
        if (recycled === 0 && firstRow === filledFirst && endRow === filledEnd)
            return

        // Every record of the rows filled last time is still shown.
        var free = freeList
        var shownCells = shown
        var merges = mergedRecords
        var complete = true
        for (var r = firstRow; r < endRow && complete; ++r) {
            if (r >= filledFirst && r < filledEnd)
                continue
            var recordsOfRow = records[r]
            if (!recordsOfRow)
                continue
            for (var c in recordsOfRow) {
                var cellKey = r + "," + c
                if (shownCells[cellKey] !== undefined)
                    continue
                if (free.length === 0) {
                    complete = false
                    break
                }
                var index = free.pop()
                shownCells[cellKey] = index
                rowsOfPool[index] = r
                columnsOfPool[index] = Number(c)
                var merged = merges[cellKey]
                lastRowsOfPool[index] = merged ? r + Number(merged.rowSpan) - 1 : r
                ++shownCount
                applyRecord(cells[index], recordsOfRow[c])
            }
        }
        // When the pool ran dry, the next tick tries the whole band again.
        filledFirstRow = complete ? firstRow : -1
        filledEndRow = complete ? endRow : -1
    }

    function reset() {
        for (var i = 0; i < pool.length; ++i) {
            if (poolRow[i] >= 0)
                recycle(i)
        }
        filledFirstRow = -1
        filledEndRow = -1
        updateVisibleArea(0)
    }
}
