import QtQuick
import QtTest
import "qrc:/qml/text/baseScheme/js/fold.js" as Fold
import "qrc:/qml/text/baseScheme/js/jFoldConverters.js" as FoldConverter
import "qrc:/qml/text/baseScheme/js/jOverLengtScreenConverter.js" as OverLengthConverter

Item {
    id: page
    width: 1920
    height: 1080

    Item {
        id: container
        x: 11
        y: 22
        width: 333
        height: 44
    }

    Rectangle {
        id: strip
        width: 300
        height: 50
        color: "red"
    }

    TestCase {
        name: "Fold"
        when: windowShown

        function sourceFold(startX, startY, width, height) {
            return { enable: true, orientation: 0, count: 1, foldWidth: 1920, foldHeight: 100,
                     sourceRect: { startX: startX, startY: startY, width: width, height: height },
                     layoutItems: [] }
        }

        function test_aRectangleAcrossAFoldEndBecomesTwoSegments() {
            var fold = FoldConverter.foldConvert(sourceFold(1800, 30, 300, 64), container, 1920)
            verify(fold.enable)
            compare(fold.layoutItems.length, 2)
            compare(fold.layoutItems[0], { x: 1800, y: 30, width: 120, height: 64 })
            compare(fold.layoutItems[1], { x: 0, y: 130, width: 180, height: 64 })
        }

        function test_aRectangleInALaterFoldStartsThere() {
            var fold = FoldConverter.foldConvert(sourceFold(1920 * 2 + 1900, 10, 2000, 64),
                                                 container, 1920)
            compare(fold.layoutItems.length, 3)
            compare(fold.layoutItems[0], { x: 1900, y: 210, width: 20, height: 64 })
            compare(fold.layoutItems[1], { x: 0, y: 310, width: 1920, height: 64 })
            compare(fold.layoutItems[2], { x: 0, y: 410, width: 60, height: 64 })
        }

        function test_aRectangleInsideOneFoldOnlyPlacesTheContainer() {
            var fold = FoldConverter.foldConvert(sourceFold(1920 + 100, 5, 300, 64), container, 1920)
            verify(!fold.enable)
            compare(container.x, 100)
            compare(container.y, 105)
            compare(container.width, 300)
            compare(container.height, 64)
        }

        function test_aVerticalFoldIsLeftAsItIs() {
            var vertical = sourceFold(1800, 30, 300, 64)
            vertical.orientation = 1
            var fold = FoldConverter.foldConvert(vertical, container, 1920)
            verify(fold.enable)
            compare(fold.layoutItems.length, 0)
        }

        function test_overLengthScalesTheRectangleFromTheCanvasToThePage() {
            var fold = sourceFold(960, 50, 480, 25)
            var result = OverLengthConverter.overLengthScreenNewDisPlay(fold, container, page)
            verify(!result.enable)
            compare(container.x, 960)
            compare(container.y, 540)
            compare(container.width, 480)
            compare(container.height, 270)
        }

        function test_overLengthKeepsAFoldWithoutASize() {
            container.x = 11
            var fold = sourceFold(960, 50, 480, 25)
            fold.foldWidth = 0
            var result = OverLengthConverter.overLengthScreenNewDisPlay(fold, container, page)
            verify(result.enable)
            compare(container.x, 11)
        }

        function test_segmentsFollowTheLayoutItemsNotTheCount() {
            var info = Fold.initfoldInfo({
                enable: true, orientation: 0, count: 3,
                layoutItems: [{ x: 0, y: 0, width: 100, height: 20 },
                              { x: 0, y: 30, width: 50, height: 20 },
                              { x: 0, y: 60, width: 70, height: 20 },
                              { x: 0, y: 90, width: 80, height: 20 }]
            })
            verify(info.isHFold)
            compare(info.count, 4)
            compare(info.lays.length, 4)
            compare(info.totalLen, 300)
            compare(info.lays[2].startx, 150)
            compare(info.lays[2].starty, 0)
        }

        function test_verticalSegmentsStackDownTheStrip() {
            var info = Fold.initfoldInfo({
                enable: true, orientation: 1, count: 2,
                layoutItems: [{ x: 0, y: 0, width: 40, height: 100 },
                              { x: 50, y: 0, width: 40, height: 60 }]
            })
            verify(!info.isHFold)
            compare(info.totalLen, 160)
            compare(info.lays[1].startx, 0)
            compare(info.lays[1].starty, 100)
        }

        function test_aViewSamplesItsSliceLessTheOffset() {
            var views = Fold.creatFoldView(page, [{ x: 500, y: 600, width: 100, height: 50,
                                                    startx: 200, starty: 0 }],
                                           strip, "#00000000", 5)
            compare(views.length, 1)
            compare(views[0].x, 500)
            compare(views[0].y, 600)
            compare(views[0].sourceRect, Qt.rect(200, -5, 100, 50))
            views[0].destroy()
        }
    }
}
