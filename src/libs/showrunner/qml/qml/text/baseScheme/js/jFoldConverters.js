.pragma library
.import "fold.js" as Fold

// The newer fold form (the content's rectangle on an unfolded canvas, cut into folds one page
// wide) turned into segments of the widget area.
function foldConvert(fold, container, pageWidth) {
    if (!Fold.isHorizontal(fold.orientation))
        return fold
    var W = pageWidth
    var source = fold.sourceRect
    var foldHeight = fold.foldHeight ? fold.foldHeight : 0
    var spans = Math.ceil((source.startX + source.width) / W) - Math.floor(source.startX / W)
    var lead = source.startX - Math.floor(source.startX / W) * W
    var x0 = source.startX < W ? source.startX : source.startX % W
    var y0 = source.startX < W ? source.startY
                               : Math.floor(source.startX / W) * foldHeight + source.startY
    if (spans <= 1) {
        container.x = x0
        container.y = y0
        container.width = source.width
        container.height = source.height
        fold.enable = false
        return fold
    }
    var items = []
    var remaining = source.width
    for (var i = 0; i < spans; ++i) {
        var width = i === 0 ? W - lead : (i === spans - 1 ? remaining : W)
        items.push({ x: i === 0 ? x0 : 0, y: y0 + i * foldHeight, width: width,
                     height: source.height })
        remaining -= width
    }
    fold.layoutItems = items
    fold.count = items.length
    return fold
}
