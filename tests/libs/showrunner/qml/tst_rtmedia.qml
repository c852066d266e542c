import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/rt_media.js" as RtMedia

// The sensor data widget: the conversions of the readings, pages of as many readings as rows
// fit, values from a stand-in sensor service set on the item, and "--" without one.
Item {
    id: root
    width: 800
    height: 400

    Item {
        id: region
        width: 300
        height: 85
    }

    // Answers what a device's sensor service would.
    QtObject {
        id: standInService
        property string answer: "{}"
        function getRT_MEDIA() { return answer }
    }

    TestCase {
        name: "RtMedia"
        when: windowShown

        function test_conversions_data() {
            return [
                { tag: "temperature in F", key: "$t", type: 1, v: 28.2, text: "82.8" },
                { tag: "temperature, no decimals", key: "$t", type: 0, bit: "0", comp: 1.4,
                  v: 20, text: "21" },
                { tag: "pressure kPa", key: "$AP", type: 0, v: 95222, text: "95.22" },
                { tag: "pressure hPa", key: "$AP", type: 6, v: 95222, text: "952.2200" },
                { tag: "pressure unknown unit", key: "$AP", type: 9, v: 95222, text: "--" },
                { tag: "wind 7.9 force", key: "$WS", type: 2, v: 7.9, text: "4" },
                { tag: "wind 8.0 force", key: "$WS", type: 2, v: 8.0, text: "5" },
                { tag: "wind out of range", key: "$WS", type: 2, v: 70, text: "--" },
                { tag: "wind km/h", key: "$WS", type: 1, v: 10, text: "36.0" },
                { tag: "direction 185", key: "$WD", type: 0, v: 185, text: "南风" },
                { tag: "direction 350", key: "$WD", type: 0, v: 350, text: "北风" },
                { tag: "direction 400", key: "$WD", type: 0, v: 400, text: "--" },
                { tag: "plain", key: "$AH", type: 0, v: 45.25, text: "45.3" },
                { tag: "no reading", key: "$AH", type: 0, v: null, text: "--" }
            ]
        }

        function test_conversions(data) {
            var reading = { key: data.key, type: data.type, compensation: data.comp || 0,
                            displayBit: data.bit !== undefined ? data.bit : "1" }
            compare(RtMedia.convert(reading, data.v), data.text)
        }

        function test_sensorValues() {
            compare(RtMedia.sensorValue({ dataUnit: "0.1", originValue: 282 }), 28.2)
            compare(RtMedia.sensorValue({ dataUnit: "1", originValue: -1000 }), null)
        }

        // `options`: the area's "height" (85 by default) and a fixed "title" (none by default).
        function make(regular, style, layoutStyles, options) {
            var area = options && options.height ? options.height : 85
            var format = { textColor: "#ffffff",
                           font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                                   isUnderline: false } }
            var title = options && options.title ? options.title : ""
            var metadata = { solidText: { text: title, textAttributes: format }, regular: regular,
                             regularContents: [{ key: "$t", type: 0, unit: "℃",
                                                 compensation: 0, displayBit: "1" }],
                             layoutStyles: layoutStyles ? layoutStyles
                                                        : [{ type: 1, proportion: 50 },
                                                           { type: 0, proportion: 5 },
                                                           { type: 2, proportion: 25 },
                                                           { type: 3, proportion: 20 }],
                             textAttributes: format, valueTextAttributes: format,
                             unitTextAttributes: format, displayStyle: style, updatePeriod: 5000 }
            var record = { id: 9001, zOrder: 1, type: "RT_MEDIA", duration: 10000,
                           metadata: JSON.stringify(metadata) }
            var component = Qt.createComponent("qrc:/qml/text/Rt_media.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, region, {
                widgetStr: JSON.stringify(record), width: 300, height: area })
            verify(widget)
            return widget
        }

        function pageSwitch(remain, inAnimation) {
            return { type: "PAGE_SWITCH",
                     pageSwitchAttributes: { remainDuration: remain ? remain : 3000,
                                             inAnimation: inAnimation ? inAnimation
                                                                      : { type: 0, duration: 0 } } }
        }

        // The stand-in service's answer for a temperature of `tenths` / 10 degrees.
        function temperature(tenths) {
            return JSON.stringify({ temperature: { dataUnit: "0.1", originValue: tenths } })
        }

        function names(widget) {
            return widget.rows.map(function (row) { return row.cells.name.text })
        }

        // Rows of 20 px text are 22 to 26 px high: three fit in 85 px, a fourth would not.
        function test_sevenReadingsInThreeRows() {
            var widget = make("A$t\nB$AH\nC$AP\nD$WS\nE$WD\nF$n\nG$SH", pageSwitch())
            compare(widget.readings.length, 7)
            compare(widget.rows.length, 3)
            compare(widget.pages.length, 3)
            compare(widget.pages[2].length, 1)
            compare(findChild(widget, "pageTimer").interval, 3500)
            verify(widget.isMovable)
            verify(!widget.inEffectObj)
            widget.pageTick()
            compare(names(widget), ["A", "B", "C"])
            widget.pageTick()
            compare(names(widget), ["D", "E", "F"])
            widget.pageTick()
            compare(names(widget), ["G", "", ""])
            widget.pageTick()
            compare(names(widget), ["A", "B", "C"])
        }

        // The rows' column is placed by its real height: centred in the static and page modes,
        // and in scroll mode moving from below the area until it has wholly left it.
        function test_theColumnIsPlacedByItsHeight_data() {
            return [
                { tag: "static", style: { type: "STATIC" } },
                { tag: "pages", style: pageSwitch() },
                { tag: "scroll", style: { type: "SCROLL", scrollAttributes: { effects: {
                    animation: "MARQUEE_UP", speed: 60, speedByPixelEnable: true } } } }
            ]
        }

        function test_theColumnIsPlacedByItsHeight(data) {
            var widget = make("A$t\nB$AH", data.style)
            var column = findChild(widget, "readingColumn")
            var scroll = findChild(widget, "scroll")
            var placed = { y: column.y, end: widget.endPosition, to: scroll.to,
                           duration: scroll.duration }
            // Shown, the column lays its two rows out.
            widget.setVisible(true)
            tryVerify(function () { return column.height > 40 }, 2000, "two rows: " + column.height)
            if (data.style.type !== "SCROLL") {
                compare(placed.y, (85 - column.height) / 2)
                return
            }
            compare(placed.end, -column.height)
            compare(scroll.from, 85)
            compare(placed.to, -column.height)
            compare(placed.duration, Math.ceil((85 + column.height) * 1000 / 60))
        }

        // Each name ends at the right edge of its column, as made and on every page after it,
        // however long the name the page brings.
        function test_namesStayRightAlignedOnEveryPage_data() {
            return [
                { tag: "static", style: { type: "STATIC" }, ticks: 0 },
                { tag: "pages", style: pageSwitch(), ticks: 4 }
            ]
        }

        function test_namesStayRightAlignedOnEveryPage(data) {
            var widget = make("A$t\nBe$AH\nC$AP\nLonger name D$WS\nE$WD\nF$n\nG$SH", data.style)
            compare(widget.rows.length, 3)
            for (var tick = 0; tick <= data.ticks; ++tick) {
                if (tick > 0)
                    widget.pageTick()
                for (var i = 0; i < widget.rows.length; ++i) {
                    var name = widget.rows[i].cells.name
                    if (name.text === "")
                        continue
                    compare(name.parent.width, 150)
                    compare(name.width, name.contentWidth)
                    verify(Math.abs(name.x + name.width - 150) <= 0.5,
                           "page " + tick + ": \"" + name.text + "\" ends at " +
                           (name.x + name.width))
                }
            }
        }

        // Laid out, the column is as high as it was reckoned (the rows and the title, a gap
        // between rows and as top and bottom margins, none between the title and the first row)
        // and centred by that height: the space above its first text is the space below its
        // last row.
        function test_theLaidOutColumnIsAsHighAsReckonedAndCentred_data() {
            return [
                { tag: "static", style: { type: "STATIC" }, title: "" },
                { tag: "static, titled", style: { type: "STATIC" }, title: "Air" },
                { tag: "pages", style: pageSwitch(), title: "" },
                { tag: "pages, titled", style: pageSwitch(), title: "Air" }
            ]
        }

        function test_theLaidOutColumnIsAsHighAsReckonedAndCentred(data) {
            var widget = make("A$t\nB$AH\nC$AP", data.style, undefined,
                              { height: 300, title: data.title })
            var column = findChild(widget, "readingColumn")
            compare(widget.rows.length, 3)
            var rowsHigh = 0
            for (var i = 0; i < widget.rows.length; ++i)
                rowsHigh += widget.rows[i].row.height
            var h = widget.titleHeight + rowsHigh
            verify((data.title !== "") === (widget.titleHeight > 0))
            var gap = Math.floor((300 - h) / 4)
            verify(gap > 20, "gap " + gap)
            compare(widget.columnHeight, h + gap * 4)
            widget.setVisible(true)
            tryVerify(function () { return column.height >= rowsHigh }, 2000)
            wait(50)
            compare(column.height, widget.columnHeight)
            compare(column.y, (300 - widget.columnHeight) / 2)
            var first = data.title !== "" ? findChild(widget, "title") : widget.rows[0].row
            var last = widget.rows[widget.rows.length - 1].row
            var top = first.mapToItem(widget, 0, 0).y
            var bottom = 300 - last.mapToItem(widget, 0, last.height).y
            verify(Math.abs(top - bottom) <= 1, "above " + top + ", below " + bottom)
            compare(widget.rows[0].row.mapToItem(widget, 0, 0).y,
                    top + widget.titleHeight)
        }

        function test_withoutAServiceEveryValueIsDashes() {
            var widget = make("Temperature$t\nHumidity$AH", { type: "STATIC" })
            widget.play()
            widget.setVisible(true)
            wait(50)
            for (var i = 0; i < widget.rows.length; ++i)
                compare(widget.rows[i].cells.value.text, "--")
            compare(widget.rows[0].cells.unit.text, "℃")
            verify(!widget.isMovable)
        }

        // The refresh timer brings each new answer of the service into the rows (in page mode
        // at the next page), and the value and its unit stay side by side in their joined
        // column, centred in it unless it says "LEFT", whatever the width of the value.
        function test_refreshedValuesReachTheRows_data() {
            return [
                { tag: "static, centred", style: { type: "STATIC" }, align: "CENTER" },
                { tag: "static, left", style: { type: "STATIC" }, align: "LEFT" },
                { tag: "pages, centred", style: pageSwitch(500), align: "RIGHT" }
            ]
        }

        function test_refreshedValuesReachTheRows(data) {
            var widget = make("Temperature$t", data.style,
                              [{ type: 1, proportion: 50 },
                               { type: 4, proportion: 50, horizontalAlignment: data.align }])
            var cells = widget.rows[0].cells
            var column = cells.value.parent
            compare(column.width, 150)
            widget.jniObj = standInService
            standInService.answer = temperature(282)
            widget.play()
            widget.setVisible(true)
            var shown = ["28.2", "1234.5", "--"]
            var answers = [temperature(282), temperature(12345), temperature(-1000)]
            for (var i = 0; i < shown.length; ++i) {
                standInService.answer = answers[i]
                tryCompare(cells.value, "text", shown[i], 4000)
                compare(cells.value.width, cells.value.contentWidth)
                compare(cells.unit.x, cells.value.x + cells.value.width)
                if (data.align === "LEFT") {
                    compare(cells.value.x, 0)
                } else {
                    var middle = cells.value.x + (cells.value.width + cells.unit.width) / 2
                    verify(Math.abs(middle - column.width / 2) <= 0.5,
                           shown[i] + " centred at " + middle)
                }
            }
        }

        // Page mode with an entry transition: its duration is cut to the page time, every page
        // starts it again, and pausing the widget holds it.
        function test_pagesEnterWithTheirTransition() {
            var widget = make("A$t\nB$AH\nC$AP\nD$WS", pageSwitch(3000, { type: 176,
                                                                           duration: 5000 }))
            var host = widget.inEffectObj
            verify(host)
            compare(host.width, 300)
            compare(host.height, 85)
            compare(host.inAnimation.duration, 3000)
            widget.play()
            widget.setVisible(true)
            var effect = host.getEffectObj()
            tryCompare(effect, "running", true, 2000)
            wait(300)
            widget.pause()
            verify(!findChild(widget, "pageTimer").running)
            var held = effect.percent
            verify(held > 0 && held < 100, "part-way: " + held)
            wait(300)
            compare(effect.percent, held)
            widget.resume()
            verify(findChild(widget, "pageTimer").running)
            tryVerify(function () { return effect.percent > held }, 2000)
            // The next page starts the transition again from its start.
            var before = effect.percent
            widget.pageTick()
            verify(effect.percent < before, effect.percent + " after " + before)
            verify(effect.running)
        }

        function test_valuesFromAStandInService() {
            var widget = make("Temperature$t\nHumidity$AH", { type: "STATIC" })
            widget.jniObj = standInService
            standInService.answer = JSON.stringify({
                temperature: { dataUnit: "0.1", originValue: 282 },
                air_humidity: { dataUnit: "1", originValue: -1000 } })
            widget.refresh()
            compare(widget.rows[0].cells.value.text, "28.2")
            compare(widget.rows[1].cells.value.text, "--")
            standInService.answer = "{}"
            widget.refresh()
            compare(widget.rows[0].cells.value.text, "28.2")
        }
    }
}
