import QtQuick
import QtQml.Models

// The motions of a scrolling text folded over segments, run together: one two-stage move per
// segment (first stage once, second stage forever; the stepping kinds loop their first stage
// and the rows wrap by themselves), every segment at the same speed so that the text seems to
// flow from one segment into the next. `moves` holds one move record per segment (the
// ComMoveAnima record: movetarget, firstFrom, firstTo, firstDuration, firstLoop, secondFrom,
// secondTo, secondDuration, secondLoop, mtype); values are taken as whole numbers.
Item {
    id: animator

    property var moves: []
    readonly property int count: instances.count
    readonly property bool running: {
        for (var i = 0; i < instances.count; ++i) {
            var move = instances.objectAt(i)
            if (move && move.running)
                return true
        }
        return false
    }

    function whole(record) {
        var copy = {}
        for (var key in record) {
            var value = record[key]
            copy[key] = typeof value === "number" ? Math.trunc(value) : value
        }
        return copy
    }

    Instantiator {
        id: instances
        model: animator.moves.length
        delegate: ComMoveAnima {
            moveInfo: animator.whole(animator.moves[index])
        }
    }

    function each(action) {
        for (var i = 0; i < instances.count; ++i) {
            var move = instances.objectAt(i)
            if (move)
                action(move)
        }
    }

    function start() {
        each(function (move) { move.start() })
    }

    function stop() {
        each(function (move) { move.stop() })
    }

    function pause() {
        each(function (move) { move.pause() })
    }

    function resume() {
        each(function (move) { move.resume() })
    }

    // Every row or column back to its start, then all moves again from their first stage.
    function restart() {
        each(function (move) {
            if (move.target && move.target.restart)
                move.target.restart()
        })
        each(function (move) { move.restart() })
    }
}
