/*
 * Every value crosses threads under the one mutex. Setters overwrite and getters answer a copy, so
 * neither side holds the lock longer than a copy takes.
 */
#include "tree/frontmailbox.h"

#include <common/spdlogger.h>

#include "scene/aiwatermarkregistry.h"

void FrontMailbox::setPlayData(const lw::PlayDataInfo& data) {
    std::lock_guard lock(m_mutex);
    m_playDataInfo = data;
}

lw::PlayDataInfo FrontMailbox::playData() const {
    std::lock_guard lock(m_mutex);
    return m_playDataInfo;
}

void FrontMailbox::setSpotPlayData(const lw::PlayDataInfo& data) {
    std::lock_guard lock(m_mutex);
    m_spotPlayData = data;
}

lw::PlayDataInfo FrontMailbox::spotPlayData() const {
    std::lock_guard lock(m_mutex);
    return m_spotPlayData;
}

void FrontMailbox::setUpdates(const std::vector<lw::PlayDataInfo>& updates) {
    std::lock_guard lock(m_mutex);
    m_updateList.clear();
    // The list is replaced whole and flagged pending, so the next updatesForStart hands it over.
    m_updatePending = true;
    m_updateList = updates;
    LOG_DEBUG("set update data {}", m_updateList.size());
}

std::vector<lw::PlayDataInfo> FrontMailbox::updatesForStart() {
    std::lock_guard lock(m_mutex);
    // After setUpdates the flag is set, so the first start gets the list and clears the flag. A
    // second start with no new setUpdates finds the flag clear and a non-empty list, so it clears
    // the list and gets an empty one.
    if (!m_updatePending && !m_updateList.empty()) {
        m_updateList.clear();
    }
    m_updatePending = false;
    return m_updateList;
}

void FrontMailbox::setGeofences(const std::vector<std::string>& geofences) {
    std::lock_guard lock(m_mutex);
    m_geofenceList = geofences;
}

std::vector<std::string> FrontMailbox::geofences() const {
    std::lock_guard lock(m_mutex);
    return m_geofenceList;
}

void FrontMailbox::setWatermarkRegistry(AiWatermarkRegistry* registry) {
    std::lock_guard lock(m_mutex);
    m_aiWatermarkRegistry = registry;
}

QPointer<AiWatermarkRegistry> FrontMailbox::watermarkRegistry() const {
    std::lock_guard lock(m_mutex);
    return m_aiWatermarkRegistry;
}
