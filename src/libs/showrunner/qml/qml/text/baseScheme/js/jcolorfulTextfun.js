.pragma library
.import "jtexthandle.js" as TextHandle

// Helpers of the colourful text widget: record defaults, text attributes, cutting static text
// to its area, the gradient stops and the plan of a scrolling row.

// Fills in what the record leaves out: paragraph attributes (centred vertically, left, no
// spacing), no offset, a colourful fill, and scrolling.
function applyDefaults(content) {
    if (!content.paragraphAttributes)
        content.paragraphAttributes = { verticalAlignment: "CENTER", horizontalAlignment: "LEFT",
                                        lineSpacing: 0, letterSpacing: 0 }
    if (!content.offset)
        content.offset = { x: 0, y: 0 }
    if (!content.textAttributes)
        content.textAttributes = {}
    if (content.textAttributes.colorfulEnable === undefined)
        content.textAttributes.colorfulEnable = true
    if (content.type === undefined || content.type === null || content.type === "")
        content.type = "SCROLL"
    return content
}

// The six stops of a gradient of up to six colours: 0, then k / (n - 1) - 0.001 for the
// middle ones, then 1; a stop without a colour lies at 1 and is transparent.
function gradientStops(colors) {
    var list = colors ? colors : []
    var n = list.length
    var stops = []
    for (var i = 0; i < 6; ++i) {
        if (i >= n) {
            stops.push({ position: 1, color: "transparent" })
            continue
        }
        var position = i === 0 ? 0 : (i === 5 ? 1 : i / (n - 1) - 0.001)
        stops.push({ position: position, color: list[i] })
    }
    return stops
}

function isItalic(style) {
    return style === "ITALIC" || style === "BOLD_ITALIC"
}

function isBold(style) {
    return style === "BOLD" || style === "BOLD_ITALIC"
}

// The font, colour and alignment of the text; for one-line (scrolling) text nothing more. For
// static and typed text also the fixed line height, word wrapping and the width: the text's
// own width, or the area's when it is wider (then cut to the area's height); a narrower text
// is anchored right or centred as its alignment says.
function setTextAttr(textObj, content, text, area, oneLine) {
    var attributes = content.textAttributes
    var font = attributes.font ? attributes.font : {}
    var paragraph = content.paragraphAttributes
    var size = Number(font.size) > 0 ? Number(font.size) : 16
    var families = font.family
    textObj.font.italic = isItalic(font.style)
    textObj.font.bold = isBold(font.style)
    textObj.pixelSize = size
    textObj.font.family = TextHandle.getFontFamilyName(Array.isArray(families) ? families[0]
                                                                              : families)
    textObj.font.underline = font.isUnderline === true
    textObj.font.letterSpacing = Number(attributes.letterSpacing) || 0
    textObj.text = text
    textObj.color = attributes.textColor ? attributes.textColor : "#ffffff"
    textObj.verticalAlignment = TextHandle.getVAlignment(paragraph.verticalAlignment)
    if (oneLine)
        return
    textObj.lineHeightMode = 1          // Text.FixedHeight
    textObj.lineHeight = (Number(paragraph.lineSpacing) || 0) + size
    textObj.wrapMode = 0                // Text.NoWrap, to read the text's own width
    var natural = textObj.contentWidth
    textObj.wrapMode = 1                // Text.WordWrap
    textObj.horizontalAlignment = TextHandle.getHAlignment(paragraph.horizontalAlignment)
    if (natural > area.width) {
        textObj.width = area.width
        if (textObj.contentHeight > area.height)
            cutToFit(textObj, text, area, size)
    } else {
        textObj.width = natural
        if (paragraph.horizontalAlignment === "RIGHT")
            textObj.x = area.width - natural
        else if (paragraph.horizontalAlignment === "CENTER")
            textObj.x = (area.width - natural) / 2
    }
}

// Static text cut to its area: A characters a line, B lines. Without a whole line, no wrapping
// and as many characters as stay narrower than the area; otherwise A * B characters, fewer
// while too high, more while it fits; the last character added is dropped.
function cutToFit(textObj, text, area, pixelSize) {
    var perLine = Math.floor(area.width / pixelSize)
    var lines = textObj.lineHeight > 0 ? Math.floor(area.height / textObj.lineHeight) : 0
    var n
    if (lines === 0) {
        textObj.wrapMode = 0
        n = 0
        do {
            ++n
            textObj.text = text.substring(0, n)
        } while (n < text.length && textObj.contentWidth < area.width)
        textObj.text = text.substring(0, Math.max(0, n - 1))
        return
    }
    n = Math.min(text.length, perLine * lines)
    textObj.text = text.substring(0, n)
    if (textObj.contentHeight > area.height) {
        while (n > 0 && textObj.contentHeight > area.height) {
            --n
            textObj.text = text.substring(0, n)
        }
        return
    }
    while (n < text.length && textObj.contentHeight <= area.height) {
        ++n
        textObj.text = text.substring(0, n)
    }
    if (textObj.contentHeight > area.height)
        textObj.text = text.substring(0, n - 1)
}

// The plan of a scrolling row: copies, spacing, the two stages and the end position of the
// first pass. `layerWidth` is the area's width, `textWidth` the text element's width, `L` the
// text's content width, `S` the speed in pixels per second.
function scrollPlan(effects, layerWidth, textWidth, L, S) {
    var headTail = effects && effects.isHeadTail === true
    var spacing = headTail ? TextHandle.spacingOf(effects.headTailSpacing) : 0
    var copies = 1
    if (headTail)
        copies = textWidth <= layerWidth ? 2 + Math.floor(layerWidth / textWidth) : 2
    var plan = { copies: copies, spacing: spacing, headTail: headTail,
                 rowWidth: copies * textWidth + (copies - 1) * spacing }
    var duration = Math.ceil((L + layerWidth + spacing) * 1000 / S)
    if (effects && effects.animation === "MARQUEE_LEFT") {
        plan.direction = "LEFT"
        plan.firstFrom = layerWidth
        plan.firstTo = -(L + spacing)
        plan.secondFrom = 0
        plan.secondTo = -(L + spacing)
        plan.endPosition = -textWidth
    } else {
        var total = copies * L + spacing * (copies - 1)
        plan.direction = "RIGHT"
        plan.firstFrom = -total
        plan.firstTo = -total + layerWidth + L + spacing
        plan.secondFrom = layerWidth - total
        plan.secondTo = plan.firstTo
        plan.endPosition = -total + textWidth + layerWidth
    }
    plan.firstDuration = duration
    plan.secondDuration = Math.ceil((L + spacing) * 1000 / S)
    // The row wraps between the second stage's ends, or the first's without head-to-tail.
    plan.wrapFrom = headTail ? plan.secondFrom : plan.firstFrom
    plan.wrapTo = headTail ? plan.secondTo : plan.firstTo
    return plan
}
