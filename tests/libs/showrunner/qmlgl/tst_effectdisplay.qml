import QtQuick
import QtTest
import com.lumo.effect 1.0

// The painted wheel: the item grabs its source and reveals it clockwise as percent grows; the
// transition host uses it for code 144 on some machines. The content is 200 x 100, its left
// half red and its right half blue, on black.
Rectangle {
    id: root
    width: 800
    height: 400
    color: "black"

    // (TestCase.grabImage crops the window at an item's own x and y: the stage lies at the
    // window's origin.)
    Item {
        id: stage
        width: 200
        height: 100
    }

    Item {
        id: content
        x: 300
        y: 250
        width: 200
        height: 100
        Rectangle { width: 100; height: 100; color: "#ff0000" }
        Rectangle { x: 100; width: 100; height: 100; color: "#0000ff" }
    }

    Component {
        id: displayComponent
        NWEffectDisplay {
            width: 200
            height: 100
        }
    }

    SignalSpy {
        id: readySpy
        signalName: "imageReady"
    }

    TestCase {
        name: "EffectDisplay"
        when: windowShown

        readonly property color red: "#ff0000"
        readonly property color blue: "#0000ff"
        readonly property color black: "#000000"

        function init() {
            sceneTest.setMachineType("rk356x")
        }

        function near(seen, expected) {
            return Math.abs(seen.r - expected.r) * 255 <= 8 && Math.abs(seen.g - expected.g) * 255 <= 8
                    && Math.abs(seen.b - expected.b) * 255 <= 8
        }

        function expectAt(image, points, colour, what) {
            for (var i = 0; i < points.length; ++i) {
                var seen = image.pixel(points[i][0], points[i][1])
                verify(near(seen, colour), what + " at " + points[i] + ": " + seen)
            }
        }

        function picture(name) {
            waitForRendering(stage)
            wait(50)
            var image = grabImage(stage)
            if (sceneTest.grabFolder() !== "")
                image.save(sceneTest.grabFolder() + "/painted-" + name + ".png")
            return image
        }

        function test_theItemRevealsItsGrabClockwise() {
            var display = createTemporaryObject(displayComponent, stage, { source: content })
            readySpy.target = display
            readySpy.clear()
            display.percent = 0.5
            expectAt(picture("before-grab"), [[150, 20], [150, 80], [50, 80]], black,
                     "before the grab")
            display.start()
            readySpy.wait(5000)
            display.percent = 0.25
            var quarter = picture("quarter")
            expectAt(quarter, [[110, 5], [195, 45]], blue, "swept")
            expectAt(quarter, [[90, 5], [150, 60], [50, 80]], black, "not yet swept")
            display.percent = 0.75
            var most = picture("three-quarters")
            expectAt(most, [[20, 80]], red, "swept")
            expectAt(most, [[150, 80]], blue, "swept")
            expectAt(most, [[50, 20]], black, "not yet swept")
            display.percent = 1
            var whole = picture("whole")
            expectAt(whole, [[1, 1], [50, 20], [98, 98]], red, "whole")
            expectAt(whole, [[102, 1], [198, 98]], blue, "whole")
        }

        function test_anotherTypeKeepsTheWheel() {
            var display = createTemporaryObject(displayComponent, stage, { source: content })
            display.type = 7
            readySpy.target = display
            readySpy.clear()
            display.start()
            readySpy.wait(5000)
            display.percent = 1
            expectAt(picture("other-type"), [[50, 50]], red, "whole")
        }

        function test_theGrabIsScaledToTheItem() {
            var display = createTemporaryObject(displayComponent, stage, {
                source: content, width: 100, height: 100 })
            readySpy.target = display
            readySpy.clear()
            display.start()
            readySpy.wait(5000)
            display.percent = 1
            var image = picture("scaled")
            expectAt(image, [[10, 50], [45, 50]], red, "left half squeezed")
            expectAt(image, [[55, 50], [90, 50]], blue, "right half squeezed")
            expectAt(image, [[150, 50]], black, "outside the item")
        }

        function test_code144IsPaintedOnAnRk3368() {
            sceneTest.setMachineType("rk3368")
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/InOutEffect.qml")
            var host = createTemporaryObject(component, stage, {
                width: 200, height: 100, inAnimation: { type: 144, duration: 100000 } })
            verify(host.isPainted)
            var effect = host.getEffectObj()
            var painted = findChild(effect, "paintedWheel")
            verify(painted)
            readySpy.target = painted
            readySpy.clear()
            host.startItemEffect(content)
            readySpy.wait(5000)
            tryVerify(function () { return effect.running }, 2000)
            host.pause()
            painted.percent = 0.25
            var quarter = picture("host-quarter")
            expectAt(quarter, [[110, 5], [195, 45]], blue, "swept")
            expectAt(quarter, [[90, 5], [150, 60], [50, 80]], black, "not yet swept")
            // The content itself shows only through the wheel.
            var window = grabImage(root)
            expectAt(window, [[350, 300], [450, 300]], black, "hidden content")
        }

        function test_aPaintedWheelOverAnImageStartsAtOnce() {
            sceneTest.setMachineType("rk312x")
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/InOutEffect.qml")
            var host = createTemporaryObject(component, stage, {
                width: 200, height: 100, inAnimation: { type: 144, duration: 300 } })
            var effect = host.getEffectObj()
            var ended = false
            host.effectEnd.connect(function () { ended = true })
            host.startEffect(content)
            tryVerify(function () { return ended }, 5000)
            var whole = picture("host-end")
            expectAt(whole, [[50, 50]], red, "whole")
            expectAt(whole, [[150, 50]], blue, "whole")
        }
    }
}
