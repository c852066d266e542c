.pragma library
.import "jtexthandle.js" as TextHandle

// Rich text (paragraphs of lines of segments, each segment in a character format of the format
// map) as HTML for the scene's rich-text engine, and the paginator that cuts it into pages that
// fit a box, measuring with a hidden rich-text element.

// Characters that must not begin a page.
var punctuation = ["\u3002", "\uFF1F", "\uFF01", "\uFF0C", "\u3001", "\uFF1B", "\uFF1A",
                   "\u201C", "\u201D", "\u2018", "\u2019", "|"]
// The same for very large characters, which also keep the ideographic space.
var largePunctuation = punctuation.concat(["\u3000"])

// A page of HTML; width and height stay 0.
function Page(htmltext) {
    this.width = 0
    this.height = 0
    this.htmltext = htmltext === undefined ? "" : htmltext
}

// The line-height factor of a paragraph: "1" without extra line spacing, else 1 + spacing / 30
// with two decimals.
function lineFactor(paragraph) {
    var spacing = Number(paragraph.lineSpacing)
    if (!(spacing > 0))
        return "1"
    return (1 + spacing / 30).toFixed(2)
}

// Values of a record go into the HTML only in their own form: a colour as "#RRGGBB",
// "#AARRGGBB" or a colour name, a size or a spacing as a number, an alignment as one of
// "LEFT", "CENTER" and "RIGHT"; any other value is dropped, with a log line the first time it
// is seen. The font family is written as an escaped text.
var alignments = ["LEFT", "CENTER", "RIGHT"]
var reportedValues = {}
var reportedCount = 0
var maxReported = 256

function isAbsent(value) {
    return value === undefined || value === null || value === ""
}

// Logs, once per kind and value (and for the first few hundred of them), that a value of a
// record was dropped; answers undefined.
function dropped(what, value) {
    var text = String(value)
    if (text.length > 64)
        text = text.substring(0, 64) + "\u2026 (" + text.length + " characters)"
    var key = what + "\n" + text
    if (reportedCount < maxReported && !reportedValues.hasOwnProperty(key)) {
        reportedValues[key] = true
        ++reportedCount
        console.warn("rich text: the " + what + " " + text + " is not one, dropped")
    }
    return undefined
}

// The colour as written, or undefined.
function colourOf(value, what) {
    if (isAbsent(value))
        return undefined
    if (typeof value === "string") {
        if (/^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/.test(value))
            return value
        if (/^[A-Za-z]+$/.test(value)) {
            try {
                Qt.color(value)
                return value
            } catch (e) {
            }
        }
    }
    return dropped(what, value)
}

// The number as written, or undefined.
function numberOf(value, what) {
    if (isAbsent(value))
        return undefined
    if ((typeof value === "number" && isFinite(value))
            || (typeof value === "string" && /^-?[0-9]+(\.[0-9]+)?$/.test(value)))
        return value
    return dropped(what, value)
}

// The alignment name, or "" (the engine's default) for none of the three.
function alignmentOf(value) {
    if (alignments.indexOf(value) >= 0)
        return value
    if (!isAbsent(value))
        dropped("alignment", value)
    return ""
}

