import QtQuick
import QtTest

// The picture group: the pictures found in the media folders, page switching by time and by
// hand, and the scroll columns.
Item {
    id: root
    width: 800
    height: 400

    Item {
        id: region
        width: 200
        height: 100
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    SignalSpy {
        id: errorSpy
        signalName: "baseMediaError"
    }

    SignalSpy {
        id: warningSpy
        signalName: "baseMediaWaringReport"
    }

    SignalSpy {
        id: finishedSpy
        signalName: "baseMediaFinished"
    }

    TestCase {
        name: "Office"
        when: windowShown

        function folder(name) {
            return sceneTest.fixturesFolder() + "/office/" + name
        }

        function entry(name) {
            return { dataSource: "/cloud/files/" + name, duration: 1000,
                     inAnimation: { type: 0, duration: 0 } }
        }

        // A group of the pictures `names` shown as `type`; `extra` adds or replaces metadata
        // members, record members (`record`), the first entry's members (`first`) and the
        // item's initial properties (`properties`).
        function make(names, type, folders, extra) {
            var more = extra ? extra : {}
            var list = []
            for (var i = 0; i < names.length; ++i)
                list.push(entry(names[i]))
            for (var key in more.first)
                list[0][key] = more.first[key]
            var metadata = { pictureList: list, type: type,
                             scrollAttributes: { effects: { animation: "MARQUEE_UP", speed: 120,
                                                            speedByPixelEnable: true } },
                             twinkleAttributes: { enable: false } }
            for (key in more.metadata)
                metadata[key] = more.metadata[key]
            var record = { id: 8001, zOrder: 2, type: "PICTURE_GROUP", duration: 3000,
                           backgroundColor: "#00000000",
                           mediaPath: folders ? folders : [folder("one"), folder("two"),
                                                           folder("one")],
                           metadata: JSON.stringify(metadata) }
            for (key in more.record)
                record[key] = more.record[key]
            var component = Qt.createComponent("qrc:/qml/text/Office.qml")
            compare(component.status, Component.Ready, component.errorString())
            var properties = { widgetStr: JSON.stringify(record), width: 200, height: 100 }
            for (key in more.properties)
                properties[key] = more.properties[key]
            var office = createTemporaryObject(component, region, properties)
            verify(office)
            startSpy.target = office
            errorSpy.target = office
            warningSpy.target = office
            finishedSpy.target = office
            startSpy.clear()
            errorSpy.clear()
            warningSpy.clear()
            finishedSpy.clear()
            return office
        }

        function names(office) {
            return office.pictures.map(function (p) {
                return p.picUrl.substring(p.picUrl.lastIndexOf("/office/") + 8)
            })
        }

        function test_picturesFoundInTheFolders() {
            var office = make(["a.png", "missing.png", "b.png", "c.png"], "PAGE_SWITCH")
            // b.png lies in both folders: listed once, from the first.
            compare(names(office), ["one/a.png", "one/b.png", "two/c.png"])
            compare(office.mediaFolders.length, 2)
            verify(office.pictures[0].picUrl.indexOf("file:///") === 0)
            compare(office.durationLast, 3)
        }

        function test_noPictureAtAll() {
            var office = make(["missing.png"], "PAGE_SWITCH")
            verify(office.sourceIsNull)
            office.setVisible(true)
            verify(!office.visible)
            office.play()
            compare(errorSpy.count, 1)
            compare(errorSpy.signalArguments[0][0], "office dataSource is null!")
            compare(warningSpy.count, 1)
        }

        function test_playReportsOnceThePictureIsReady() {
            var office = make(["a.png", "b.png"], "PAGE_SWITCH")
            office.play()
            tryCompare(startSpy, "count", 1, 5000)
            compare(startSpy.signalArguments[0][0], "play")
            verify(!office.inEffectObj)
            office.setVisible(true)
            verify(findChild(office, "pageTimer").running)
            office.switchPage()
            compare(office.curIndex, 1)
            // What shows stays frozen until the next picture has loaded.
            var page = findChild(office, "page")
            var snapshot = findChild(office, "snapshot")
            compare(snapshot.live, page.status === Image.Ready)
            tryCompare(snapshot, "live", true, 5000)
            office.switchPage()
            compare(office.curIndex, 0)
            office.sendFinished = true
            office.switchPage()
            office.switchPage()
            compare(office.curIndex, 1)
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], "office play finished")
            compare(startSpy.count, 1)
        }

        function test_controlPageSwitch_data() {
            return [
                { tag: "previous on the first", from: 0, type: 0, to: 0, manual: true },
                { tag: "previous", from: 2, type: 0, to: 1, manual: true },
                { tag: "next on the last", from: 2, type: 1, to: 2, manual: true },
                { tag: "next", from: 0, type: 1, to: 1, manual: true },
                { tag: "first", from: 2, type: 2, to: 0, manual: true },
                { tag: "last", from: 0, type: 3, to: 2, manual: true },
                { tag: "automatic again switches at once", from: 1, type: 4, to: 2, manual: false }
            ]
        }

        function test_controlPageSwitch(data) {
            var office = make(["a.png", "b.png", "c.png"], "PAGE_SWITCH")
            office.setVisible(true)
            office.showPicture(data.from)
            office.controlPageSwitch(data.type)
            compare(office.curIndex, data.to)
            compare(office.pptControlFlg, data.manual)
            compare(findChild(office, "pageTimer").running, !data.manual)
            if (data.manual) {
                // The timer's switch does nothing while control is manual.
                office.switchPage()
                compare(office.curIndex, data.to)
            }
        }

        // The picture is decoded at the size the picture reader gives for covering the widget
        // (an 8 x 8 picture in a 200 x 100 widget: 200 x 200), or at the widget's size when the
        // reader cannot read the picture.
        function test_decodedAtTheReadersSize_data() {
            return [
                { tag: "a picture", name: "a.png", size: Qt.size(200, 200) },
                { tag: "not a picture", name: "broken.png", size: Qt.size(200, 100) }
            ]
        }

        function test_decodedAtTheReadersSize(data) {
            var office = make([data.name, "b.png"], "PAGE_SWITCH")
            compare(findChild(office, "page").sourceSize, data.size)
        }

        // A fold with layout items shows the picture on a strip as long as its segments (here
        // two of 100 x 50: a strip of 200 x 50, which the 8 x 8 picture covers at 200 x 200),
        // one view per segment.
        function test_theFoldShowsItsSegmentsOfThePicture() {
            var fold = { enable: true, orientation: 0, count: 2,
                         layoutItems: [{ x: 0, y: 0, width: 100, height: 50 },
                                       { x: 100, y: 50, width: 100, height: 50 }] }
            var office = make(["a.png", "b.png"], "PAGE_SWITCH", undefined,
                              { record: { fold: fold } })
            var stage = findChild(office, "stage")
            compare(stage.width, 200)
            compare(stage.height, 50)
            compare(findChild(office, "page").sourceSize, Qt.size(200, 200))
            var display = findChild(office, "display")
            var snapshot = findChild(office, "snapshot")
            var views = []
            for (var i = 0; i < display.children.length; ++i) {
                if (display.children[i] !== snapshot && display.children[i].sourceRect !== undefined)
                    views.push(display.children[i])
            }
            compare(views.length, 2)
            compare(views[0].sourceRect, Qt.rect(0, 0, 100, 50))
            compare(views[1].sourceRect, Qt.rect(100, 0, 100, 50))
            compare(Qt.rect(views[1].x, views[1].y, views[1].width, views[1].height),
                    Qt.rect(100, 50, 100, 50))
            compare(views[0].sourceItem, snapshot)
        }

        // The first picture's entry transition (its duration cut to the picture's) runs on
        // every picture shown: the first, each switch and each page chosen by hand; pausing
        // holds it.
        function test_everyPictureEntersThroughTheTransition() {
            var office = make(["a.png", "b.png", "c.png"], "PAGE_SWITCH", undefined,
                              { first: { inAnimation: { type: 176, duration: 5000 } } })
            var host = office.inEffectObj
            verify(host)
            compare(host.inAnimation.type, 176)
            compare(host.inAnimation.duration, 1000)
            verify(!findChild(office, "page").visible)
            var effect = host.getEffectObj()
            verify(!effect.running)
            office.play()
            tryCompare(startSpy, "count", 1, 5000)
            verify(effect.running)
            var steps = [function () { office.switchPage() },
                         function () { office.controlPageSwitch(0) },
                         function () { office.controlPageSwitch(4) }]
            for (var i = 0; i < steps.length; ++i) {
                tryVerify(function () { return effect.percent > 20 }, 3000)
                var before = effect.percent
                steps[i]()
                tryVerify(function () { return effect.percent < before }, 3000, "restart " + i)
                verify(effect.running)
            }
            tryVerify(function () { return effect.percent > 10 }, 3000)
            office.pause()
            var held = effect.percent
            wait(200)
            compare(effect.percent, held)
            office.resume()
            tryVerify(function () { return effect.percent > held }, 2000)
        }

        // Blinking: what shows is hidden for 300 ms and shown for 700 ms in turn, from
        // setVisible on; paused with the widget.
        function test_theTwinkleBlinksWhatShows() {
            var office = make(["a.png"], "PAGE_SWITCH", undefined,
                              { metadata: { twinkleAttributes: { enable: true } } })
            verify(office.twinkleObj)
            var display = findChild(office, "display")
            compare(office.twinkleObj.target, display)
            verify(!office.twinkleObj.running)
            office.play()
            office.setVisible(true)
            verify(office.twinkleObj.running)
            tryCompare(display, "visible", false, 1500)
            tryCompare(display, "visible", true, 1000)
            office.pause()
            verify(!office.twinkleObj.running)
            office.resume()
            verify(office.twinkleObj.running)
        }

        // The scroll moves at its speed at every level (1: 20 px/s, 2: 30, then (level - 2) x
        // 60) and in pixels per second: against the scroll's own clock to a pixel, and against
        // the wall clock (which a busy machine may blur) to a quarter.
        function test_theScrollMovesAtItsSpeed_data() {
            return [
                { tag: "level 1", effects: { speed: 1, speedByPixelEnable: false }, speed: 20 },
                { tag: "level 2", effects: { speed: 2, speedByPixelEnable: false }, speed: 30 },
                { tag: "level 3", effects: { speed: 3, speedByPixelEnable: false }, speed: 60 },
                { tag: "level 5", effects: { speed: 5, speedByPixelEnable: false }, speed: 180 },
                { tag: "level 10", effects: { speed: 10, speedByPixelEnable: false }, speed: 480 },
                { tag: "15 px/s", effects: { speed: 15, speedByPixelEnable: true }, speed: 15 }
            ]
        }

        function test_theScrollMovesAtItsSpeed(data) {
            data.effects.animation = "MARQUEE_UP"
            // Three pictures of 200 x 200: the column loops after 600 px.
            var office = make(["a.png", "b.png", "c.png"], "SCROLL", undefined,
                              { metadata: { scrollAttributes: { effects: data.effects } },
                                properties: { stopTime: 50 } })
            compare(office.speed, data.speed)
            var column = findChild(office, "scrollColumn")
            tryCompare(office, "endPosition", -600, 5000)
            wait(300)
            var scroller = findChild(office, "scroller")
            var startY = column.y
            var startTime = Date.now()
            var startClock = scroller ? scroller.elapsedTime : 0
            verify(startY < 0, "moving: " + startY)
            wait(800)
            var moved = startY - column.y
            var expected = data.speed * (Date.now() - startTime) / 1000
            compare(column.y, Math.round(column.y))
            verify(Math.abs(moved - expected) <= 3 + 0.25 * expected,
                   "moved " + moved + " px, expected " + expected.toFixed(1))
            verify(scroller)
            var byClock = data.speed * (scroller.elapsedTime - startClock)
            verify(Math.abs(moved - byClock) <= 1.5,
                   "moved " + moved + " px in " + byClock.toFixed(1) + " px of scroll time")
            // Paused, the column holds; resumed, it goes on.
            office.pause()
            var held = column.y
            wait(300)
            compare(column.y, held)
            office.resume()
            tryVerify(function () { return column.y !== held }, 2000)
        }

        function test_scrollColumns_data() {
            return [
                { tag: "30 pictures", count: 30, single: true },
                { tag: "31 pictures", count: 31, single: false }
            ]
        }

        function test_scrollColumns(data) {
            var list = []
            for (var i = 0; i < data.count; ++i)
                list.push(["a.png", "b.png", "c.png"][i % 3])
            var office = make(list, "SCROLL")
            compare(office.pictures.length, data.count)
            compare(office.singleColumn, data.single)
            office.play()
            compare(startSpy.count, 1)
            if (data.single) {
                var column = findChild(office, "scrollColumn")
                verify(column)
                compare(office.maxPictureNum, 30)
                verify(column.sources.length > 30)
                // 30 pictures of 200 x 200: the column loops after 6000 px.
                tryCompare(office, "endPosition", -6000, 5000)
            } else {
                var first = findChild(office, "scrollColumnA")
                var second = findChild(office, "scrollColumnB")
                compare(first.sources.length, 4)
                compare(second.sources.length, 4)
                verify(first.moving && !second.moving)
                // Near the first column's end the second follows right below it.
                first.y = -first.height + office.height + 1
                office.scrollTick()
                verify(second.moving)
                compare(second.y, first.y + first.height)
                // A widget height out of view, the first is refilled with pictures 8 to 11.
                first.y = -first.height - office.height + 1
                office.scrollTick()
                verify(!first.moving)
                compare(first.sources[0], office.pictures[8].picUrl)
            }
        }
    }
}
