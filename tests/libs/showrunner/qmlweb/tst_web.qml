import QtQuick
import QtTest

// The web widget with Qt WebEngine under Xvfb: a local page, addresses that may not be shown,
// the offline view (grabbed), the overtime timer, network changes, and a page whose certificate
// nobody signed.
Rectangle {
    id: root
    width: 800
    height: 500
    color: "#000000"

    // (TestCase.grabImage crops the window at an item's own x and y: the stage lies at the
    // window's origin.)
    Item {
        id: stage
        x: 0
        y: 0
        width: 400
        height: 300
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    TestCase {
        name: "Web"
        when: windowShown

        property int port: 0
        property int tlsPort: 0

        function initTestCase() {
            port = sceneTest.startFeedServer("web")
            tlsPort = sceneTest.startFeedServer("web", true)
            verify(port > 0 && tlsPort > 0)
        }

        function make(type, source, extra) {
            var record = { id: 7001, zOrder: 1, type: type, duration: 60000,
                           backgroundColor: "#00000000", dataSource: source,
                           mediaPath: ["/srv/media/"],
                           metadata: JSON.stringify({ refreshPeriod: 10000,
                                                      modelData: { colour: "red" } }) }
            for (var key in extra)
                record[key] = extra[key]
            var component = Qt.createComponent("qrc:/qml/html/Web.qml")
            compare(component.status, Component.Ready, component.errorString())
            var web = createTemporaryObject(component, stage, { widgetStr: JSON.stringify(record),
                                                                width: 400, height: 300 })
            verify(web)
            startSpy.target = web
            startSpy.clear()
            return web
        }

        function picture(name) {
            waitForRendering(stage)
            var image = grabImage(stage)
            if (sceneTest.grabFolder() !== "")
                image.save(sceneTest.grabFolder() + "/web-" + name + ".png")
            return image
        }

        // The offline view: black, the picture 100 x 100 at 28 px from the top and right edges
        // (grey with a red square in its middle).
        function verifyOffline(name) {
            var image = picture(name)
            var corner = image.pixel(10, 10)
            verify(corner.r < 0.1 && corner.g < 0.1 && corner.b < 0.1, "black " + corner)
            var middle = image.pixel(400 - 28 - 50, 28 + 50)
            verify(middle.r > 0.7 && middle.g < 0.3, "red middle " + middle)
            var grey = image.pixel(400 - 28 - 90, 28 + 10)
            verify(Math.abs(grey.r - 0.5) < 0.1 && Math.abs(grey.b - 0.5) < 0.1, "grey " + grey)
            var outside = image.pixel(400 - 28 - 110, 28 + 50)
            verify(outside.r < 0.1, "outside the picture " + outside)
        }

        function test_aLocalPageLoads() {
            var web = make("HTML", "http://127.0.0.1:" + port + "/file/page.html")
            web.play()
            tryCompare(startSpy, "count", 1, 60000)
            compare(startSpy.signalArguments[0][0], "start after 300ms")
            verify(web.webcom)
            verify(web.webcom.isLoadStatus)
            verify(!web.errorweb || !web.errorweb.visible)
            verify(findChild(web, "updateTimer").running)
            compare(findChild(web, "updateTimer").interval, 10000)
            var image = picture("local-page")
            var seen = image.pixel(200, 250)
            verify(seen.b > 0.6 && seen.r < 0.3, "the page's blue " + seen)
        }

        function test_addressesThatMayNotBeShown_data() {
            return [
                { tag: "no scheme", type: "HTML", source: "www.example.com/page" },
                { tag: "ftp", type: "HTML", source: "ftp://127.0.0.1/page" },
                { tag: "javascript", type: "HTML", source: "javascript:alert(1)" },
                { tag: "H5 climbing out", type: "PLUGIN_H5", source: "plugin\\..\\..\\etc\\x.html" }
            ]
        }

        function test_addressesThatMayNotBeShown(data) {
            var web = make(data.type, data.source)
            verify(!web.urlisvilid)
            web.play()
            tryCompare(startSpy, "count", 1, 5000)
            compare(startSpy.signalArguments[0][0], "start after 300ms")
            verify(!web.webcom)
            verify(web.errorweb.visible)
            verifyOffline(data.tag.replace(/ /g, "-"))
        }

        function test_anH5AddressHasForwardSlashesOnly() {
            var web = make("PLUGIN_H5", "plugins\\clock\\index.html",
                           { mediaPath: ["/srv/media\\h5\\"] })
            verify(web.urlisvilid)
            compare(web.url, "file:///srv/media/h5/plugins/clock/index.html")
        }

        function test_theOvertimeTimer_data() {
            return [
                { tag: "800", duration: 800, interval: 800 },
                { tag: "1000", duration: 1000, interval: 1000 },
                { tag: "5000", duration: 5000, interval: 4000 }
            ]
        }

        function test_theOvertimeTimer(data) {
            var web = make("HTML", "data:text/html,<p>x</p>", { duration: data.duration })
            web.play()
            compare(findChild(web, "overtimeTimer").interval, data.interval)
        }

        function test_networkChanges() {
            var web = make("HTML", "http://127.0.0.1:" + port + "/file/page.html")
            web.networkChange(true)
            web.play()
            tryCompare(startSpy, "count", 1, 60000)
            web.networkChange(false)
            verify(web.errorweb.visible)
            verify(!web.webcom.visible)
            verifyOffline("network-lost")
            web.networkChange(true)
            verify(!web.errorweb.visible)
            verify(web.webcom.visible)
        }

        function test_aSelfSignedPageDoesNotLoad() {
            var web = make("HTML", "https://127.0.0.1:" + tlsPort + "/file/page.html")
            web.play()
            tryCompare(startSpy, "count", 1, 60000)
            compare(startSpy.signalArguments[0][0], "start after 300ms")
            verify(!web.webcom.isLoadStatus)
            verify(web.errorweb.visible)
            verifyOffline("self-signed")
        }
    }
}
