.pragma library
.import "protocolhelper.js" as Protocol

// Wall time of a configured zone for the clocks: a UTC offset written like "GMT+08:30", plus an
// hour while the named zone observes daylight saving time. The answer is a Date whose local
// fields read as the zone's wall time.

// The offset of a "gmt" text in milliseconds: the sign after the first three characters, then
// hours, ":" and minutes.
function gmtOffsetMs(gmt) {
    var text = String(gmt === undefined || gmt === null ? "" : gmt)
    var rest = text.substring(3)
    var sign = rest.charAt(0) === "-" ? -1 : 1
    var parts = rest.substring(1).split(":")
    var hours = parseInt(parts[0]) || 0
    var minutes = parts.length > 1 ? (parseInt(parts[1]) || 0) : 0
    return sign * (hours * 3600000 + minutes * 60000)
}

function isDst(zone) {
    if (zone === undefined || zone === null || zone === "")
        return false
    return Protocol.helper().isDstZone(String(zone))
}

// `nowMs`: the instant (epoch milliseconds); `dst`: whether the zone observes daylight saving
// time now.
function zoneTime(nowMs, gmt, dst) {
    var deviceOffsetMs = new Date(nowMs).getTimezoneOffset() * 60000
    return new Date(nowMs + deviceOffsetMs + gmtOffsetMs(gmt) + (dst ? 3600000 : 0))
}
