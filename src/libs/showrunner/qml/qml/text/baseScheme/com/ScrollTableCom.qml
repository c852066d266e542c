import QtQuick

// Moves a table upwards by whole pixels per frame tick, from below the area until it has left
// at the top, and again. An endless animation only supplies the ticks; each tick moves the
// table `source` up by floor(S / 60) pixels, or, slower than one pixel a tick, creeps 0.01 px
// and completes a pixel every k = floor(60 / S) ticks. ticked() follows every tick;
// scrollCycleCompleted() every pass.
Item {
    id: scroller

    property var source: null
    property real areaHeight: 0
    property real tableHeight: 0
    property real speed: 60
    property int count: 1
    property real tick: 0
    // Set while the tick source is put at its start, which is no tick.
    property bool settling: false

    signal scrollCycleCompleted()
    signal ticked()

    NumberAnimation {
        id: ticks
        target: scroller
        property: "tick"
        from: scroller.areaHeight
        to: -scroller.tableHeight
        duration: 1000
        loops: Animation.Infinite
    }

    onTickChanged: {
        if (!settling)
            step()
    }

    function init(duration, speedByPixel) {
        ticks.duration = Math.max(1, Math.floor(duration))
        speed = speedByPixel
    }

    function step() {
        if (!source)
            return
        var m = speed / 60
        if (m >= 1) {
            source.y -= Math.floor(m)
        } else {
            var k = Math.floor(1 / m)
            if (count % k !== 0)
                source.y -= 0.01
            else
                source.y = Math.round(source.y - (1 - (k - 1) * 0.01))
            count = count >= k * 10000 ? 1 : count + 1
        }
        if (source.y <= -tableHeight) {
            source.y = areaHeight
            console.log("scrollCycleCompleted")
            scrollCycleCompleted()
        }
        ticked()
    }

    function start() {
        if (source)
            source.y = areaHeight
        settling = true
        ticks.stop()
        tick = areaHeight
        settling = false
        ticks.start()
    }

    function restart() {
        count = 1
        start()
    }

    function pause() {
        if (ticks.running)
            ticks.pause()
    }

    function resume() {
        if (ticks.paused)
            ticks.resume()
    }

    function stop() {
        ticks.stop()
    }
}
