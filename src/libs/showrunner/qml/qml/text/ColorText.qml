import QtQuick
import "../base"
import Qt5Compat.GraphicalEffects
import "baseScheme/com"
import "baseScheme/js/fold.js" as Fold
import "baseScheme/js/jcolorfulTextfun.js" as Colorful
import "baseScheme/js/jtexthandle.js" as TextHandle
import "baseScheme/js/protocolhelper.js" as Protocol

// A colourful text widget: one text in one format, filled with a gradient or a picture instead
// of a flat colour, optionally outlined by a glow, shown statically (optionally blinking),
// typed out one character at a time, or scrolled sideways. A scroll reports the end of its
// first pass; the widget has no sendFinished.
BaseMedia {
    id: colorText

    property var content
    property bool isMovable: false
    property bool isTextEmpty: false
    property bool hasSentFinished: false
    property real endPosition: 0
    property string scrollDirection: "LEFT"
    // The blink or typing timer.
    property var timerObj: null
    property var textObj: null
    property var rowObj: null
    property var moveObj: null
    property var colorLayer: null
    property var textLayer: null
    property var fold: null
    property bool isScroll: false
    property bool isStatic: false
    property bool isObo: false

    visible: false

    Rectangle {
        id: area
        objectName: "colorTextArea"
        anchors.fill: parent
        color: "#00000000"
    }

    // Measures the scrolling text.
    LumoText {
        id: probeText
        visible: false
    }

    Component {
        id: layerComponent
        Rectangle {
            color: "#00000000"
        }
    }

    Component {
        id: itemComponent
        Item {}
    }

    Component {
        id: textComponent
        LumoText {
            objectName: "colorTextText"
        }
    }

    Component {
        id: rowComponent
        LumoRow {
            objectName: "colorTextRow"
        }
    }

    Component {
        id: moveComponent
        ComMoveAnima {}
    }

    Component {
        id: viewComponent
        ShaderEffectSource {
            visible: false
            hideSource: true
            live: true
            format: ShaderEffectSource.RGBA
        }
    }

    Component {
        id: gradientComponent
        ComFColorBK {
            visible: false
        }
    }

    Component {
        id: textureComponent
        ComTextureBk {
            visible: false
        }
    }

    Component {
        id: maskComponent
        ShaderEffect {
            objectName: "colorTextMask"
            property var source
            property var maskSource
            fragmentShader: "baseScheme/effect/glsl/qsb/texturebk.frag.qsb"
        }
    }

    Component {
        id: glowComponent
        Glow {
            objectName: "colorTextGlow"
        }
    }

    Component {
        id: twinkleComponent
        ComTwinkleTimer {}
    }

    Component {
        id: typingComponent
        ComOBOTimer {}
    }

    Component.onCompleted: init()

    function init() {
        readRecord()
        readMetadata()
        content = metadata && metadata.content ? metadata.content : {}
        if (content.content === undefined || content.content === null || content.content === "") {
            isTextEmpty = true
            console.log("metadataContent.content is empty")
            return
        }
        Colorful.applyDefaults(content)
        isScroll = Protocol.isScorllType(content.type)
        isStatic = Protocol.isStaticType(content.type)
        isObo = content.type === "OBO"
        isMovable = !isStatic
        var text = String(content.content)
        if (isScroll)
            text = text.replace(/\r\n/g, " ")

        if (!Protocol.isFold(widget.fold)) {
            area.color = widget.backgroundColor ? widget.backgroundColor : "#00000000"
            buildUnfolded(text)
        } else {
            buildFolded(text)
        }

        if (isStatic && content.twinkleAttributes && content.twinkleAttributes.enable === true)
            timerObj = twinkleComponent.createObject(colorText, { target: colorText })
        if (isObo && textObj) {
            anchorTyping()
            timerObj = typingComponent.createObject(colorText, { target: textObj })
        }
    }

    function buildUnfolded(text) {
        colorLayer = layerComponent.createObject(colorText, { width: width, height: height })
        colorLayer.objectName = "colorLayer"
        textLayer = itemComponent.createObject(colorLayer, { width: width, height: height })
        var offset = content.offset
        if (isScroll) {
            creatMoveText(textLayer, text)
            if (rowObj)
                rowObj.xChanged.connect(checkScrollEnd)
        } else {
            textObj = textComponent.createObject(textLayer, { height: textLayer.height })
            Colorful.setTextAttr(textObj, content, text, { width: width, height: height }, false)
            textObj.onSetText()
            textLayer.x += Number(offset.x) || 0
        }
        textLayer.y += Number(offset.y) || 0
        var attributes = content.textAttributes
        if (attributes.colorfulEnable === true) {
            colorLayer.y += Number(offset.y) || 0
            makeFill(colorLayer, textLayer)
        }
        if (attributes.strokeEnable === true)
            makeGlow(colorLayer)
    }

    function buildFolded(text) {
        colorLayer = layerComponent.createObject(colorText)
        colorLayer.objectName = "colorLayer"
        fold = Fold.createFoldObj(colorLayer, widget.fold)
        var strip = fold.textRect
        colorLayer.width = strip.width
        colorLayer.height = strip.height
        textLayer = strip
        if (isScroll) {
            creatMoveText(strip, text)
            return
        }
        textObj = textComponent.createObject(strip, { height: strip.height })
        Colorful.setTextAttr(textObj, content, text, { width: strip.width, height: strip.height },
                             false)
        textObj.onSetText()
        if (content.textAttributes.colorfulEnable === true)
            makeFill(colorLayer, strip)
        if (content.textAttributes.strokeEnable === true)
            makeGlow(colorLayer)
        Fold.creatFoldView(colorText, fold.lays, colorLayer,
                           widget.backgroundColor ? widget.backgroundColor : "#00000000",
                           Number(content.offset.y) || 0)
    }

    // The fill drawn through the text: a view of the text layer (which it hides) as the mask.
    function makeFill(layer, source) {
        try {
            var effects = content.textAttributes.effects ? content.textAttributes.effects : {}
            var view = viewComponent.createObject(layer, { width: source.width,
                                                           height: source.height,
                                                           sourceItem: source })
            var fill
            if (Protocol.isTextureEffect(effects.type))
                fill = textureComponent.createObject(layer, {
                    width: view.width, height: view.height,
                    texturePath: effects.TempTexturePath ? String(effects.TempTexturePath) : "" })
            else
                fill = gradientComponent.createObject(layer, {
                    width: view.width, height: view.height, effectType: effects.type,
                    colors: effects.colors ? effects.colors : [] })
            var fillView = viewComponent.createObject(layer, { width: view.width,
                                                               height: view.height,
                                                               sourceItem: fill })
            fill.visible = true
            maskComponent.createObject(layer, { width: view.width, height: view.height,
                                                source: fillView, maskSource: view })
        } catch (error) {
            console.log("colorful texture   err =" + error)
        }
    }

    function makeGlow(layer) {
        var attributes = content.textAttributes
        var strokeWidth = Number(attributes.strokeWidth) || 0
        glowComponent.createObject(colorText, {
            x: layer.x, y: layer.y, width: layer.width, height: layer.height, source: layer,
            color: attributes.strokeColor ? attributes.strokeColor : "#000000",
            radius: strokeWidth, samples: 2 * strokeWidth, spread: 0.9
        })
    }

    // A stepping row centred vertically in the layer, moved by whole pixels per frame tick.
    function creatMoveText(layer, text) {
        Colorful.setTextAttr(probeText, content, text, { width: layer.width, height: layer.height },
                             true)
        // Whole pixels, so that the row's wrap points and the end of the first pass agree.
        var L = Math.ceil(probeText.contentWidth)
        var effects = content.scrollAttributes && content.scrollAttributes.effects
                ? content.scrollAttributes.effects : {}
        var S = TextHandle.getSpeedByPix(effects)
        var textWidth = L
        var plan = Colorful.scrollPlan(effects, layer.width, textWidth, L, S)
        rowObj = rowComponent.createObject(layer, { spacing: plan.spacing })
        for (var i = 0; i < plan.copies; ++i) {
            var copy = textComponent.createObject(rowObj, { width: textWidth,
                                                            height: layer.height })
            Colorful.setTextAttr(copy, content, text, { width: layer.width, height: layer.height },
                                 true)
            copy.onSetText()
            if (i === 0)
                textObj = copy
        }
        rowObj.width = plan.rowWidth
        rowObj.height = layer.height
        rowObj.y = (layer.height - rowObj.height) / 2
        rowObj.speedByPixel = S
        rowObj.scrollDirection = plan.direction
        rowObj.firstFrom = Math.trunc(plan.firstFrom)
        rowObj.secondFrom = Math.trunc(plan.wrapFrom)
        rowObj.secondTo = Math.trunc(plan.wrapTo)
        scrollDirection = plan.direction
        endPosition = plan.endPosition
        hasSentFinished = true      // putting the row at its start is no pass
        rowObj.x = plan.firstFrom
        hasSentFinished = false
        moveObj = moveComponent.createObject(colorText, { moveInfo: {
            movetarget: rowObj, mtype: "xsharp",
            firstFrom: plan.firstFrom, firstTo: plan.firstTo, firstDuration: plan.firstDuration,
            firstLoop: plan.headTail ? 1 : -1,
            secondFrom: plan.secondFrom, secondTo: plan.secondTo,
            secondDuration: plan.secondDuration, secondLoop: plan.headTail ? -1 : 0
        } })
    }

    function checkScrollEnd() {
        if (hasSentFinished || !rowObj)
            return
        var x = rowObj.x
        var done = scrollDirection === "LEFT" ? x <= endPosition : x >= endPosition
        if (!done)
            return
        console.log("ColorText scroll finished - emitting signal, rowObj.x:" + x + " endPosition:"
                    + endPosition + " direction:" + scrollDirection)
        hasSentFinished = true
        baseMediaFinished("ColorText scroll finished")
    }

    // Typed text grows from the left and top of the place the whole text takes.
    function anchorTyping() {
        var paragraph = content.paragraphAttributes
        var areaWidth = textLayer.width
        var areaHeight = textLayer.height
        var w = textObj.contentWidth
        var h = textObj.contentHeight
        if (paragraph.horizontalAlignment === "RIGHT")
            textObj.x = areaWidth - w
        else if (paragraph.horizontalAlignment === "CENTER")
            textObj.x = (areaWidth - w) / 2
        else
            textObj.x = 0
        if (paragraph.verticalAlignment === "BOTTOM")
            textObj.y = areaHeight - h
        else if (paragraph.verticalAlignment === "CENTER")
            textObj.y = (areaHeight - h) / 2
        else
            textObj.y = 0
        textObj.width = w
        textObj.height = h
        textObj.horizontalAlignment = Text.AlignLeft
        textObj.verticalAlignment = Text.AlignTop
    }

    function play() {
        console.log("ColorText play ")
        if (isTextEmpty)
            baseMediaError("text content is null!")
        baseMediaPrePared("ColorText.qml id:" + objectName)
        baseMediaStart("ColorText.qml id:" + objectName)
    }

    function setVisible(v) {
        console.log("ColorText visiable =:" + v)
        colorText.visible = v
        if (timerObj && !timerObj.running)
            timerObj.start()
        if (isScroll && moveObj)
            moveObj.start()
    }

    function restart() {
        console.log("ColorText restart ")
        var message = "ColorText:restart "
        if (isObo && textObj && timerObj) {
            var full = timerObj.fullText
            timerObj.stop()
            timerObj.destroy()
            textObj.text = full
            timerObj = typingComponent.createObject(colorText, { target: textObj })
            timerObj.start()
            message += "OBO"
        } else if (isScroll && rowObj && moveObj) {
            hasSentFinished = true
            rowObj.restart()
            hasSentFinished = false
            moveObj.restart()
            message += "SCROLL"
        }
        hasSentFinished = false
        baseMediaRestart(message)
    }

    function pause() {
        console.log("ColorText pause ")
        if (timerObj && timerObj.running)
            timerObj.stop()
        if (moveObj)
            moveObj.pause()
    }

    function stop() {
        console.log("ColorText stop ")
        if (timerObj && timerObj.running)
            timerObj.stop()
        if (moveObj)
            moveObj.stop()
    }

    function resume() {
        console.log("ColorText resume ")
        if (timerObj && !timerObj.running && !(isObo && timerObj.complete))
            timerObj.start()
        if (moveObj)
            moveObj.resume()
    }
}
