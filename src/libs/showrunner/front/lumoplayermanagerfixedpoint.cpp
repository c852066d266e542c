// Fixed-point and geofence play of the player manager, and its new-day check.

#include <exception>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "front/lumoplayermanagerimpl.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/constraints.h"
#include "tree/vschedule.h"

// Arms fixed-point play with the programme's start record. Any earlier fixed-point play is stopped
// first, and a text that cannot be read leaves the mode disarmed after a log line.
void LumoPlayerManager::startFixedPointPlay(const std::string& planJson) {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager::startFixedPointPlay {}", planJson);
    stopFixedPointPlay();
    try {
        lw::PlayDataInfo data = convertString2PlayDataInfo(planJson);
        // The mark makes slotViewCaptureFinish() raise the global fixed-point flag when this
        // programme starts.
        data.isFixedPoint = true;
        d.fixedPointPlayData = data;
        updateFixedPointContent(d.fixedPointPlayData);
        // Set last, so a parse exception leaves m_bFixedPointStart false, as stopFixedPointPlay()
        // left it.
        d.m_bFixedPointStart = true;
    } catch (const std::exception& e) {
        LOG_DEBUG("plan list parse error {}, exception is {}", planJson, e.what());
    }
}

void LumoPlayerManager::updateFixedPointContent(const lw::PlayDataInfo& data) {
    LOG_DEBUG("updateFixedPointContent");
    // Empty content means no fences, and nothing goes to the platform.
    const std::string content = VSchedule::getFixedPointInfo(data);
    if (content.empty()) {
        LOG_DEBUG("parse fixed point content is empty");
        return;
    }
    LOG_DEBUG("parse fixed point content is success");
    JniHelper(nullptr).updateFixedPointContent(QString::fromStdString(content));
}

// Returns 0 when it acted, 1 when the mode is not armed, 2 for an empty or unreadable list, 3 when
// there is nothing to do, and 4 for the same text as last time.
int LumoPlayerManager::setCanPlayGeofence(const std::string& customIdList) {
    Impl& d = *m_Impl;
    GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    LOG_DEBUG("LumoPlayerManager::startFixedPointPlay m_bFixedPointStart state is {}",
              d.m_bFixedPointStart);
    if (!d.m_bFixedPointStart) {
        LOG_DEBUG("fixed point state is stop");
        return 1;
    }
    LOG_DEBUG("new custom list is {}, cur custom list is {}", customIdList, d.fenceText);
    // Refused before it is remembered, so fenceText keeps the previous list.
    if (customIdList.empty()) {
        LOG_DEBUG("parse custom id list empty ");
        return 2;
    }
    // Compared as raw text before parsing, so a repeat of an unreadable text also returns 4.
    if (customIdList == d.fenceText) {
        return 4;
    }
    // Remembered even when it cannot be read: the same text again is "the same list".
    d.fenceText = customIdList;
    lw::CustomIDInfo info;
    if (!lw::from_string(customIdList, info)) {
        LOG_DEBUG("cannot parse customid list json file");
        return 2;
    }
    // Runs before any start, so the root holds the new ids; an empty list keeps the old ones.
    insertGeofenceList(info);
    const bool fixedPointPlay = cfg.isFixedPointPlay();
    LOG_DEBUG("m_bStart is {}, Geofence state is {}", d.m_bStart, fixedPointPlay);
    // startPlay refuses while the fixed-point flag is up, so each start below lowers it first.
    if (d.m_bStart && fixedPointPlay) {
        cfg.setFixedPointPlay(false);
        if (info.canPlayList.empty()) {
            // The device left every fence.
            LOG_DEBUG("custom id list is empty");
            JniHelper(nullptr).updateFixedPointState(0);
            if (d.savedPlayData.planlistPath.empty()) {
                LOG_DEBUG("play data cache is empty stop play");
                stopPlay();
                // Kept armed after the stop, so the next non-empty list finds nothing started and
                // the flag down, and starts the fixed-point programme.
                d.m_bFixedPointStart = true;
            } else {
                LOG_DEBUG("close fixed point start play cache");
                startPlay(d.savedPlayData, {});
            }
        } else {
            // Still inside fences with a changed list: the fixed-point programme starts again, and
            // the start is accepted because the flag was lowered above.
            startPlay(lw::PlayDataInfo(d.fixedPointPlayData), {});
        }
        return 0;
    }
    if (d.m_bStart) {
        // A normal programme plays: it is the one to come back to.
        if (d.schedule() != nullptr) {
            // With no root, the earlier savedPlayData stays.
            d.savedPlayData = d.schedule()->getPlayDataInfo();
        }
        startPlay(lw::PlayDataInfo(d.fixedPointPlayData), {});
        return 0;
    }
    // Nothing plays and the flag is down, as after the empty-list stop above.
    if (!fixedPointPlay) {
        startPlay(lw::PlayDataInfo(d.fixedPointPlayData), {});
        return 0;
    }
    // The flag is up while nothing plays, so startPlay() would refuse any start.
    return 3;
}

