import QtQuick

// A two-stage move of one property (`mtype`, "x" when absent) of a target, described by the
// record `moveInfo`: `movetarget`, `firstFrom`, `firstTo`, `firstDuration`, `firstLoop`,
// `secondFrom`, `secondTo`, `secondDuration`, `secondLoop`, `mtype`. The first stage runs
// `firstLoop` times (forever when -1 or absent); then, when `secondLoop` is not 0, the second
// runs `secondLoop` times (forever when -1). Nothing moves until start().
Item {
    id: move

    property var moveInfo
    readonly property var target: moveInfo ? moveInfo.movetarget : null
    readonly property string mtype: moveInfo && moveInfo.mtype ? moveInfo.mtype : "x"
    readonly property bool hasSecond: moveInfo !== undefined && moveInfo !== null
                                      && moveInfo.secondLoop !== undefined
                                      && Number(moveInfo.secondLoop) !== 0
    readonly property bool running: first.running || second.running

    function loopsOf(value) {
        if (value === undefined || value === null || Number(value) === -1)
            return Animation.Infinite
        return Math.max(1, Math.floor(Number(value)))
    }

    function whole(value, fallback) {
        var number = Number(value)
        return isNaN(number) ? fallback : Math.trunc(number)
    }

    NumberAnimation {
        id: first
        target: move.target
        property: move.mtype
        from: move.moveInfo ? move.moveInfo.firstFrom : 0
        to: move.moveInfo ? move.moveInfo.firstTo : 0
        duration: move.moveInfo ? Math.max(0, move.whole(move.moveInfo.firstDuration, 0)) : 0
        loops: move.loopsOf(move.moveInfo ? move.moveInfo.firstLoop : undefined)
        onFinished: {
            if (move.hasSecond)
                second.start()
        }
    }

    NumberAnimation {
        id: second
        target: move.hasSecond ? move.target : null
        property: move.mtype
        from: move.hasSecond ? move.moveInfo.secondFrom : 0
        to: move.hasSecond ? move.moveInfo.secondTo : 0
        duration: move.hasSecond ? Math.max(0, move.whole(move.moveInfo.secondDuration, 0)) : 0
        loops: move.loopsOf(move.hasSecond ? move.moveInfo.secondLoop : undefined)
    }

    function start() {
        if (!running)
            first.start()
    }

    function stop() {
        first.stop()
        second.stop()
    }

    function restart() {
        second.stop()
        first.restart()
    }

    function pause() {
        if (first.running)
            first.pause()
        if (second.running)
            second.pause()
    }

    function resume() {
        if (first.paused)
            first.resume()
        if (second.paused)
            second.resume()
    }
}
