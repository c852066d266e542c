#pragma once

// The reply of the weather service: a status, a message and the weather of one place. Read
// only; nothing writes it.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// The weather of one place, every value as the service's text.
struct Weather {
    std::string aqi;  // air-quality index
    std::string airQuality;
    std::string cityCode;
    std::string country;
    std::string weather;
    std::string code;
    std::string temp;
    std::string humidity;
    std::string windDirection;
    std::string wind;
    std::string tempMax;
    std::string tempMin;
};

struct WeatherInfo {
    Weather weather;
    std::string message;
    int code = 0;  // the reply's status
};

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Weather& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, WeatherInfo& r);

}  // namespace lw
