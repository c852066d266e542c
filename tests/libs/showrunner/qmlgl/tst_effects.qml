import QtQuick
import QtTest

// The transitions' pictures at fixed progress values, grabbed from the window (OpenGL). The
// content is 200 x 100: its left half red, its right half blue; the window behind is black.
Rectangle {
    id: root
    width: 800
    height: 400
    color: "black"

    // (TestCase.grabImage crops the window at an item's own x and y, so the grabbed stage lies
    // at the window's origin.)
    Item {
        id: content
        x: 300
        y: 250
        width: 200
        height: 100
        Rectangle { width: 100; height: 100; color: "#ff0000" }
        Rectangle { x: 100; width: 100; height: 100; color: "#0000ff" }
    }

    Item {
        id: stage
        x: 0
        y: 0
        width: 200
        height: 100
    }

    TestCase {
        name: "Effects"
        when: windowShown

        readonly property color red: "#ff0000"
        readonly property color blue: "#0000ff"
        readonly property color black: "#000000"

        function init() {
            sceneTest.setMachineType("rk356x")
        }

        // A host of `code` running its transition on the content, held at `percent`.
        function hold(code, percent) {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/InOutEffect.qml")
            compare(component.status, Component.Ready, component.errorString())
            var host = createTemporaryObject(component, stage, {
                width: 200, height: 100, inAnimation: { type: code, duration: 100000 } })
            host.startItemEffect(content)
            var effect = host.getEffectObj()
            effect.pause()
            effect.percent = percent
            return host
        }

        function picture(host, name) {
            waitForRendering(host)
            var image = grabImage(host)
            if (sceneTest.grabFolder() !== "")
                image.save(sceneTest.grabFolder() + "/effect-" + name + ".png")
            return image
        }

        function near(seen, expected, tolerance) {
            var t = tolerance === undefined ? 8 : tolerance
            return Math.abs(seen.r - expected.r) * 255 <= t && Math.abs(seen.g - expected.g) * 255 <= t
                    && Math.abs(seen.b - expected.b) * 255 <= t
        }

        function expectAt(image, points, colour, what) {
            for (var i = 0; i < points.length; ++i) {
                var seen = image.pixel(points[i][0], points[i][1])
                verify(near(seen, colour), what + " at " + points[i] + ": " + seen)
            }
        }

        function test_theContentShowsOnlyThroughTheEffect() {
            var host = hold(176, 100)
            var image = picture(host, "fade-full")
            expectAt(image, [[50, 50]], red, "full fade")
            expectAt(image, [[150, 50]], blue, "full fade")
            // The content itself is hidden behind its view.
            var window = grabImage(root)
            expectAt(window, [[350, 300], [450, 300]], black, "hidden content")
        }

        function test_louverShowsTheUpperPartOfEachSlat() {
            // 20 slats of 5 px; at 0.5 the upper 2.5 px of each.
            var image = picture(hold(96, 0.5), "louver-96")
            expectAt(image, [[50, 1], [50, 51]], red, "shown")
            expectAt(image, [[150, 6], [150, 96]], blue, "shown")
            expectAt(image, [[50, 4], [150, 9], [50, 54], [150, 99]], black, "not yet shown")
        }

        function test_verticalLouverShowsTheLeftPartOfEachSlat() {
            // 20 slats of 10 px; at 0.5 the left 5 px of each.
            var image = picture(hold(97, 0.5), "louver-97")
            expectAt(image, [[1, 50], [12, 50]], red, "shown")
            expectAt(image, [[7, 50], [17, 50]], black, "not yet shown")
        }

        function test_moveShiftsTheContentByHalfItsWidth() {
            var image = picture(hold(32, 0.5), "move-32")
            expectAt(image, [[20, 50], [90, 50]], blue, "right half moved left")
            expectAt(image, [[110, 50], [190, 50]], black, "uncovered")
        }

        function test_cleavageFromTheTopShowsTheTopHalf() {
            var image = picture(hold(240, 50), "cleavage-240")
            expectAt(image, [[50, 10], [50, 45]], red, "top half")
            expectAt(image, [[150, 10]], blue, "top half")
            expectAt(image, [[50, 60], [150, 90]], black, "bottom half")
        }

        function test_extendFromTheCentreSqueezesTheContentIntoTheMiddleHalf() {
            var image = picture(hold(20, 0.5), "extend-20")
            expectAt(image, [[60, 50], [95, 30]], red, "left half squeezed")
            expectAt(image, [[105, 70], [140, 50]], blue, "right half squeezed")
            expectAt(image, [[20, 50], [180, 50], [100, 10], [100, 90]], black, "outside")
        }

        function test_fadeAtHalfIsHalfAlpha() {
            var image = picture(hold(176, 50), "fade-50")
            var seen = image.pixel(50, 50)
            verify(Math.abs(seen.r * 255 - 127.5) <= 3, "red " + seen.r * 255)
            verify(seen.g * 255 <= 3)
        }

        function test_wheelAtAQuarterShowsTheTopRightQuarter() {
            var image = picture(hold(144, 25), "wheel-25")
            expectAt(image, [[110, 5], [195, 45]], blue, "swept")
            expectAt(image, [[90, 5], [150, 60], [50, 80]], black, "not yet swept")
        }

        function test_cleavageVariantsFromTheCentreLookAlike() {
            var images = []
            var codes = [242, 244, 245]
            for (var i = 0; i < codes.length; ++i)
                images.push(picture(hold(codes[i], 40), "cleavage-" + codes[i]))
            verify(images[0].equals(images[1]))
            verify(images[0].equals(images[2]))
            // From the centre outwards: at 40 the middle 40 %.
            expectAt(images[0], [[50, 50]], red, "middle band")
            expectAt(images[0], [[150, 31], [150, 69]], blue, "middle band")
            expectAt(images[0], [[50, 20], [150, 80]], black, "outside the band")
        }

        // The stretching, rolling and layered transitions part-way, from their formulas: each
        // shows only part of the content, or shows it displaced, so a shader that showed the
        // whole content from the start would fail every row. The vertical variants of Indent and
        // Cumulate look like the content itself on this left-right content and are left out.
        function test_transitionsPartWay_data() {
            return [
                // The left edge pushed out to -2000: the visible 200 px are the blue end.
                { tag: "indent 48", code: 48, percent: 0.5,
                  red: [], blue: [[10, 50], [100, 50], [190, 50]], black: [] },
                // The right edge pushed out to 2200: the red start.
                { tag: "indent 50", code: 50, percent: 0.5,
                  red: [[10, 50], [100, 50], [190, 50]], blue: [], black: [] },
                // The upper half, a band of 8 px below it, then nothing.
                { tag: "reel top 64", code: 64, percent: 0.5,
                  red: [[50, 20], [50, 54]], blue: [[150, 20]], black: [[50, 80], [150, 95]] },
                // The lower half, a band of 8 px above it, nothing higher.
                { tag: "reel bottom 65", code: 65, percent: 0.5,
                  red: [[50, 80], [50, 45]], blue: [[150, 80]], black: [[50, 20], [150, 10]] },
                // The top halves of the left and right quarters, moved down to the bottom half
                // and in towards the centre.
                { tag: "zoom 112", code: 112, percent: 0.5,
                  red: [[60, 75], [90, 75]], blue: [[110, 75], [140, 75]],
                  black: [[50, 25], [150, 25], [20, 75], [180, 75]] },
                // Strips of 25 px: the 1st, 3rd ... show their top half 50 px lower, the others
                // their bottom half 50 px higher.
                { tag: "dentine 160", code: 160, percent: 0.5,
                  red: [[12, 75], [37, 25]], blue: [[112, 75], [137, 25]],
                  black: [[12, 25], [37, 75], [112, 25], [137, 75]] },
                // The moving layer spans -280 to 320 and shows u < 0.7 (x < 140, red only up to
                // x 20); the fixed layer shows u >= 0.65 (x >= 130).
                { tag: "cumulate 192", code: 192, percent: 0.7,
                  red: [[5, 50], [15, 50]], blue: [[40, 50], [100, 50], [180, 50]], black: [] },
                // The moving layer spans -120 to 480 and shows u >= 0.3 (x >= 60, blue from
                // x 180); the fixed layer shows u < 0.35 (x < 70).
                { tag: "cumulate 194", code: 194, percent: 0.7,
                  red: [[10, 50], [150, 50], [170, 50]], blue: [[190, 50]], black: [] },
                // The stretched layer spans -4200 to 2000 and shows u < 0.7 (x < 140, all
                // blue); the fixed layer shows u >= 0.6 (x >= 120).
                { tag: "laser 208", code: 208, percent: 0.7,
                  red: [], blue: [[5, 50], [60, 50], [100, 50], [190, 50]], black: [] },
                // The stretched layer spans -1800 to 4400 and shows u >= 0.3 (x >= 60, all
                // red); the fixed layer shows u < 0.4 (x < 80).
                { tag: "laser 210", code: 210, percent: 0.7,
                  red: [[5, 50], [100, 50], [140, 50], [195, 50]], blue: [], black: [] }
            ]
        }

        function test_transitionsPartWay(data) {
            var image = picture(hold(data.code, data.percent), "part-" + data.code)
            expectAt(image, data.red, red, "red")
            expectAt(image, data.blue, blue, "blue")
            expectAt(image, data.black, black, "not shown")
        }

        // Every transition ends on the whole content.
        function test_everyTransitionEndsOnTheWholeContent_data() {
            var codes = [16, 17, 18, 19, 20, 21, 22, 32, 33, 34, 35, 48, 49, 50, 51, 52, 53, 64, 65,
                         96, 97, 112, 144, 160, 176, 177, 192, 193, 194, 195, 208, 209, 210, 211,
                         240, 241, 242, 243, 244, 245]
            var rows = []
            for (var i = 0; i < codes.length; ++i)
                rows.push({ tag: String(codes[i]), code: codes[i] })
            return rows
        }

        function test_everyTransitionEndsOnTheWholeContent(data) {
            var host = hold(data.code, 0.3)
            picture(host, "mid-" + data.code)
            var effect = host.getEffectObj()
            effect.percent = effect.toValue
            var image = picture(host, "end-" + data.code)
            expectAt(image, [[2, 2], [50, 50], [97, 97]], red, "left half")
            expectAt(image, [[102, 2], [150, 50], [197, 97]], blue, "right half")
        }
    }
}
