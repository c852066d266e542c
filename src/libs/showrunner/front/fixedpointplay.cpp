/*
 * Holds the fixed-point mode's state and changes play only through the PlayControl callbacks it
 * was built with. arm() parses and stores the programme and sends its fences. setFences() drops
 * repeated, empty or unreadable lists and updates the schedule root's custom ids. It then restarts
 * the fixed-point programme, falls back to the saved one, or stops play. The global fixed-point
 * flag in GlobalPlayerCfg is read here but only ever lowered, and always before a start this code
 * asks for, since the manager's start refuses while the flag is up. disarm() and playStopped()
 * share forgetSaved(), and an empty planlistPath in m_saved means there is no programme to come
 * back to.
 */
#include "front/fixedpointplay.h"

#include <exception>
#include <utility>

#include <QString>

#include <common/logexcerpt.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "front/playerpulse.h"
#include "front/startrecord.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/constraints.h"
#include "tree/vschedule.h"

FixedPointPlay::FixedPointPlay(PlayControl play, QObject* parent)
    : QObject(parent), m_play(std::move(play)) {}

void FixedPointPlay::arm(const std::string& planJson) {
    LOG_DEBUG("LumoPlayerManager::startFixedPointPlay {}", planJson);
    // Runs even when the mode was never armed; if the fixed-point programme was playing, it ends
    // before the new one is read.
    disarm();
    try {
        lw::PlayDataInfo data = convertString2PlayDataInfo(planJson);
        // The mark makes the manager raise the global fixed-point flag once this programme's start
        // completes.
        data.isFixedPoint = true;
        m_programme = data;
        handFencesOn(m_programme);
        // Set last: a parse exception leaves the mode disarmed, while a programme without fences
        // still arms.
        m_armed = true;
    } catch (const std::exception& e) {
        LOG_DEBUG("plan list parse error {}, exception is {}", planJson, e.what());
    }
}

void FixedPointPlay::handFencesOn(const lw::PlayDataInfo& data) {
    LOG_DEBUG("updateFixedPointContent");
    const std::string content = VSchedule::getFixedPointInfo(data);
    if (content.empty()) {
        LOG_DEBUG("parse fixed point content is empty");
        return;
    }
    LOG_DEBUG("parse fixed point content is success");
    // The content goes to the platform through a JniHelper made for this one call.
    JniHelper(nullptr).updateFixedPointContent(QString::fromStdString(content));
}

int FixedPointPlay::setFences(const std::string& customIdList) {
    GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    LOG_DEBUG("LumoPlayerManager::startFixedPointPlay m_bFixedPointStart state is {}", m_armed);
    if (!m_armed) {
        LOG_DEBUG("fixed point state is stop");
        return 1;
    }
    LOG_DEBUG("new custom list is {}, cur custom list is {}", customIdList, m_fenceText);
    // An empty text is refused before it is remembered, so m_fenceText keeps the previous list.
    if (customIdList.empty()) {
        LOG_DEBUG("parse custom id list empty ");
        return 2;
    }
    // Compared as raw text before parsing, so a repeat of an unreadable text also returns 4.
    if (customIdList == m_fenceText) {
        return 4;
    }
    // Remembered even when it cannot be read: the same text again is "the same list".
    m_fenceText = customIdList;
    lw::CustomIDInfo info;
    if (!lw::from_string(customIdList, info)) {
        LOG_DEBUG("cannot parse customid list json file");
        return 2;
    }
    // Runs before any start, so the root holds the new ids; an empty list keeps the old ones.
    insertFences(info);
    const bool started = m_play.started();
    const bool fixedPointPlay = cfg.isFixedPointPlay();
    LOG_DEBUG("m_bStart is {}, Geofence state is {}", started, fixedPointPlay);
    // A start is refused while the fixed-point flag is up, so each start below lowers it first.
    if (started && fixedPointPlay) {
        cfg.setFixedPointPlay(false);
        if (info.canPlayList.empty()) {
            // The device left every fence.
            LOG_DEBUG("custom id list is empty");
            JniHelper(nullptr).updateFixedPointState(0);
            if (m_saved.planlistPath.empty()) {
                LOG_DEBUG("play data cache is empty stop play");
                m_play.stop();
                // In the manager the stop callback reaches playStopped(), which clears m_armed.
                // Setting it again keeps the mode armed, so the next non-empty list finds nothing
                // started and the flag down, and starts the fixed-point programme.
                m_armed = true;
            } else {
                LOG_DEBUG("close fixed point start play cache");
                m_play.start(m_saved);
            }
        } else {
            // Still inside fences with a changed list, e.g. from ["a"] to ["a","b"]: the
            // fixed-point programme starts again, and the start is accepted because the flag was
            // lowered above.
            m_play.start(m_programme);
        }
        return 0;
    }
    if (started) {
        // A normal programme plays: it is the one to come back to.
        if (VSchedule* root = m_play.root()) {
            // Overwrites whatever saveNormal() stored; with no root the earlier m_saved stays.
            m_saved = root->getPlayDataInfo();
        }
        m_play.start(m_programme);
        return 0;
    }
    // Nothing plays and the flag is down, as after the empty-list stop above: the fixed-point
    // programme starts.
    if (!fixedPointPlay) {
        m_play.start(m_programme);
        return 0;
    }
    // The flag is up while nothing plays, so any start would be refused.
    return 3;
}

