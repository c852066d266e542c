import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/jtexthandle.js" as TextHandle
import "qrc:/qml/text/baseScheme/js/protocolhelper.js" as Protocol

TestCase {
    name: "TextHandle"

    function test_speed_data() {
        return [
            { tag: "pixels 500", effects: { speedByPixelEnable: true, speed: 500 }, speed: 500 },
            { tag: "pixels 501", effects: { speedByPixelEnable: true, speed: 501 }, speed: 60 },
            { tag: "pixels -1", effects: { speedByPixelEnable: true, speed: -1 }, speed: 60 },
            { tag: "pixels 0", effects: { speedByPixelEnable: true, speed: 0 }, speed: 60 },
            { tag: "pixels 45", effects: { speedByPixelEnable: true, speed: 45 }, speed: 45 },
            { tag: "level 0", effects: { speedByPixelEnable: false, speed: 0 }, speed: 60 },
            { tag: "level 1", effects: { speedByPixelEnable: false, speed: 1 }, speed: 20 },
            { tag: "level 2", effects: { speedByPixelEnable: false, speed: 2 }, speed: 30 },
            { tag: "level 3", effects: { speed: 3 }, speed: 60 },
            { tag: "level 10", effects: { speedByPixelEnable: false, speed: 10 }, speed: 480 },
            { tag: "level 11", effects: { speedByPixelEnable: false, speed: 11 }, speed: 60 },
            { tag: "no effects", effects: undefined, speed: 60 }
        ]
    }

    function test_speed(data) {
        compare(TextHandle.getSpeedByPix(data.effects), data.speed)
    }

    function test_alignments() {
        compare(TextHandle.getHAlignment("CENTER"), Text.AlignHCenter)
        compare(TextHandle.getHAlignment("LEFT"), Text.AlignLeft)
        compare(TextHandle.getHAlignment("RIGHT"), Text.AlignRight)
        compare(TextHandle.getHAlignment("JUSTIFY"), Text.AlignRight)
        compare(TextHandle.getVAlignment("CENTER"), Text.AlignVCenter)
        compare(TextHandle.getVAlignment("BOTTOM"), Text.AlignBottom)
        compare(TextHandle.getVAlignment("TOP"), Text.AlignTop)
        compare(TextHandle.getVAlignment(undefined), Text.AlignTop)
        compare(TextHandle.getNWVAlignment("CENTER"), 1)   // NWText.VerticalCentern
        compare(TextHandle.getNWVAlignment("BOTTOM"), 2)   // NWText.VerticalButtom
        compare(TextHandle.getNWVAlignment("MIDDLE"), 0)   // NWText.VerticalTop
    }

    // On this platform the element resolver asks the helper object, which answers the family
    // registered for the name or "Alibaba PuHuiTi 2.0".
    function test_elementFontFamily() {
        verify(Protocol.isWindowsRoad())
        compare(TextHandle.getFontFamilyName(undefined), "Microsoft YaHei")
        compare(TextHandle.getFontFamilyName(""), "Microsoft YaHei")
        compare(TextHandle.getFontFamilyName("宋体"), "Alibaba PuHuiTi 2.0")
        compare(TextHandle.getFontFamilyName("NoSuchFont"), "Alibaba PuHuiTi 2.0")
    }

    // The HTML resolver uses the table on every platform but Android.
    function test_htmlFontFamily() {
        compare(TextHandle.getHtmlFontFamilyName(undefined), "Alibaba PuHuiTi 2.0")
        compare(TextHandle.getHtmlFontFamilyName([]), "Alibaba PuHuiTi 2.0")
        compare(TextHandle.getHtmlFontFamilyName(["宋体"]), "SimSun")
        compare(TextHandle.getHtmlFontFamilyName("华文细黑"), "STXihei")
        compare(TextHandle.getHtmlFontFamilyName(["等线 Light"]), "DengXian")
        compare(TextHandle.getHtmlFontFamilyName(["NoSuchFont"]), "NoSuchFont")
        compare(TextHandle.getHtmlFontFamilyName(["A", "B"]), "A,B")
    }

    function test_attributes() {
        var map = TextHandle.getAttributes([{ key: 1, attributes: { textColor: "#ff0000" } },
                                            { key: 7, attributes: { textColor: "#00ff00" } }])
        compare(map[1].textColor, "#ff0000")
        compare(map[7].textColor, "#00ff00")
        compare(Object.keys(TextHandle.getAttributes(undefined)).length, 0)
    }

    function test_oneline() {
        var style = function (type, animation) {
            return { type: type, scrollAttributes: { effects: { animation: animation } } }
        }
        verify(TextHandle.isOneline(style("SCROLL", "MARQUEE_LEFT")))
        verify(TextHandle.isOneline(style("SCROLL", "MARQUEE_RIGHT")))
        verify(!TextHandle.isOneline(style("SCROLL", "MARQUEE_UP")))
        verify(!TextHandle.isOneline(style("STATIC", "MARQUEE_LEFT")))
        verify(!TextHandle.isOneline(undefined))
    }

    function test_softBoldSizes() {
        compare(TextHandle.softBoldHtml("<span style=\"font-size:24px\">a</span>"),
                "<span style=\"font-size:48px\">a</span>")
        compare(TextHandle.softBoldHtml("font-size:120px;font-size:16px"),
                "font-size:48px;font-size:48px")
        compare(TextHandle.softBoldHtml("font-size:8px"), "font-size:8px")
        compare(TextHandle.softBoldHtml("font-size:1200px"), "font-size:1200px")
    }

    function test_predicates() {
        verify(Protocol.isScorllType(1) && Protocol.isScorllType("SCROLL"))
        verify(Protocol.isStaticType(2) && Protocol.isStaticType("STATIC"))
        verify(!Protocol.isStaticType("SCROLL"))
        verify(Protocol.isFold({ enable: true }) && !Protocol.isFold({ enable: false }))
        verify(!Protocol.isFold(undefined))
        verify(Protocol.isTextureEffect(0) && Protocol.isTextureEffect("TEXTURE"))
        verify(Protocol.isHorizontalEffect(1) && Protocol.isHorizontalEffect("GRADIENT_HORIZONTAL"))
        verify(Protocol.isVerticalEffect(2) && Protocol.isVerticalEffect("GRADIENT_VERTICAL"))
        verify(Protocol.isObliqueEffect(3) && Protocol.isObliqueEffect("GRADIENT_OBLIQUE"))
        verify(!Protocol.isObliqueEffect(0))
    }
}
