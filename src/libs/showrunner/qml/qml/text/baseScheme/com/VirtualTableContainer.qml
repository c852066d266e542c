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
        for (var i = 0; i < poolSize; ++i) {
            made.push(cellComponent.createObject(table))
            free.push(i)
        }
        pool = made
        freeList = free
        shown = {}
        shownCount = 0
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

    function recycle(key) {
        var index = shown[key]
        pool[index].visible = false
        freeList.push(index)
        delete shown[key]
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
        label.font.pixelSize = Number(font.size) > 0 ? Math.floor(Number(font.size)) : 14
        label.font.family = font.family ? font.family : "Arial"
        label.font.bold = font.bold === true
        label.font.italic = font.italic === true
        label.font.underline = font.underline === true
        label.horizontalAlignment = record.hAlignment === "CENTER" ? Text.AlignHCenter
                                  : record.hAlignment === "RIGHT" ? Text.AlignRight : Text.AlignLeft
        label.verticalAlignment = record.vAlignment === "CENTER" ? Text.AlignVCenter
                                : record.vAlignment === "BOTTOM" ? Text.AlignBottom : Text.AlignTop
        cell.visible = true
    }

    // Shows the cells of the rows near the band that starts `scrollY` pixels down the table.
    function updateVisibleArea(scrollY) {
        var total = rowOffsets.length > 0 ? rowOffsets[rowOffsets.length - 1] : 0
        var viewport = areaHeight > 0 ? areaHeight : visibleRows * averageRowHeight
        var top = Math.max(0, scrollY)
        var bottom = Math.min(total, top + viewport)
        var firstRow = Math.max(0, rowAt(top) - spare)
        var endRow = Math.min(rows.length, rowAt(bottom) + 1 + spare)

        for (var key in shown) {
            var parts = key.split(",")
            var row = Number(parts[0])
            var column = Number(parts[1])
            if (recordAt(row, column) === undefined) {
                recycle(key)
                continue
            }
            if (row >= firstRow && row < endRow)
                continue
            var merged = mergedRecords[key]
            if (merged) {
                var lastRow = row + Number(merged.rowSpan) - 1
                if (lastRow >= firstRow && row < endRow)
                    continue
            }
            recycle(key)
        }

        for (var r = firstRow; r < endRow; ++r) {
            var recordsOfRow = cellRecords[r]
            if (!recordsOfRow)
                continue
            for (var c in recordsOfRow) {
                var cellKey = r + "," + c
                if (shown[cellKey] !== undefined)
                    continue
                if (freeList.length === 0)
                    break
                var index = freeList.pop()
                shown[cellKey] = index
                ++shownCount
                applyRecord(pool[index], recordsOfRow[c])
            }
        }
    }

    function reset() {
        for (var key in shown)
            recycle(key)
        updateVisibleArea(0)
    }
}
