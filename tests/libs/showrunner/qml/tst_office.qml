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

        function make(names, type, folders) {
            var list = []
            for (var i = 0; i < names.length; ++i)
                list.push(entry(names[i]))
            var metadata = { pictureList: list, type: type,
                             scrollAttributes: { effects: { animation: "MARQUEE_UP", speed: 120,
                                                            speedByPixelEnable: true } },
                             twinkleAttributes: { enable: false } }
            var record = { id: 8001, zOrder: 2, type: "PICTURE_GROUP", duration: 3000,
                           backgroundColor: "#00000000",
                           mediaPath: folders ? folders : [folder("one"), folder("two"),
                                                           folder("one")],
                           metadata: JSON.stringify(metadata) }
            var component = Qt.createComponent("qrc:/qml/text/Office.qml")
            compare(component.status, Component.Ready, component.errorString())
            var office = createTemporaryObject(component, region, {
                widgetStr: JSON.stringify(record), width: 200, height: 100 })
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
            office.setVisible(true)
            verify(findChild(office, "pageTimer").running)
            office.switchPage()
            compare(office.curIndex, 1)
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
