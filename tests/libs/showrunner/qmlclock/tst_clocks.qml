import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/jzonetime.js" as ZoneTime

// The analog and digital clocks: the zone time (the same whatever the device's own zone, which
// this run's TZ sets), the digital templates, and pictures of the dial and of the lines grabbed
// from the window.
Rectangle {
    id: root
    width: 600
    height: 400
    color: "black"

    // (TestCase.grabImage crops the window at an item's own x and y: the stage lies at the
    // window's origin.)
    Item {
        id: stage
        x: 0
        y: 0
        width: 200
        height: 200
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    TestCase {
        name: "Clocks"
        when: windowShown

        // 2026-12-12 02:00:15 UTC.
        readonly property real instant: Date.UTC(2026, 11, 12, 2, 0, 15)

        function record(type, metadata, extra) {
            var widget = { id: 4100, zOrder: 3, type: type, duration: 10000,
                           backgroundColor: "#000000", metadata: JSON.stringify(metadata) }
            for (var key in extra)
                widget[key] = extra[key]
            return JSON.stringify(widget)
        }

        function make(file, text, width, height) {
            var component = Qt.createComponent("qrc:/qml/" + file)
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, stage, { widgetStr: text,
                                                                   width: width, height: height })
            verify(widget)
            return widget
        }

        function picture(name) {
            waitForRendering(stage)
            var image = grabImage(stage)
            if (sceneTest.grabFolder() !== "")
                image.save(sceneTest.grabFolder() + "/clock-" + name + ".png")
            return image
        }

        // The second hand is thin (r / 200 on each side at the centre) and drawn smoothly: a
        // faint but pure red.
        function isRed(seen) {
            return seen.r > 0.15 && seen.g < 0.1 && seen.b < 0.1
        }

        function redNear(image, x, y) {
            for (var dy = -1; dy <= 1; ++dy) {
                if (isRed(image.pixel(x, y + dy)))
                    return true
            }
            return false
        }

        function test_zoneTime_data() {
            return [
                { tag: "GMT+08:00", gmt: "GMT+08:00", dst: false, day: 12, h: 10, m: 0, s: 15 },
                { tag: "GMT-03:30", gmt: "GMT-03:30", dst: false, day: 11, h: 22, m: 30, s: 15 },
                { tag: "GMT+00:00", gmt: "GMT+00:00", dst: false, day: 12, h: 2, m: 0, s: 15 },
                { tag: "daylight saving adds an hour", gmt: "GMT+10:00", dst: true, day: 12,
                  h: 13, m: 0, s: 15 }
            ]
        }

        function test_zoneTime(data) {
            var shown = ZoneTime.zoneTime(instant, data.gmt, data.dst)
            compare(shown.getDate(), data.day)
            compare(shown.getHours(), data.h)
            compare(shown.getMinutes(), data.m)
            compare(shown.getSeconds(), data.s)
        }

        function test_gmtOffset() {
            compare(ZoneTime.gmtOffsetMs("GMT-03:30"), -3.5 * 3600000)
            compare(ZoneTime.gmtOffsetMs("GMT+05:45"), 5.75 * 3600000)
            compare(ZoneTime.gmtOffsetMs("UTC+00:00"), 0)
        }

        function test_anInvalidZoneHasNoDaylightSaving() {
            verify(!ZoneTime.isDst("No/Such_Zone"))
            verify(!ZoneTime.isDst(""))
        }

        function digital(regular, extra) {
            var metadata = { gmt: "GMT+08:00", zone: "", regular: regular,
                             textAttributes: { textColor: "#ffffff",
                                               font: { family: ["DejaVu Sans"], size: 40,
                                                       style: "NORMAL", isUnderline: false } },
                             weekTemplates: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"],
                             suffixTemplates: ["AM", "PM"] }
            for (var key in extra)
                metadata[key] = extra[key]
            return metadata
        }

        function test_theNoonSuffixSwitchesAtTwelve_data() {
            return [
                { tag: "11:59:59", at: new Date(2026, 11, 12, 11, 59, 59), text: "11:59:59 AM" },
                { tag: "12:00:00", at: new Date(2026, 11, 12, 12, 0, 0), text: "12:00:00 PM" },
                { tag: "13:05:09", at: new Date(2026, 11, 12, 13, 5, 9), text: "01:05:09 PM" },
                { tag: "00:30:00", at: new Date(2026, 11, 12, 0, 30, 0), text: "12:30:00 AM" }
            ]
        }

        function test_theNoonSuffixSwitchesAtTwelve(data) {
            var clock = make("digitalclock/DIGITAL_CLOCK.qml",
                             record("DIGITAL_CLOCK", digital("$hh:$mm:$ss&#160;N")), 400, 60)
            compare(clock.timeStep("$hh:$mm:$ss&#160;N", data.at), data.text)
            compare(clock.timeStep("HH:mm", data.at), Qt.formatDateTime(data.at, "HH:mm"))
        }

        function test_dateAndWeekSteps() {
            var clock = make("digitalclock/DIGITAL_CLOCK.qml",
                             record("DIGITAL_CLOCK", digital("yyyy-MM-dd")), 400, 60)
            var saturday = new Date(2026, 11, 12, 9, 0, 0)
            compare(clock.dateStep("$yyyy - $MM - $dd", saturday), "2026-12-12")
            compare(clock.weekStep("$E E", saturday), "SatSat")
            verify(!clock.hasDateFormat("hh:mm AM"))
            verify(clock.hasTimeFormat("HH"))
        }

        function test_theClockShowsTheZoneTimeOfNow() {
            var clock = make("digitalclock/DIGITAL_CLOCK.qml",
                             record("DIGITAL_CLOCK", digital("$yyyy-$MM-$dd $HH:$mm")), 400, 60)
            var before = ZoneTime.zoneTime(Date.now(), "GMT+08:00", false)
            clock.play()
            var after = ZoneTime.zoneTime(Date.now(), "GMT+08:00", false)
            var text = findChild(clock, "clockText").text
            // One line: the time step formats the whole line, date letters included.
            verify(text === Qt.formatDateTime(before, "yyyy-MM-dd HH:mm")
                   || text === Qt.formatDateTime(after, "yyyy-MM-dd HH:mm"), text)
        }

        function test_aFreeRunningClockStartsAtItsInitialTime() {
            var clock = make("digitalclock/DIGITAL_CLOCK.qml",
                             record("DIGITAL_CLOCK", digital("$HH:$mm:$ss",
                                                             { customClockTime: "1",
                                                               InitTime: instant })), 400, 60)
            clock.play()
            compare(findChild(clock, "clockText").text, "10:00:15")
            verify(findChild(clock, "runTimer").running)
            clock.pause()
            verify(!findChild(clock, "runTimer").running)
            verify(!findChild(clock, "paintTimer").running)
        }

        function test_twoLinesOfHalfTheHeight() {
            var clock = make("digitalclock/DIGITAL_CLOCK.qml",
                             record("DIGITAL_CLOCK", digital("$E\n$HH:$mm")), 200, 200)
            startSpy.target = clock
            startSpy.clear()
            clock.play()
            clock.setVisible(true)
            compare(startSpy.count, 1)
            var text = findChild(clock, "clockText")
            compare(text.lineHeight, 100)
            compare(text.text.split("\n").length, 2)
            var image = picture("digital-two-lines")
            // Each line is drawn in its own half: white pixels in the middle band of each.
            var rows = [[30, 70], [130, 170]]
            for (var half = 0; half < 2; ++half) {
                var found = false
                for (var y = rows[half][0]; y < rows[half][1] && !found; ++y) {
                    for (var x = 0; x < 200 && !found; x += 1)
                        found = image.pixel(x, y).r > 0.7
                }
                verify(found, "line " + half)
            }
            // Nothing between the lines nor at the edges.
            for (var ex = 0; ex < 200; ex += 2) {
                verify(image.pixel(ex, 2).r < 0.3)
                verify(image.pixel(ex, 197).r < 0.3)
            }
        }

        function analog(hourWidth) {
            return { gmt: "GMT+08:00", zone: "",
                     hourScale: { shape: "RECTANGLE", width: hourWidth, height: hourWidth,
                                  color: "#00ff00", textAttributes: { font: { size: 12 } } },
                     minuteScale: { shape: "RECTANGLE", width: 4, height: 8, color: "#0000ff",
                                    textAttributes: { font: { size: 12 } } },
                     hourHand: { color: "#ffff00" }, minuteHand: { color: "#00ffff" },
                     secondHand: { color: "#ff0000" },
                     text: { enable: false }, date: { enable: false } }
        }

        function test_theSecondHandPointsAtItsSecond_data() {
            return [
                { tag: "15 s", s: 15, hand: [130, 100], not: [70, 100] },
                { tag: "45 s", s: 45, hand: [70, 100], not: [130, 100] },
                { tag: "30 s", s: 30, hand: [100, 130], not: [100, 70] }
            ]
        }

        function test_theSecondHandPointsAtItsSecond(data) {
            var clock = make("analogclock/AnalogClock.qml", record("ANALOG_CLOCK", analog(10)),
                             200, 200)
            clock.setVisible(true)
            clock.pause()
            clock.hours = 10
            clock.minutes = 0
            clock.seconds = data.s
            findChild(clock, "dial").requestPaint()
            wait(120)
            var image = picture("analog-" + data.s)
            verify(redNear(image, data.hand[0], data.hand[1]), "hand at " + data.hand)
            verify(!redNear(image, data.not[0], data.not[1]), "no hand at " + data.not)
        }

        function test_marks() {
            var clock = make("analogclock/AnalogClock.qml", record("ANALOG_CLOCK", analog(10)),
                             200, 200)
            clock.setVisible(true)
            clock.pause()
            clock.seconds = 40
            findChild(clock, "dial").requestPaint()
            wait(120)
            var image = picture("analog-marks")
            // The hour mark at three o'clock: a green square centred 5 px inside the rim.
            var three = image.pixel(195, 100)
            verify(three.g > 0.7 && three.r < 0.3, "three o'clock " + three)
            // The minute mark of 1 min (6 degrees): blue, 4 px inside the rim.
            var x = 100 + 96 * Math.sin(6 * Math.PI / 180)
            var y = 100 - 96 * Math.cos(6 * Math.PI / 180)
            var minute = image.pixel(Math.round(x), Math.round(y))
            verify(minute.b > 0.5 && minute.r < 0.3, "minute mark " + minute)
            // The hour mark at one o'clock (30 degrees), green.
            var one = image.pixel(Math.round(100 + 95 * Math.sin(Math.PI / 6)),
                                  Math.round(100 - 95 * Math.cos(Math.PI / 6)))
            verify(one.g > 0.7, "one o'clock " + one)
        }

        function test_hourMarksOfWidthZeroLeaveTheMinuteMarks() {
            var clock = make("analogclock/AnalogClock.qml", record("ANALOG_CLOCK", analog(0)),
                             200, 200)
            clock.setVisible(true)
            clock.pause()
            clock.seconds = 40
            findChild(clock, "dial").requestPaint()
            wait(120)
            var image = picture("analog-no-hour-marks")
            var one = image.pixel(Math.round(100 + 98 * Math.sin(Math.PI / 6)),
                                  Math.round(100 - 98 * Math.cos(Math.PI / 6)))
            verify(one.g < 0.3, "no mark at one o'clock " + one)
            var x = 100 + 96 * Math.sin(6 * Math.PI / 180)
            var y = 100 - 96 * Math.cos(6 * Math.PI / 180)
            verify(image.pixel(Math.round(x), Math.round(y)).b > 0.5, "minute mark")
        }

        // Run alone under faketime (showrunner_qml_clock_tests_faketime), the process's clock
        // starting at 2026-12-12 02:00:15 UTC: both clocks take that time as now, in their zone.
        function test_clocksReadTheProcessClock() {
            var faked = sceneTest.fakedNow()
            if (faked === 0)
                skip("the process clock is not faked")
            compare(faked, instant)
            var now = Date.now()
            verify(now >= faked && now < faked + 30 * 60000, new Date(now).toISOString())
            var east = make("digitalclock/DIGITAL_CLOCK.qml",
                            record("DIGITAL_CLOCK", digital("$yyyy-$MM-$dd $HH")), 400, 60)
            east.play()
            compare(findChild(east, "clockText").text, "2026-12-12 10")
            var west = make("digitalclock/DIGITAL_CLOCK.qml",
                            record("DIGITAL_CLOCK", digital("$yyyy-$MM-$dd $HH",
                                                            { gmt: "GMT-03:30" })), 400, 60)
            west.play()
            compare(findChild(west, "clockText").text, "2026-12-11 22")
            var dial = make("analogclock/AnalogClock.qml", record("ANALOG_CLOCK", analog(10)),
                            200, 200)
            dial.play()
            compare(dial.hours, 10)
            verify(dial.minutes < 30, dial.minutes)
        }

        function test_playTakesTheZoneTimeAndReports() {
            var clock = make("analogclock/AnalogClock.qml", record("ANALOG_CLOCK", analog(10)),
                             200, 200)
            startSpy.target = clock
            startSpy.clear()
            var expected = ZoneTime.zoneTime(Date.now(), "GMT+08:00", false)
            clock.play()
            compare(startSpy.count, 1)
            compare(startSpy.signalArguments[0][0], "play")
            compare(clock.hours, expected.getHours())
            verify(Math.abs(clock.minutes - expected.getMinutes()) <= 1)
        }

        // Both clocks are named after the record's id; only the analog one stands at the
        // record's z order (3), the digital one stays at 0.
        function test_theRecordNamesTheClockAndOnlyTheAnalogOneTakesItsZOrder_data() {
            return [
                { tag: "analog", file: "analogclock/AnalogClock.qml", type: "ANALOG_CLOCK", z: 3 },
                { tag: "digital", file: "digitalclock/DIGITAL_CLOCK.qml", type: "DIGITAL_CLOCK",
                  z: 0 }
            ]
        }

        function test_theRecordNamesTheClockAndOnlyTheAnalogOneTakesItsZOrder(data) {
            var metadata = data.type === "ANALOG_CLOCK" ? analog(10) : digital("$HH:$mm")
            var clock = make(data.file, record(data.type, metadata), 200, 200)
            compare(clock.objectName, "4100")
            compare(clock.z, data.z)
        }
    }
}
