.pragma library

// On an over-length screen the newer fold form is not cut into segments: the container takes
// the content's rectangle scaled from the fold's canvas to the page, and the fold is off.
function overLengthScreenNewDisPlay(fold, container, page) {
    var source = fold.sourceRect
    if (!(fold.foldWidth > 0) || !(fold.foldHeight > 0)) {
        console.error("overLengthScreenNewDisPlay: fold size is not positive, fold kept")
        return fold
    }
    container.x = source.startX / fold.foldWidth * page.width
    container.y = source.startY / fold.foldHeight * page.height
    container.width = source.width / fold.foldWidth * page.width
    container.height = source.height / fold.foldHeight * page.height
    fold.enable = false
    return fold
}
