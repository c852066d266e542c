import QtQuick
import QtTest

// The rich text widget: which display it loads, the record it hands over and its play
// control.
Item {
    id: root
    width: 800
    height: 200

    Item {
        id: region
        width: 400
        height: 40
    }

    SignalSpy {
        id: preparedSpy
        signalName: "baseMediaPrePared"
    }

    SignalSpy {
        id: startSpy
        signalName: "baseMediaStart"
    }

    SignalSpy {
        id: finishedSpy
        signalName: "baseMediaFinished"
    }

    TestCase {
        name: "RichText"
        when: windowShown

        function init() {
            sceneTest.setMachineType("rk356x")
        }

        function widgetRecord(style, extra, metadataExtra, text) {
            var metadata = {
                textAntialiasing: false,
                content: {
                    paragraphs: [{ horizontalAlignment: "LEFT", verticalAlignment: "TOP",
                                   lineSpacing: 0, letterSpacing: 0, backgroundColor: "#000000",
                                   lines: [{ segs: [{ attributeKey: 1,
                                                      content: text === undefined ? "hello" : text }] }] }],
                    textAttributes: [{ key: 1, attributes: {
                        backgroundColor: "#00000000", textColor: "#ffffff",
                        font: { family: ["DejaVu Sans"], size: 20, style: "NORMAL",
                                isUnderline: false } } }],
                    backgroundMusic: { isTextSync: false, duration: 0 },
                    displayStyle: style
                }
            }
            for (var m in metadataExtra)
                metadata[m] = metadataExtra[m]
            var widget = { id: 3001, zOrder: 2, type: "RICH_TEXT", duration: 10000,
                           backgroundColor: "#FF0000", metadata: JSON.stringify(metadata) }
            for (var key in extra)
                widget[key] = extra[key]
            return JSON.stringify(widget)
        }

        function scroll() {
            return { type: "SCROLL", scrollAttributes: { effects: {
                animation: "MARQUEE_LEFT", speed: 60, speedByPixelEnable: true,
                isHeadTail: false, headTailSpacing: "" } } }
        }

        function pageSwitch(type) {
            return { type: type, pageSwitchAttributes: { remainDuration: 3000,
                                                         inAnimation: { type: 0, duration: 0 } } }
        }

        function createWidget(text) {
            var component = Qt.createComponent("qrc:/qml/text/RichText.qml")
            compare(component.status, Component.Ready, component.errorString())
            var widget = createTemporaryObject(component, region, { widgetStr: text,
                                                                    width: 400, height: 40 })
            verify(widget)
            return widget
        }

        function loaded(widget) {
            return findChild(widget, "displayLoader")
        }

        function test_theDisplayFollowsTheRecord_data() {
            var fold = { enable: true, orientation: 0, count: 2,
                         layoutItems: [{ x: 0, y: 0, width: 200, height: 40 },
                                       { x: 200, y: 0, width: 200, height: 40 }] }
            return [
                { tag: "scroll", style: scroll(), extra: {}, file: "RevolveLamp.qml", movable: true },
                { tag: "page switch", style: pageSwitch("PAGE_SWITCH"), extra: {},
                  file: "PageSwitch.qml", movable: true },
                { tag: "static", style: pageSwitch("STATIC"), extra: {}, file: "PageSwitch.qml",
                  movable: false },
                { tag: "unknown type", style: pageSwitch("SPIN"), extra: {},
                  file: "PageSwitch.qml", movable: false },
                { tag: "folded scroll", style: scroll(), extra: { fold: fold },
                  file: "FoldRichText.qml", movable: false },
                { tag: "fold off", style: scroll(), extra: { fold: { enable: false } },
                  file: "RevolveLamp.qml", movable: true }
            ]
        }

        function test_theDisplayFollowsTheRecord(data) {
            var widget = createWidget(widgetRecord(data.style, data.extra))
            var loader = loaded(widget)
            verify(String(loader.source).endsWith("baseScheme/" + data.file), String(loader.source))
            compare(loader.status, Loader.Ready)
            compare(widget.isMovable, data.movable)
            compare(widget.objectName, "3001")
            compare(widget.z, 2)
            verify(!widget.visible)
        }

        function test_theWindowBackgroundIsCarriedOnlyWithSharpText_data() {
            return [
                { tag: "absent", metadata: {}, colour: "#00000000" },
                { tag: "false", metadata: { textAntialiasing: false }, colour: "#00000000" },
                { tag: "true", metadata: { textAntialiasing: true }, colour: "#FF0000" }
            ]
        }

        function test_theWindowBackgroundIsCarriedOnlyWithSharpText(data) {
            var text = widgetRecord(pageSwitch("STATIC"), {}, {})
            var parsed = JSON.parse(text)
            var metadata = JSON.parse(parsed.metadata)
            delete metadata.textAntialiasing
            for (var key in data.metadata)
                metadata[key] = data.metadata[key]
            parsed.metadata = JSON.stringify(metadata)
            var widget = createWidget(JSON.stringify(parsed))
            compare(widget.textShowInfo.widgetBackgroundColor, data.colour)
        }

        function test_singleLineIsFalseUnlessTheRecordSaysSo() {
            compare(createWidget(widgetRecord(pageSwitch("STATIC"))).textShowInfo.singleLine, false)
            // (the page-switch display turns the flag off once it has measured its line)
            compare(createWidget(widgetRecord(scroll(), { singleLine: true })).textShowInfo.singleLine,
                    true)
        }

        function test_theRecordHandedOver() {
            var widget = createWidget(widgetRecord(pageSwitch("PAGE_SWITCH")))
            var info = widget.textShowInfo
            compare(info.mediaType, "Rich")
            compare(info.meidaDuration, 10000)
            compare(info.textAttrMap[1].font.size, 20)
            compare(info.displayStyle.type, "PAGE_SWITCH")
            compare(info.sendFinished, false)
        }

        function test_anEmptyTextLoadsNothingAndStillPlays() {
            var empty = JSON.parse(widgetRecord(pageSwitch("PAGE_SWITCH")))
            var metadata = JSON.parse(empty.metadata)
            metadata.content.paragraphs[0].lines = []
            empty.metadata = JSON.stringify(metadata)
            var silent = createWidget(JSON.stringify(empty))
            compare(loaded(silent).status, Loader.Null)
            compare(silent.isMovable, false)
            preparedSpy.target = silent
            startSpy.target = silent
            preparedSpy.clear()
            startSpy.clear()
            silent.play()
            compare(preparedSpy.count, 1)
            compare(startSpy.count, 1)
            compare(preparedSpy.signalArguments[0][0], "onPlaying ! id =3001")
            compare(startSpy.signalArguments[0][0], "play! id =3001")
            silent.setVisible(true)
            verify(silent.visible)
            silent.pause()
            silent.resume()
            silent.restart()
        }

        // Only a shown scrolling display with an opaque paragraph colour covers the widget (its
        // region and page may then leave their colours out).
        function test_anOpaqueScrollCoversTheWidget_data() {
            return [
                { tag: "opaque scroll", style: scroll(), colour: "#000000", shown: true,
                  covers: true },
                { tag: "transparent scroll", style: scroll(), colour: "#00000000", shown: true,
                  covers: false },
                { tag: "hidden scroll", style: scroll(), colour: "#000000", shown: false,
                  covers: false },
                { tag: "page switch", style: pageSwitch("PAGE_SWITCH"), colour: "#000000",
                  shown: true, covers: false }
            ]
        }

        function test_anOpaqueScrollCoversTheWidget(data) {
            var record = JSON.parse(widgetRecord(data.style))
            var metadata = JSON.parse(record.metadata)
            metadata.content.paragraphs[0].backgroundColor = data.colour
            record.metadata = JSON.stringify(metadata)
            var widget = createWidget(JSON.stringify(record))
            widget.setVisible(data.shown)
            compare(widget.opaqueCover, data.covers)
            if (data.covers) {
                widget.layer.enabled = true
                compare(widget.opaqueCover, false)
            }
        }

        function test_hidingStillStartsTheDisplay() {
            var widget = createWidget(widgetRecord(pageSwitch("PAGE_SWITCH")))
            var timer = findChild(loaded(widget).item, "pageTimer")
            verify(!timer.running)
            widget.setVisible(false)
            verify(!widget.visible)
            verify(timer.running)
        }

        function test_completionIsReportedWhenAskedThroughTheWidget() {
            var widget = createWidget(widgetRecord(pageSwitch("PAGE_SWITCH")))
            finishedSpy.target = widget
            finishedSpy.clear()
            widget.sendFinished = true
            var display = loaded(widget).item
            compare(display.sendFinished, true)
            widget.setVisible(true)
            for (var tick = 0; tick < 4; ++tick)
                display.pageTick()
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], "pageSwitch")
        }

        function test_aFoldedDisplayIgnoresTheReportFlag() {
            var fold = { enable: true, orientation: 0, count: 2,
                         layoutItems: [{ x: 0, y: 0, width: 200, height: 40 },
                                       { x: 200, y: 0, width: 200, height: 40 }] }
            var widget = createWidget(widgetRecord(pageSwitch("PAGE_SWITCH"), { fold: fold }))
            widget.sendFinished = true
            compare(loaded(widget).item.sendFinished, undefined)
        }
    }
}
