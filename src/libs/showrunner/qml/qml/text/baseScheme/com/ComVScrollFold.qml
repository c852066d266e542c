import QtQuick
import com.lumo.qmlCallQtCommon 1.0
import "../js/fold.js" as Fold

// An upward or downward scroll of rich text drawn straight into the segments of a fold: each
// segment holds its own column of wrapped copies moving at the same speed. In a horizontal fold
// the copies are as wide as all segments together and each column is shifted left by the
// segments before its own, so that every segment shows its part of the full-width text. The
// motions are handed to a ComScrollFoldAnimator, `animator`.
Item {
    id: vscroll

    property var paragraphs: []
    property color color: "#00000000"
    property var segments: []
    property var columns: []
    property var animator: null
    property real textWidth: 0
    property real textHeight: 0

    Text {
        id: measureText
        visible: false
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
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
        id: columnComponent
        LumoColumn {}
    }

    Component {
        id: copyComponent
        LumoText {
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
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

    // textInfo as for ComHScrollFold: offset, vAlignment, hAlignment, effects, speed, html.
    function init(fold, textInfo) {
        var layout = Fold.initfoldInfo(fold)
        var lays = layout.lays
        var i
        var totalWidth = 0
        var totalHeight = 0
        var made = []
        var offsetY = textInfo.offset ? Number(textInfo.offset.y) || 0 : 0
        for (i = 0; i < lays.length; ++i) {
            totalWidth += lays[i].width
            totalHeight += lays[i].height
            made.push(segmentComponent.createObject(vscroll, {
                x: lays[i].x, y: lays[i].y + (i === 0 ? offsetY : 0),
                width: lays[i].width, height: lays[i].height, color: firstBackground()
            }))
        }
        segments = made

        var copyWidth = layout.isHFold ? totalWidth : (lays.length > 0 ? lays[0].width : 0)
        measureText.width = copyWidth
        measureText.text = String(textInfo.html).replace(/<\/?[biu]>/g, "")
        textWidth = copyWidth
        textHeight = measureText.contentHeight

        var effects = textInfo.effects ? textInfo.effects : {}
        var up = effects.animation === "MARQUEE_UP"
        var S = textInfo.speed > 0 ? textInfo.speed : 60
        var sharp = qmlCall.getMachineType() === "rk312x"
        var prefixWidth = []
        var prefixHeight = []
        var w = 0
        var h = 0
        for (i = 0; i < lays.length; ++i) {
            prefixWidth.push(w)
            prefixHeight.push(h)
            w += lays[i].width
            h += lays[i].height
        }
        var moves = []
        var made2 = []
        var fromEnd = 0
        for (var step = 0; step < lays.length; ++step) {
            var index = up ? lays.length - 1 - step : step
            var lay = lays[index]
            var L = layout.isHFold ? lays[step].height : totalHeight
            var spacing = effects.isHeadTail === true ? spacingOf(effects.headTailSpacing) : L
            var copies = textHeight > 0 && textHeight <= L ? 3 + Math.floor(L / textHeight) : 3
            var column = columnComponent.createObject(segments[index], { spacing: spacing })
            for (var c = 0; c < copies; ++c) {
                var copy = copyComponent.createObject(column, { width: copyWidth, height: textHeight })
                copy.horizontalAlignment = hAlignmentOf(textInfo.hAlignment)
                copy.text = textInfo.html
                copy.onSetText()
            }
            column.width = copyWidth
            column.height = copies * textHeight + (copies - 1) * spacing
            column.x = layout.isHFold ? -prefixWidth[index] : 0

            fromEnd += lay.height
            var move
            if (up) {
                var H = layout.isHFold ? lay.height : fromEnd
                var upEnd = -(textHeight + spacing)
                move = {
                    firstFrom: H, firstTo: upEnd, firstDuration: Math.ceil((H - upEnd) * 1000 / S),
                    secondFrom: 0, secondTo: upEnd,
                    secondDuration: Math.ceil((textHeight + spacing) * 1000 / S)
                }
            } else {
                var before = layout.isHFold ? 0 : prefixHeight[index]
                var downEnd = -column.height + lay.height + textHeight + spacing
                var downStart = -(before + column.height)
                var secondStart = lay.height - column.height
                move = {
                    firstFrom: downStart, firstTo: downEnd,
                    firstDuration: Math.ceil((downEnd - downStart) * 1000 / S),
                    secondFrom: secondStart, secondTo: downEnd,
                    secondDuration: Math.ceil((downEnd - secondStart) * 1000 / S)
                }
            }
            move.movetarget = column
            move.mtype = sharp ? "ysharp" : "y"
            move.firstLoop = sharp ? -1 : 1
            move.secondLoop = -1
            column.y = move.firstFrom
            column.firstFrom = Math.trunc(move.firstFrom)
            column.secondFrom = Math.trunc(move.secondFrom)
            column.secondTo = Math.trunc(move.secondTo)
            column.speedByPixel = S
            column.scrollDirection = up ? "UP" : "DOWN"
            made2.push(column)
            moves.push(move)
        }
        columns = made2

        var component = Qt.createComponent("ComScrollFoldAnimator.qml", Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.log("creat ComScrollFoldAnimator error," + component.errorString())
            return
        }
        animator = component.createObject(vscroll, { moves: moves })
    }

    function hAlignmentOf(name) {
        if (name === "CENTER")
            return Text.AlignHCenter
        if (name === "LEFT")
            return Text.AlignLeft
        return Text.AlignRight
    }
}
