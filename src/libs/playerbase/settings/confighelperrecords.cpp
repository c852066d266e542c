// The settings facade's records of their own tables (the administrator account, the download
// record, the spots play lists), the values it keeps in memory only, and the write slots.

#include "playerbase/settings/confighelper.h"

#include <utility>

#include <common/spdlogger.h>

#include "settings/accountstore.h"
#include "settings/settingscache.h"

namespace {

using Values = SettingsValues;

// One field of the cached spots play list.
template <class T>
T spotsField(const SettingsCache& cache, T SpotsPlaylistInfo::*field) {
    // Copies the one field out inside the cache's with rather than copying the whole play list.
    return cache.with([field](const Values& values) { return values.spotsPlaylist.*field; });
}

// Sets one field of the cached spots play list; answers whether it changed.
template <class T>
bool changeSpotsField(SettingsCache& cache, T SpotsPlaylistInfo::*field, T value) {
    // std::exchange stores the new value and gives back the old one. Old 5 and new 5 answer false,
    // while old 5 and new 7 answer true, so callers emit their signal only on a real change.
    return cache.with(
        [&](Values& values) { return std::exchange(values.spotsPlaylist.*field, value) != value; });
}

}  // namespace

// ---- Values kept in memory only -----------------------------------------------------------------

int ConfigHelper::getPlayerWinID() const {
    return m_cache->get(&Values::playerWinId);
}

// Unlike the download and spots setters below, the setters of this group emit no signal.
void ConfigHelper::setPlayerWID(int id) {
    m_cache->set(&Values::playerWinId, id);
}

bool ConfigHelper::getIsLogined() const {
    return m_cache->get(&Values::isLogined);
}

void ConfigHelper::setIsLogined(bool logined) {
    m_cache->set(&Values::isLogined, logined);
}

bool ConfigHelper::getIsSignalAlone() const {
    return m_cache->get(&Values::isSignalAlone);
}

void ConfigHelper::setIsSignalAlone(bool alone) {
    m_cache->set(&Values::isSignalAlone, alone);
}

float ConfigHelper::getPreViewRatio() const {
    return m_cache->get(&Values::previewRatio);
}

void ConfigHelper::setPreViewRatio(float ratio) {
    m_cache->set(&Values::previewRatio, ratio);
}

std::string ConfigHelper::getCompleteSn() const {
    return m_cache->get(&Values::completeSn);
}

void ConfigHelper::setCompleteSn(const std::string& sn) {
    m_cache->set(&Values::completeSn, sn);
}

// ---- The administrator account ------------------------------------------------------------------

std::string ConfigHelper::getUserName() const {
    return m_account->userName();
}

void ConfigHelper::setUserName(const std::string& name) {
    m_account->setUserName(name);
}

std::string ConfigHelper::getPassword() const {
    return m_account->password();
}

void ConfigHelper::setPassword(const std::string& password) {
    m_account->setPassword(password);
}

// ---- Download record ----------------------------------------------------------------------------

DownloadTableData ConfigHelper::getDownloadInfo() const {
    return m_cache->get(&Values::download);
}

int ConfigHelper::getDownloadFinishType() const {
    // Reads the one field inside with instead of copying the whole download record.
    return m_cache->with([](const Values& values) { return values.download.finishType; });
}

void ConfigHelper::setDownloadInfo(const DownloadTableData& info) {
    m_cache->set(&Values::download, info);
    // Emitted after the store, so a slot that reads the cache, as onDownloadInfoData does, sees
    // this record or a later one.
    emit signalDownloadInfoData();
}

// ---- Spots play lists ---------------------------------------------------------------------------

SpotsPlaylistInfo ConfigHelper::getSpotsPlaylistInfo() const {
    return m_cache->get(&Values::spotsPlaylist);
}

// With statusSignal set and a new status (say 1 to 2), the record is stored, the change is logged
// and signalSpotsStatus is emitted. With statusSignal clear or the same status, only the plain
// store follows. signalSetSpotsPlayInfo is emitted in every case, and both signals are emitted
// after with returns, so no slot runs inside the cache access.
void ConfigHelper::setSpotsPlaylistInfo(const SpotsPlaylistInfo& info, bool statusSignal) {
    const SpotsPlaylistInfo record = info;
    const bool statusChanged = m_cache->with([&](Values& values) {
        if (!statusSignal || record.status == values.spotsPlaylist.status) {
            return false;
        }
        LOG_DEBUG(
            "ConfigHelper::setSpotsPlaylistInfo status change last status  = {}, cur status = {}",
            values.spotsPlaylist.status, record.status);
        values.spotsPlaylist = record;
        return true;
    });
    if (statusChanged) {
        emit signalSpotsStatus();
    }
    // Stores the record again even when with already did, so the cache holds it whichever branch
    // ran.
    m_cache->set(&Values::spotsPlaylist, record);
    emit signalSetSpotsPlayInfo();
}

long long ConfigHelper::getSpotsPlayStartTime() const {
    return spotsField(*m_cache, &SpotsPlaylistInfo::localStartTime);
}

