import QtQuick
import QtTest

// The page-switch display, its page ticks called directly.
Item {
    id: root
    width: 800
    height: 200

    Item {
        id: holder
        width: 400
        height: 30
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    TestCase {
        name: "PageSwitch"
        when: windowShown

        function format() {
            return { backgroundColor: "#00000000", textColor: "#ffffff",
                     font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                             isUnderline: false } }
        }

        // `count` paragraphs of one short line: one page each in a 30 px high box.
        function record(count, style, extra) {
            var paragraphs = []
            for (var i = 0; i < count; ++i)
                paragraphs.push({ horizontalAlignment: "LEFT", verticalAlignment: "TOP",
                                  lineSpacing: 0, letterSpacing: 0, backgroundColor: "#000000",
                                  lines: [{ segs: [{ attributeKey: 1, content: "page" + (i + 1) }] }] })
            var r = { paragraphs: paragraphs, textAttrMap: { 1: format() }, mediaType: "Rich",
                      meidaDuration: 10000, textAntialiasing: false, singleLine: false,
                      sendFinished: true,
                      displayStyle: { type: style,
                                      pageSwitchAttributes: { remainDuration: 3000,
                                                              inAnimation: { type: 0, duration: 0 } } } }
            for (var key in extra)
                r[key] = extra[key]
            return r
        }

        function createDisplay(r) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/PageSwitch.qml")
            compare(component.status, Component.Ready, component.errorString())
            var display = createTemporaryObject(component, holder, { width: 400, height: 30 })
            verify(display)
            finishedSpy.clear()
            finishedSpy.target = display
            display.init(r)
            return display
        }

        function shownText(display) {
            return display.t1.text.replace(/<[^>]*>/g, "")
        }

        function test_pagesChangeUntilTheDurationThenReportOnEveryTick() {
            var display = createDisplay(record(2, "PAGE_SWITCH"))
            compare(display.pages.length, 2)
            compare(display.timerInterval, 3000)
            compare(display.durationLast, 4)
            display.setVisible()
            compare(shownText(display), "page1")
            var seen = []
            for (var tick = 1; tick <= 3; ++tick) {
                display.pageTick()
                seen.push(shownText(display))
            }
            compare(seen, ["page2", "page1", "page2"])
            compare(finishedSpy.count, 0)
            display.pageTick()
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], "pageSwitch")
            compare(shownText(display), "page2")
            display.pageTick()
            compare(finishedSpy.count, 2)
        }

        function test_noReportUnlessAsked() {
            var display = createDisplay(record(2, "PAGE_SWITCH", { sendFinished: false }))
            display.setVisible()
            for (var tick = 0; tick < 6; ++tick)
                display.pageTick()
            compare(finishedSpy.count, 0)
            display.sendFinished = true
            display.pageTick()
            compare(finishedSpy.count, 1)
        }

        function test_aTransitionIsCutToThePageTime() {
            var r = record(2, "PAGE_SWITCH")
            r.displayStyle.pageSwitchAttributes.inAnimation = { type: 176, duration: 5000 }
            var display = createDisplay(r)
            verify(display.inEffectObj)
            compare(display.inEffectObj.inAnimation.duration, 3000)
            compare(display.inEffectObj.getEffectObj().inAnimation.duration, 3000)
        }

        function test_musicInStepWithTheTextSetsThePageTime() {
            var display = createDisplay(record(4, "PAGE_SWITCH",
                                               { bkMusic: { isTextSync: true, duration: 9000 } }))
            compare(display.pages.length, 4)
            compare(display.timerInterval, 2250)
            compare(display.durationLast, Math.ceil(10000 / 2250))
        }

        function test_aStaticDisplayShowsItsFirstPageOnly_data() {
            return [{ tag: "STATIC", type: "STATIC" }, { tag: "unknown", type: "ROLL" }]
        }

        function test_aStaticDisplayShowsItsFirstPageOnly(data) {
            var display = createDisplay(record(3, data.type))
            compare(display.pages.length, 3)
            compare(display.timerInterval, 0)
            display.setVisible()
            compare(shownText(display), "page1")
            var timer = findChild(display, "pageTimer")
            verify(!timer.running)
            display.resume()
            verify(!timer.running)
            display.restart()
            verify(!timer.running)
        }

        function test_pauseStopsTheTimerAndResumeStartsItAgain() {
            var display = createDisplay(record(2, "PAGE_SWITCH"))
            var timer = findChild(display, "pageTimer")
            display.setVisible()
            verify(timer.running)
            display.pause()
            verify(!timer.running)
            display.resume()
            verify(timer.running)
            compare(timer.interval, 3000)
        }

        function test_restartBeginsAgainAtTheFirstPage() {
            var display = createDisplay(record(2, "PAGE_SWITCH"))
            display.setVisible()
            for (var tick = 0; tick < 5; ++tick)
                display.pageTick()
            compare(finishedSpy.count, 2)
            display.restart()
            compare(display.durationLast, 4)
            compare(shownText(display), "page1")
            display.pageTick()
            compare(shownText(display), "page2")
            compare(finishedSpy.count, 2)
        }

        function test_aRecordWithoutItsPartsIsRefused() {
            var r = record(1, "PAGE_SWITCH")
            delete r.displayStyle.pageSwitchAttributes
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/PageSwitch.qml")
            var display = createTemporaryObject(component, holder, { width: 400, height: 30 })
            ignoreWarning(new RegExp("PageSwitch init skipped: missing required params"))
            compare(display.init(r), false)
            compare(display.t1, null)
        }

        function test_theBackgroundIsTheFirstParagraphs() {
            var r = record(1, "STATIC")
            r.paragraphs[0].backgroundColor = "#123456"
            var display = createDisplay(r)
            compare(display.children[0].color, Qt.color("#123456"))
        }
    }
}
