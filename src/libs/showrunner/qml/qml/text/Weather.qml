import QtQuick
import "../base"
import com.lumo.qmlCallQtCommon 1.0
import "baseScheme/js/protocolhelper.js" as Protocol
import "baseScheme/js/jtexthandle.js" as TextHandle
import "baseScheme/js/fold.js" as Fold

// A weather widget: asks the cloud weather API for one city's weather, fills the template's
// placeholders and shows the text centred on several lines, or on one line that scrolls. The
// answer is only ever plain text. A request that takes too long or answers too much is aborted
// and counts as a failed answer; failures are retried every 30 s.
BaseMedia {
    id: weather

    property var metedata
    // The cloud weather API's address, "<server>/api/weather/integration?", from the scene's
    // root context.
    property string g_address: typeof weatherApiAddress === "string" ? weatherApiAddress : ""
    property string m_weatherAddress: ""
    property var weatherDataList: []
    property var noInterNetShowList: []
    property var textShowInfo
    property bool scrollFlg: false
    property var oldWeatherStr
    property var m_xhr
    property bool m_bWeatherState: true
    property bool m_bIsloading: false
    property int updatePeriod: 30000
    property var fold
    property bool textAntialiasing: false
    property bool firstIn: true
    property string unit: "°"
    // A request not done in this time is aborted (ms); an answer larger than this is too.
    property int requestTimeout: 30000
    property int maxAnswerLength: 1024 * 1024
    property int requestSerial: 0

    visible: false

    Text {
        id: t1
        objectName: "measuringText"
        visible: false
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.FixedHeight
    }

    QmlCallQtProvider {
        id: qmlCall
    }

    Item {
        id: textRect
        objectName: "textRect"
        clip: true
        width: weather.width
        height: weather.height

        Text {
            id: weatherText
            objectName: "weatherText"
            visible: false
            textFormat: Text.PlainText
            lineHeightMode: Text.FixedHeight
        }
    }

    Loader {
        id: scrollLoader
        objectName: "scrollLoader"
        width: weather.width
        height: weather.height
        asynchronous: false
        onLoaded: weather.scrollLoaded()
    }

    Timer {
        id: paintTimer
        objectName: "paintTimer"
        repeat: true
        running: false
        onTriggered: {
            weather.requestWeather()
            updateTimer.restart()
        }
    }

    Timer {
        id: updateTimer
        objectName: "updateTimer"
        repeat: true
        running: false
        onTriggered: {
            if (!weather.m_bWeatherState)
                weather.requestWeather()
        }
    }

    Timer {
        id: requestTimer
        objectName: "requestTimer"
        repeat: false
        interval: weather.requestTimeout
        onTriggered: weather.answerFailed("weather request timed out")
    }

    Component.onCompleted: {
        readRecord()
        if (parent && parent.color !== undefined && widget.backgroundColor)
            parent.color = widget.backgroundColor
        metedata = readMetadata()
        if (metedata.textAntialiasing !== undefined)
            textAntialiasing = metedata.textAntialiasing === true
        updateTimer.interval = updatePeriod
        init()
        paintTimer.start()
    }

    function isFahrenheit() {
        return String(metedata.temperatureUnit).indexOf("Fahrenheit") !== -1
    }

    function cityCode() {
        if (metedata.cityNewCode !== undefined && metedata.cityNewCode !== null
                && String(metedata.cityNewCode) !== "")
            return String(metedata.cityNewCode)
        return metedata.area && metedata.area.cityCode !== undefined ? String(metedata.area.cityCode)
                                                                      : ""
    }

    function queryValue(value) {
        return encodeURIComponent(value === undefined || value === null ? "" : String(value))
    }

    // The template with each placeholder replaced at its first occurrence.
    function fill(values) {
        var text = String(metedata.regular === undefined ? "" : metedata.regular)
        var keys = ["$w", "$c", "$h", "$b", "$t"]
        for (var i = 0; i < keys.length; ++i)
            text = text.replace(keys[i], function () { return values[keys[i]] })
        return text
    }

    function init() {
        m_weatherAddress = g_address + "city=" + queryValue(cityCode()) + "&lang="
                + queryValue(metedata.language) + "&wind_type=" + queryValue(metedata.windType)
                + "&unit=" + queryValue(metedata.windSpeedUnit)
        console.log("weather address: " + m_weatherAddress)
        var period = Number(metedata.refreshPeriod)
        paintTimer.interval = isNaN(period) || period < 1000 || period > 1440000 ? 30000 : period
        if (metedata.isShowUnit === true)
            unit = isFahrenheit() ? "℉" : "℃"
        else
            unit = "°"
        noInterNetShowList = fill({ "$w": "--", "$c": "--" + unit, "$h": "--%", "$b": "--",
                                    "$t": "--" + unit + "~--" + unit }).split("\n")
        weatherDataList = noInterNetShowList
        if (Protocol.isFold(widget.fold)) {
            fold = Fold.initfoldInfo(widget.fold)
            var first = fold.lays.length > 0 ? fold.lays[0] : { width: 0, height: 0 }
            textRect.width = fold.isHFold ? fold.totalLen : first.width
            textRect.height = fold.isHFold ? first.height : fold.totalLen
            if (animation() === "NONE")
                Fold.creatFoldView(weather, fold.lays, textRect, "#00000000", 0)
        }
        var attributes = metedata.textAttributes ? metedata.textAttributes : {}
        var font = attributes.font ? attributes.font : {}
        weatherText.font.family = TextHandle.getFontFamilyName(font.family ? font.family[0]
                                                                           : undefined)
        weatherText.font.pixelSize = Number(font.size) || 16
        weatherText.color = attributes.textColor ? attributes.textColor : "#ffffff"
        t1.font = weatherText.font
        weatherText.font.underline = font.isUnderline === true
        weatherText.font.bold = font.style === "BOLD" || font.style === "BOLD_ITALIC"
        weatherText.font.italic = font.style === "ITALIC" || font.style === "BOLD_ITALIC"
        showText(weatherDataList)
        requestWeather()
        updateTimer.start()
    }

    function animation() {
        return metedata.effects && metedata.effects.animation ? metedata.effects.animation : "NONE"
    }

    // Fahrenheit rounded half away from zero; Celsius as received.
    function temperature(value) {
        if (!isFahrenheit())
            return value
        var f = Number(value) * 9 / 5 + 32
        return (f < 0 ? -1 : 1) * Math.floor(Math.abs(f) + 0.5)
    }

    function windValue(data) {
        var template = String(metedata.regular)
        if (template.indexOf("km/h") !== -1)
            return data.windSpeed
        if (template.indexOf("m/s") !== -1)
            return Math.round(Number(data.windSpeed) / 3.6)
        return data.wind
    }

    function requestWeather() {
        if (m_bIsloading)
            return
        m_bIsloading = true
        m_bWeatherState = true
        try {
            if (!m_xhr)
                m_xhr = new XMLHttpRequest()
        } catch (error) {
            console.error("XMLHttpRequest new fail")
            m_bIsloading = false
            m_bWeatherState = false
            return
        }
        var xhr = m_xhr
        var serial = ++requestSerial
        xhr.abort()
        xhr.onreadystatechange = function () {
            if (serial !== requestSerial)
                return
            if (xhr.readyState === XMLHttpRequest.HEADERS_RECEIVED) {
                var length = Number(xhr.getResponseHeader("Content-Length"))
                if (length > maxAnswerLength)
                    answerFailed("weather answer too large: " + length)
                return
            }
            if (xhr.readyState === XMLHttpRequest.LOADING) {
                if (xhr.responseText.length > maxAnswerLength)
                    answerFailed("weather answer too large")
                return
            }
            if (xhr.readyState !== XMLHttpRequest.DONE)
                return
            requestTimer.stop()
            if (xhr.responseText.length > maxAnswerLength) {
                answerFailed("weather answer too large")
                return
            }
            answered(xhr.status, xhr.responseText)
        }
        xhr.open("GET", m_weatherAddress)
        xhr.send()
        requestTimer.restart()
    }

    // A request given up: aborted, counted as a failed answer; what is shown stays.
    function answerFailed(reason) {
        console.log(reason)
        ++requestSerial
        requestTimer.stop()
        if (m_xhr)
            m_xhr.abort()
        m_bIsloading = false
        m_bWeatherState = false
    }

    function answered(status, text) {
        m_bIsloading = false
        if (text === "") {
            weatherDataList = noInterNetShowList
            showText(weatherDataList)
            m_bWeatherState = false
            return
        }
        var answer = JSON.parse(text)
        if (answer.message !== "ok" || status !== 200) {
            m_bWeatherState = false
            return
        }
        var data = answer.weather ? answer.weather : {}
        weatherDataList = fill({
            "$w": String(data.weather),
            "$c": temperature(data.temp) + unit,
            "$h": data.humidity + "%",
            "$b": data.windDirection + " " + windValue(data),
            "$t": temperature(data.tempMin) + unit + "~" + temperature(data.tempMax) + unit
        }).split("\n")
        showText(weatherDataList)
    }

    function measure(text) {
        return qmlCall.getTextRect(weatherText.font, text, weatherText.font.pixelSize)
    }

    // `line` cut to lines no wider than `maxWidth`, joined by "\r\n"; every line keeps at
    // least one character.
    function wrapLine(line, maxWidth) {
        var out = ""
        var rest = line
        while (true) {
            var width = measure(rest).width
            if (width <= maxWidth || rest.length <= 1)
                return out + rest
            var k = Math.ceil(maxWidth / width * rest.length)
            var n = Math.min(k - 1, rest.length - 1)
            while (n > 1 && measure(rest.substring(0, n)).width > maxWidth)
                --n
            n = Math.max(n, 1)
            out += rest.substring(0, n) + "\r\n"
            rest = rest.substring(n)
        }
    }

    function showText(lines) {
        var text = ""
        if (metedata.isShowInOneLine === true) {
            for (var i = 0; i < lines.length; ++i)
                text += lines[i] + " "
            if (animation() !== "NONE") {
                scrollText(text)
                return
            }
        } else {
            for (var j = 0; j < lines.length; ++j) {
                if (lines[j] !== "")
                    text += wrapLine(lines[j], weather.width) + "\r\n"
            }
        }
        var n = text.split("\r\n").length - 1
        var lineHeight = 0
        if (n > 0) {
            lineHeight = Math.floor(textRect.height / (n + 1))
            weatherText.lineHeight = lineHeight
            t1.lineHeight = lineHeight
            text = text.substring(0, text.lastIndexOf("\r\n"))
        }
        weatherText.text = text.replace(/\r\n/g, "\n")
        t1.text = weatherText.text
        var rect = measure(text)
        var width = rect.width
        var height = rect.height
        weatherText.width = rect.width
        weatherText.height = rect.height
        if (n > 0) {
            var parts = text.split("\r\n")
            width = 0
            for (var p = 0; p < parts.length; ++p)
                width = Math.max(width, measure(parts[p]).width)
            height = Math.ceil(t1.contentHeight) - (lineHeight - rect.height)
            weatherText.width = textRect.width
            weatherText.height = textRect.height
            weatherText.wrapMode = Text.WordWrap
        } else if (textAntialiasing) {
            weatherText.width += 10
        }
        if (textAntialiasing) {
            weatherText.antialiasing = false
            weatherText.renderType = Text.NativeRendering
        }
        weatherText.x = Math.ceil((textRect.width - width) / 2)
        weatherText.y = Math.ceil((textRect.height - height) / 2)
        firstIn = false
    }

    function scrollText(text) {
        var paragraph = { verticalAlignment: "CENTER", horizontalAlignment: "LEFT",
                          backgroundColor: "#00000000", lineSpacing: 0,
                          letterSpacing: metedata.textAttributes
                                         ? metedata.textAttributes.letterSpacing : 0,
                          lines: [{ segs: [{ attributeKey: 0, content: text }] }] }
        var effects = metedata.effects ? metedata.effects : {}
        textShowInfo = {
            paragraphs: [paragraph],
            textAttrMap: { 0: metedata.textAttributes },
            displayStyle: { type: "SCROLL", singleLine: true,
                            pageSwitchAttributes: { inAnimation: { type: 0, duration: "" },
                                                    remainDuration: 0 },
                            scrollAttributes: { effects: {
                                animation: effects.animation, speed: effects.speed,
                                isHeadTail: effects.isHeadTail,
                                headTailSpacing: effects.headTailSpacing,
                                speedByPixelEnable: effects.speedByPixelEnable } },
                            offset: { x: 0, y: 0 } },
            bkMusic: { isTextSync: false, duration: 0 },
            textAntialiasing: textAntialiasing,
            widgetBackgroundColor: "#00000000",
            isShowInOneLine: metedata.isShowInOneLine
        }
        scrollFlg = true
        if (scrollLoader.status !== Loader.Ready)
            scrollLoader.source = "baseScheme/RevolveLamp.qml"
        if (scrollLoader.item)
            scrollLoader.item.setVisible()
        // A new text: the engine reports the end of its pass, and scrolls the new text.
        if (text !== oldWeatherStr && scrollLoader.item) {
            oldWeatherStr = text
            scrollLoader.item.sendFinished = true
            scrollLoader.item.resetText(textShowInfo.paragraphs)
        }
    }

    function scrollLoaded() {
        if (fold) {
            scrollLoader.width = textRect.width
            scrollLoader.height = textRect.height
            Fold.creatFoldView(weather, fold.lays, scrollLoader, "#00000000", 0)
        }
        scrollLoader.item.finished.connect(weather.baseMediaFinished)
        scrollLoader.item.init(textShowInfo)
        if (weather.visible)
            scrollLoader.item.setVisible()
    }

    function play() {
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function stop() {
        paintTimer.stop()
    }

    function restart() {
        if (scrollFlg && scrollLoader.item)
            scrollLoader.item.restart()
        requestWeather()
        updateTimer.restart()
    }

    function pause() {
        paintTimer.stop()
        if (scrollFlg && scrollLoader.item)
            scrollLoader.item.pause()
    }

    function resume() {
        paintTimer.start()
        if (scrollFlg && scrollLoader.item)
            scrollLoader.item.resume()
    }

    function setVisible(v) {
        weather.visible = v
        weatherText.visible = v
        if (scrollFlg && scrollLoader.item)
            scrollLoader.item.setVisible()
    }

    function setLayerEnabled() {
        weather.layer.enabled = true
    }
}
