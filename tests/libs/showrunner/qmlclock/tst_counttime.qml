import QtQuick
import QtTest

// The count timer: the count text at fixed local instants, and its picture grabbed from the
// window.
Rectangle {
    id: root
    width: 600
    height: 400
    color: "black"

    Item {
        id: stage
        x: 0
        y: 0
        width: 400
        height: 100
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    TestCase {
        name: "CountTime"
        when: windowShown

        function units() {
            return [{ plural: "days", singular: "day", zero: "day0" },
                    { plural: "hours", singular: "hour", zero: "hour0" },
                    { plural: "minutes", singular: "minute", zero: "minute0" },
                    { plural: "seconds", singular: "second", zero: "second0" }]
        }

        function make(countType, regular, multiLine, extra) {
            var metadata = { countType: countType, DateTime: "2026-12-20T00:00:00.000Z",
                             TimeStr: "08:30:00", solidText: { text: "T" },
                             IsMultiLine: multiLine, regular: regular, regularNew: "",
                             units: units(),
                             textAttributes: { textColor: "#ffffff",
                                               font: { family: ["DejaVu Sans"], size: 24,
                                                       style: "NORMAL", isUnderline: false } } }
            for (var key in extra)
                metadata[key] = extra[key]
            var record = { id: 4200, zOrder: 1, type: "COUNT_TIMER", duration: 10000,
                           backgroundColor: "#000000", metadata: JSON.stringify(metadata) }
            var component = Qt.createComponent("qrc:/qml/countTime/CountTime.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, stage, { widgetStr: JSON.stringify(record) })
            verify(widget)
            return widget
        }

        // The target: 2026-12-20 08:30:00 local time.
        readonly property real target: new Date(2026, 11, 20, 8, 30, 0).getTime()

        function test_theCount_data() {
            return [
                { tag: "90061 s, all units", type: "COUNT_DOWN", regular: "$d$H$m$s",
                  left: 90061, text: "T 1 day 01 hour 01 minute 01 second " },
                // The unit words are chosen before folding: 1 day 1 hour reads "25 hour".
                { tag: "days off", type: "COUNT_DOWN", regular: "$H$m$s", left: 90061,
                  text: "T25 hour 01 minute 01 second " },
                { tag: "seconds only", type: "COUNT_DOWN", regular: "$s", left: 125,
                  text: "T125 seconds " },
                { tag: "passed", type: "COUNT_DOWN", regular: "$d$H$m$s", left: -5000,
                  text: "T 0 day0 00 hour0 00 minute0 00 second0 " },
                { tag: "units before folding", type: "COUNT_DOWN", regular: "$H$m$s",
                  left: 86400, text: "T24 hour0 00 minute0 00 second0 " },
                { tag: "count up", type: "COUNT_UP", regular: "$d$H$m$s", left: -3725,
                  text: "T 0 day0 01 hour 02 minutes 05 seconds " },
                { tag: "count up not begun", type: "COUNT_UP", regular: "$m$s", left: 10,
                  text: "T00 minute0 00 second0 " },
                { tag: "plural days", type: "COUNT_DOWN", regular: "$d", left: 3 * 86400 + 7,
                  text: "T 3 days " }
            ]
        }

        function test_theCount(data) {
            var widget = make(data.type, data.regular, false)
            compare(widget.countString(target - data.left * 1000), data.text)
        }

        function test_aSecondLineForTheCount() {
            var widget = make("COUNT_DOWN", "$m$s", true)
            compare(widget.countString(target - 61000), "T\r\n01 minute 01 second ")
        }

        function test_missingUnitsAreLoggedAndLeaveTheWordsOut() {
            var widget = make("COUNT_DOWN", "$s", false, { units: undefined })
            compare(widget.countString(target - 2000), "T02  ")
        }

        function test_playShowsTheCountOnTwoLines() {
            var widget = make("COUNT_DOWN", "$d$H$m$s", true)
            startSpy.target = widget
            startSpy.clear()
            widget.play()
            widget.setVisible(true)
            compare(startSpy.count, 1)
            verify(findChild(widget, "countTimer").running)
            var text = findChild(widget, "countText")
            compare(text.text.split("\n").length, 2)
            compare(text.lineHeight, 50 / 24)
            waitForRendering(stage)
            var image = grabImage(stage)
            if (sceneTest.grabFolder() !== "")
                image.save(sceneTest.grabFolder() + "/counttime-two-lines.png")
            var rows = [[10, 40], [60, 90]]
            for (var half = 0; half < 2; ++half) {
                var found = false
                for (var y = rows[half][0]; y < rows[half][1] && !found; ++y) {
                    for (var x = 0; x < 400 && !found; ++x)
                        found = image.pixel(x, y).r > 0.7
                }
                verify(found, "line " + half)
            }
            widget.pause()
            verify(!findChild(widget, "countTimer").running)
        }
    }
}
