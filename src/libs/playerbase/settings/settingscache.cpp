/*
 * Refreshes the cached settings from the configuration database: one row of the system settings
 * table per value, then the download table and the spots playlist, while the version comes from
 * the application configuration instead. A value whose read fails keeps what the cache held.
 */
#include "settings/settingscache.h"

#include "playerbase/settings/playerconfiginfo.h"

namespace {

ConfigDataCommon& database() {
    return ConfigDataCommon::getInstance();
}

}  // namespace

// Starts from the cached value and stores only on success, so a row that is missing or unreadable
// in the database leaves the cache as it was.
template <class T>
void SettingsCache::loadRow(FieldContent row, T Values::*member) {
    T value = get(member);
    if (database().getValue(TABLE_SYSTEMSET, row, value)) {
        set(member, std::move(value));
    }
}

void SettingsCache::load() {
    // The whole refresh runs under m_writeLock, so the values are stored one after another with no
    // other writer that takes this lock in between.
    std::lock_guard write(m_writeLock);
    loadRow(CONTENT_PRODUCT_NAME, &Values::productName);
    set(&Values::version, PlayerConfigInfo::getInstance().getVersion().toStdString());
    loadRow(CONTENT_SN, &Values::sn);
    loadRow(CONTENT_KINORA_FIRST_START, &Values::firstStart);
    loadRow(CONTENT_HOME_DIR, &Values::homeDir);
    loadRow(CONTENT_ALIAS_NAME, &Values::aliasName);
    loadRow(CONTENT_DISPLAY_CONFIGURATION, &Values::displayAttribute);
    loadRow(CONTENT_CLOUD_PLAYER_BINDING_INFO, &Values::playerBindingInfo);
    loadRow(CONTENT_CLOUD_HEARTBEAT, &Values::heartbeat);
    loadRow(CONTENT_SYNC_PLAY, &Values::syncPlay);
    loadRow(CONTENT_WINDOW_ID, &Values::windowId);
    loadRow(CONTENT_CLOUD_UPDATE_INFO, &Values::updateInfo);
    loadRow(CONTENT_CLOUD_EMERGENCY_UPDATE_STATE, &Values::cloudEmergencyUpdateState);
    loadRow(CONTENT_IS_LOCAL, &Values::isLocal);
    loadRow(CONTENT_SCREEN_POWER_MODE, &Values::screenOpenMode);
    loadRow(CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE, &Values::cloudEmergencyDownloadState);
    loadRow(CONTENT_CLOUD_JOB_STATUS, &Values::jobStatus);
    loadRow(CONTENT_CLOUD_PLAN_STATUS, &Values::planStatus);
    loadRow(CONTENT_CLOUD_PLUGIN_STATUS, &Values::pluginStatus);
    loadRow(CONTENT_PROGRAM_DATA, &Values::programData);
    loadRow(CONTENT_PLUGIN, &Values::plugin);
    loadRow(CONTENT_SUPPORT_NORMAL_PROGRAM_MD5_CHECKOUT, &Values::supportNormalProgramMd5Checkout);
    loadRow(CONTENT_SUPPORT_SPOTS_PROGRAM_MD5_CHECKOUT, &Values::supportSpotsProgramMd5Checkout);
    loadRow(CONTENT_MEDIA_LEGALITY_DATA, &Values::mediaLegalityData);
    loadRow(CONTENT_PROGRAM_LEGALITY, &Values::programLegality);
    loadRow(CONTENT_SPOTS_PROGRAM_LEGALITY, &Values::spotsProgramLegality);
    loadRow(CONTENT_NORMAL_PROGRAM_PLAN_MD5, &Values::normalProgramPlanMD5);
    loadRow(CONTENT_SPOTS_PROGRAM_PLAN_MD5, &Values::spotsProgramPlanMD5);

    // The same rule as loadRow, for the two values that have their own database calls.
    DownloadTableData download = get(&Values::download);
    if (database().getData(TABLE_DOWNLOAD, download)) {
        set(&Values::download, std::move(download));
    }
    SpotsPlaylistInfo spotsPlaylist = get(&Values::spotsPlaylist);
    if (database().getSpotsplaylistData(spotsPlaylist)) {
        set(&Values::spotsPlaylist, std::move(spotsPlaylist));
    }
}
