/*
 * Tests reading a weather service reply into WeatherInfo and its nested Weather. Each test
 * pre-fills the records, usually through allTexts, so it can tell the members the reader assigned
 * from those it left alone. The cases cover a fixture whose air-quality entries are expected to
 * leave old values, the in-place merge of the nested weather, documents that are not objects,
 * coercion of the numeric status, and type errors, including what was already assigned when a
 * throw happened.
 */
#include "playerbase/jsonserializer/model/weatherreply.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Fills all twelve string members of Weather with the same text, so any member the reader does not
// assign still reads v afterwards.
lw::Weather allTexts(const std::string& v) {
    return {v, v, v, v, v, v, v, v, v, v, v, v};
}

}  // namespace

TEST(WeatherReply, ReadsAServiceReplyWithNullAirQuality) {
    lw::WeatherInfo reply;
    reply.weather.aqi = "old aqi";
    reply.weather.airQuality = "old quality";
    // After reading the fixture, aqi and airQuality are expected to keep their old values, while
    // every other weather text takes the fixture's value.
    lw::from_json(testsupport::loadFixture("weather/reply.json"), reply);

    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.message, "success");
    const auto& w = reply.weather;
    EXPECT_EQ(w.aqi, "old aqi");
    EXPECT_EQ(w.airQuality, "old quality");
    EXPECT_EQ(w.cityCode, "101280601");
    EXPECT_EQ(w.country, "China");
    EXPECT_EQ(w.weather, "Cloudy");
    EXPECT_EQ(w.code, "04");
    EXPECT_EQ(w.temp, "26");
    EXPECT_EQ(w.humidity, "78%");
    EXPECT_EQ(w.windDirection, "SE");
    EXPECT_EQ(w.wind, "3");
    EXPECT_EQ(w.tempMax, "29");
    EXPECT_EQ(w.tempMin, "23");
}

TEST(WeatherReply, ReadsAirQualityWhenTheServiceHasIt) {
    lw::Weather w;
    lw::from_json(json::parse(R"({"aqi": "42", "airQuality": "Good", "temp": "20"})"), w);
    EXPECT_EQ(w.aqi, "42");
    EXPECT_EQ(w.airQuality, "Good");
    EXPECT_EQ(w.temp, "20");
}

TEST(WeatherReply, ReadsTheWeatherInPlace) {
    lw::WeatherInfo reply;
    reply.weather = allTexts("kept");
    // The weather is merged in place: only country changes, and the other eleven texts stay
    // "kept".
    lw::from_json(json::parse(R"({"code": 200, "message": "ok",
                                 "weather": {"country": "Norway"}})"),
                  reply);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.message, "ok");
    EXPECT_EQ(reply.weather.country, "Norway");
    EXPECT_EQ(reply.weather.cityCode, "kept");
    EXPECT_EQ(reply.weather.aqi, "kept");
    EXPECT_EQ(reply.weather.tempMin, "kept");
}

TEST(WeatherReply, ValuesWithoutKeysAssignNothing) {
    struct Case {
        const char* doc;
    };
    // None of these assign anything. A weather value that is not an object is ignored, and a
    // top-level non-object or empty object also leaves code and message unchanged.
    const Case cases[] = {{R"({"weather": "sunny"})"},
                          {R"({"weather": null})"},
                          {R"({"weather": [1, 2]})"},
                          {"[]"},
                          {"{}"},
                          {"17"}};
    for (const auto& c : cases) {
        lw::WeatherInfo reply;
        reply.code = 5;
        reply.message = "m";
        reply.weather = allTexts("kept");
        lw::from_json(json::parse(c.doc), reply);
        EXPECT_EQ(reply.code, 5) << c.doc;
        EXPECT_EQ(reply.message, "m") << c.doc;
        EXPECT_EQ(reply.weather.country, "kept") << c.doc;
        EXPECT_EQ(reply.weather.aqi, "kept") << c.doc;
    }
}

TEST(WeatherReply, TakesAnyNumberForTheStatus) {
    struct Case {
        const char* doc;
        int code;
    };
    // Any JSON number or boolean converts to int, truncating toward zero (-3.7 gives -3), and true
    // gives 1. Strings and null throw instead, as the next test shows.
    const Case cases[] = {{R"({"code": 1.9})", 1},
                          {R"({"code": -3.7})", -3},
                          {R"({"code": true})", 1},
                          {R"({"code": 404})", 404}};
    for (const auto& c : cases) {
        lw::WeatherInfo reply;
        lw::from_json(json::parse(c.doc), reply);
        EXPECT_EQ(reply.code, c.code) << c.doc;
    }
}

TEST(WeatherReply, WronglyTypedValuesRaiseTheLibraryError) {
    struct Case {
        const char* doc;
        const char* message;
    };
    const Case cases[] = {
        {R"({"code": "200"})", "type must be number, but is string"},
        {R"({"code": null})", "type must be number, but is null"},
        {R"({"message": 1})", "type must be string, but is number"},
        {R"({"weather": {"temp": null}})", "type must be string, but is null"},
        {R"({"weather": {"aqi": 42}})", "type must be string, but is number"},
        {R"({"weather": {"country": true}})", "type must be string, but is boolean"},
        {R"({"weather": {"tempMin": 3}})", "type must be string, but is number"},
    };
    // Each row must throw nlohmann's type_error 302; if a row does not throw, ADD_FAILURE reports
    // it together with its document.
    for (const auto& c : cases) {
        lw::WeatherInfo reply;
        try {
            lw::from_json(json::parse(c.doc), reply);
            ADD_FAILURE() << c.doc << ": no exception";
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.id, 302) << c.doc;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.doc;
        }
    }
}

TEST(WeatherReply, KeepsTheTextsReadBeforeAFailure) {
    // Reading order: aqi, airQuality, country, cityCode, weather, code, temp, ...
    lw::Weather w = allTexts("old");
    // temp is read before tempMax, so the throw on the number 5 leaves tempMax old even though its
    // own value is valid.
    EXPECT_THROW(lw::from_json(json::parse(R"({"tempMax": "30", "country": "Chile",
                                              "cityCode": "SCL", "temp": 5})"),
                               w),
                 json::type_error);
    EXPECT_EQ(w.country, "Chile");
    EXPECT_EQ(w.cityCode, "SCL");
    EXPECT_EQ(w.temp, "old");
    EXPECT_EQ(w.tempMax, "old");
}
