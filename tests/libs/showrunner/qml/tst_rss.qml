import QtQuick
import QtTest

// The RSS widget against a feed server on 127.0.0.1: feeds shown in the page-switch and
// scrolling displays, failures reported and retried, no network, and feed markup kept as text.
Item {
    id: root
    width: 800
    height: 200

    Rectangle {
        id: region
        width: 400
        height: 60
        color: "#000000"
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    SignalSpy {
        id: errorSpy
        signalName: "baseMediaError"
    }

    TestCase {
        name: "Rss"
        when: windowShown

        property int port: 0

        function initTestCase() {
            port = sceneTest.startFeedServer("rss")
            verify(port > 0)
        }

        function init() {
            sceneTest.setMachineType("rk356x")
            sceneTest.setNetCheckHost("localhost")
        }

        function record(path, style) {
            var font = { family: ["DejaVu Sans"], size: 20, style: "NORMAL", isUnderline: false }
            var format = { backgroundColor: "#00000000", textColor: "#ffffff", font: font,
                           shadowEnable: false, shadowColor: "#000000", shadowDx: 2, shadowDy: 2,
                           shadowRadius: 0, strokeEnable: false, strokeColor: "#000000",
                           strokeWidth: 2, letterSpacing: 0 }
            var metadata = { updatePeriod: 10000, titleEnable: true, pubTimeEnable: true,
                             bodyEnable: true,
                             textAttributes: { title: format, pubTime: format, body: format },
                             displayStyle: style }
            return JSON.stringify({ id: 5001, zOrder: 4, type: "SIMPLE_RSS", duration: 10000,
                                    backgroundColor: "#102030",
                                    dataSource: "http://127.0.0.1:" + port + path,
                                    metadata: JSON.stringify(metadata) })
        }

        function pageSwitch() {
            return { type: "PAGE_SWITCH", pageSwitchAttributes: { remainDuration: 3000,
                                                                  inAnimation: { type: 0,
                                                                                 duration: 0 } } }
        }

        function scroll() {
            return { type: "SCROLL", scrollAttributes: { effects: {
                animation: "MARQUEE_LEFT", speed: 60, speedByPixelEnable: true,
                isHeadTail: false, headTailSpacing: "" } } }
        }

        function make(path, style) {
            var component = Qt.createComponent("qrc:/qml/text/Rss.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, region, {
                widgetStr: record(path, style ? style : pageSwitch()), width: 400, height: 60 })
            verify(widget)
            var provider = findChild(widget, "rssProvider")
            sceneTest.shortenTimeouts(provider, 500)
            startSpy.target = widget
            errorSpy.target = widget
            startSpy.clear()
            errorSpy.clear()
            return widget
        }

        function requestsOf(path) {
            return sceneTest.feedRequests(port).filter(function (p) { return p === path }).length
        }

        function test_theRecordAndTimers() {
            var widget = make("/file/single.xml")
            compare(widget.objectName, "5001")
            compare(widget.z, 4)
            compare(Qt.colorEqual(region.color, "#102030"), true)
            compare(findChild(widget, "paintTimer").interval, 60000)
            compare(findChild(widget, "updateTimer").interval, 30000)
            verify(findChild(widget, "updateTimer").running)
            verify(!findChild(widget, "paintTimer").running)
            region.color = "#000000"
        }

        function test_aFeedPlays_data() {
            return [
                { tag: "page switch", style: pageSwitch(), file: "PageSwitch.qml" },
                { tag: "scroll", style: scroll(), file: "RevolveLamp.qml" }
            ]
        }

        function test_aFeedPlays(data) {
            var widget = make("/file/single.xml", data.style)
            widget.play()
            tryCompare(startSpy, "count", 1, 10000)
            compare(startSpy.signalArguments[0][0], "play")
            var loader = findChild(widget, "displayLoader")
            tryVerify(function () { return loader.status === Loader.Ready }, 10000)
            verify(String(loader.source).endsWith("baseScheme/" + data.file))
            var info = widget.textShowInfo
            compare(info.mediaType, "RSS")
            compare(info.paragraphs[0].lines[0].segs[0].content, "HELLO FEED")
            compare(info.paragraphs[0].horizontalAlignment, "LEFT")
            compare(info.paragraphs[0].verticalAlignment, "CENTER")
            compare(info.textAttrMap[1].font.size, 20)
            compare(widget.m_bIsloading, false)
            widget.setVisible(true)
            verify(findChild(widget, "paintTimer").running)
            widget.pause()
            verify(!findChild(widget, "paintTimer").running)
        }

        function test_aFailureIsRetried_data() {
            return [
                { tag: "404", path: "/status/404" },
                { tag: "hung", path: "/hang" }
            ]
        }

        function test_aFailureIsRetried(data) {
            var widget = make(data.path)
            var before = requestsOf(data.path)
            widget.play()
            tryCompare(startSpy, "count", 1, 10000)
            tryCompare(widget, "m_bRssState", false, 10000)
            compare(widget.m_bIsloading, false)
            compare(findChild(widget, "rssProvider").errorString, "request error")
            // The retry timer's tick asks again.
            widget.updateTick()
            compare(widget.m_bIsloading, true)
            tryCompare(widget, "m_bIsloading", false, 10000)
            tryVerify(function () { return requestsOf(data.path) === before + 2 }, 5000)
        }

        function test_anUnreachableNetworkIsReported() {
            sceneTest.setNetCheckHost("kinora-no-such-host.invalid")
            var widget = make("/file/single.xml")
            var before = requestsOf("/file/single.xml")
            widget.play()
            tryCompare(errorSpy, "count", 1, 10000)
            compare(errorSpy.signalArguments[0][0], "current device has no internet!")
            compare(startSpy.count, 0)
            compare(widget.hasInterNet, false)
            compare(requestsOf("/file/single.xml"), before)
        }

        // The texts of `item` and its descendants that mention `needle`.
        function textsWith(item, needle) {
            var found = []
            if (item.text !== undefined && String(item.text).indexOf(needle) !== -1)
                found.push(String(item.text))
            for (var i = 0; i < item.children.length; ++i)
                found = found.concat(textsWith(item.children[i], needle))
            return found
        }

        function test_feedMarkupStaysText() {
            var widget = make("/file/hostile.xml")
            widget.play()
            widget.setVisible(true)
            var loader = findChild(widget, "displayLoader")
            tryVerify(function () { return loader.status === Loader.Ready }, 10000)
            var title = widget.textShowInfo.paragraphs[0].lines[0].segs[0].content
            compare(title, "<img src=\"http://127.0.0.1:" + port + "/x.png\">")
            waitForRendering(region)
            wait(200)
            // The display's rich text carries the tag escaped, so it shows as the text it is.
            tryVerify(function () { return textsWith(widget, "img").length > 0 }, 5000,
                      "no text shows the title")
            var shown = textsWith(widget, "img")
            for (var t = 0; t < shown.length; ++t) {
                verify(shown[t].indexOf("&lt;img") !== -1, shown[t])
                verify(shown[t].indexOf("<img") === -1, shown[t])
            }
            var paths = sceneTest.feedRequests(port)
            verify(paths.indexOf("/x.png") === -1, paths)
            verify(paths.indexOf("/y.png") === -1, paths)
        }
    }
}
