import QtQuick
import QtTest

// The table widget in its three modes, its pooled cells and its scroller, ticks called
// directly.
Item {
    id: root
    width: 1200
    height: 1100

    Rectangle {
        id: region
        width: 400
        height: 1000
        color: "#00000000"
    }

    SignalSpy {
        id: finishedSpy
        signalName: "baseMediaFinished"
    }

    TestCase {
        name: "Table"
        when: windowShown

        // `rowCount` rows of `rowHeight`, two columns of 200, one format per column.
        function content(type, rowCount, rowHeight, extra) {
            var rows = []
            var cells = []
            for (var r = 0; r < rowCount; ++r) {
                rows.push({ height: rowHeight })
                cells.push({ rowIndex: r, colIndex: 0, content: "r" + r, textAttributeIndex: 0 })
                cells.push({ rowIndex: r, colIndex: 1, content: "s" + r, textAttributeIndex: 1 })
            }
            var c = {
                rows: rows, columns: [{ width: 200 }, { width: 200 }], cells: cells,
                multiCells: [],
                textAttributes: [
                    { backgroundColor: "#ff0000", textColor: "#ffffff",
                      font: { size: 12, family: ["DejaVu Sans"], isBold: true, isItalic: false,
                              isUnderLine: false },
                      horizontalAlignment: "JUSTIFY", vertialAlignment: "MIDDLE" },
                    { backgroundColor: "#00ff00", textColor: "#000000",
                      font: { size: 12, family: ["DejaVu Sans"], isBold: false, isItalic: true,
                              isUnderLine: true },
                      horizontalAlignment: "CENTER", vertialAlignment: "TOP" }],
                border: { style: "Solid", color: "#0000ff" },
                displayStyle: { type: type,
                                scrollAttributes: { effects: { speed: 120, speedByPixelEnable: true } },
                                pageSwitchAttributes: { remainDuration: 5,
                                                        inAnimation: { type: 0, duration: 0 } } }
            }
            for (var key in extra)
                c[key] = extra[key]
            return c
        }

        function createTable(c, duration) {
            var component = Qt.createComponent("qrc:/qml/text/Table.qml")
            compare(component.status, Component.Ready, component.errorString())
            var record = { id: 5001, zOrder: 1, type: "TABLE", duration: duration || 30000,
                           backgroundColor: "#123456", metadata: JSON.stringify({ content: c }) }
            var widget = createTemporaryObject(component, region, {
                widgetStr: JSON.stringify(record), width: 400, height: 1000 })
            verify(widget)
            finishedSpy.target = widget
            finishedSpy.clear()
            return widget
        }

        function test_theModeAndTheBorderFollowTheRecord_data() {
            return [
                { tag: "static", type: "STATIC", mode: "static", style: "None", border: 0 },
                { tag: "scroll", type: "SCROLL", mode: "moveUp", style: "BoldSolid", border: 2 },
                { tag: "pages", type: "PAGE_SWITCH", mode: "pageSwitch", style: "BoldSolidStrong",
                  border: 3 },
                { tag: "other", type: "ANY", mode: "pageSwitch", style: "Dotted", border: 1 }
            ]
        }

        function test_theModeAndTheBorderFollowTheRecord(data) {
            var table = createTable(content(data.type, 4, 50, { border: { style: data.style,
                                                                         color: "#0000ff" } }))
            compare(table.displayMode, data.mode)
            compare(table.borderWidth, data.border)
            compare(table.isMovable, data.mode !== "static")
            compare(region.color, Qt.color("#123456"))
            compare(table.objectName, "5001")
        }

        function test_theTableHeightAndItsPages() {
            // 2497 px of rows, no border: 2500 px in a 1000 px area.
            var table = createTable(content("PAGE_SWITCH", 11, 227, { border: { style: "None" } }))
            compare(table.tableHeight, 2500)
            compare(table.pageCount, 3)
            compare(table.pageTime, 5000)
            compare(table.pageTicks, 6)
        }

        function test_sixTicksShowPagesBeforeTheReport() {
            var table = createTable(content("PAGE_SWITCH", 11, 227, { border: { style: "None" } }))
            table.sendFinished = true
            table.setVisible(true)
            var view = findChild(table, "tablePageView")
            var bands = [view.sourceRect.y]
            for (var tick = 2; tick <= 6; ++tick) {
                table.pageTick()
                bands.push(view.sourceRect.y)
            }
            compare(bands, [0, 1000, 2000, 0, 1000, 2000])
            compare(finishedSpy.count, 0)
            table.pageTick()
            compare(finishedSpy.count, 1)
            table.pageTick()
            compare(finishedSpy.count, 2)
            compare(view.sourceRect.y, 2000)
        }

        function test_pageTicksReportOnlyWhenAsked() {
            var table = createTable(content("PAGE_SWITCH", 11, 227), 5000)
            table.setVisible(true)
            for (var tick = 0; tick < 4; ++tick)
                table.pageTick()
            compare(finishedSpy.count, 0)
        }

        function test_pauseHoldsThePageTimer() {
            var table = createTable(content("PAGE_SWITCH", 11, 227))
            var timer = findChild(table, "tablePageTimer")
            table.setVisible(true)
            verify(timer.running)
            compare(table.ticksLeft, 5)
            table.pause()
            verify(!timer.running)
            table.resume()
            verify(timer.running)
            compare(timer.interval, 5000)
            compare(table.ticksLeft, 5)     // no tick at once on resuming
        }

        function test_restartGoesBackToTheFirstPage() {
            var table = createTable(content("PAGE_SWITCH", 11, 227))
            table.setVisible(true)
            table.pageTick()
            table.pageTick()
            table.restart()
            compare(table.ticksLeft, 6)
            table.pageTick()
            compare(findChild(table, "tablePageView").sourceRect.y, 0)
        }

        // The cells of a container; of a pool only those shown.
        function labelsOf(container, all) {
            var labels = []
            for (var i = 0; i < container.children.length; ++i) {
                var cell = container.children[i]
                if (cell.label && (all || cell.visible))
                    labels.push(cell)
            }
            return labels
        }

        function test_staticCellsAndTheirAlignmentFallbacks() {
            var table = createTable(content("STATIC", 3, 40))
            table.setVisible(true)
            var full = findChild(table, "tableFull")
            verify(full.visible)
            var cells = labelsOf(full)
            compare(cells.length, 6)
            compare(cells[0].width, 201)        // the width plus the border
            compare(cells[0].border.width, 1)
            compare(cells[0].border.color, Qt.color("#0000ff"))
            compare(cells[0].color, Qt.color("#ff0000"))
            compare(cells[0].label.text, "r0")
            verify(cells[0].label.font.bold)
            compare(cells[0].label.horizontalAlignment, Text.AlignRight)
            compare(cells[0].label.verticalAlignment, Text.AlignBottom)
            compare(cells[1].label.horizontalAlignment, Text.AlignHCenter)
            compare(cells[1].label.verticalAlignment, Text.AlignTop)
            verify(cells[1].label.font.italic)
            verify(cells[1].label.font.underline)
            compare(cells[3].y, 40)
            compare(cells[3].x, 200)
        }

        function test_noBorderInAnyMode_data() {
            return [{ tag: "static", type: "STATIC" }, { tag: "pages", type: "PAGE_SWITCH" },
                    { tag: "scroll", type: "SCROLL" }]
        }

        function test_noBorderInAnyMode(data) {
            var table = createTable(content(data.type, 3, 40, { border: { style: "None",
                                                                          color: "#0000ff" } }))
            table.setVisible(true)
            var container = data.type === "SCROLL" ? findChild(table, "tablePool")
                                                   : findChild(table, "tableFull")
            var cells = labelsOf(container, data.type !== "SCROLL")
            compare(cells.length, 6)
            for (var i = 0; i < cells.length; ++i)
                compare(cells[i].border.width, 0)
        }

        function test_scrolledCellsFallBackToTopAndLeft() {
            var table = createTable(content("SCROLL", 3, 40))
            table.setVisible(true)
            var cells = labelsOf(findChild(table, "tablePool"))
            compare(cells.length, 6)
            var first = cells.filter(function (c) { return c.label.text === "r0" })[0]
            compare(first.label.horizontalAlignment, Text.AlignLeft)
            compare(first.label.verticalAlignment, Text.AlignTop)
            compare(first.width, 200)
        }

        function test_aScrollReportsEveryPass() {
            var table = createTable(content("SCROLL", 10, 50))
            verify(!table.sendFinished)
            table.setVisible(true)
            var pool = findChild(table, "tablePool")
            var scroller = findChild(table, "tableScroller")
            table.pause()
            compare(pool.y, 1000)
            // 120 px/s: 2 px a tick from the area's bottom until the table has left the top.
            var pass = Math.ceil((1000 + table.tableHeight) / 2)
            for (var i = 0; i < pass - 1; ++i)
                scroller.step()
            compare(finishedSpy.count, 0)
            scroller.step()
            compare(finishedSpy.count, 1)
            compare(pool.y, 1000)
            for (i = 0; i < pass; ++i)
                scroller.step()
            compare(finishedSpy.count, 2)
        }

        function test_theScrollKeepsToItsPool() {
            var table = createTable(content("SCROLL", 2000, 20))
            table.setVisible(true)
            table.pause()
            var pool = findChild(table, "tablePool")
            var scroller = findChild(table, "tableScroller")
            // 1000 px area, 20 px rows: 50 visible rows, 99 pool rows of two columns.
            compare(pool.visibleRows, 50)
            compare(pool.poolRows, 99)
            compare(pool.cellCount, 198)
            var seen = 0
            for (var i = 0; i < 1500; ++i) {
                scroller.step()
                seen = Math.max(seen, pool.shownCount)
            }
            compare(pool.cellCount, 198)
            verify(seen <= 198)
            // The band around the area is shown: the row at the area's top is among the cells.
            var top = Math.floor(-pool.y / 20)
            var texts = labelsOf(pool).map(function (c) { return c.label.text })
            verify(texts.indexOf("r" + top) >= 0, "row " + top)
        }

        function test_slowScrollingCreepsAndCompletesPixels() {
            var c = content("SCROLL", 4, 50)
            c.displayStyle.scrollAttributes.effects = { speed: 20, speedByPixelEnable: true }
            var table = createTable(c)
            table.setVisible(true)
            table.pause()
            var pool = findChild(table, "tablePool")
            var scroller = findChild(table, "tableScroller")
            var ys = []
            for (var i = 0; i < 3; ++i) {
                scroller.step()
                ys.push(pool.y)
            }
            fuzzyCompare(ys[0], 999.99, 1e-9)
            fuzzyCompare(ys[1], 999.98, 1e-9)
            compare(ys[2], 999)
        }
    }

    // The pool on its own: merged cells and recycling.
    Item {
        id: poolHolder
        width: 400
        height: 100
    }

    TestCase {
        name: "VirtualTableContainer"
        when: windowShown

        function createPool(rowCount, merged) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/VirtualTableContainer.qml")
            compare(component.status, Component.Ready, component.errorString())
            var rows = []
            var records = []
            for (var r = 0; r < rowCount; ++r) {
                rows.push(10)
                records.push({ 0: { text: "r" + r, x: 0, y: 10 * r, width: 100, height: 10,
                                    borderWidth: 0 } })
            }
            var pool = createTemporaryObject(component, poolHolder, {
                cellRecords: records, rows: rows, columns: [100], mergedRecords: merged,
                areaHeight: 100 })
            pool.build()
            return pool
        }

        function shownTexts(pool) {
            var texts = []
            for (var i = 0; i < pool.pool.length; ++i)
                if (pool.pool[i].visible)
                    texts.push(pool.pool[i].text)
            return texts
        }

        function test_theBandAndItsSpareRows() {
            var pool = createPool(200, {})
            compare(pool.averageRowHeight, 10)
            compare(pool.visibleRows, 10)
            compare(pool.poolRows, 39)
            compare(pool.cellCount, 39)
            pool.updateVisibleArea(500)
            // Rows 50 to 60 are in the area; 8 spare rows above and below.
            var texts = shownTexts(pool)
            compare(texts.length, 27)
            verify(texts.indexOf("r42") >= 0)
            verify(texts.indexOf("r41") < 0)
            verify(texts.indexOf("r68") >= 0)
            verify(texts.indexOf("r69") < 0)
        }

        function test_aMergedCellStaysWhileASpannedRowIsInTheBand() {
            var pool = createPool(200, { "10,0": { rowSpan: 30, columnSpan: 1 } })
            pool.updateVisibleArea(0)
            verify(shownTexts(pool).indexOf("r10") >= 0)
            // The band starts at row 22: the anchor row 10 is out, rows up to 39 are in.
            pool.updateVisibleArea(300)
            verify(shownTexts(pool).indexOf("r10") >= 0)
            verify(shownTexts(pool).indexOf("r13") < 0)
            // Once the band starts below row 39, the merged cell goes.
            pool.updateVisibleArea(480)
            verify(shownTexts(pool).indexOf("r10") < 0)
        }

        // Ticks that fill only the rows new to the band still show exactly the band, going down
        // a pixel or a few at a time, and back up.
        function test_steppingThroughTheTableShowsExactlyTheBand() {
            var pool = createPool(200, {})
            var positions = []
            for (var y = 0; y <= 1500; y += 7)
                positions.push(y)
            for (y = 1500; y >= 0; y -= 13)
                positions.push(y)
            for (var i = 0; i < positions.length; ++i) {
                pool.updateVisibleArea(positions[i])
                var first = Math.max(0, Math.floor(positions[i] / 10) - 8)
                var end = Math.min(200, Math.floor(Math.min(2000, positions[i] + 100) / 10) + 9)
                var expected = []
                for (var r = first; r < end; ++r)
                    expected.push("r" + r)
                var texts = shownTexts(pool)
                texts.sort()
                expected.sort()
                compare(texts, expected, "at " + positions[i])
                compare(pool.shownCount, expected.length)
            }
        }

        function test_aShownCellTakesItsRecordsFontOrTheFallbacks() {
            var pool = createPool(20, {})
            pool.cellRecords[1][0].font = { size: 12.7, family: "DejaVu Sans", bold: true,
                                            italic: false, underline: true }
            pool.updateVisibleArea(0)
            var styled = null
            var plain = null
            for (var i = 0; i < pool.pool.length; ++i) {
                if (pool.pool[i].text === "r1")
                    styled = pool.pool[i].label
                if (pool.pool[i].text === "r2")
                    plain = pool.pool[i].label
            }
            verify(styled !== null && plain !== null)
            compare(styled.font.pixelSize, 12)
            compare(styled.font.family, "DejaVu Sans")
            verify(styled.font.bold)
            verify(!styled.font.italic)
            verify(styled.font.underline)
            compare(plain.font.pixelSize, 14)
            compare(plain.font.family, "Arial")
            verify(!plain.font.bold)
        }

        function test_aCellWhoseRecordIsGoneIsRecycled() {
            var pool = createPool(50, {})
            pool.updateVisibleArea(0)
            verify(shownTexts(pool).indexOf("r3") >= 0)
            delete pool.cellRecords[3][0]
            pool.updateVisibleArea(0)
            verify(shownTexts(pool).indexOf("r3") < 0)
        }

        function test_anExhaustedPoolLeavesTheRestEmpty() {
            var pool = createPool(100, {})
            pool.freeList.splice(0, pool.freeList.length - 5)
            pool.updateVisibleArea(0)
            compare(pool.shownCount, 5)
        }

        function test_resetFillsTheTop() {
            var pool = createPool(200, {})
            pool.updateVisibleArea(1000)
            pool.reset()
            var texts = shownTexts(pool)
            verify(texts.indexOf("r0") >= 0)
            verify(texts.indexOf("r100") < 0)
        }
    }
}
