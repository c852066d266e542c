import QtQuick
import QtTest

// The two-stage move: stages, loops and the default property.
Item {
    id: root
    width: 400
    height: 200

    Item {
        id: mover
        property real ysharp: 0
    }

    TestCase {
        name: "ComMoveAnima"
        when: windowShown

        function createMove(info) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/ComMoveAnima.qml")
            compare(component.status, Component.Ready, component.errorString())
            info.movetarget = mover
            return createTemporaryObject(component, root, { moveInfo: info })
        }

        function test_nothingMovesBeforeStart() {
            mover.x = 5
            var move = createMove({ firstFrom: 0, firstTo: 100, firstDuration: 50 })
            wait(80)
            compare(mover.x, 5)
            verify(!move.running)
        }

        function test_theFirstStageRunsItsLoopsThenTheSecondForever() {
            var move = createMove({ firstFrom: 0, firstTo: 10, firstDuration: 30, firstLoop: 1,
                                    secondFrom: 100, secondTo: 200, secondDuration: 100000,
                                    secondLoop: -1 })
            move.start()
            tryVerify(function () { return mover.x >= 100 }, 3000)
            verify(move.running)
            move.pause()
            var x = mover.x
            wait(50)
            compare(mover.x, x)
            move.resume()
            move.stop()
            verify(!move.running)
        }

        function test_withoutLoopsTheFirstStageRunsForeverAndTheSecondNever() {
            var move = createMove({ firstFrom: 0, firstTo: 10, firstDuration: 20, secondLoop: 0,
                                    secondFrom: 500, secondTo: 600, secondDuration: 10 })
            move.start()
            wait(150)
            verify(move.running)
            verify(mover.x <= 10)
            move.stop()
        }

        function test_theMovedPropertyIsNamedByTheRecord() {
            mover.x = 0
            var move = createMove({ mtype: "ysharp", firstFrom: 3, firstTo: 4, firstDuration: 10,
                                    firstLoop: 1, secondLoop: 0 })
            move.start()
            tryCompare(mover, "ysharp", 4)
            compare(mover.x, 0)
        }
    }
}
