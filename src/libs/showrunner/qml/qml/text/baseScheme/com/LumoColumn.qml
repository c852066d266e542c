import QtQuick
import "../js/jtexthandle.js" as TextHandle

// A column of text copies that scrolls up or down. A move animation drives it through one of
// three properties: `y` itself (smooth), `ysharp` (every change is one frame tick: the column
// steps by whole pixels at `speedByPixel` pixels per second, wrapping from `secondTo` back to
// `secondFrom`) or `yaudio` (the column follows the animated value rounded to whole pixels).
Column {
    id: column

    property real ysharp: 0
    property real yaudio: 0
    property int count: 1
    property real speedByPixel: 60
    property string scrollDirection: "UP"
    property int secondFrom: 0
    property int secondTo: 0
    property int firstFrom: 0
    property int lastAudio: 0

    readonly property int direction: scrollDirection === "DOWN" ? -1 : 1

    onYsharpChanged: stepTick()
    onYaudioChanged: audioTick(yaudio)

    function stepTick() {
        var next = TextHandle.sharpStep(y, direction, speedByPixel, count, secondFrom, secondTo)
        count = next.count
        y = next.position
    }

    function audioTick(value) {
        var next = TextHandle.audioStep(y, direction, value, lastAudio)
        lastAudio = next.last
        y = next.position
    }

    function restart() {
        y = firstFrom
        count = 1
    }
}
