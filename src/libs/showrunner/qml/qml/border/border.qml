import QtQuick
import com.lumo.borderProvider 1.0
import "../text/baseScheme/js/jtexthandle.js" as TextHandle
import "../text/baseScheme/js/protocolhelper.js" as Protocol

// A region's decorative border: the provider draws one tile per edge, four strips repeat the
// tiles along the edges and scroll them round the region in whole pixels (or in sub-pixel
// steps that add up to whole pixels), so the figures stay sharp.
Item {
    id: borderItem

    anchors.fill: parent
    clip: true
    visible: true

    property var m_border
    property real borderWidth
    property real backWidth: 2
    property real elemWidth
    property real diffWidth
    property real diffHeight
    property int speedbyPix: 60

    BorderProvider {
        id: provider
    }

    // Each strip is two tiled images in a row (or column); `xsharp` / `ysharp` is the
    // animated number whose every change moves the strip by one step.
    Row {
        id: topStrip
        objectName: "topStrip"
        y: 0
        visible: false
        property real xsharp
        property int count: 1
        onXsharpChanged: borderItem.setXPixel(topStrip, topAnimation)
        Repeater {
            model: 2
            Image {
                width: borderItem.width + borderItem.diffWidth
                height: borderItem.borderWidth
                fillMode: Image.Tile
                cache: false
                source: borderItem.topSource
            }
        }
    }
    Row {
        id: bottomStrip
        objectName: "bottomStrip"
        y: borderItem.height - borderItem.borderWidth
        visible: false
        property real xsharp
        property int count: 1
        onXsharpChanged: borderItem.setXPixel(bottomStrip, bottomAnimation)
        Repeater {
            model: 2
            Image {
                width: borderItem.width + borderItem.diffWidth
                height: borderItem.borderWidth
                fillMode: Image.Tile
                cache: false
                source: borderItem.bottomSource
            }
        }
    }
    Column {
        id: leftStrip
        objectName: "leftStrip"
        x: 0
        visible: false
        property real ysharp
        property int count: 1
        onYsharpChanged: borderItem.setYpixel(leftStrip, leftAnimation)
        Repeater {
            model: 2
            Image {
                width: borderItem.borderWidth
                height: borderItem.height + borderItem.diffHeight
                fillMode: Image.Tile
                cache: false
                source: borderItem.leftSource
            }
        }
    }
    Column {
        id: rightStrip
        objectName: "rightStrip"
        x: borderItem.width - borderItem.borderWidth
        visible: false
        property real ysharp
        property int count: 1
        onYsharpChanged: borderItem.setYpixel(rightStrip, rightAnimation)
        Repeater {
            model: 2
            Image {
                width: borderItem.borderWidth
                height: borderItem.height + borderItem.diffHeight
                fillMode: Image.Tile
                cache: false
                source: borderItem.rightSource
            }
        }
    }

    property string topSource: ""
    property string bottomSource: ""
    property string leftSource: ""
    property string rightSource: ""

    // One endless animation per strip: each loops on its own length, so on a region that is
    // not square the short strips keep moving while the long ones run their longer passes.
    NumberAnimation {
        id: topAnimation
        target: topStrip
        property: "xsharp"
        loops: Animation.Infinite
    }
    NumberAnimation {
        id: bottomAnimation
        target: bottomStrip
        property: "xsharp"
        loops: Animation.Infinite
    }
    NumberAnimation {
        id: leftAnimation
        target: leftStrip
        property: "ysharp"
        loops: Animation.Infinite
    }
    NumberAnimation {
        id: rightAnimation
        target: rightStrip
        property: "ysharp"
        loops: Animation.Infinite
    }

    readonly property var stripAnimations: [topAnimation, bottomAnimation, leftAnimation,
                                            rightAnimation]

    Component.onCompleted: z = z + 1

    // How long a strip of `length` pixels takes to pass once, in milliseconds.
    function calScrollSpeed(length) {
        return 1000 * length / speedbyPix
    }

    function play() {
        elemWidth = borderWidth + 2 * backWidth
        diffWidth = elemWidth - (width % elemWidth)
        diffHeight = elemWidth - (height % elemWidth)
        if (m_border.style === 5) {
            console.log("backWidth = 0:" + m_border.style)
            backWidth = 0
            diffWidth = 0
            diffHeight = 0
        }
        provider.setModel(JSON.stringify(m_border), width, height, backWidth)
        topSource = Protocol.localFileUrl(provider.getImagePathTop())
        bottomSource = Protocol.localFileUrl(provider.getImagePathBottom())
        leftSource = Protocol.localFileUrl(provider.getImagePathLeft())
        rightSource = Protocol.localFileUrl(provider.getImagePathRight())

        speedbyPix = TextHandle.getSpeedByPix(m_border.effects)
        console.log("speedbyPix is:" + speedbyPix)

        var rowLength = width + diffWidth
        var columnLength = height + diffHeight
        var clockwise = !(m_border.effects && m_border.effects.animation === "ANTI_CLOCK_WISE")
        // Clockwise the top strip runs right, the bottom left, the left up, the right down.
        setRange(topAnimation, topStrip, "x", clockwise ? -rowLength : 0, clockwise ? 0 : -rowLength,
                 calScrollSpeed(width))
        setRange(bottomAnimation, bottomStrip, "x", clockwise ? 0 : -rowLength,
                 clockwise ? -rowLength : 0, calScrollSpeed(width))
        setRange(leftAnimation, leftStrip, "y", clockwise ? 0 : -columnLength,
                 clockwise ? -columnLength : 0, calScrollSpeed(height))
        setRange(rightAnimation, rightStrip, "y", clockwise ? -columnLength : 0,
                 clockwise ? 0 : -columnLength, calScrollSpeed(height))
        topStrip.visible = true
        bottomStrip.visible = true
        leftStrip.visible = true
        rightStrip.visible = true
        for (var i = 0; i < stripAnimations.length; ++i)
            stripAnimations[i].restart()
    }

    function setRange(animation, strip, axis, from, to, duration) {
        animation.from = from
        animation.to = to
        animation.duration = duration
        strip[axis] = from
        strip.count = 1
    }

    function pause() {
        for (var i = 0; i < stripAnimations.length; ++i)
            stripAnimations[i].pause()
    }

    function resume() {
        for (var i = 0; i < stripAnimations.length; ++i)
            stripAnimations[i].resume()
    }

    // One frame tick of a strip moving along x: whole pixels when the speed reaches one pixel
    // per tick, else 0.01 on most ticks and the rest of a pixel every k-th tick.
    function setXPixel(target, animation) {
        target.x = nextPosition(target, target.x, animation)
    }

    function setYpixel(target, animation) {
        target.y = nextPosition(target, target.y, animation)
    }

    function nextPosition(target, position, animation) {
        var direction = animation.to >= animation.from ? 1 : -1
        var m = speedbyPix / 60
        if (m >= 1) {
            position += Math.floor(m) * direction
        } else {
            var k = Math.floor(1 / m)
            var step = (target.count % k !== 0) ? 0.01 : 1 - (k - 1) * 0.01
            position += step * direction
            target.count = target.count >= k * 10000 ? 1 : target.count + 1
        }
        var low = Math.min(animation.from, animation.to)
        var high = Math.max(animation.from, animation.to)
        if (position > high || position < low)
            position = animation.from
        return position
    }
}
