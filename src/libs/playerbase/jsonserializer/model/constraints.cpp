/*
 * Converts play constraints between their structs and nlohmann JSON: time windows with a cron
 * rule, schedule constraints with priority, duration, repeat and fence settings, and geofences
 * made of a circle, a polygon or an administrative keyword. Most members pass through plain bind
 * reads. The schedule constraint's duration and fence type can arrive as numbers or as text, so
 * they go through the local helpers first. The fence and info records also get out-of-line
 * defaulted special members ahead of the converters.
 */
#include "playerbase/jsonserializer/model/constraints.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <common/spdlogger.h>

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using nlohmann::json;

// The special members are defined here, out of line, so that the library exports them for the
// playback library's fixed-point play. All of them act member by member.

FixedPoint& FixedPoint::operator=(const FixedPoint& other) = default;
FixedPoint& FixedPoint::operator=(FixedPoint&& other) noexcept = default;

CircleFence::CircleFence() = default;
CircleFence::CircleFence(const CircleFence& other) = default;
CircleFence::CircleFence(CircleFence&& other) noexcept = default;
CircleFence& CircleFence::operator=(const CircleFence& other) = default;
CircleFence& CircleFence::operator=(CircleFence&& other) noexcept = default;
CircleFence::~CircleFence() = default;

PolygonFence::PolygonFence() = default;
PolygonFence::PolygonFence(const PolygonFence& other) = default;
PolygonFence::PolygonFence(PolygonFence&& other) noexcept = default;
PolygonFence& PolygonFence::operator=(const PolygonFence& other) = default;
PolygonFence& PolygonFence::operator=(PolygonFence&& other) noexcept = default;
PolygonFence::~PolygonFence() = default;

AdministrationFence::AdministrationFence() = default;
AdministrationFence::AdministrationFence(const AdministrationFence& other) = default;
AdministrationFence::AdministrationFence(AdministrationFence&& other) noexcept = default;
AdministrationFence& AdministrationFence::operator=(const AdministrationFence& other) = default;
AdministrationFence& AdministrationFence::operator=(AdministrationFence&& other) noexcept = default;
AdministrationFence::~AdministrationFence() = default;

GeofenceInfo::GeofenceInfo() = default;
GeofenceInfo::GeofenceInfo(const GeofenceInfo& other) = default;
GeofenceInfo::GeofenceInfo(GeofenceInfo&& other) noexcept = default;
GeofenceInfo& GeofenceInfo::operator=(const GeofenceInfo& other) = default;
GeofenceInfo& GeofenceInfo::operator=(GeofenceInfo&& other) noexcept = default;
GeofenceInfo::~GeofenceInfo() = default;

FixedPointInfo::FixedPointInfo() = default;
FixedPointInfo::FixedPointInfo(const FixedPointInfo& other) = default;
FixedPointInfo::FixedPointInfo(FixedPointInfo&& other) noexcept = default;
FixedPointInfo& FixedPointInfo::operator=(const FixedPointInfo& other) = default;
FixedPointInfo& FixedPointInfo::operator=(FixedPointInfo&& other) noexcept = default;
FixedPointInfo::~FixedPointInfo() = default;

CustomIDInfo::CustomIDInfo() = default;
CustomIDInfo::CustomIDInfo(const CustomIDInfo& other) = default;
CustomIDInfo::CustomIDInfo(CustomIDInfo&& other) noexcept = default;
CustomIDInfo& CustomIDInfo::operator=(const CustomIDInfo& other) = default;
CustomIDInfo& CustomIDInfo::operator=(CustomIDInfo&& other) noexcept = default;
CustomIDInfo::~CustomIDInfo() = default;

namespace {

// "duration" of a schedule constraint: a text by its leading digits (as atoi), a number
// truncated; any other value, and a number outside the 32-bit range, leaves the member as it
// was. Never raises.
void readLenientDuration(const json& j, const std::string& key, std::int32_t& out) {
    // An absent key returns at once, leaving out unchanged.
    const json* v = bind::member(j, key);
    if (v == nullptr) {
        return;
    }
    // Text is left to readIntOrAtoi, which looks the key up again itself, so "30s" would give 30.
    if (v->is_string()) {
        bind::readIntOrAtoi(j, key, out);
        return;
    }
    if (v->is_number_float()) {
        // Truncation is toward zero: 12.9 becomes 12 and -12.9 becomes -12.
        const double d = std::trunc(v->get<double>());
        constexpr double low = std::numeric_limits<std::int32_t>::min();
        constexpr double high = std::numeric_limits<std::int32_t>::max();
        // The bounds are tested before any conversion, so 3e9, which is above 2147483647, returns
        // without writing.
        if (!(d >= low && d <= high)) {  // also refuses NaN
            return;
        }
    }
    // Integers skip the range test and go straight to convert. Booleans, null, arrays and objects
    // are not numbers in nlohmann::json, so they fall through and leave out untouched.
    if (v->is_number()) {
        bind::convert(*v, out);
    }
}

// "fenceType" of a schedule constraint: a text must be a whole decimal number (else 0) and is
// logged; any other value is an ordinary integer member.
void readFenceType(const json& j, const std::string& key, std::int32_t& out) {
    const json* v = bind::member(j, key);
    if (v == nullptr) {
        return;
    }
    // The conversion runs for every value type, and the log comes after it, so it shows the
    // converted result rather than the raw text.
    bind::readIntOrToInt(j, key, out);
    if (v->is_string()) {
        LOG_DEBUG("currnt fenceType is {}", out);
    }
}

}  // namespace