void FixedPointPlay::insertFences(const lw::CustomIDInfo& info) {
    LOG_DEBUG("insertGeofenceList start ");
    for (const std::string& id : info.canPlayList) {
        LOG_DEBUG("get current item id is {}", id);
    }
    if (info.canPlayList.empty()) {
        LOG_DEBUG("insertGeofenceList customIdList is empty");
        return;
    }
    // Without a schedule root the ids are dropped.
    if (VSchedule* root = m_play.root()) {
        root->insertGeofenceList(info.canPlayList);
    }
}

void FixedPointPlay::disarm() {
    GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    LOG_DEBUG("LumoPlayerManager::stopFixedPointPlay");
    LOG_DEBUG("m_bStart is {}, Geofence state is {}", m_play.started(), cfg.isFixedPointPlay());
    // Play changes only when the fixed-point programme has started; otherwise only the state below
    // is cleared.
    if (cfg.isFixedPointPlay()) {
        JniHelper(nullptr).updateFixedPointState(0);
        cfg.setFixedPointPlay(false);
        if (m_saved.planlistPath.empty()) {
            LOG_DEBUG("play data cache is empty stop play");
            m_play.stop();
        } else {
            LOG_DEBUG("close fixed point start play cache");
            // Accepted because the flag was lowered just above.
            m_play.start(m_saved);
        }
    }
    // Comes after the restart: if it ran first, m_saved's empty planlistPath would make the
    // manager refuse the start.
    forgetSaved();
    m_armed = false;
}

void FixedPointPlay::playStopped() {
    // Every stop disarms, including the stop setFences() makes for an empty list, which re-arms
    // right after.
    m_armed = false;
    // The flag is still up only for a stop that did not come through setFences() or disarm(),
    // since both lower the flag before stopping.
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        JniHelper(nullptr).updateFixedPointState(0);
        GlobalPlayerCfg::instance().setFixedPointPlay(false);
        forgetSaved();
    }
}

void FixedPointPlay::newDay() {
    // Resends the stored fixed-point programme's fences, not the root's current data.
    if (GlobalPlayerCfg::instance().isFixedPointPlay() && PlayerPulse::isNewDay() &&
        m_play.started()) {
        LOG_DEBUG("update fixed point for screen");
        handFencesOn(m_programme);
    }
}

void FixedPointPlay::saveNormal(const std::string& planJson) {
    LOG_DEBUG("LumoPlayerManager::updatePlayCache planjson {}", logExcerpt(planJson));
    try {
        // A success replaces every field of m_saved; a parse exception leaves it as it was.
        m_saved = convertString2PlayDataInfo(planJson);
    } catch (const std::exception& e) {
        LOG_DEBUG("exception is {}", e.what());
    }
}

// The saved programme keeps its fixed-point mark and start page.
void FixedPointPlay::forgetSaved() {
    // An empty planlistPath is what setFences() and disarm() read as no saved programme.
    m_saved.planlistPath.clear();
    m_saved.pluginPath.clear();
    m_saved.extraInfoPath.clear();
    m_saved.mediaPath.clear();
    m_fenceText.clear();
}
