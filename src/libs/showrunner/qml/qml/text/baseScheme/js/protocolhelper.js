.pragma library

// Shared vocabulary of the scene's records: platform roads, record predicates, layout texts,
// file URLs and the helper object the scripts reach native services through.

var _helper = null

// The native helper object (QmlCallQtProvider), made on first use and kept for the engine.
function helper() {
    if (_helper === null) {
        _helper = Qt.createQmlObject(
                    "import com.lumo.qmlCallQtCommon 1.0; QmlCallQtProvider {}",
                    Qt.application, "protocolhelper")
    }
    return _helper
}

function isAndroid() {
    return Qt.platform.os === "android"
}

// Desktop systems share one road at every platform choice of the scene: element fonts come
// from the helper object, no soft-bold pass, video through the media kit.
function isWindowsRoad() {
    return Qt.platform.os === "windows" || Qt.platform.os === "linux"
}

function isScorllType(type) {
    return type === 1 || type === "SCROLL"
}

function isStaticType(type) {
    return type === 2 || type === "STATIC"
}

function isFold(fold) {
    return fold !== undefined && fold !== null && fold.enable === true
}

function isTextureEffect(effect) {
    return effect === 0 || effect === "TEXTURE"
}

function isHorizontalEffect(effect) {
    return effect === 1 || effect === "GRADIENT_HORIZONTAL"
}

function isVerticalEffect(effect) {
    return effect === 2 || effect === "GRADIENT_VERTICAL"
}

function isObliqueEffect(effect) {
    return effect === 3 || effect === "GRADIENT_OBLIQUE"
}

// A layout text of a task or region: a number followed by "%" is that share of the parent's
// length; a plain number is pixels.
function layoutLength(text, parentLength) {
    var value = String(text).trim()
    if (value.length > 0 && value.charAt(value.length - 1) === "%") {
        return parseFloat(value.substring(0, value.length - 1)) / 100 * parentLength
    }
    var pixels = parseFloat(value)
    return isNaN(pixels) ? 0 : pixels
}

// The URL of a local file, as QUrl::fromLocalFile builds it: characters that would end the
// path or start an escape ("%", "#", "?") and spaces are percent-encoded; "//host/share"
// names a host, "C:/..." a drive, a relative path stays relative.
function localFileUrl(path) {
    var text = (path === undefined || path === null) ? "" : String(path)
    if (text.length === 0)
        return ""
    var encoded = ""
    for (var i = 0; i < text.length; ++i) {
        var c = text.charAt(i)
        if (c === "%")
            encoded += "%25"
        else if (c === "#")
            encoded += "%23"
        else if (c === "?")
            encoded += "%3F"
        else if (c === " ")
            encoded += "%20"
        else
            encoded += c
    }
    if (encoded.substring(0, 2) === "//")
        return "file:" + encoded
    if (encoded.charAt(0) === "/")
        return "file://" + encoded
    if (/^[A-Za-z]:/.test(encoded))
        return "file:///" + encoded
    return "file:" + encoded
}
