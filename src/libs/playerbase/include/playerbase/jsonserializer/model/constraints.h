#pragma once

// When something may play: the validity window of a scene or widget (Constraint), the entries
// of a schedule-constraint document (ScheduleConstraint), and the geographic fences and custom
// ids of a fixed-point programme.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/kit/enumnames.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// A point on the earth.
struct FixedPoint {
    double longitude = 0.0;
    double latitude = 0.0;

    FixedPoint() = default;
    FixedPoint(const FixedPoint& other) = default;
    FixedPoint(FixedPoint&& other) noexcept = default;
    ~FixedPoint() = default;
    PLAYERBASE_EXPORT FixedPoint& operator=(const FixedPoint& other);
    PLAYERBASE_EXPORT FixedPoint& operator=(FixedPoint&& other) noexcept;
};

// A circular fence around `point`, `radius` in metres.
struct PLAYERBASE_EXPORT CircleFence {
    CircleFence();
    CircleFence(const CircleFence& other);
    CircleFence(CircleFence&& other) noexcept;
    CircleFence& operator=(const CircleFence& other);
    CircleFence& operator=(CircleFence&& other) noexcept;
    ~CircleFence();

    std::string customId;
    float radius = 0.0f;
    FixedPoint point;
};

// A polygonal fence; `points` are the vertices in order.
struct PLAYERBASE_EXPORT PolygonFence {
    PolygonFence();
    PolygonFence(const PolygonFence& other);
    PolygonFence(PolygonFence&& other) noexcept;
    PolygonFence& operator=(const PolygonFence& other);
    PolygonFence& operator=(PolygonFence&& other) noexcept;
    ~PolygonFence();

    std::string customId;
    std::vector<FixedPoint> points;
};

// A fence given by the name of an administrative region.
struct PLAYERBASE_EXPORT AdministrationFence {
    AdministrationFence();
    AdministrationFence(const AdministrationFence& other);
    AdministrationFence(AdministrationFence&& other) noexcept;
    AdministrationFence& operator=(const AdministrationFence& other);
    AdministrationFence& operator=(AdministrationFence&& other) noexcept;
    ~AdministrationFence();

    std::string customId;
    std::string keyword;
};

// One geofence condition. fenceType selects the fence that counts: 1 circle, 2 polygon,
// 3 administrative region; all three are carried whatever the type.
struct PLAYERBASE_EXPORT GeofenceInfo {
    GeofenceInfo();
    GeofenceInfo(const GeofenceInfo& other);
    GeofenceInfo(GeofenceInfo&& other) noexcept;
    GeofenceInfo& operator=(const GeofenceInfo& other);
    GeofenceInfo& operator=(GeofenceInfo&& other) noexcept;
    ~GeofenceInfo();

    bool enable = false;
    std::int32_t fenceType = 0;
    CircleFence circleFence;
    PolygonFence polygonFence;
    AdministrationFence administrationFence;
};

// The data of a fixed-point programme: the geofence conditions under which it plays.
struct PLAYERBASE_EXPORT FixedPointInfo {
    FixedPointInfo();
    FixedPointInfo(const FixedPointInfo& other);
    FixedPointInfo(FixedPointInfo&& other) noexcept;
    FixedPointInfo& operator=(const FixedPointInfo& other);
    FixedPointInfo& operator=(FixedPointInfo&& other) noexcept;
    ~FixedPointInfo();

    std::vector<GeofenceInfo> geofenceConstraints;
};

// The custom ids that may play a fixed-point programme.
struct PLAYERBASE_EXPORT CustomIDInfo {
    CustomIDInfo();
    CustomIDInfo(const CustomIDInfo& other);
    CustomIDInfo(CustomIDInfo&& other) noexcept;
    CustomIDInfo& operator=(const CustomIDInfo& other);
    CustomIDInfo& operator=(CustomIDInfo&& other) noexcept;
    ~CustomIDInfo();

    std::vector<std::string> canPlayList;
};

// The validity window of a scene or a widget: date-time texts and the cron texts of the days
// it is open. The list is read from "cron" but written under "crons", so a written constraint
// reads back without its cron texts.
struct Constraint {
    std::string startTime;
    std::vector<std::string> cron;
    std::string endTime;
};

// One entry of a schedule-constraint document: a typed, prioritised play-time rule that may
// also carry a geofence.
struct ScheduleConstraint {
    std::int32_t id = 0;
    ScheduleConstraintTypeEnum type = ScheduleConstraintTypeEnum::NORMAL;
    std::string name;
    std::int32_t priority = 0;
    std::int32_t fenceType = 0;  // 1 circle, 2 polygon, 3 administrative region
    bool enable = false;
    std::string startTime;
    std::vector<std::string> cron;
    std::string endTime;
    CircleFence circleFence;
    PolygonFence polygonFence;
    AdministrationFence administrationFence;
    std::int32_t rules = 0;     // index into PlayRuleNames
    std::int32_t duration = 0;  // whole seconds
    std::int32_t repeatCount = 0;
    bool playByOnce = false;
};

// A schedule constraint as a running task plays it, with the play list it plays; declared in
// dispatchconstraint.h, which needs the scene tree.
struct DispatchConstraint;

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FixedPoint& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FixedPoint& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CircleFence& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CircleFence& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, PolygonFence& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const PolygonFence& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, AdministrationFence& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const AdministrationFence& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, GeofenceInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const GeofenceInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FixedPointInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const FixedPointInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, CustomIDInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const CustomIDInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Constraint& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Constraint& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ScheduleConstraint& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ScheduleConstraint& r);

}  // namespace lw
