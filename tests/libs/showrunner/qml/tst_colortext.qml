import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/jcolorfulTextfun.js" as Colorful

// The colourful text widget: record defaults, gradient stops, the scroll plan, typing and
// blinking, their timers' ticks called directly.
Item {
    id: root
    width: 1200
    height: 200

    Item {
        id: region
        width: 1000
        height: 60
    }

    SignalSpy {
        id: finishedSpy
        signalName: "baseMediaFinished"
    }

    SignalSpy {
        id: errorSpy
        signalName: "baseMediaError"
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    TestCase {
        name: "ColorText"
        when: windowShown

        function widgetRecord(contentExtra, widgetExtra) {
            var content = {
                content: "ABCDEFGHIJ",
                type: "STATIC",
                textAttributes: { font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                                          isUnderline: false },
                                  textColor: "#ffffff", letterSpacing: 0, colorfulEnable: false,
                                  strokeEnable: false },
                paragraphAttributes: { verticalAlignment: "CENTER", horizontalAlignment: "LEFT",
                                       lineSpacing: 0, letterSpacing: 0 },
                scrollAttributes: { effects: { animation: "MARQUEE_LEFT", speed: 120,
                                               speedByPixelEnable: true, isHeadTail: false } }
            }
            for (var key in contentExtra) {
                if (contentExtra[key] === undefined)
                    delete content[key]
                else
                    content[key] = contentExtra[key]
            }
            var widget = { id: 4001, zOrder: 1, type: "COLORFUL_TEXT", duration: 10000,
                           backgroundColor: "#000080",
                           metadata: JSON.stringify({ content: content }) }
            for (var w in widgetExtra)
                widget[w] = widgetExtra[w]
            return JSON.stringify(widget)
        }

        function createWidget(text) {
            var component = Qt.createComponent("qrc:/qml/text/ColorText.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, region, { widgetStr: text,
                                                                    width: 1000, height: 60 })
            verify(widget)
            return widget
        }

        function test_gradientStops_data() {
            return [
                { tag: "three", colors: ["#ff0000", "#00ff00", "#0000ff"],
                  positions: [0, 0.499, 0.999, 1, 1, 1],
                  colours: ["#ff0000", "#00ff00", "#0000ff", "transparent", "transparent",
                            "transparent"] },
                { tag: "two", colors: ["#ff0000", "#0000ff"], positions: [0, 0.999, 1, 1, 1, 1] },
                { tag: "six", colors: ["#100000", "#200000", "#300000", "#400000", "#500000",
                                       "#600000"],
                  positions: [0, 0.199, 0.399, 0.599, 0.799, 1] }
            ]
        }

        function test_gradientStops(data) {
            var stops = Colorful.gradientStops(data.colors)
            compare(stops.length, 6)
            for (var i = 0; i < 6; ++i) {
                fuzzyCompare(stops[i].position, data.positions[i], 1e-9)
                if (data.colours)
                    compare(stops[i].color, data.colours[i])
            }
        }

        function test_aRecordWithoutTypeScrolls() {
            var widget = createWidget(widgetRecord({ type: undefined }))
            compare(widget.content.type, "SCROLL")
            verify(widget.isScroll)
            verify(widget.isMovable)
            verify(widget.rowObj)
            compare(widget.rowObj.x, 1000)
        }

        function test_theDefaultsOfAMissingKey() {
            var widget = createWidget(widgetRecord({ paragraphAttributes: undefined,
                                                     offset: undefined }))
            compare(widget.content.paragraphAttributes,
                    { verticalAlignment: "CENTER", horizontalAlignment: "LEFT", lineSpacing: 0,
                      letterSpacing: 0 })
            compare(widget.content.offset, { x: 0, y: 0 })
            var colourful = createWidget(widgetRecord({ textAttributes: {
                font: { family: ["DejaVu Sans"], size: 20 }, textColor: "#ffffff" } }))
            compare(colourful.content.textAttributes.colorfulEnable, true)
        }

        function test_aStaticTextIsNotMovable() {
            var widget = createWidget(widgetRecord({ type: 2 }))
            verify(widget.isStatic)
            verify(!widget.isMovable)
            compare(widget.children[0].color, Qt.color("#000080"))
        }

        function test_aLeftScrollReportsOnceWhenTheTextHasLeft() {
            var widget = createWidget(widgetRecord({ type: "SCROLL" }))
            finishedSpy.target = widget
            finishedSpy.clear()
            var row = widget.rowObj
            compare(row.scrollDirection, "LEFT")
            var textWidth = widget.textObj.width
            compare(widget.endPosition, -textWidth)
            // 120 px/s: 2 px a tick, from the right edge until the text has left at the left.
            var ticks = Math.ceil((1000 + textWidth) / 2)
            for (var i = 0; i < ticks - 1; ++i)
                row.stepTick()
            compare(finishedSpy.count, 0)
            row.stepTick()
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], "ColorText scroll finished")
            // It wraps to the right edge and comes round again without another report.
            for (i = 0; i < 2 * ticks; ++i)
                row.stepTick()
            verify(row.x > -textWidth)
            compare(finishedSpy.count, 1)
            widget.restart()
            widget.pause()
            for (i = 0; i < ticks + 1; ++i)
                row.stepTick()
            compare(finishedSpy.count, 2)
        }

        function test_aRightScrollComesFromTheLeft() {
            var widget = createWidget(widgetRecord({ type: "SCROLL", scrollAttributes: { effects: {
                animation: "MARQUEE_RIGHT", speed: 60, speedByPixelEnable: true } } }))
            var row = widget.rowObj
            compare(row.scrollDirection, "RIGHT")
            var L = widget.textObj.width
            verify(row.x <= -L + 1)
            var before = row.x
            row.stepTick()
            compare(row.x, before + 1)
        }

        function test_headToTailScrollingFollowsWithCopies() {
            var widget = createWidget(widgetRecord({ type: "SCROLL", scrollAttributes: { effects: {
                animation: "MARQUEE_LEFT", speed: 60, speedByPixelEnable: true,
                isHeadTail: true, headTailSpacing: "10" } } }))
            var row = widget.rowObj
            var L = widget.textObj.width
            compare(row.spacing, 10)
            compare(row.children.length, 2 + Math.floor(1000 / L))
            compare(row.secondTo, -(Math.ceil(widget.textObj.contentWidth) + 10))
        }

        function test_typingShowsOneMoreCharacterEveryStep() {
            var widget = createWidget(widgetRecord({ type: "OBO" }))
            var typing = widget.timerObj
            verify(typing)
            compare(typing.interval, 400)
            compare(widget.textObj.text, "")
            widget.setVisible(true)
            verify(typing.running)
            for (var step = 1; step <= 9; ++step) {
                typing.typeStep()
                compare(widget.textObj.text, "ABCDEFGHIJ".substring(0, step))
            }
            verify(!typing.complete)
            typing.typeStep()
            compare(widget.textObj.text, "ABCDEFGHIJ")
            verify(typing.complete)
            verify(!typing.running)
            widget.restart()
            compare(widget.textObj.text, "")
            widget.timerObj.typeStep()
            compare(widget.textObj.text, "A")
        }

        function test_blinkingHidesTheWholeArea() {
            var widget = createWidget(widgetRecord({ type: "STATIC",
                                                     twinkleAttributes: { enable: true } }))
            var blink = widget.timerObj
            verify(blink)
            widget.setVisible(true)
            verify(blink.running)
            compare(blink.interval, 700)
            blink.blinkStep()
            verify(!widget.visible)
            compare(blink.interval, 300)
            blink.blinkStep()
            verify(widget.visible)
            compare(blink.interval, 700)
            widget.pause()
            verify(!blink.running)
            widget.resume()
            verify(blink.running)
        }

        function test_anEmptyTextReportsAnErrorFirst() {
            var widget = createWidget(widgetRecord({ content: "" }))
            verify(widget.isTextEmpty)
            errorSpy.target = widget
            startSpy.target = widget
            errorSpy.clear()
            startSpy.clear()
            widget.play()
            compare(errorSpy.count, 1)
            compare(errorSpy.signalArguments[0][0], "text content is null!")
            compare(startSpy.count, 1)
            compare(startSpy.signalArguments[0][0], "ColorText.qml id:4001")
        }

        function test_staticTextWiderThanTheAreaIsCutToIt() {
            var longText = ""
            for (var i = 0; i < 400; ++i)
                longText += "W "
            var widget = createWidget(widgetRecord({ content: longText }))
            verify(widget.textObj.width <= 1000)
            verify(widget.textObj.contentHeight <= 60, "height " + widget.textObj.contentHeight)
            verify(widget.textObj.text.length < longText.length)
            verify(widget.textObj.text.length > 0)
        }

        function test_aScrollJoinsItsLines() {
            var widget = createWidget(widgetRecord({ type: "SCROLL", content: "one\r\ntwo" }))
            compare(widget.textObj.text, "one two")
        }
    }
}
