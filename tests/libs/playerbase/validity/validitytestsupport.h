#pragma once

// Shared by the tests of the validity checks: runs a test in a chosen time zone and builds
// local moments for the test clock.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "support/timezone.h"

namespace validitytest {

using testsupport::ScopedTimeZone;

// A test that runs once in each zone the player is tested in; Berlin brings daylight saving
// (31 March and 27 October 2024).
class ZonedTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { m_zone.emplace(GetParam()); }
    void TearDown() override { m_zone.reset(); }

private:
    std::optional<ScopedTimeZone> m_zone;
};

inline const char* const kZones[] = {"UTC", "Asia/Shanghai", "Europe/Berlin"};

inline std::string zoneTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

// Milliseconds since the epoch of a local date and time in the current zone.
inline std::int64_t localMs(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
}

inline QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

}  // namespace validitytest

#define INSTANTIATE_ZONED_TEST(suite)                                                 \
    INSTANTIATE_TEST_SUITE_P(Zones, suite, ::testing::ValuesIn(validitytest::kZones), \
                             validitytest::zoneTestName)