void from_json(const json& j, FixedPoint& r) {
    bind::readValue(j, g_jLongitude, r.longitude);
    bind::readValue(j, g_jLatitude, r.latitude);
}

void to_json(json& j, const FixedPoint& r) {
    j[g_jLongitude] = r.longitude;
    j[g_jLatitude] = r.latitude;
}

void from_json(const json& j, CircleFence& r) {
    bind::readValue(j, g_jCustomId, r.customId);
    bind::readValue(j, g_jRadius, r.radius);
    // The centre point is read fresh, so keys missing from it fall back to a default point rather
    // than keeping the old coordinates.
    bind::readFresh(j, g_jPoint, r.point);
}

void to_json(json& j, const CircleFence& r) {
    j[g_jCustomId] = r.customId;
    j[g_jRadius] = r.radius;
    j[g_jPoint] = r.point;
}

void from_json(const json& j, PolygonFence& r) {
    bind::readValue(j, g_jCustomId, r.customId);
    bind::readValue(j, g_jPoints, r.points);
}

void to_json(json& j, const PolygonFence& r) {
    j[g_jCustomId] = r.customId;
    j[g_jPoints] = r.points;
}

void from_json(const json& j, AdministrationFence& r) {
    bind::readValue(j, g_jCustomId, r.customId);
    bind::readValue(j, g_jKeyword, r.keyword);
}

void to_json(json& j, const AdministrationFence& r) {
    j[g_jCustomId] = r.customId;
    j[g_jKeyword] = r.keyword;
}

void from_json(const json& j, GeofenceInfo& r) {
    bind::readValue(j, g_jEnable, r.enable);
    // In this record fenceType is a plain readValue, unlike the schedule constraint's, which also
    // accepts text.
    bind::readValue(j, g_jFenceType, r.fenceType);
    bind::readFresh(j, g_jCircleFence, r.circleFence);
    bind::readFresh(j, g_jPolygonFence, r.polygonFence);
    bind::readFresh(j, g_jAdministrationFence, r.administrationFence);
}

void to_json(json& j, const GeofenceInfo& r) {
    j[g_jEnable] = r.enable;
    j[g_jFenceType] = r.fenceType;
    j[g_jCircleFence] = r.circleFence;
    j[g_jPolygonFence] = r.polygonFence;
    j[g_jAdministrationFence] = r.administrationFence;
}

void from_json(const json& j, FixedPointInfo& r) {
    bind::readValue(j, g_jGeofenceConstraints, r.geofenceConstraints);
}

void to_json(json& j, const FixedPointInfo& r) {
    j[g_jGeofenceConstraints] = r.geofenceConstraints;
}

void from_json(const json& j, CustomIDInfo& r) {
    bind::readValue(j, g_jCanPlayList, r.canPlayList);
}

void to_json(json& j, const CustomIDInfo& r) {
    j[g_jCanPlayList] = r.canPlayList;
}

void from_json(const json& j, Constraint& r) {
    bind::readValue(j, g_jStartTime, r.startTime);
    bind::readValue(j, g_jCron, r.cron);
    bind::readValue(j, g_jEndTime, r.endTime);
}

void to_json(json& j, const Constraint& r) {
    j[g_jStartTime] = r.startTime;
    j[g_jCrons] = r.cron;
    j[g_jEndTime] = r.endTime;
}

void from_json(const json& j, ScheduleConstraint& r) {
    bind::readValue(j, g_jId, r.id);
    // The enum goes through an int32 temporary seeded with the current type, so when "type" is
    // absent or not taken, the copy back leaves r.type unchanged.
    auto type = static_cast<std::int32_t>(r.type);
    bind::readEnumByName(j, g_jType, ConstraintTypeNames, type);
    r.type = static_cast<ScheduleConstraintTypeEnum>(type);
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jPriority, r.priority);
    bind::readValue(j, g_jStartTime, r.startTime);
    bind::readValue(j, g_jCron, r.cron);
    bind::readValue(j, g_jEndTime, r.endTime);
    // Play rules are likewise taken by name, from PlayRuleNames.
    bind::readEnumByName(j, g_jRules, PlayRuleNames, r.rules);
    readLenientDuration(j, g_jDuration, r.duration);
    bind::readValue(j, g_jRepeatCount, r.repeatCount);
    bind::readValue(j, g_jPlayByOnce, r.playByOnce);
    readFenceType(j, g_jFenceType, r.fenceType);
    bind::readValue(j, g_jEnable, r.enable);
    // The three fence shapes are read fresh, as in GeofenceInfo.
    bind::readFresh(j, g_jCircleFence, r.circleFence);
    bind::readFresh(j, g_jPolygonFence, r.polygonFence);
    bind::readFresh(j, g_jAdministrationFence, r.administrationFence);
}

void to_json(json& j, const ScheduleConstraint& r) {
    j[g_jId] = r.id;
    // The type goes out as its integer value, not as a name from ConstraintTypeNames.
    j[g_jType] = static_cast<std::int32_t>(r.type);
    j[g_jName] = r.name;
    j[g_jPriority] = r.priority;
    j[g_jStartTime] = r.startTime;
    j[g_jCron] = r.cron;
    j[g_jEndTime] = r.endTime;
    j[g_jRules] = r.rules;
    j[g_jDuration] = r.duration;
    j[g_jRepeatCount] = r.repeatCount;
    j[g_jPlayByOnce] = r.playByOnce;
    j[g_jFenceType] = r.fenceType;
    j[g_jEnable] = r.enable;
    j[g_jCircleFence] = r.circleFence;
    j[g_jPolygonFence] = r.polygonFence;
    j[g_jAdministrationFence] = r.administrationFence;
}

}  // namespace lw
