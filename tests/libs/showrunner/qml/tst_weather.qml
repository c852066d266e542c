import QtQuick
import QtTest

// The weather widget against a fake weather API on 127.0.0.1: the query it sends, the text it
// fills in, the placeholders, failed, hung and oversized answers, and answers holding markup.
Item {
    id: root
    width: 800
    height: 300

    Rectangle {
        id: region
        width: 600
        height: 200
        color: "#000000"
    }

    SignalSpy {
        id: finishedSpy
        signalName: "baseMediaFinished"
    }

    TestCase {
        name: "Weather"
        when: windowShown

        property int port: 0

        function initTestCase() {
            port = sceneTest.startFeedServer("weather")
            verify(port > 0)
        }

        function base(path) {
            return "http://127.0.0.1:" + port + path + "?"
        }

        function make(path, extra, timeout) {
            var font = { family: ["DejaVu Sans"], size: 20, style: "NORMAL", isUnderline: false }
            var metadata = { cityNewCode: "101280601", language: "en", windType: "force",
                             windSpeedUnit: "km/h", refreshPeriod: 60000,
                             regular: "$w $c $h $b $t", isShowUnit: true,
                             temperatureUnit: "Celsius", isShowInOneLine: false,
                             effects: { animation: "NONE", speed: 60, isHeadTail: false,
                                        headTailSpacing: "", speedByPixelEnable: true },
                             textAttributes: { font: font, textColor: "#ffffff",
                                               letterSpacing: 0 } }
            for (var key in extra)
                metadata[key] = extra[key]
            var record = { id: 6001, zOrder: 2, type: "SIMPLE_WEATHER", duration: 10000,
                           backgroundColor: "#000000", metadata: JSON.stringify(metadata) }
            var component = Qt.createComponent("qrc:/qml/text/Weather.qml")
            compare(component.status, Component.Ready, component.errorString())
            var properties = { widgetStr: JSON.stringify(record), width: 600, height: 200,
                               g_address: base(path) }
            if (timeout !== undefined)
                properties.requestTimeout = timeout
            var widget = createTemporaryObject(component, region, properties)
            verify(widget)
            return widget
        }

        function shown(widget) {
            return findChild(widget, "weatherText").text
        }

        function test_theQueryIsEncoded() {
            var widget = make("/file/ok.json", { cityNewCode: "101 280&x=1", language: "zh CN",
                                                 windType: "a/b", windSpeedUnit: "km/h" })
            tryCompare(widget, "m_bIsloading", false, 10000)
            var paths = sceneTest.feedRequests(port)
            verify(paths.indexOf("/file/ok.json?city=101%20280%26x%3D1&lang=zh%20CN"
                                 + "&wind_type=a%2Fb&unit=km%2Fh") !== -1, paths)
        }

        function test_theCityCodeFallsBackToTheArea() {
            var widget = make("/file/ok.json", { cityNewCode: "", area: { cityCode: "77" } })
            verify(widget.m_weatherAddress.indexOf("city=77&") !== -1, widget.m_weatherAddress)
        }

        function test_theFilledText_data() {
            return [
                { tag: "fahrenheit, m/s", extra: { temperatureUnit: "Fahrenheit",
                                                   regular: "$w $c $h $b $t m/s" },
                  text: "Snow -40℉ 30% N 5 -43℉~78℉ m/s" },
                { tag: "celsius, km/h", extra: { regular: "$w $c $b km/h" },
                  text: "Snow -40℃ N 18 km/h" },
                { tag: "no unit, wind force", extra: { isShowUnit: false, regular: "$c $b" },
                  text: "-40° N 3" },
                { tag: "first placeholder only", extra: { regular: "$w $w" }, text: "Snow $w" }
            ]
        }

        function test_theFilledText(data) {
            var widget = make("/file/ok.json", data.extra)
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(widget.m_bWeatherState, true)
            compare(shown(widget), data.text)
        }

        function test_placeholdersUntilAGoodAnswer() {
            var widget = make("/file/empty.json", { regular: "$w $c $h $b $t" })
            compare(shown(widget), "-- --℃ --% -- --℃~--℃")
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(widget.m_bWeatherState, false)
            compare(shown(widget), "-- --℃ --% -- --℃~--℃")
        }

        function test_aRefusedAnswerKeepsTheText() {
            var widget = make("/file/ok.json", { regular: "$w" })
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(shown(widget), "Snow")
            widget.m_weatherAddress = base("/file/refused.json")
            widget.requestWeather()
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(widget.m_bWeatherState, false)
            compare(shown(widget), "Snow")
            // The retry timer asks again.
            widget.m_weatherAddress = base("/file/ok.json")
            findChild(widget, "updateTimer").triggered()
            tryCompare(widget, "m_bWeatherState", true, 10000)
        }

        function test_markupInTheAnswerIsText() {
            var widget = make("/file/markup.json", { regular: "$w" })
            tryCompare(widget, "m_bIsloading", false, 10000)
            var text = findChild(widget, "weatherText")
            compare(text.text, "<b>Sunny</b>")
            compare(text.textFormat, Text.PlainText)
        }

        function test_aHungOrOversizedAnswerFails_data() {
            return [
                { tag: "hung", path: "/hang" },
                { tag: "oversized", path: "/huge/3000000" }
            ]
        }

        function test_aHungOrOversizedAnswerFails(data) {
            var widget = make(data.path, { regular: "$w" }, 400)
            verify(widget.m_bIsloading)
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(widget.m_bWeatherState, false)
            compare(shown(widget), "--")
        }

        // An answer that is not JSON ends its handler with a script error; the loading flag is
        // already clear, so the next tick asks again.
        function test_anAnswerThatIsNotJson() {
            var widget = make("/status/500", { regular: "$w" })
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(shown(widget), "--")
            widget.requestWeather()
            compare(widget.m_bIsloading, true)
        }

        function test_theRefreshPeriod_data() {
            return [
                { tag: "500", period: 500, interval: 30000 },
                { tag: "1000", period: 1000, interval: 1000 },
                { tag: "1440000", period: 1440000, interval: 1440000 },
                { tag: "2000000", period: 2000000, interval: 30000 }
            ]
        }

        function test_theRefreshPeriod(data) {
            var widget = make("/file/ok.json", { refreshPeriod: data.period })
            compare(findChild(widget, "paintTimer").interval, data.interval)
            verify(findChild(widget, "paintTimer").running)
            compare(findChild(widget, "updateTimer").interval, 30000)
        }

        function test_threeLinesGetAQuarterOfTheHeight() {
            var widget = make("/file/ok.json", { regular: "$w\n$c\n$h" })
            tryCompare(widget, "m_bIsloading", false, 10000)
            compare(shown(widget), "Snow\n-40℃\n30%")
            compare(findChild(widget, "weatherText").lineHeight, 50)
        }

        function test_aNarrowWidgetWrapsEveryCharacter() {
            var widget = make("/file/ok.json", { regular: "$w" })
            compare(widget.wrapLine("Snowfall", 1), "S\r\nn\r\no\r\nw\r\nf\r\na\r\nl\r\nl")
            var wide = widget.wrapLine("Snowfall", 1000)
            compare(wide, "Snowfall")
        }

        // One line scrolls, and the end of its pass is reported (here in about 1.5 s: 600 px
        // of widget and some 120 px of text at 500 px/s).
        function test_oneLineScrollsAndReportsTheEndOfItsPass() {
            var widget = make("/file/ok.json", { regular: "$w\n$c", isShowInOneLine: true,
                                                 effects: { animation: "MARQUEE_LEFT",
                                                            speed: 500, isHeadTail: false,
                                                            headTailSpacing: "",
                                                            speedByPixelEnable: true } })
            finishedSpy.target = widget
            finishedSpy.clear()
            tryCompare(widget, "m_bIsloading", false, 10000)
            verify(widget.scrollFlg)
            var loader = findChild(widget, "scrollLoader")
            compare(loader.status, Loader.Ready)
            compare(widget.oldWeatherStr, "Snow -40℃ ")
            verify(loader.item.sendFinished)
            widget.play()
            widget.setVisible(true)
            tryCompare(finishedSpy, "count", 1, 5000)
        }
    }
}
