import QtQuick
import QtTest

// The scene tree's rectangles (root, task, page, region) leave their colour out exactly while a
// child shows an opaque picture over all of them.
Item {
    id: root
    width: 400
    height: 200

    TestCase {
        name: "CoverRectangle"
        when: windowShown

        function box(parent, properties) {
            var component = Qt.createComponent("qrc:/qml/CoverRectangle.qml")
            compare(component.status, Component.Ready, component.errorString())
            var made = createTemporaryObject(component, parent, properties)
            verify(made)
            return made
        }

        function colour(actual, expected) {
            verify(Qt.colorEqual(actual, expected), actual + " is not " + expected)
        }

        function outerBox() {
            return box(root, { width: 200, height: 100, backgroundColor: "#ff0000" })
        }

        function test_aChildDecidesWhetherTheColourIsDrawn_data() {
            var whole = { x: 0, y: 0, width: 200, height: 100, backgroundColor: "#00ff00" }
            function changed(change) {
                var properties = {}
                for (var key in whole)
                    properties[key] = whole[key]
                for (var other in change)
                    properties[other] = change[other]
                return properties
            }
            return [
                { tag: "opaque over all", child: whole, covered: true },
                { tag: "larger on every side", child: changed({ x: -5, y: -5, width: 210, height: 110 }),
                  covered: true },
                { tag: "one pixel short", child: changed({ width: 199 }), covered: false },
                { tag: "moved in by one pixel", child: changed({ x: 1 }), covered: false },
                { tag: "translucent colour", child: changed({ backgroundColor: "#8000ff00" }),
                  covered: false },
                { tag: "transparent colour", child: changed({ backgroundColor: "#00000000" }),
                  covered: false },
                { tag: "hidden", child: changed({ visible: false }), covered: false },
                { tag: "half opacity", child: changed({ opacity: 0.5 }), covered: false },
                { tag: "below its parent", child: changed({ z: -1 }), covered: false },
                { tag: "rounded corners", child: changed({ radius: 4 }), covered: false },
                { tag: "scaled", child: changed({ scale: 0.5 }), covered: false },
                { tag: "turned", child: changed({ rotation: 10 }), covered: false }
            ]
        }

        function test_aChildDecidesWhetherTheColourIsDrawn(data) {
            var outer = outerBox()
            var inner = box(outer, data.child)
            compare(outer.coveredByChild, data.covered)
            colour(outer.color, data.covered ? "#00000000" : "#ff0000")
            compare(outer.opaqueCover, true)
            // The child's own colour is always drawn: nothing covers it.
            colour(inner.color, inner.backgroundColor)
        }

        // A transparent region covered by its opaque widget covers the page in turn.
        function test_coverPassesUpThroughTransparentLevels() {
            var page = outerBox()
            var region = box(page, { width: 200, height: 100, backgroundColor: "#00000000" })
            compare(region.opaqueCover, false)
            colour(page.color, Qt.rgba(1, 0, 0, 1))
            var widget = box(region, { width: 200, height: 100, backgroundColor: "#0000ff" })
            verify(region.opaqueCover)
            colour(page.color, Qt.rgba(0, 0, 0, 0))
            colour(region.color, Qt.rgba(0, 0, 0, 0))
            colour(widget.color, Qt.rgba(0, 0, 1, 1))
        }

        // The colour comes back as soon as the cover goes, and follows backgroundColor.
        function test_theColourFollowsTheCover() {
            var task = outerBox()
            var page = box(task, { width: 200, height: 100, backgroundColor: "#00ff00",
                                   visible: false })
            colour(task.color, Qt.rgba(1, 0, 0, 1))
            page.visible = true
            colour(task.color, Qt.rgba(0, 0, 0, 0))
            task.backgroundColor = "#123456"
            colour(task.color, Qt.rgba(0, 0, 0, 0))
            page.visible = false
            colour(task.color, "#123456")
            page.visible = true
            page.destroy()
            wait(0)
            colour(task.color, "#123456")
        }

        // Under a translucent parent the colour below would show through its children.
        function test_aTranslucentTreeKeepsItsColours() {
            var holder = box(root, { width: 200, height: 100, backgroundColor: "#00000000",
                                     opacity: 0.5 })
            var page = box(holder, { width: 200, height: 100, backgroundColor: "#ff0000" })
            box(page, { width: 200, height: 100, backgroundColor: "#00ff00" })
            verify(page.coveredByChild)
            colour(page.color, Qt.rgba(1, 0, 0, 1))
        }
    }
}
