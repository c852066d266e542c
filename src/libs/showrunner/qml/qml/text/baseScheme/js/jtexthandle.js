.pragma library
.import "protocolhelper.js" as Protocol

// Text helpers shared by the text widgets: font-family resolution, character formats,
// alignment and scroll-speed conversion.

var fontFamilyTable = {
    "FZKTJW": "FZKai-Z03S",
    "FZFSJW": "FZFangSong-Z02S",
    "FZHTJW": "FZHei-B01S",
    "FZSSJW": "FZShuSong-Z01S",
    "AlibabaPuHui": "Alibaba PuHuiTi 2.0",
    "等线": "DengXian",
    "等线 Light": "DengXian",
    "方正粗黑宋简体": "FZCuHeiSongS-B-GB",
    "方正舒体": "FZShuTi",
    "方正姚体": "FZYaoTi",
    "仿宋": "FangSong",
    "黑体": "SimHei",
    "华文彩云": "STCaiyun",
    "华文仿宋": "STFangsong",
    "华文行楷": "STXingkai",
    "华文琥珀": "STHupo",
    "华文楷体": "STKaiti",
    "华文隶书": "STLiti",
    "华文宋体": "STSong",
    "华文细黑": "STXihei",
    "华文新魏": "STXinwei",
    "华文中宋": "STZhongsong",
    "楷体": "KaiTi",
    "隶书": "LiSu",
    "宋体": "SimSun",
    "微软雅黑": "Microsoft YaHei",
    "微软雅黑 Light": "Microsoft YaHei",
    "新宋体": "NSimSun",
    "幼圆": "YouYuan"
}

var defaultFamily = "Alibaba PuHuiTi 2.0"

function isMissing(value) {
    return value === undefined || value === null || value === ""
            || (Array.isArray(value) && value.length === 0)
}

function tableFamily(name) {
    return fontFamilyTable.hasOwnProperty(name) ? fontFamilyTable[name] : name
}

// Family for a text element, from a record's font name (normally the first of its list).
function getFontFamilyName(family) {
    if (isMissing(family)) {
        console.warn("fontfamily is undefined, set fontfamily = Microsoft YaHei")
        return "Microsoft YaHei"
    }
    if (Protocol.isAndroid() || Protocol.isWindowsRoad()) {
        var name = Protocol.helper().getFontName(String(family))
        if (isMissing(name)) {
            console.log("set default, can not find font:" + family)
            return defaultFamily
        }
        return name
    }
    return tableFamily(String(family))
}

// Family for an HTML span, from a record's whole family list (its names joined by commas).
function getHtmlFontFamilyName(families) {
    if (isMissing(families)) {
        console.warn("fontfamily is undefined, set fontfamily = Microsoft YaHei")
        return defaultFamily
    }
    var text = Array.isArray(families) ? families.join(",") : String(families)
    if (Protocol.isAndroid()) {
        var name = Protocol.helper().getFontName(text)
        return isMissing(name) ? defaultFamily : name
    }
    return tableFamily(text)
}

// The character-format list ("textAttributes") as a map from key to attributes.
function getAttributes(list) {
    var map = {}
    if (!list)
        return map
    for (var i = 0; i < list.length; ++i)
        map[list[i].key] = list[i].attributes
    return map
}

function getHAlignment(text) {
    if (text === "CENTER")
        return Qt.AlignHCenter
    if (text === "LEFT")
        return Qt.AlignLeft
    return Qt.AlignRight
}

function getVAlignment(text) {
    if (text === "CENTER")
        return Qt.AlignVCenter
    if (text === "BOTTOM")
        return Qt.AlignBottom
    return Qt.AlignTop
}

// The painted text item's vertical alignment: VerticalTop 0, VerticalCentern 1,
// VerticalButtom 2.
function getNWVAlignment(text) {
    if (text === "CENTER")
        return 1
    if (text === "BOTTOM")
        return 2
    return 0
}

// Scroll speed in pixels per second. With "speedByPixelEnable" the speed is pixels per second
// (above 0 and at most 500, else 60); otherwise a level 1 to 10 (else 3): 20, 30, then
// (level - 2) * 60.
function getSpeedByPix(effects) {
    var byPixel = effects !== undefined && effects !== null && effects.speedByPixelEnable === true
    var speed = (effects !== undefined && effects !== null) ? Number(effects.speed) : NaN
    if (byPixel) {
        if (isNaN(speed) || speed <= 0 || speed > 500)
            return 60
        return speed
    }
    if (isNaN(speed) || speed < 1 || speed > 10)
        speed = 3
    if (speed === 1)
        return 20
    if (speed === 2)
        return 30
    return (speed - 2) * 60
}

function isOneline(displayStyle) {
    if (!displayStyle || displayStyle.type !== "SCROLL")
        return false
    var effects = displayStyle.scrollAttributes ? displayStyle.scrollAttributes.effects : undefined
    var animation = effects ? effects.animation : undefined
    return animation === "MARQUEE_LEFT" || animation === "MARQUEE_RIGHT"
}

// Rich text with every two- or three-digit "font-size:" in pixels set to 48 px (the soft-bold
// pass of platforms off the desktop road).
function softBoldHtml(text) {
    return String(text).replace(/font-size:\d{2,3}px/g, "font-size:48px")
}

// One frame tick of whole-pixel scrolling ("sharp" stepping) of a position moving left or up
// (`direction` 1) or right or down (-1) at `speed` pixels per second, 60 ticks a second, between
// `secondFrom` and `secondTo` (the repeating stage). Answers {position, count}:
// - at or beyond `secondTo` the position wraps to `secondFrom`, carrying the overshoot and one
//   step (exactly `secondFrom` below one pixel a tick), and moves no further on this tick;
// - from one pixel a tick up, it moves floor(speed / 60) pixels;
// - below, with k = floor(60 / speed), it creeps 0.01 px on ticks whose `count` is not a
//   multiple of k and completes the whole pixel on the others; `count` runs from 1 up to
//   k * 10000 and starts again.
function sharpStep(position, direction, speed, count, secondFrom, secondTo) {
    var m = speed / 60
    var whole = Math.floor(m)
    var beyond = direction > 0 ? position <= secondTo : position >= secondTo
    if (beyond) {
        var overshoot = Math.abs(position - secondTo)
        if (m < 1)
            return { position: secondFrom, count: count }
        return { position: secondFrom - direction * (overshoot + whole), count: count }
    }
    if (m >= 1)
        return { position: position - direction * whole, count: count }
    var k = Math.floor(1 / m)
    var next = count >= k * 10000 ? 1 : count + 1
    if (count % k !== 0)
        return { position: position - direction * 0.01, count: next }
    // The whole pixel is completed exactly, so that the creeping leaves no fraction behind.
    return { position: Math.round(position - direction * (1 - (k - 1) * 0.01)), count: next }
}

// One tick of scrolling in step with music: the rounded animated value when it differs from
// the last one, else a 0.01 px creep in the direction of travel. Answers {position, last}.
function audioStep(position, direction, value, last) {
    var rounded = Math.round(value)
    if (rounded !== last)
        return { position: rounded, last: rounded }
    return { position: position - direction * 0.01, last: last }
}

// The head-to-tail gap in pixels. The record carries it as text ("10"); an empty or missing
// one is 0.
function spacingOf(value) {
    var spacing = Number(value)
    return isNaN(spacing) ? 0 : spacing
}
