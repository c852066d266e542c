import QtQuick
import Qt5Compat.GraphicalEffects
import "../js/jcolorfulTextfun.js" as Colorful
import "../js/protocolhelper.js" as Protocol

// A gradient fill of up to six colours: horizontal, vertical, or oblique (also for any other
// kind), corner to corner.
LinearGradient {
    id: fill

    property var effectType
    property var colors: []
    readonly property var stops: Colorful.gradientStops(colors)

    start: Qt.point(0, 0)
    end: Protocol.isHorizontalEffect(effectType) ? Qt.point(width, 0)
       : Protocol.isVerticalEffect(effectType) ? Qt.point(0, height)
       : Qt.point(width, height)
    gradient: Gradient {
        GradientStop { position: fill.stops[0].position; color: fill.stops[0].color }
        GradientStop { position: fill.stops[1].position; color: fill.stops[1].color }
        GradientStop { position: fill.stops[2].position; color: fill.stops[2].color }
        GradientStop { position: fill.stops[3].position; color: fill.stops[3].color }
        GradientStop { position: fill.stops[4].position; color: fill.stops[4].color }
        GradientStop { position: fill.stops[5].position; color: fill.stops[5].color }
    }
}
