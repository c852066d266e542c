import QtQuick
import "utils/coverhelper.js" as Cover

// A rectangle of the scene's tree (the root, a task, a page, a region) that shows
// `backgroundColor`, except while a child shows an opaque picture over all of it: then it draws
// no colour, as none of it could be seen (on a software OpenGL renderer a hidden colour the size
// of the screen costs as much on every frame as a shown one). `opaqueCover` tells its own parent
// that it shows an opaque picture over all of its area.
Rectangle {
    id: box

    property color backgroundColor: "white"
    readonly property bool coveredByChild: Cover.coveredByChild(box)
    readonly property bool opaqueCover: visible && opacity === 1 && radius === 0
                                        && (backgroundColor.a === 1 || coveredByChild)

    color: coveredByChild && Cover.wholeOpacity(box) === 1 ? "#00000000" : backgroundColor
}
