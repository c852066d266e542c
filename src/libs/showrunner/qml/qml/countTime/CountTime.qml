import QtQuick
import "../base"
import "../text/baseScheme/com"
import "../text/baseScheme/js/jtexthandle.js" as TextHandle

// A count timer: a fixed title and the time left until a target moment (count down) or gone by
// since it (count up), in days, hours, minutes and seconds with their unit words, refreshed
// every second. It never reports completion.
BaseMedia {
    id: countTime

    property real targetMs: 0
    property bool countDown: true
    property bool firstShow: true
    property string shownText: ""

    anchors.fill: parent
    visible: false
    color: "#00000000"

    LumoText {
        id: countText
        objectName: "countText"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
    }

    Timer {
        id: countTimer
        objectName: "countTimer"
        interval: 1000
        repeat: true
        running: false
        onTriggered: countTime.showCount()
    }

    Component.onCompleted: {
        try {
            readRecord()
            color = widget.backgroundColor ? widget.backgroundColor : "#00000000"
            readMetadata()
            var attributes = metadata.textAttributes ? metadata.textAttributes : {}
            var font = attributes.font ? attributes.font : {}
            countText.font.family = TextHandle.getFontFamilyName(font.family ? font.family[0]
                                                                             : undefined)
            countText.pixelSize = Number(font.size) || 16
            countText.color = attributes.textColor ? attributes.textColor : "#ffffff"
            countText.font.bold = font.style === "BOLD" || font.style === "BOLD_ITALIC"
            countText.font.italic = font.style === "ITALIC" || font.style === "BOLD_ITALIC"
            countText.font.underline = font.isUnderline === true
            countDown = metadata.countType === "COUNT_DOWN"
            targetMs = targetMoment(metadata.DateTime, metadata.TimeStr)
        } catch (error) {
            console.log("CountTime init error: " + error)
        }
    }

    // The target date (the part of "DateTime" before "T") at "TimeStr", in the device's local
    // time, as epoch milliseconds.
    function targetMoment(dateTime, timeStr) {
        var date = String(dateTime ? dateTime : "").split("T")[0].split("-")
        var time = String(timeStr ? timeStr : "").split(":")
        return new Date(Number(date[0]) || 0, (Number(date[1]) || 1) - 1, Number(date[2]) || 1,
                        Number(time[0]) || 0, Number(time[1]) || 0,
                        Number(time[2]) || 0).getTime()
    }

    function unitWord(units, index, value) {
        var unit = units[index] ? units[index] : {}
        var word = value === 0 ? unit.zero : (value === 1 ? unit.singular : unit.plural)
        return word === undefined ? "" : String(word)
    }

    function twoDigits(value) {
        return value < 10 ? "0" + value : String(value)
    }

    // The count text at `nowMs`.
    function countString(nowMs) {
        var seconds = Math.trunc(((countDown ? targetMs - nowMs : nowMs - targetMs)) / 1000)
        if (seconds < 0)
            seconds = 0
        var d = Math.trunc(seconds / 86400)
        var h = Math.trunc(seconds / 3600) % 24
        var m = Math.trunc(seconds / 60) % 60
        var s = seconds % 60
        var templates = String(metadata.regular ? metadata.regular : "")
                + String(metadata.regularNew ? metadata.regularNew : "")
        var units = metadata.units
        if (!units || units.length === undefined) {
            console.log("metedata.units value get fail！")
            units = []
        }
        var dayWord = unitWord(units, 0, d)
        var hourWord = unitWord(units, 1, h)
        var minuteWord = unitWord(units, 2, m)
        var secondWord = unitWord(units, 3, s)
        var count = ""
        if (templates.indexOf("$d") !== -1)
            count += " " + d + " " + dayWord + " "
        else
            h = d * 24 + h
        if (templates.indexOf("$H") !== -1)
            count += twoDigits(h) + " " + hourWord + " "
        else
            m = h * 60 + m
        if (templates.indexOf("$m") !== -1)
            count += twoDigits(m) + " " + minuteWord + " "
        else
            s = m * 60 + s
        if (templates.indexOf("$s") !== -1)
            count += twoDigits(s) + " " + secondWord + " "
        var title = metadata.solidText && metadata.solidText.text !== undefined
                ? String(metadata.solidText.text) : ""
        return metadata.IsMultiLine === false ? title + count : title + "\r\n" + count
    }

    function showCount() {
        shownText = countString(Date.now())
        var breaks = shownText.split("\r\n").length - 1
        if (breaks > 0) {
            countText.lineHeightMode = Text.ProportionalHeight
            countText.lineHeight = (countTime.height / (breaks + 1)) / countText.pixelSize
        }
        countText.text = shownText.replace(/\r\n/g, "\n")
        if (firstShow) {
            firstShow = false
            countText.onSetText()
        }
    }

    function play() {
        showCount()
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function setVisible(v) {
        countTime.visible = v
        countTimer.start()
    }

    function pause() {
        countTimer.stop()
    }

    function stop() {
        countTimer.stop()
    }

    function resume() {
        countTimer.start()
    }

    function restart() {
        console.log("coutTime  restart()")
    }
}
