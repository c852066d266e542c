/*
 * Runs two repeating timers owned by the pulse object: one reports to the platform bridge that the
 * player lives, the other only emits newDayCheckDue, leaving the listener to call isNewDay.
 */
#include "front/playerpulse.h"

#include <cstdint>

#include <QTimer>

#include <common/lumotime.h>

#include "playerbase/device/jnihelper.h"

namespace {

constexpr int kHeartbeatMs = 5000;
constexpr int kNewDayMs = 500;

}  // namespace

PlayerPulse::PlayerPulse(QObject* parent)
    : QObject(parent), m_heartbeatTimer(new QTimer(this)), m_newDayTimer(new QTimer(this)) {
    connect(m_heartbeatTimer, &QTimer::timeout, this, &PlayerPulse::heartbeat);
    connect(m_newDayTimer, &QTimer::timeout, this, &PlayerPulse::newDayCheckDue);
}

void PlayerPulse::start() {
    m_heartbeatTimer->start(kHeartbeatMs);
    m_newDayTimer->start(kNewDayMs);
}

void PlayerPulse::stop() {
    m_heartbeatTimer->stop();
    m_newDayTimer->stop();
}

void PlayerPulse::heartbeat() {
    JniHelper(nullptr).playcoreHeartbeat();
}

bool PlayerPulse::isNewDay() {
    // Both tests must hold: with the day starting at second 1,000,000, a clock at +300 ms gives
    // 1,000,000 twice and passes, while +700 ms gives 1,000,001 for the second test and fails.
    const std::int64_t dayStart = LumoTime::getFirstMillisecondOfToday() / 1000;
    return LumoTime::getCurrentMilliseconds() / 1000 == dayStart &&
           (LumoTime::getCurrentMilliseconds() + 500) / 1000 == dayStart;
}
