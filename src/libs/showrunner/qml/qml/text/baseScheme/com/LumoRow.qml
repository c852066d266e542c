import QtQuick
import "../js/jtexthandle.js" as TextHandle

// A row of text copies that scrolls sideways. A move animation drives it through one of three
// properties: `x` itself (smooth), `xsharp` (every change is one frame tick: the row steps by
// whole pixels at `speedByPixel` pixels per second, wrapping from `secondTo` back to
// `secondFrom`) or `xaudio` (the row follows the animated value rounded to whole pixels).
Row {
    id: row

    property real xsharp: 0
    property real xaudio: 0
    property int count: 1
    property real speedByPixel: 60
    property string scrollDirection: "LEFT"
    property int secondFrom: 0
    property int secondTo: 0
    property int firstFrom: 0
    property int lastAudio: 0

    readonly property int direction: scrollDirection === "RIGHT" ? -1 : 1

    onXsharpChanged: stepTick()
    onXaudioChanged: audioTick(xaudio)

    function stepTick() {
        var next = TextHandle.sharpStep(x, direction, speedByPixel, count, secondFrom, secondTo)
        count = next.count
        x = next.position
    }

    function audioTick(value) {
        var next = TextHandle.audioStep(x, direction, value, lastAudio)
        lastAudio = next.last
        x = next.position
    }

    function restart() {
        x = firstFrom
        count = 1
    }
}
