import QtQuick

// One segment of a fold: a rectangle in the segment's place showing, over its colour, a live
// view of its slice of the strip (`sourceRect` of `sourceItem`), which it hides.
Rectangle {
    id: foldView

    property Item sourceItem
    property rect sourceRect

    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: foldView.sourceItem
        sourceRect: foldView.sourceRect
        hideSource: true
        live: true
        format: ShaderEffectSource.RGBA
    }
}
