.pragma library

// Conversions of the sensor widget's readings: each sensor of the service's answer, the key
// of its reading in the template, and how its value is shown.

var sensorKeys = {
    "air_humidity": "$AH", "air_pressure_pa": "$AP", "carbon_ppm_data": "$CO2",
    "pm2point5_ugm3": "$PM2.5", "pm10_ugm3": "$PM10", "temperature": "$t",
    "wind_direction": "$WD", "wind_speed_ms": "$WS", "air_noise_db": "$n",
    "pm100_ugm3": "$PM100", "soil_moisture": "$SH", "soil_temperature": "$ST",
    "soil_ph": "$SPH", "rain_fall": "$RF", "snow_fall": "$SF", "uv_radiation": "$UVR",
    "sunshine_duration": "$SD", "sensor_brightness": "$EL", "negative_oxygen_ion_amount": "$NOIA"
}

var windForceBounds = [0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8, 17.1, 20.7, 24.4, 28.4, 32.6, 36.9,
                       41.1, 46.1, 50.9, 56.0, 61.2]

// The value of a sensor entry ({dataUnit, originValue}): factor times raw value, or null for
// no reading (-1000).
function sensorValue(entry) {
    if (!entry || Number(entry.originValue) === -1000)
        return null
    var factor = parseFloat(String(entry.dataUnit).replace(/[^0-9.eE+-]/g, ""))
    if (isNaN(factor))
        factor = 1
    return factor * Number(entry.originValue)
}

function plain(v) {
    return v.toFixed(1)
}

function temperature(v, reading) {
    var t = Number(reading.type) === 1 ? 32 + 1.8 * v : v
    t += Number(reading.compensation) || 0
    return String(reading.displayBit) === "0" ? t.toFixed(0) : t.toFixed(1)
}

function pressure(v, reading) {
    var divisors = [1000, 100000, 101325, 133.322, 133.322, 98066.5, 100]
    var type = Number(reading.type)
    if (!(type >= 0 && type <= 6) || Math.floor(type) !== type)
        return "--"
    return (v / divisors[type]).toFixed(type === 0 ? 2 : 4)
}

function windSpeed(v, reading) {
    var type = Number(reading.type)
    if (type === 2) {
        for (var force = 0; force < windForceBounds.length; ++force) {
            if (v <= windForceBounds[force])
                return String(force)
        }
        console.log("Rt_media:  value out of range(0.0,61.2],  windMs  = " + v)
        return "--"
    }
    return (type === 1 ? v * 3.6 : v).toFixed(1)
}

function windDirection(v) {
    if (v < 0 || v > 360)
        return "--"
    if (v <= 22.5 || v > 337.5)
        return "北风"
    var names = [[67.5, "东北风"], [112.5, "东风"], [157.5, "东南风"], [202.5, "南风"],
                 [247.5, "西南风"], [292.5, "西风"], [337.5, "西北风"]]
    for (var i = 0; i < names.length; ++i) {
        if (v <= names[i][0])
            return names[i][1]
    }
    return "--"
}

// The shown text of a reading ({key, type, compensation, displayBit}) for value v (null: none).
function convert(reading, v) {
    if (v === null || v === undefined || isNaN(v))
        return "--"
    switch (reading.key) {
    case "$t":
        return temperature(v, reading)
    case "$AP":
        return pressure(v, reading)
    case "$WS":
        return windSpeed(v, reading)
    case "$WD":
        return windDirection(v)
    default:
        return plain(v)
    }
}

// The readings of a template: one per non-empty line, its name before the first "$" and its
// key the "$" and letters after it (a second "$" ends the key); unit, type, compensation and
// display bit from the matching setting of `contents`.
function readings(regular, contents) {
    var list = []
    var lines = String(regular === undefined ? "" : regular).split("\n")
    for (var i = 0; i < lines.length; ++i) {
        var line = lines[i]
        if (line.trim() === "")
            continue
        var at = line.indexOf("$")
        var name = at === -1 ? line : line.substring(0, at)
        var key = at === -1 ? "" : "$" + line.substring(at + 1).split("$")[0]
        var reading = { key: key, name: name, value: "--", unit: "", type: 0, compensation: 0,
                        displayBit: "" }
        for (var c = 0; contents && c < contents.length; ++c) {
            if (contents[c].key === key) {
                reading.unit = contents[c].unit !== undefined ? String(contents[c].unit) : ""
                reading.type = Number(contents[c].type) || 0
                reading.compensation = Number(contents[c].compensation) || 0
                reading.displayBit = contents[c].displayBit
                break
            }
        }
        list.push(reading)
    }
    return list
}
