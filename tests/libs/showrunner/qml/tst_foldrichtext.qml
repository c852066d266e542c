import QtQuick
import QtTest

// The folded rich-text display: pages on the strip, page ticks without reports, and scrolls
// drawn into the segments.
Item {
    id: root
    width: 1200
    height: 400

    Item {
        id: holder
        width: 600
        height: 300
    }

    TestCase {
        name: "FoldRichText"
        when: windowShown

        function init() {
            sceneTest.setMachineType("rk356x")
        }

        function format() {
            return { backgroundColor: "#00000000", textColor: "#ffffff",
                     font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                             isUnderline: false } }
        }

        function horizontalFold(count, width, height) {
            var items = []
            for (var i = 0; i < count; ++i)
                items.push({ x: 0, y: i * (height + 10), width: width, height: height })
            return { enable: true, orientation: 0, count: count, layoutItems: items }
        }

        function verticalFold(count, width, height) {
            var items = []
            for (var i = 0; i < count; ++i)
                items.push({ x: i * (width + 10), y: 0, width: width, height: height })
            return { enable: true, orientation: 1, count: count, layoutItems: items }
        }

        function record(style, fold, texts, extra) {
            var paragraphs = []
            for (var i = 0; i < texts.length; ++i)
                paragraphs.push({ horizontalAlignment: "LEFT", verticalAlignment: "TOP",
                                  lineSpacing: 0, letterSpacing: 0, backgroundColor: "#000000",
                                  lines: [{ segs: [{ attributeKey: 1, content: texts[i] }] }] })
            var r = { paragraphs: paragraphs, textAttrMap: { 1: format() }, mediaType: "Rich",
                      meidaDuration: 10000, textAntialiasing: false, singleLine: false,
                      widgetBackgroundColor: "#00000000", fold: fold, displayStyle: style }
            for (var key in extra)
                r[key] = extra[key]
            return r
        }

        function createDisplay(r) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/FoldRichText.qml")
            compare(component.status, Component.Ready, component.errorString())
            var display = createTemporaryObject(component, holder, { width: 600, height: 300 })
            verify(display)
            display.init(r)
            return display
        }

        function shownText(display) {
            return display.textObj.text.replace(/<[^>]*>/g, "")
        }

        function test_pagesChangeForTheDurationWithoutAReport() {
            var display = createDisplay(record({ type: "PAGE_SWITCH",
                                                 pageSwitchAttributes: { remainDuration: 3000,
                                                     inAnimation: { type: 0, duration: 0 } } },
                                               horizontalFold(3, 100, 30),
                                               ["one", "two"]))
            compare(display.pages.length, 2)
            var timer = findChild(display, "foldPageTimer")
            compare(timer.interval, 3000)
            compare(display.durationLast, 4)
            display.setVisible()
            verify(timer.running)
            var seen = []
            for (var tick = 0; tick < 6; ++tick) {
                display.pageTick()
                seen.push(shownText(display))
            }
            compare(seen, ["two", "one", "two", "two", "two", "two"])
            compare(display.finished, undefined)
            compare(display.sendFinished, undefined)
        }

        function test_aStaticTextShowsItsFirstStripPageInEverySegment() {
            var display = createDisplay(record({ type: "STATIC" }, horizontalFold(3, 100, 30),
                                               ["one", "two"]))
            var strip = findChild(display, "foldStrip")
            compare(strip.width, 300)
            compare(strip.height, 30)
            compare(display.pages.length, 2)
            compare(shownText(display), "one")
            compare(display.views.length, 3)
            for (var i = 0; i < 3; ++i) {
                compare(display.views[i].sourceItem, strip)
                compare(display.views[i].sourceRect, Qt.rect(100 * i, 0, 100, 30))
                compare(display.views[i].y, 40 * i)
            }
            display.setVisible()
            verify(!findChild(display, "foldPageTimer").running)
            display.restart()
            compare(shownText(display), "one")
        }

        function test_aTransitionSitsBetweenTheStripAndTheSegments() {
            var display = createDisplay(record({ type: "PAGE_SWITCH",
                                                 pageSwitchAttributes: { remainDuration: 3000,
                                                     inAnimation: { type: 176, duration: 5000 } } },
                                               horizontalFold(2, 100, 30), ["one", "two"]))
            verify(display.inEffectObj)
            compare(display.inEffectObj.inAnimation.duration, 3000)
            compare(display.views[0].sourceItem, display.inEffectObj)
        }

        function scrollStyle(animation, speed) {
            return { type: "SCROLL", scrollAttributes: { effects: {
                animation: animation, speed: speed, speedByPixelEnable: true,
                isHeadTail: false, headTailSpacing: "" } } }
        }

        function test_aLeftMarqueeEntersTheLastSegmentAndFlowsAtOneSpeed() {
            var widths = [100, 150, 200]
            var fold = { enable: true, orientation: 0, count: 3, layoutItems: [
                { x: 0, y: 0, width: 100, height: 30 }, { x: 0, y: 40, width: 150, height: 30 },
                { x: 0, y: 80, width: 200, height: 30 }] }
            var display = createDisplay(record(scrollStyle("MARQUEE_LEFT", 120), fold, ["hello"]))
            var scroller = findChild(display, "foldScroller")
            verify(scroller)
            var moves = display.scrollObj.moves
            compare(moves.length, 3)
            // Made from the last segment to the first; each enters at the sum of the widths
            // from the last segment down to its own.
            var expectedFrom = [200, 350, 450]
            for (var i = 0; i < 3; ++i) {
                compare(moves[i].movetarget.parent, scroller.segments[2 - i])
                compare(moves[i].firstFrom, expectedFrom[i])
                compare(moves[i].firstTo, 0)
                fuzzyCompare(moves[i].firstFrom / moves[i].firstDuration, 0.12, 1e-9)
                compare(moves[i].mtype, "x")
                compare(moves[i].secondTo, -(scroller.textWidth + 450))
            }
            display.setVisible()
            verify(display.scrollObj.running)
            // The last segment's row reaches its left edge when the middle one's reaches its
            // right edge.
            var last = moves[0].movetarget
            var middle = moves[1].movetarget
            tryVerify(function () { return last.x < 150 }, 5000)
            fuzzyCompare(middle.x - last.x, 150, 3)
        }

        function test_centredTextOverAnEvenVerticalFoldIsSplitAcrossTheMiddle() {
            var fold = verticalFold(4, 120, 40)
            var r = record(scrollStyle("MARQUEE_LEFT", 60), fold, ["hello"])
            r.paragraphs[0].verticalAlignment = "CENTER"
            var display = createDisplay(r)
            var scroller = findChild(display, "foldScroller")
            var h = scroller.textHeight
            verify(h > 0)
            var ys = []
            for (var i = 0; i < 4; ++i)
                ys.push(scroller.segments[i].children[0].y)
            compare(ys, [40, 40 - h / 2, -h / 2, 40])
        }

        function test_theAnimatorDrivesEverySegment() {
            var display = createDisplay(record(scrollStyle("MARQUEE_UP", 60),
                                               horizontalFold(10, 60, 20), ["hello"]))
            compare(display.scrollObj.count, 10)
            display.setVisible()
            verify(display.scrollObj.running)
            display.pause()
            display.resume()
            display.restart()
            verify(display.scrollObj.running)
        }

        function test_rk312xStepsTheSegmentsByWholePixels() {
            sceneTest.setMachineType("rk312x")
            var display = createDisplay(record(scrollStyle("MARQUEE_RIGHT", 60),
                                               horizontalFold(2, 100, 30), ["hello"]))
            var moves = display.scrollObj.moves
            compare(moves[0].mtype, "xsharp")
            compare(moves[0].firstLoop, -1)
            compare(moves[0].movetarget.scrollDirection, "RIGHT")
        }

        function test_sharpScrollingTextMovesOnTheStrip() {
            var display = createDisplay(record(scrollStyle("MARQUEE_LEFT", 60),
                                               horizontalFold(2, 100, 30), ["hello"],
                                               { textAntialiasing: true }))
            var strip = findChild(display, "foldStrip")
            compare(display.scrollObj.parent, strip)
            compare(display.scrollObj.moveType, "xsharp")
            compare(display.views.length, 2)
        }
    }
}
