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

        function make(regular, style) {
            var format = { textColor: "#ffffff",
                           font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                                   isUnderline: false } }
            var metadata = { solidText: { text: "" }, regular: regular,
                             regularContents: [{ key: "$t", type: 0, unit: "℃",
                                                 compensation: 0, displayBit: "1" }],
                             layoutStyles: [{ type: 1, proportion: 50 }, { type: 0, proportion: 5 },
                                            { type: 2, proportion: 25 }, { type: 3, proportion: 20 }],
                             textAttributes: format, valueTextAttributes: format,
                             unitTextAttributes: format, displayStyle: style, updatePeriod: 5000 }
            var record = { id: 9001, zOrder: 1, type: "RT_MEDIA", duration: 10000,
                           metadata: JSON.stringify(metadata) }
            var component = Qt.createComponent("qrc:/qml/text/Rt_media.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, region, {
                widgetStr: JSON.stringify(record), width: 300, height: 85 })
            verify(widget)
            return widget
        }

        function pageSwitch() {
            return { type: "PAGE_SWITCH", pageSwitchAttributes: { remainDuration: 3000,
                                                                  inAnimation: { type: 0,
                                                                                 duration: 0 } } }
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
            widget.pageTick()
            compare(names(widget), ["A", "B", "C"])
            widget.pageTick()
            compare(names(widget), ["D", "E", "F"])
            widget.pageTick()
            compare(names(widget), ["G", "", ""])
            widget.pageTick()
            compare(names(widget), ["A", "B", "C"])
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
