import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "../js/fold.js" as Fold

// A left or right marquee of rich text drawn straight into the segments of a fold: each
// segment holds its own row of copies, and the rows move so that the text runs through the
// segments in strip order (a left marquee enters the last segment first). The motions are
// handed to a ComScrollFoldAnimator, `animator`.
Item {
    id: hscroll

    property var paragraphs: []
    // Colour of the area behind the segments.
    property color color: "#00000000"
    property var segments: []
    property var rows: []
    property var animator: null
    property real textWidth: 0
    property real textHeight: 0

    Text {
        id: measureText
        visible: false
        textFormat: Text.RichText
        wrapMode: Text.NoWrap
    }

    QmlCallQtProvider {
        id: qmlCall
    }

    Component {
        id: segmentComponent
        Rectangle {
            clip: true
        }
    }

    Component {
        id: rowComponent
        LumoRow {}
    }

    Component {
        id: copyComponent
        LumoText {
            textFormat: Text.RichText
            emBold: true
        }
    }

    function firstBackground() {
        return paragraphs && paragraphs.length > 0 && paragraphs[0].backgroundColor
                ? paragraphs[0].backgroundColor : "#00000000"
    }

    function spacingOf(value) {
        var spacing = Number(value)
        return isNaN(spacing) ? 0 : spacing
    }

    // textInfo: offset, vAlignment and hAlignment (the first paragraph's names), effects,
    // speed (pixels per second) and html.
    function init(fold, textInfo) {
        var layout = Fold.initfoldInfo(fold)
        var lays = layout.lays
        var total = 0
        var i
        var made = []
        for (i = 0; i < lays.length; ++i) {
            total += lays[i].width
            made.push(segmentComponent.createObject(hscroll, {
                x: lays[i].x, y: lays[i].y, width: lays[i].width, height: lays[i].height,
                color: firstBackground()
            }))
        }
        segments = made

        measureText.text = String(textInfo.html).replace(/<\/?[biu]>/g, "")
        textWidth = measureText.contentWidth
        textHeight = measureText.contentHeight

        var effects = textInfo.effects ? textInfo.effects : {}
        var left = effects.animation === "MARQUEE_LEFT"
        var S = textInfo.speed > 0 ? textInfo.speed : 60
        var sharp = qmlCall.getMachineType() === "rk312x"
        var offsetY = textInfo.offset ? Number(textInfo.offset.y) || 0 : 0
        var visibleIndex = lineSegment(layout, textInfo.vAlignment)
        var moves = []
        var madeRows = []
        var after = 0  // widths from the last segment down to this one
        var before = 0 // widths of the segments before this one
        var order = []
        for (i = 0; i < lays.length; ++i)
            order.push(left ? lays.length - 1 - i : i)
        var prefix = []
        var sum = 0
        for (i = 0; i < lays.length; ++i) {
            prefix.push(sum)
            sum += lays[i].width
        }
        for (var step = 0; step < order.length; ++step) {
            var index = order[step]
            var lay = lays[index]
            var D = layout.isHFold ? total : lay.width
            var spacing = effects.isHeadTail === true ? spacingOf(effects.headTailSpacing) : D
            var copies = textWidth > 0 && textWidth <= D ? 3 + Math.floor(D / textWidth) : 3
            var row = rowComponent.createObject(segments[index], { spacing: spacing })
            for (var c = 0; c < copies; ++c) {
                var copy = copyComponent.createObject(row, { width: textWidth, height: textHeight })
                copy.text = textInfo.html
                copy.onSetText()
            }
            row.width = copies * textWidth + (copies - 1) * spacing
            row.height = textHeight
            row.y = rowY(layout, index, lay, textInfo.vAlignment, visibleIndex) + offsetY

            after += lay.width
            var move
            if (left) {
                var A = layout.isHFold ? after : lay.width
                move = {
                    firstFrom: A, firstTo: 0, firstDuration: A * 1000 / S,
                    secondFrom: 0, secondTo: -(textWidth + spacing),
                    secondDuration: (textWidth + spacing) * 1000 / S
                }
            } else {
                var B = layout.isHFold ? prefix[index] : 0
                var start = -row.width - B
                var end = -row.width + lay.width
                move = {
                    firstFrom: start, firstTo: end, firstDuration: (end - start) * 1000 / S,
                    secondFrom: end, secondTo: end + textWidth + spacing,
                    secondDuration: (textWidth + spacing) * 1000 / S
                }
            }
            move.movetarget = row
            move.mtype = sharp ? "xsharp" : "x"
            move.firstLoop = sharp ? -1 : 1
            move.secondLoop = -1
            row.x = move.firstFrom
            row.firstFrom = Math.trunc(move.firstFrom)
            row.secondFrom = Math.trunc(move.secondFrom)
            row.secondTo = Math.trunc(move.secondTo)
            row.speedByPixel = S
            row.scrollDirection = left ? "LEFT" : "RIGHT"
            madeRows.push(row)
            moves.push(move)
        }
        rows = madeRows

        var component = Qt.createComponent("ComScrollFoldAnimator.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("creat ComScrollFoldAnimator error," + component.errorString())
            return
        }
        animator = component.createObject(hscroll, { moves: moves })
    }

    // In a vertical fold the line lies in one segment of the strip (or across the two middle
    // ones); -1 in a horizontal fold, where every segment shows it.
    function lineSegment(layout, vAlignment) {
        if (layout.isHFold || layout.lays.length === 0)
            return -1
        var count = layout.lays.length
        if (vAlignment === "TOP")
            return 0
        if (vAlignment === "BOTTOM")
            return count - 1
        return Math.floor((count - 1) / 2)
    }

    function rowY(layout, index, lay, vAlignment, visibleIndex) {
        if (layout.isHFold) {
            if (vAlignment === "CENTER")
                return (lay.height - textHeight) / 2
            if (vAlignment === "BOTTOM")
                return lay.height - textHeight
            return 0
        }
        var count = layout.lays.length
        var split = vAlignment !== "TOP" && vAlignment !== "BOTTOM" && count % 2 === 0
        if (split) {
            // Even count, centred: the upper middle segment shows the top half at its bottom
            // edge, the lower one the bottom half at its top edge.
            if (index === count / 2 - 1)
                return lay.height - textHeight / 2
            if (index === count / 2)
                return -textHeight / 2
            return lay.height
        }
        if (index !== visibleIndex)
            return lay.height
        if (vAlignment === "TOP")
            return 0
        if (vAlignment === "BOTTOM")
            return lay.height - textHeight
        return (lay.height - textHeight) / 2
    }
}
