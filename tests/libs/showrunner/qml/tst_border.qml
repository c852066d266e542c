import QtQuick
import QtTest

Item {
    id: region
    width: 100
    height: 60

    Item {
        id: strip
        property int count: 1
    }

    Item {
        id: wideRegion
        width: 400
        height: 40
    }

    TestCase {
        name: "Border"
        when: windowShown

        function createBorder(style, width, speed, parentItem) {
            var component = Qt.createComponent("qrc:/qml/border/border.qml")
            compare(component.status, Component.Ready, component.errorString())
            return component.createObject(parentItem ? parentItem : region, {
                borderWidth: width,
                m_border: { style: style, width: width, foregroundColor: "#FFFF0000",
                            backgroundColor: "#FF0000FF",
                            effects: { speed: speed, speedByPixelEnable: true,
                                       animation: "CLOCK_WISE" } }
            })
        }

        function test_stripsAreAWholeNumberOfFigures() {
            var border = createBorder(4, 6, 60)
            border.play()
            compare(border.elemWidth, 10)
            compare(border.diffWidth, 10)   // 100 modulo 10 is 0: a whole figure more
            compare(border.diffHeight, 10)  // 60 modulo 10 is 0 too
            border.destroy()
        }

        function test_theHalfBarHasNoGaps() {
            var border = createBorder(5, 6, 60)
            border.play()
            compare(border.backWidth, 0)
            compare(border.diffWidth, 0)
            compare(border.diffHeight, 0)
            border.destroy()
        }

        function test_slowStripsStepBySubPixelsThatAddUpToWholePixels() {
            var border = createBorder(4, 6, 30)
            border.speedbyPix = 30
            strip.x = -50
            strip.count = 1
            var animation = { from: -100, to: 0 }
            border.setXPixel(strip, animation)
            fuzzyCompare(strip.x, -49.99, 1e-9)
            border.setXPixel(strip, animation)
            fuzzyCompare(strip.x, -49.0, 1e-9)
            border.setXPixel(strip, animation)
            fuzzyCompare(strip.x, -48.99, 1e-9)
            border.destroy()
        }

        // The real animation on a region ten times wider than high, at 500 px/s: a row passes
        // in 800 ms, a column in 80 ms. Between 300 and 700 ms every strip keeps moving, the
        // columns too, though their own pass ended long before.
        function test_everyStripKeepsMovingOnAWideRegion() {
            var border = createBorder(4, 6, 500, wideRegion)
            var names = ["topStrip", "bottomStrip", "leftStrip", "rightStrip"]
            var moves = [0, 0, 0, 0]
            var strips = []
            for (var i = 0; i < names.length; ++i) {
                strips.push(findChild(border, names[i]))
                verify(strips[i], names[i])
            }
            border.play()
            wait(300)
            strips[0].xChanged.connect(function () { ++moves[0] })
            strips[1].xChanged.connect(function () { ++moves[1] })
            strips[2].yChanged.connect(function () { ++moves[2] })
            strips[3].yChanged.connect(function () { ++moves[3] })
            wait(400)
            for (var s = 0; s < names.length; ++s)
                verify(moves[s] >= 5, names[s] + " moved " + moves[s] + " times")
            border.pause()
            var held = [strips[0].x, strips[2].y]
            wait(200)
            compare(strips[0].x, held[0])
            compare(strips[2].y, held[1])
            border.destroy()
        }

        function test_fastStripsStepByWholePixelsAndJumpBackAtTheEnd() {
            var border = createBorder(4, 6, 150)
            border.speedbyPix = 150
            strip.y = -10
            var up = { from: 0, to: -12 }
            border.setYpixel(strip, up)
            compare(strip.y, -12)
            border.setYpixel(strip, up)
            compare(strip.y, 0)              // past the end: back to the start
            border.destroy()
        }
    }
}
