import QtQuick
import "../base"
import "../text/baseScheme/com"
import "../text/baseScheme/js/protocolhelper.js" as Protocol
import "../text/baseScheme/js/jtexthandle.js" as TextHandle
import "../text/baseScheme/js/jzonetime.js" as ZoneTime
import "../text/baseScheme/js/fold.js" as Fold

// A digital clock: date, week day and time of the configured zone rendered from a template, on
// one line or on up to three, repainted every second; or a free-running clock that starts from a
// given time instead of the real one. It never reports completion.
BaseMedia {
    id: digitalClock

    property bool dst: false
    property bool freeRunning: false
    property real runningTime: 0
    property bool firstPaint: true
    property Item area: digitalClock

    // The digital clock does not take the record's z order: it stays at z 0.
    takesZOrder: false
    visible: false
    color: "#00000000"

    LumoText {
        id: clockText
        objectName: "clockText"
        parent: digitalClock.area
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
    }

    Timer {
        id: paintTimer
        objectName: "paintTimer"
        interval: 1000
        repeat: true
        running: false
        onTriggered: digitalClock.paint()
    }

    Timer {
        id: runTimer
        objectName: "runTimer"
        interval: 1000
        repeat: true
        running: false
        onTriggered: digitalClock.runningTime += 1000
    }

    Component.onCompleted: {
        try {
            readRecord()
            color = widget.backgroundColor ? widget.backgroundColor : "#00000000"
            readMetadata()
            if (Protocol.isFold(widget.fold) && widget.fold.layoutItems
                    && widget.fold.layoutItems.length > 0) {
                var fold = Fold.createFoldObj(digitalClock, widget.fold)
                area = fold.textRect
                Fold.creatFoldView(digitalClock, fold.lays, area, "#00000000", 0)
            }
            freeRunning = metadata.customClockTime !== undefined && metadata.customClockTime !== null
                    && String(metadata.customClockTime) !== ""
            runningTime = Number(metadata.InitTime) || 0
            var attributes = metadata.textAttributes ? metadata.textAttributes : {}
            clockText.color = attributes.textColor ? attributes.textColor : "#ffffff"
        } catch (error) {
            console.log("DigitalClock init error: " + error)
        }
    }

    function zoneNow() {
        dst = ZoneTime.isDst(metadata.zone)
        return ZoneTime.zoneTime(freeRunning ? runningTime : Date.now(), metadata.gmt, dst)
    }

    function hasTimeFormat(text) {
        return /[hHms]/.test(text)
    }

    function hasDateFormat(text) {
        return /[Myd]/.test(text) && text.indexOf("PM") === -1 && text.indexOf("AM") === -1
    }

    function hasWeekFormat(text) {
        return text.indexOf("E") !== -1
    }

    function timeStep(text, now) {
        var format = text.replace(/\$/g, "").replace(/&#160;/g, " ")
        if (format.indexOf("h") === -1)
            return Qt.formatDateTime(now, format)
        var shown = Qt.formatDateTime(now, format + "=ap").split("=")[0]
        var suffixes = metadata.suffixTemplates ? metadata.suffixTemplates : ["", ""]
        return shown.replace("N", now.getHours() < 12 ? suffixes[0] : suffixes[1])
    }

    function dateStep(text, now) {
        return Qt.formatDateTime(now, text.replace(/\$/g, "").replace(/ /g, ""))
    }

    function weekStep(text, now) {
        var names = metadata.weekTemplates ? metadata.weekTemplates : []
        var name = names[now.getDay()] !== undefined ? names[now.getDay()] : ""
        return text.replace(/\$/g, "").replace(/ /g, "").replace(/E/g, name)
    }

    function paint() {
        var attributes = metadata.textAttributes ? metadata.textAttributes : {}
        var font = attributes.font ? attributes.font : {}
        clockText.font.bold = font.style === "BOLD" || font.style === "BOLD_ITALIC"
        clockText.font.italic = font.style === "ITALIC" || font.style === "BOLD_ITALIC"
        clockText.font.underline = font.isUnderline === true
        clockText.font.family = TextHandle.getFontFamilyName(font.family ? font.family[0]
                                                                         : undefined)
        clockText.pixelSize = Number(font.size) || 16
        var now = zoneNow()
        var regular = String(metadata.regular ? metadata.regular : "")
        var text
        if (regular.indexOf("\n") === -1) {
            text = regular.replace(/&#160;/g, " ")
            if (hasTimeFormat(text))
                text = timeStep(text, now)
            if (hasDateFormat(text))
                text = dateStep(text, now)
            if (hasWeekFormat(text))
                text = weekStep(text, now)
            clockText.lineHeight = area.height
        } else {
            var lines = regular.split("\n")
            var date = "", week = "", time = ""
            for (var i = 0; i < lines.length; ++i) {
                if (date === "" && hasDateFormat(lines[i]))
                    date = dateStep(lines[i], now)
                if (week === "" && hasWeekFormat(lines[i]))
                    week = weekStep(lines[i], now)
                if (time === "" && hasTimeFormat(lines[i]))
                    time = timeStep(lines[i], now)
            }
            var shown = [date, week, time].filter(function (part) { return part !== "" })
            text = shown.join("\n")
            clockText.lineHeight = area.height / Math.max(shown.length, 1)
        }
        clockText.text = text
        if (firstPaint) {
            firstPaint = false
            clockText.onSetText()
        }
    }

    function play() {
        paint()
        paintTimer.start()
        if (freeRunning)
            runTimer.start()
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function pause() {
        paintTimer.stop()
        runTimer.stop()
    }

    function stop() {
        paintTimer.stop()
        runTimer.stop()
    }

    function resume() {
        paintTimer.start()
        if (freeRunning)
            runTimer.start()
    }

    function setVisible(v) {
        digitalClock.visible = v
        clockText.visible = v
    }

    function restart() {
        console.log("digitalclock  restart()" + dst)
    }
}
