.pragma library

// Whether an item's own paint can be seen. A child that shows an opaque picture (its
// `opaqueCover` is true) over the whole of its parent, above the parent's own paint, hides that
// paint: the parent can leave its colour out. On a software OpenGL renderer every colour the
// size of the screen costs the same time on every frame, hidden or not.

// The item's opacity times that of every item above it.
function wholeOpacity(item) {
    var opacity = 1
    for (var at = item; at; at = at.parent)
        opacity *= at.opacity
    return opacity
}

// Whether `child`, a child of `item`, lies over the whole of `item`, unturned and unscaled.
function liesOver(item, child) {
    return child.z >= 0 && child.scale === 1 && child.rotation === 0 && child.x <= 0
            && child.y <= 0 && child.x + child.width >= item.width
            && child.y + child.height >= item.height
}

// Whether one of the item's children shows an opaque picture over the whole item.
function coveredByChild(item) {
    var children = item.children
    for (var i = 0; i < children.length; ++i) {
        var child = children[i]
        if (child.opaqueCover === true && liesOver(item, child))
            return true
    }
    return false
}
