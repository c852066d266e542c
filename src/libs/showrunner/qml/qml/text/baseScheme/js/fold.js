.pragma library
.import QtQml as QtQml

// Fold helpers: a widget drawn once on a strip as long as all its segments together, each
// segment showing its own slice of the strip through a live texture view.

function isHorizontal(orientation) {
    return orientation === 0 || orientation === "HORIZONTAL"
}

// The fold layout: `isHFold`, `lays` (each segment's x, y, width, height and its start on the
// strip, `startx` and `starty`), `totalLen` (the strip's length) and `count` (the number of
// segments, which is the number of layout items whatever "count" says).
function initfoldInfo(fold) {
    var info = { isHFold: isHorizontal(fold.orientation), lays: [], totalLen: 0, count: 0 }
    var items = fold.layoutItems ? fold.layoutItems : []
    var position = 0
    for (var i = 0; i < items.length; ++i) {
        var item = items[i]
        info.lays.push({
            x: item.x, y: item.y, width: item.width, height: item.height,
            startx: info.isHFold ? position : 0,
            starty: info.isHFold ? 0 : position
        })
        position += info.isHFold ? item.width : item.height
    }
    info.totalLen = position
    info.count = items.length
    return info
}

// The fold layout plus `textRect`, a new empty item in `parent` as large as the strip.
function createFoldObj(parent, fold) {
    var info = initfoldInfo(fold)
    var first = info.lays.length > 0 ? info.lays[0] : { width: 0, height: 0 }
    info.textRect = Qt.createQmlObject("import QtQuick; Item {}", parent, "fold")
    info.textRect.width = info.isHFold ? info.totalLen : first.width
    info.textRect.height = info.isHFold ? first.height : info.totalLen
    return info
}

// One view per segment in `parentObj`, each showing its slice of `textRect` (sampled from the
// segment's start on the strip less `offsety`) over `bkcolor`; answers the views.
function creatFoldView(parentObj, lays, textRect, bkcolor, offsety) {
    var views = []
    var component = Qt.createComponent("qrc:/qml/text/baseScheme/com/ComFoldView.qml",
                                       QtQml.Component.PreferSynchronous)
    if (component.status !== QtQml.Component.Ready) {
        console.error("fold view component error: " + component.errorString())
        return views
    }
    for (var i = 0; i < lays.length; ++i) {
        var lay = lays[i]
        var view = component.createObject(parentObj, {
            x: lay.x, y: lay.y, width: lay.width, height: lay.height,
            color: bkcolor, sourceItem: textRect,
            sourceRect: Qt.rect(lay.startx, lay.starty - offsety, lay.width, lay.height)
        })
        views.push(view)
    }
    return views
}