// Always returns 0; a non-empty list replaces the root's custom ids, and an empty list or a
// missing root changes nothing.
int LumoPlayerManager::insertGeofenceList(const lw::CustomIDInfo& info) {
    LOG_DEBUG("insertGeofenceList start ");
    for (const std::string& id : info.canPlayList) {
        LOG_DEBUG("get current item id is {}", id);
    }
    if (info.canPlayList.empty()) {
        LOG_DEBUG("insertGeofenceList customIdList is empty");
        return 0;
    }
    if (m_Impl->schedule() != nullptr) {
        m_Impl->schedule()->insertGeofenceList(info.canPlayList);
    }
    return 0;
}

void LumoPlayerManager::stopFixedPointPlay() {
    Impl& d = *m_Impl;
    GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    LOG_DEBUG("LumoPlayerManager::stopFixedPointPlay");
    LOG_DEBUG("m_bStart is {}, Geofence state is {}", d.m_bStart, cfg.isFixedPointPlay());
    // Play changes only when the fixed-point programme has started.
    if (cfg.isFixedPointPlay()) {
        JniHelper(nullptr).updateFixedPointState(0);
        cfg.setFixedPointPlay(false);
        if (d.savedPlayData.planlistPath.empty()) {
            LOG_DEBUG("play data cache is empty stop play");
            stopPlay();
        } else {
            LOG_DEBUG("close fixed point start play cache");
            // Accepted because the flag was lowered just above.
            startPlay(d.savedPlayData, {});
        }
    }
    // Cleared after the restart: if cleared first, the empty planlistPath would make startPlay()
    // refuse it. Fields not cleared here stay.
    d.savedPlayData.planlistPath.clear();
    d.savedPlayData.pluginPath.clear();
    d.savedPlayData.extraInfoPath.clear();
    d.savedPlayData.mediaPath.clear();
    d.fenceText.clear();
    // Disarmed on every call, including the one startFixedPointPlay() makes before parsing.
    d.m_bFixedPointStart = false;
}

void LumoPlayerManager::slotNewDay() {
    Impl& d = *m_Impl;
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    // Resends the stored fixed-point programme's fences at the start of a new day.
    if (cfg.isFixedPointPlay() && PlayerPulse::isNewDay() && d.m_bStart) {
        LOG_DEBUG("update fixed point for screen");
        updateFixedPointContent(d.fixedPointPlayData);
    }
    // Sync play restarts the root's programme on a new day; startPlay() refuses it while the
    // fixed-point flag is up.
    if (cfg.isSyncPlay() && PlayerPulse::isNewDay() && d.m_bStart) {
        LOG_DEBUG("restart sync play");
        if (d.schedule() != nullptr) {
            startPlay(d.schedule()->getPlayDataInfo(), {});
        }
    }
}