// `text` inside a quoted CSS text inside a quoted HTML attribute: control characters left
// out, the CSS quote and escape escaped, then the HTML characters.
function cssText(text) {
    return String(text).replace(/[\u0000-\u001F\u007F]/g, "").replace(/\\/g, "\\\\")
                       .replace(/'/g, "\\'").replace(/&/g, "&amp;").replace(/</g, "&lt;")
                       .replace(/>/g, "&gt;").replace(/"/g, "&quot;")
}

function getParagHtmlHead(paragraph) {
    var factor = lineFactor(paragraph)
    var margin = paragraph.mediaType === "RSS" ? "margin:0" : "margin:" + factor
    var letterSpacing = numberOf(paragraph.letterSpacing, "letter spacing")
    return "<p style=\"" + margin + ";line-height:" + factor + ";letter-spacing:"
            + (letterSpacing === undefined ? 0 : letterSpacing) + "px;white-space:pre-wrap;\"  align = \""
            + alignmentOf(paragraph.horizontalAlignment) + "\">"
}

function getParagraphHtml(paragraph, text) {
    return getParagHtmlHead(paragraph) + text + "</p>"
}

// Segment text as HTML: the characters that would open markup or end an attribute are escaped
// (texts come from the network too), then every whitespace character becomes "&#32;".
function htmlContent(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                       .replace(/"/g, "&quot;").replace(/\s/g, "&#32;")
}

// A span of text already made HTML (htmlContent) in a character format.
function spanOf(attributes, html) {
    var format = attributes ? attributes : {}
    var font = format.font ? format.font : {}
    var text = html
    if (font.isUnderline === true && text !== "&#32;")
        text = "<u>" + text + "</u>"
    if (font.style === "BOLD" || font.style === "BOLD_ITALIC")
        text = "<b>" + text + "</b>"
    if (font.style === "ITALIC" || font.style === "BOLD_ITALIC")
        text = "<i>" + text + "</i>"
    var style = ""
    var background = colourOf(format.backgroundColor, "background colour")
    if (background !== undefined)
        style += "background-color:" + background + "; "
    var colour = colourOf(format.textColor, "text colour")
    if (colour !== undefined)
        style += "color:" + colour + ";"
    style += "font-family:'" + cssText(TextHandle.getHtmlFontFamilyName(font.family)) + "';"
    var size = numberOf(font.size, "font size")
    if (size !== undefined)
        style += "font-size:" + size + "px"
    return "<span style=\"" + style + "\">" + text + "</span>"
}

function getSpanHtml(attributes, text) {
    return spanOf(attributes, htmlContent(text))
}

function contentOf(segment) {
    return segment.content === undefined || segment.content === null ? "" : String(segment.content)
}

// A line's spans; an empty segment becomes one space.
function lineHtml(line, attr) {
    var html = ""
    var segs = line && line.segs ? line.segs : []
    for (var i = 0; i < segs.length; ++i) {
        var content = contentOf(segs[i])
        html += spanOf(attr[segs[i].attributeKey], content.length === 0 ? "&#32;" : htmlContent(content))
    }
    return html
}

// The whole text as one HTML text. The one-line form (left and right marquees) puts every line
// of every paragraph into the first paragraph; otherwise each paragraph, marked with the media
// type, holds its lines separated by "<br>".
function getHtmltext(parags, attr, isOneline, mediaType) {
    if (!parags || parags.length === 0)
        return ""
    var i, j
    if (isOneline) {
        var one = getParagHtmlHead(parags[0])
        for (i = 0; i < parags.length; ++i) {
            var lines = parags[i].lines ? parags[i].lines : []
            for (j = 0; j < lines.length; ++j)
                one += lineHtml(lines[j], attr)
        }
        return one + "</p>"
    }
    var html = ""
    for (i = 0; i < parags.length; ++i) {
        var paragraph = parags[i]
        paragraph.mediaType = mediaType
        var parts = []
        var paragraphLines = paragraph.lines ? paragraph.lines : []
        for (j = 0; j < paragraphLines.length; ++j)
            parts.push(lineHtml(paragraphLines[j], attr))
        html += getParagHtmlHead(paragraph) + parts.join("<br>") + "</p>"
    }
    return html
}

// A line whose only segment holds one space or nothing.
function isEmptyLine(line) {
    if (!line.segs || line.segs.length !== 1)
        return false
    var content = contentOf(line.segs[0])
    return content === "" || content === " "
}

// The format with the largest "size" among the segments that hold more than blanks (the first
// one found at that size), or null.
function largestFormat(paragraphs, attrMap) {
    var best = null
    var bestSize = -1
    for (var i = 0; paragraphs && i < paragraphs.length; ++i) {
        var lines = paragraphs[i].lines ? paragraphs[i].lines : []
        for (var j = 0; j < lines.length; ++j) {
            var segs = lines[j].segs ? lines[j].segs : []
            for (var k = 0; k < segs.length; ++k) {
                if (contentOf(segs[k]).trim().length === 0)
                    continue
                var format = attrMap ? attrMap[segs[k].attributeKey] : undefined
                if (!format || !format.font)
                    continue
                var size = Number(format.font.size)
                if (size > bestSize) {
                    best = format
                    bestSize = size
                }
            }
        }
    }
    return best
}

// The font a format draws with on a text element.
function fontOf(format) {
    var font = format.font ? format.font : {}
    var families = font.family
    return {
        family: TextHandle.getFontFamilyName(Array.isArray(families) ? families[0] : families),
        pixelSize: Number(font.size) > 0 ? Number(font.size) : 16,
        bold: font.style === "BOLD" || font.style === "BOLD_ITALIC",
        italic: font.style === "ITALIC" || font.style === "BOLD_ITALIC"
    }
}

// The paginator: `textObj` is a rich-text element whose width and wrapping the caller has set;
// each measure lays out the page's HTML in it and reads its content height.
function PagesText(paragraphs, attrs, textObj, pageWidth, pageHeight, mediaType) {
    this.paragraphs = paragraphs ? paragraphs : []
    this.attrs = attrs ? attrs : {}
    this.textObj = textObj
    this.pageWidth = pageWidth
    this.pageHeight = pageHeight
    this.mediaType = mediaType === undefined ? "Rich" : mediaType
    this.singleLine = paragraphs !== undefined && paragraphs !== null && paragraphs.singleLine === true
    this.pages = []
    this.current = ""
    this.head = ""
}

PagesText.prototype.measure = function (html) {
    this.textObj.text = html
    return this.textObj.contentHeight
}

PagesText.prototype.heightWith = function (format, text) {
    return this.measure(this.current + getSpanHtml(format, text) + "</p>")
}

PagesText.prototype.finishPage = function () {
    this.current += "</p>"
    this.pages.push(new Page(this.current))
    this.current = this.head
}

// Drops the paragraph head the page ends with, if it does.
PagesText.prototype.dropTrailingHead = function () {
    var at = this.current.lastIndexOf("<p style")
    if (at >= 0 && this.current.substring(at) === this.head)
        this.current = this.current.substring(0, at)
}

PagesText.prototype.getPages = function () {
    var paragraphs = this.paragraphs
    for (var i = 0; i < paragraphs.length; ++i) {
        var paragraph = paragraphs[i]
        paragraph.mediaType = this.mediaType
        var lines = paragraph.lines
        if (!lines || lines.length === 0) {
            console.warn("no line in paragraph!")
            continue
        }
        this.head = getParagHtmlHead(paragraph)
        this.current += this.head
        for (var j = 0; j < lines.length; ++j)
            this.handleLine(lines[j], i === paragraphs.length - 1 && j === lines.length - 1)
        this.current += "</p>"
    }
    // The page in progress counts when it holds more than empty paragraphs.
    var rest = this.current.replace(/<p style="[^"]*"  align = "[^"]*">/g, "").replace(/<\/p>/g, "")
    if (rest.length > 0)
        this.pages.push(new Page(this.current))
    return this.pages
}

PagesText.prototype.handleLine = function (line, isLast) {
    if (!line.segs || line.segs.length === 0)
        return
    if (isEmptyLine(line)) {
        var format = this.attrs[line.segs[0].attributeKey]
        if (format)
            format.backgroundColor = "#00000000"
        var span = spanOf(format, "&#32;")
        if (this.measure(this.current + span + "</p>") > this.pageHeight) {
            var at = this.current.lastIndexOf("<p style")
            if (at >= 0)
                this.current = this.current.substring(0, at)
            this.finishPage()
        }
        this.current += span
        return
    }
    for (var i = 0; i < line.segs.length; ++i)
        this.handleSegment(line.segs[i])
    if (this.current !== this.head) {
        var height = this.measure(this.head + this.current + "</p>")
        if (height > this.pageHeight || isLast)
            this.finishPage()
    }
}

PagesText.prototype.handleSegment = function (segment) {
    var text = contentOf(segment)
    if (text.length === 0)
        return
    var format = this.attrs[segment.attributeKey]
    var height = this.heightWith(format, text)
    if (height > this.pageHeight && !this.singleLine) {
        // Each round moves at least one character or the whole rest to a later page; the bound
        // only guards against a measuring element that never settles.
        for (var round = 0; round < 4 * text.length + 8 && text.length > 0; ++round) {
            text = this.cutFitting(format, text, height - this.pageHeight)
            if (text.length === 0)
                break
            height = this.heightWith(format, text)
            if (height <= this.pageHeight)
                break
        }
    }
    if (text.length > 0)
        this.current += getSpanHtml(format, text)
}

// Puts the part of `text` that fits on the page (which is then finished) and answers the rest.
// `excess` is how much higher than the page the page with the whole text measured.
PagesText.prototype.cutFitting = function (format, text, excess) {
    var onlyHead = this.current === this.head
    var length = text.length
    var alone = this.measure(this.head + getSpanHtml(format, text) + "</p>")
    var n = alone > 0 ? Math.ceil(((alone - excess) / alone) * length) : 0
    n = Math.max(0, Math.min(length, n))
    var fits
    if (this.heightWith(format, text.substring(0, n)) > this.pageHeight) {
        // Too high still: take characters back.
        if (n === 0 && !onlyHead)
            this.dropTrailingHead()
        while (n > 0) {
            --n
            if (n === 0) {
                if (!onlyHead)
                    this.dropTrailingHead()
                break
            }
            if (this.heightWith(format, text.substring(0, n)) <= this.pageHeight)
                break
        }
        fits = n
    } else {
        // It fits: add characters while the page stays below its height; the last character
        // measured goes on, with its predecessor when it is a punctuation mark.
        while (n < length) {
            ++n
            if (this.heightWith(format, text.substring(0, n)) >= this.pageHeight)
                break
        }
        if (n > 0 && punctuation.indexOf(text.charAt(n - 1)) >= 0)
            --n
        fits = Math.max(0, n - 1)
    }
    if (fits > 0) {
        this.current += getSpanHtml(format, text.substring(0, fits))
        this.finishPage()
        return text.substring(fits)
    }
    if (onlyHead)
        return this.takeLarge(format, text)
    this.finishPage()
    return text
}

// Nothing fits on an empty page: the characters of the first row go on it, so that very large
// characters still move on page by page.
PagesText.prototype.takeLarge = function (format, text) {
    var first = this.heightWith(format, text.substring(0, 1))
    var k = 1
    for (var steps = 0; k < text.length && steps < 2 * text.length; ++steps) {
        ++k
        if (this.heightWith(format, text.substring(0, k)) > first)
            break
    }
    if (k < text.length && k > 1 && largePunctuation.indexOf(text.charAt(k)) >= 0)
        --k
    this.current += getSpanHtml(format, text.substring(0, k))
    if (k < text.length)
        this.finishPage()
    return text.substring(k)
}
