import QtQuick
import QtTest

// The scrolling display: copies, motion plans, whole-pixel stepping (ticks called directly) and
// its completion reports.
Item {
    id: root
    width: 1200
    height: 200

    // The widget's region and the widget, as the display finds them above itself.
    Item {
        id: region
        width: 1000
        height: 50
        Item {
            id: widget
            anchors.fill: parent
            Item {
                id: holder
                anchors.fill: parent
            }
        }
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    TestCase {
        name: "RevolveLamp"
        when: windowShown

        // A machine that scrolls smoothly unless the text is sharp.
        function init() {
            sceneTest.setMachineType("rk356x")
        }

        function format() {
            return { backgroundColor: "#00000000", textColor: "#ffffff",
                     font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                             isUnderline: false } }
        }

        function repeat(text, count) {
            var out = ""
            for (var i = 0; i < count; ++i)
                out += text
            return out
        }

        function record(text, effects, extra) {
            var e = { animation: "MARQUEE_LEFT", speed: 60, speedByPixelEnable: true,
                      isHeadTail: false, headTailSpacing: "" }
            for (var key in effects)
                e[key] = effects[key]
            var r = { paragraphs: [{ horizontalAlignment: "LEFT", verticalAlignment: "CENTER",
                                     lineSpacing: 0, letterSpacing: 0, backgroundColor: "#000000",
                                     lines: [{ segs: [{ attributeKey: 1, content: text }] }] }],
                      textAttrMap: { 1: format() }, mediaType: "Rich", meidaDuration: 10000,
                      textAntialiasing: true, singleLine: false, sendFinished: true,
                      widgetBackgroundColor: "#000000",
                      displayStyle: { type: "SCROLL", scrollAttributes: { effects: e } } }
            for (var k in extra)
                r[k] = extra[k]
            return r
        }

        function createLamp(r) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/RevolveLamp.qml")
            compare(component.status, Component.Ready, component.errorString())
            var lamp = createTemporaryObject(component, holder, { width: 1000, height: 50 })
            verify(lamp)
            finishedSpy.clear()
            finishedSpy.target = lamp
            lamp.init(r)
            return lamp
        }

        function row(lamp) {
            return findChild(lamp, "scrollRow")
        }

        function test_copiesFillTheAreaWithTheAreaAsGap() {
            var lamp = createLamp(record(repeat("x", 25), {}))
            // About 300 px of text in 1000 px: three more fit behind the first, and one to follow.
            verify(lamp.textLen > 250 && lamp.textLen <= 333, "text length " + lamp.textLen)
            compare(lamp.textarray.length, 5)
            compare(lamp.space, 1000)
            compare(row(lamp).spacing, 1000)
        }

        function test_textWiderThanTheAreaHasTwoCopies() {
            var lamp = createLamp(record(repeat("x", 120), {}))
            verify(lamp.textLen > 1000)
            compare(lamp.textarray.length, 2)
        }

        function test_headToTailSpacingIsANumberOfPixels_data() {
            return [{ tag: "text", spacing: "10", space: 10 }, { tag: "number", spacing: 25, space: 25 },
                    { tag: "empty", spacing: "", space: 0 }]
        }

        function test_headToTailSpacingIsANumberOfPixels(data) {
            var lamp = createLamp(record(repeat("x", 25), { isHeadTail: true,
                                                            headTailSpacing: data.spacing }))
            compare(lamp.space, data.space)
            compare(row(lamp).spacing, data.space)
            // The repeating stage moves by one text and one gap, whatever type the gap came in.
            compare(lamp.moveInfo.secondTo, -(lamp.textLen + data.space))
        }

        function test_aSharpLeftMarqueePlansItsTwoStages() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 120 }))
            var T = lamp.textLen
            compare(lamp.moveType, "xsharp")
            compare(lamp.moveInfo.firstFrom, 1000)
            compare(lamp.moveInfo.firstTo, -(T + 1000))
            compare(lamp.moveInfo.firstLoop, -1)
            compare(lamp.moveInfo.firstDuration, Math.ceil((T + 2000) * 1000 / 120))
            compare(lamp.moveInfo.secondFrom, 0)
            compare(lamp.endPosition, -T)
            compare(row(lamp).x, 1000)
        }

        function test_aRightMarqueeStartsWithTheWholeRowLeftOfTheArea() {
            var lamp = createLamp(record(repeat("x", 25), { animation: "MARQUEE_RIGHT" },
                                         { textAntialiasing: false }))
            var T = lamp.textLen
            var N = lamp.textarray.length
            var total = N * T + (N - 1) * 1000
            compare(lamp.moveType, "x")
            compare(row(lamp).x, -total)
            compare(lamp.moveInfo.firstTo, -total + 1000 + T + 1000)
            compare(lamp.moveInfo.secondFrom, 1000 - total)
            compare(lamp.endPosition, -total + T + 1000)
        }

        function steps(lamp, ticks) {
            var r = row(lamp)
            var moves = []
            for (var i = 0; i < ticks; ++i) {
                var before = r.x
                r.stepTick()
                moves.push(before - r.x)
            }
            return moves
        }

        function test_slowStepsCreepAndCompleteAPixel() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 20 }))
            var moves = steps(lamp, 6)
            var expected = [0.01, 0.01, 0.98, 0.01, 0.01, 0.98]
            for (var i = 0; i < moves.length; ++i)
                fuzzyCompare(moves[i], expected[i], 1e-9)
            compare(row(lamp).x, 998)
        }

        function test_stepsAreWholePixelsPerTick_data() {
            return [{ tag: "60", speed: 60, step: 1 }, { tag: "90", speed: 90, step: 1 },
                    { tag: "120", speed: 120, step: 2 }, { tag: "500", speed: 500, step: 8 }]
        }

        function test_stepsAreWholePixelsPerTick(data) {
            var lamp = createLamp(record(repeat("x", 25), { speed: data.speed }))
            var moves = steps(lamp, 5)
            for (var i = 0; i < moves.length; ++i)
                compare(moves[i], data.step)
        }

        function test_theRowWrapsCarryingItsOvershoot() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 120 }))
            var r = row(lamp)
            r.x = r.secondTo - 1
            r.stepTick()
            compare(r.x, r.secondFrom - 1 - 2)
            r.stepTick()
            compare(r.x, r.secondFrom - 5)
        }

        function test_theRk312xMachineStepsEvenSmoothText() {
            sceneTest.setMachineType("rk312x")
            var lamp = createLamp(record(repeat("x", 25), {}, { textAntialiasing: false }))
            compare(lamp.moveType, "xsharp")
            compare(lamp.moveInfo.firstLoop, -1)
        }

        function test_aRightwardRowWrapsTheOtherWay() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 120, animation: "MARQUEE_RIGHT" }))
            var r = row(lamp)
            compare(lamp.moveType, "xsharp")
            r.x = r.secondTo + 3
            r.stepTick()
            compare(r.x, r.secondFrom + 3 + 2)
        }

        function test_onePassOneReportAndAnotherAfterRestart() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 500 }))
            var r = row(lamp)
            var ticksToEnd = Math.ceil((1000 + lamp.textLen) / 8)
            for (var i = 0; i < ticksToEnd - 2; ++i)
                r.stepTick()
            compare(finishedSpy.count, 0)
            for (i = 0; i < 4; ++i)
                r.stepTick()
            compare(finishedSpy.count, 1)
            for (i = 0; i < 2 * ticksToEnd; ++i)
                r.stepTick()
            compare(finishedSpy.count, 1)
            lamp.restart()
            lamp.pause()
            // Back at the start; the restarted animation may already have stepped once.
            verify(r.x === 1000 || r.x === 992, "x " + r.x)
            for (i = 0; i < ticksToEnd + 2; ++i)
                r.stepTick()
            compare(finishedSpy.count, 2)
        }

        function test_noReportUnlessAsked() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 500 }, { sendFinished: false }))
            for (var i = 0; i < 300; ++i)
                row(lamp).stepTick()
            compare(finishedSpy.count, 0)
        }

        function test_musicInStepWithTheTextIsOnePassReportingAtZero() {
            var lamp = createLamp(record(repeat("x", 25), {},
                                         { bkMusic: { isTextSync: true, duration: 5000 } }))
            compare(lamp.moveType, "xaudio")
            compare(lamp.moveInfo.firstLoop, 1)
            compare(lamp.moveInfo.secondLoop, 0)
            compare(lamp.moveInfo.firstDuration, 5000)
            compare(lamp.moveInfo.firstTo, -lamp.textLen)
            compare(lamp.endPosition, 0)
            var r = row(lamp)
            r.audioTick(10.4)
            compare(r.x, 10)
            r.audioTick(10.2)           // the same whole pixel: a creep
            fuzzyCompare(r.x, 9.99, 1e-9)
            compare(finishedSpy.count, 0)
            r.audioTick(0.3)
            compare(finishedSpy.count, 1)
            r.audioTick(-50)
            compare(finishedSpy.count, 1)
        }

        function test_verticalScrollingMovesAColumn() {
            var lamp = createLamp(record("one two three", { animation: "MARQUEE_UP", speed: 60 }))
            compare(lamp.moveType, "ysharp")
            var column = findChild(lamp, "scrollColumn")
            verify(column.visible)
            verify(!row(lamp).visible)
            compare(column.y, 50)
            var before = column.y
            column.stepTick()
            compare(column.y, before - 1)
        }

        function test_newTextKeepsTheMotion() {
            var lamp = createLamp(record(repeat("x", 25), { speed: 120 }, { textAntialiasing: false }))
            lamp.setVisible()
            var move = findChild(lamp, "scrollMove")
            verify(move.running)
            var before = lamp.textLen
            lamp.resetText([{ horizontalAlignment: "LEFT", verticalAlignment: "CENTER",
                              lineSpacing: 0, letterSpacing: 0, backgroundColor: "#000000",
                              lines: [{ segs: [{ attributeKey: 1, content: repeat("x", 50) }] }] }])
            verify(move.running)
            verify(lamp.textLen > before)
            compare(lamp.textarray[0].width, lamp.textLen)
            compare(lamp.moveInfo.secondTo, -(lamp.textLen + 1000))
        }

        function test_pauseAndResumeHoldTheMotion() {
            var lamp = createLamp(record(repeat("x", 25), {}, { textAntialiasing: false }))
            lamp.setVisible()
            var move = findChild(lamp, "scrollMove")
            lamp.pause()
            var x = row(lamp).x
            wait(50)
            compare(row(lamp).x, x)
            lamp.resume()
            tryVerify(function () { return row(lamp).x !== x })
        }
    }
}
