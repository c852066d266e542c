#include "playerbase/jsonserializer/model/weatherreply.h"

#include "playerbase/jsonserializer/kit/bindingkit.h"

// The weather service's own keys, spelled here rather than taken from the shared key list.

namespace lw {

using json = nlohmann::json;

namespace {

// The air-quality values are null when the service has no measurement.
void readTextUnlessNull(const json& j, const std::string& key, std::string& out) {
    const json* v = bind::member(j, key);
    if (v != nullptr && !v->is_null()) {
        bind::convert(*v, out);
    }
}

}  // namespace

void from_json(const json& j, Weather& r) {
    readTextUnlessNull(j, "aqi", r.aqi);
    readTextUnlessNull(j, "airQuality", r.airQuality);
    bind::readValue(j, "country", r.country);
    bind::readValue(j, "cityCode", r.cityCode);
    bind::readValue(j, "weather", r.weather);
    bind::readValue(j, "code", r.code);
    bind::readValue(j, "temp", r.temp);
    bind::readValue(j, "humidity", r.humidity);
    bind::readValue(j, "windDirection", r.windDirection);
    bind::readValue(j, "wind", r.wind);
    bind::readValue(j, "tempMax", r.tempMax);
    bind::readValue(j, "tempMin", r.tempMin);
}

void from_json(const json& j, WeatherInfo& r) {
    bind::readValue(j, "code", r.code);
    bind::readValue(j, "message", r.message);
    bind::readInPlace(j, "weather", r.weather);
}

}  // namespace lw
