import QtQuick
import QtTest
import an.lumo.text 1.0

Item {
    width: 300
    height: 100

    TestCase {
        name: "LumoText"
        when: windowShown

        function createText() {
            var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/LumoText.qml")
            compare(component.status, Component.Ready, component.errorString())
            var text = component.createObject(parent, { width: 200, height: 40 })
            verify(text)
            return text
        }

        function test_sharpTextSwitchesToAFreshPaintedItemEachTime() {
            var text = createText()
            text.text = "Hello"
            text.color = "red"
            text.pixelSize = 20
            text.textFormat = NWText.RichText
            text.verticalAlignment = NWText.VerticalCentern
            text.backgroundColor = "#FF000000"
            compare(text.nwItem, null)

            text.antialiasing = false
            var first = text.nwItem
            verify(first)
            compare(first.nwText, "Hello")
            compare(first.nwColor, Qt.color("red"))
            compare(first.nwPixelSize, 20)
            compare(first.nwWidth, 200)
            compare(first.nwHeight, 40)
            compare(first.nwTextFormat, NWText.RichText)
            compare(first.nwVerticalAlignment, NWText.VerticalCentern)
            compare(first.nwBackgroundColor, "#FF000000")
            compare(first.nwWrapMode, 1)    // no wrap
            text.text = "Bound"
            compare(first.nwText, "Bound")  // the text stays bound

            text.antialiasing = true
            compare(text.nwItem, null)
            text.color = "blue"
            text.pixelSize = 30
            text.wrapMode = Text.WordWrap

            text.antialiasing = false
            var second = text.nwItem
            verify(second)
            verify(second !== first)
            compare(second.nwColor, Qt.color("blue"))
            compare(second.nwPixelSize, 30)
            compare(second.nwWrapMode, 0)
            compare(second.nwText, "Bound")
            text.destroy()
        }

        function test_theStandardTextShowsOnlyWithAntialiasing() {
            var text = createText()
            text.text = "Hi"
            text.pixelSize = 20
            verify(text.contentWidth > 0)
            text.antialiasing = false
            text.antialiasing = true
            verify(text.contentWidth > 0)
            text.destroy()
        }
    }
}
