import QtQuick
import "../base"
import "../text/baseScheme/com"
import "../text/baseScheme/js/protocolhelper.js" as Protocol
import "../text/baseScheme/js/jtexthandle.js" as TextHandle
import "../text/baseScheme/js/jzonetime.js" as ZoneTime
import "../text/baseScheme/js/fold.js" as Fold

// An analog clock: a dial with hour and minute marks (or hour numerals), three hands, and an
// optional dial text and date line, showing the wall time of the configured zone. The dial is
// repainted every 50 ms; the time it shows is taken once a second. It never reports completion.
BaseMedia {
    id: analogClock

    property real r: 0
    property bool dst: false
    property var zoneNow: new Date(0)
    property int hours: 0
    property int minutes: 0
    property int seconds: 0
    property string numeralFont: Protocol.isAndroid() ? "Roboto" : "宋体"
    property bool dateBoldDone: false
    property Item area: analogClock

    visible: false
    color: "#00000000"

    Canvas {
        id: dial
        objectName: "dial"
        parent: analogClock.area
        anchors.fill: parent
        onPaint: analogClock.paintDial(getContext("2d"))
    }

    LumoText {
        id: dialText
        objectName: "dialText"
        parent: analogClock.area
        visible: false
        verticalAlignment: Text.AlignTop
        horizontalAlignment: Text.AlignHCenter
    }

    LumoText {
        id: dateText
        objectName: "dateText"
        parent: analogClock.area
        visible: false
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
    }

    Timer {
        id: repaintTimer
        interval: 50
        repeat: true
        running: true
        onTriggered: dial.requestPaint()
    }

    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: 1000
        repeat: true
        running: false
        onTriggered: analogClock.refresh()
    }

    Component {
        id: areaComponent
        Item {}
    }

    Component.onCompleted: {
        try {
            readRecord()
            color = widget.backgroundColor ? widget.backgroundColor : "#00000000"
            readMetadata()
            if (Protocol.isFold(widget.fold) && widget.fold.layoutItems
                    && widget.fold.layoutItems.length > 0) {
                var fold = Fold.createFoldObj(analogClock, widget.fold)
                area = fold.textRect
                Fold.creatFoldView(analogClock, fold.lays, area, "#00000000", 0)
            }
            r = Math.min(area.width, area.height) / 2
            refresh()
        } catch (error) {
            console.log("AnalogClock init error: " + error)
        }
    }

    function refresh() {
        dst = ZoneTime.isDst(metadata.zone)
        zoneNow = ZoneTime.zoneTime(Date.now(), metadata.gmt, dst)
        hours = zoneNow.getHours()
        minutes = zoneNow.getMinutes()
        seconds = zoneNow.getSeconds()
        drawDate()
    }

    function number(value, fallback) {
        var n = Number(value)
        return isNaN(n) ? fallback : n
    }

    function formatOf(attributes) {
        var font = attributes && attributes.font ? attributes.font : {}
        return {
            family: TextHandle.getFontFamilyName(font.family ? font.family[0] : undefined),
            size: number(font.size, 16),
            color: attributes && attributes.textColor ? attributes.textColor : "#ffffff",
            underline: font.isUnderline === true,
            bold: font.style === "BOLD" || font.style === "BOLD_ITALIC",
            italic: font.style === "ITALIC" || font.style === "BOLD_ITALIC"
        }
    }

    function applyFormat(item, format) {
        item.font.family = format.family
        item.pixelSize = format.size
        item.color = format.color
        item.font.underline = format.underline
        item.font.bold = format.bold
        item.font.italic = format.italic
    }

    function drawDialText() {
        var text = metadata.text
        if (!text || text.enable !== true)
            return
        var format = formatOf(text.textAttributes)
        applyFormat(dialText, format)
        var content = String(text.text)
        var twoLines = content.indexOf("\r\n") !== -1
        dialText.text = content.replace(/\r\n/g, "\n")
        dialText.lineHeight = twoLines ? 0.9 : 1.0
        dialText.height = twoLines ? 2.4 * format.size + r : r + format.size
        dialText.width = Math.max(dialText.contentWidth, 1)
        dialText.x = (area.width - dialText.width) / 2
        dialText.y = (area.height - dialText.height) / 2
        dialText.onSetText()
    }

    function drawDate() {
        var date = metadata.date
        if (!date || date.enable !== true)
            return
        var format = formatOf(date.textAttributes)
        applyFormat(dateText, format)
        var lines = String(date.regular ? date.regular : "").split("\n")
        var text = ""
        if (/[dMy]/.test(lines[0]))
            text = Qt.formatDateTime(zoneNow, lines[0].replace(/\$/g, ""))
        if (lines.length > 1 && lines[1].indexOf("E") !== -1 && date.weekTemplates)
            text += "\r\n" + date.weekTemplates[zoneNow.getDay()]
        dateText.text = text.replace(/\r\n/g, "\n")
        dateText.height = 2.5 * format.size - r
        dateText.width = area.width
        dateText.x = 0
        dateText.y = (area.height - dateText.height) / 2
        if (!dateBoldDone) {
            dateBoldDone = true
            dateText.onSetText()
        }
    }

    function hand(ctx, angleDeg, length, halfWidth, colour) {
        ctx.save()
        ctx.rotate(angleDeg * Math.PI / 180)
        ctx.beginPath()
        ctx.moveTo(-halfWidth, 0)
        ctx.lineTo(halfWidth, 0)
        ctx.lineTo(0, -length)
        ctx.closePath()
        ctx.fillStyle = colour
        ctx.fill()
        ctx.restore()
    }

    function paintDial(ctx) {
        ctx.reset()
        ctx.clearRect(0, 0, dial.width, dial.height)
        if (!metadata || r <= 0)
            return
        var hourScale = metadata.hourScale ? metadata.hourScale : {}
        var minuteScale = metadata.minuteScale ? metadata.minuteScale : {}
        var hw = number(hourScale.width, 0)
        var hh = number(hourScale.height, 0)
        var mw = number(minuteScale.width, 0)
        var mh = number(minuteScale.height, 0)
        var hourSize = hourScale.textAttributes && hourScale.textAttributes.font
                ? number(hourScale.textAttributes.font.size, 0) : 0
        var minuteSize = minuteScale.textAttributes && minuteScale.textAttributes.font
                ? number(minuteScale.textAttributes.font.size, 0) : 0
        var rh = r - Math.max(hw, hh) / 2
        var rm = r - Math.max(mw, mh) / 2
        ctx.save()
        ctx.translate(dial.width / 2, dial.height / 2)
        ctx.lineWidth = 1
        for (var i = 0; i < 60; ++i) {
            ctx.save()
            ctx.rotate(i * 6 * Math.PI / 180)
            if (i % 5 === 0) {
                var mark = i / 5
                ctx.fillStyle = hourScale.color
                ctx.strokeStyle = hourScale.color
                if (mark % 3 === 0 || (hw !== 0 && hh !== 0)) {
                    if (hourScale.shape === "RECTANGLE") {
                        ctx.fillRect(-hw / 2, -rh - hw / 2, hw, hw)
                        ctx.strokeRect(-hw / 2, -rh - hw / 2, hw, hw)
                    } else if (hourScale.shape === "OVAL") {
                        var d = hourSize / 2 - hw / 2
                        ctx.beginPath()
                        ctx.arc(d, -rh + d, hw / 2, 0, 2 * Math.PI)
                        ctx.fill()
                        ctx.stroke()
                    }
                }
            } else {
                ctx.fillStyle = minuteScale.color
                ctx.strokeStyle = minuteScale.color
                if (minuteScale.shape === "RECTANGLE") {
                    ctx.fillRect(-mw / 2, -rm - mh / 2, mw, mh)
                    ctx.strokeRect(-mw / 2, -rm - mh / 2, mw, mh)
                } else if (minuteScale.shape === "OVAL") {
                    ctx.beginPath()
                    ctx.arc(minuteSize / 2 - mw / 2, -rm + (minuteSize / 2 - mh / 2), mw / 2, 0,
                            2 * Math.PI)
                    ctx.fill()
                    ctx.stroke()
                }
            }
            ctx.restore()
        }
        if (hourScale.shape === "DIGITAL") {
            ctx.font = hourSize + "px " + numeralFont
            ctx.textAlign = "center"
            ctx.textBaseline = "middle"
            ctx.fillStyle = hourScale.color
            ctx.strokeStyle = hourScale.color
            for (var k = 0; k < 12; ++k) {
                var a = k * 30 * Math.PI / 180
                var label = String(k === 0 ? 12 : k)
                ctx.fillText(label, rh * Math.sin(a), -rh * Math.cos(a))
                ctx.strokeText(label, rh * Math.sin(a), -rh * Math.cos(a))
            }
        }
        var handBase = r - hh
        hand(ctx, 360 * (hours % 12) / 12 + 360 * minutes / 720, handBase * 0.45, r / 100,
             metadata.hourHand ? metadata.hourHand.color : "#ffffff")
        hand(ctx, 360 * seconds / 60, 0.97 * r, r / 200,
             metadata.secondHand ? metadata.secondHand.color : "#ffffff")
        hand(ctx, 360 * minutes / 60 + 360 * seconds / 3600, handBase * 0.65, r / 100,
             metadata.minuteHand ? metadata.minuteHand.color : "#ffffff")
        ctx.restore()
    }

    function play() {
        refresh()
        drawDialText()
        baseMediaPrePared("play")
        baseMediaStart("play")
    }

    function setVisible(v) {
        analogClock.visible = v
        dial.visible = v
        dialText.visible = v && metadata.text && metadata.text.enable === true
        dateText.visible = v && metadata.date && metadata.date.enable === true
        refreshTimer.start()
        drawDialText()
        drawDate()
    }

    function pause() {
        refreshTimer.stop()
    }

    function stop() {
        refreshTimer.stop()
    }

    function resume() {
        refreshTimer.start()
    }

    function restart() {
        console.log("analogClock  restart()" + dst)
    }
}