void ConfigHelper::setSpotsPlayStartTime(long long time) {
    // The explicit std::int64_t fixes the template type, so a long long time still matches the
    // field's type where the two types differ.
    if (changeSpotsField<std::int64_t>(*m_cache, &SpotsPlaylistInfo::localStartTime, time)) {
        emit signalSetSpotsPlayStartTime();
    }
}

long long ConfigHelper::getSpotsPlayEndTime() const {
    return spotsField(*m_cache, &SpotsPlaylistInfo::localEndTime);
}

void ConfigHelper::setSpotsPlayEndTime(long long time) {
    if (changeSpotsField<std::int64_t>(*m_cache, &SpotsPlaylistInfo::localEndTime, time)) {
        emit signalSetSpotsPlayEndTime();
    }
}

SpotsPlayStatus ConfigHelper::getSpotsPlayStatus() const {
    // The status is kept as an int and cast back to the enumeration here.
    return static_cast<SpotsPlayStatus>(spotsField(*m_cache, &SpotsPlaylistInfo::status));
}

void ConfigHelper::setSpotsPlayStatus(const SpotsPlayStatus& status) {
    // T is fixed as int so the enumeration converts to the stored int.
    if (changeSpotsField<int>(*m_cache, &SpotsPlaylistInfo::status, status)) {
        emit signalSpotsPlayStatus();
    }
}

std::int32_t ConfigHelper::getSpotsDelayTime() const {
    return m_cache->with([](const Values& values) {
        // The delay counts only in SCREEN_OPEN mode: a delay of 30 answers 30 when open and 0 in
        // any other mode.
        return values.screenOpenMode == SCREEN_OPEN ? values.spotsPlaylist.delayTime : 0;
    });
}

SpotsPlaylistInfo ConfigHelper::getTempSpotsPlaylistInfo() const {
    return m_cache->get(&Values::tempSpotsPlaylist);
}

void ConfigHelper::setTempSpotsPlaylistInfo(const SpotsPlaylistInfo& info) {
    const SpotsPlaylistInfo record = info;
    // Unlike the spots play list, this writes its table at once. It holds writeLock over both the
    // cache store and the row, so other writers taking that lock cannot come between them.
    std::lock_guard write(m_cache->writeLock());
    m_cache->set(&Values::tempSpotsPlaylist, record);
    ConfigDataCommon::getInstance().updateData(TABLE_TEMPSPOTSPLAYLIST, record);
}

// ---- Write slots --------------------------------------------------------------------------------

void ConfigHelper::onSetSpotsPlayInfo() {
    std::lock_guard write(m_cache->writeLock());
    // Writes whatever list the cache holds when the slot runs, not the record that prompted it,
    // under writeLock so it does not interleave with the other table writes that take that lock.
    ConfigDataCommon::getInstance().updateData(TABLE_SPOTSPLAYLIST,
                                               m_cache->get(&Values::spotsPlaylist));
}

void ConfigHelper::onSetPlugin() {
    m_cache->writeCached(&Values::plugin, CONTENT_PLUGIN);
}

// The spots play times and status are fields of the spots play list, which keeps them in its
// own table: the three slots write the whole cached record there.
void ConfigHelper::onSetSpotsPlayStartTime() {
    onSetSpotsPlayInfo();
}

void ConfigHelper::onSetSpotsPlayEndTime() {
    onSetSpotsPlayInfo();
}

void ConfigHelper::onSpotsPlayStatus() {
    onSetSpotsPlayInfo();
}

void ConfigHelper::onDownloadInfoData() {
    std::lock_guard write(m_cache->writeLock());
    ConfigDataCommon::getInstance().updateData(TABLE_DOWNLOAD, m_cache->get(&Values::download));
}

void ConfigHelper::onSetProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify) {
    // The cached legality is written whatever bNotify says; bSpotsPlay and bStopPlay matter only
    // for the signal.
    m_cache->writeCached(&Values::programLegality, CONTENT_PROGRAM_LEGALITY);
    if (bNotify) {
        emit signalMediaMd5IlegalityChange(bSpotsPlay, bStopPlay);
    }
}

void ConfigHelper::onSetSpotsProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify) {
    // Emits the same signal as onSetProgramLegality; the two slots differ only in the value and
    // content key they write.
    m_cache->writeCached(&Values::spotsProgramLegality, CONTENT_SPOTS_PROGRAM_LEGALITY);
    if (bNotify) {
        emit signalMediaMd5IlegalityChange(bSpotsPlay, bStopPlay);
    }
}

void ConfigHelper::onSetMediaLegalityData() {
    m_cache->writeCached(&Values::mediaLegalityData, CONTENT_MEDIA_LEGALITY_DATA);
}

// Writes the cached state, like the other slots: with setters on several threads the row ends
// with the state the facade holds.
void ConfigHelper::onSetCloudEmergencyUpdateState(int /*state*/) {
    m_cache->writeCached(&Values::cloudEmergencyUpdateState, CONTENT_CLOUD_EMERGENCY_UPDATE_STATE);
}
