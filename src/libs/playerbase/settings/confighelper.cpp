#include "playerbase/settings/confighelper.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <QMap>

#include <common/spdlogger.h>

#include "playerbase/database/configdatabase.h"
#include "playerbase/database/configdatacommon.h"
#include "playerbase/settings/playerconfiginfo.h"

namespace {

using CacheLock = std::lock_guard<std::mutex>;
using WriteLock = std::lock_guard<std::mutex>;

const QString kAdminUser = QStringLiteral("admin");

ConfigDataCommon& database() {
    return ConfigDataCommon::getInstance();
}

template <class T>
void writeRow(FieldContent content, const T& value) {
    database().updateValue(FIELD_SYSTEMSET_VALUE, content, value);
}

// Reads a settings row into `value`; a missing or unreadable row leaves it as it was.
template <class T>
void readRow(FieldContent content, T& value) {
    database().getValue(TABLE_SYSTEMSET, content, value);
}

// The administrator's account after it was renamed: the first row of account_info. Answers
// false when the table holds no account at all. A renamed administrator must not bring the
// default account and its default password back.
bool readRenamedAdministrator(AccountTableData& account) {
    const std::vector<QMap<int, QString>> rows = database().getTableData(TABLE_ACCOUNT);
    if (rows.empty()) {
        return false;
    }
    constexpr int kUserNameColumn = 2;  // after _id and dbversion
    const QString name = rows.front().value(kUserNameColumn);
    LOG_INFO("ConfigHelper::InitConfigInfo no account is named admin; the administrator is {}",
             name.toStdString());
    database().getData(TABLE_ACCOUNT, name, account);
    return true;
}

}  // namespace

ConfigHelper::ConfigHelper() = default;

ConfigHelper::~ConfigHelper() = default;

ConfigHelper& ConfigHelper::getInstance() {
    static ConfigHelper instance;
    return instance;
}

// ---- Write-through helpers ----------------------------------------------------------------------

template <class T>
void ConfigHelper::storeOnChange(T Settings::*member, const T& value, FieldContent content) {
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        if (m_settings.*member == value) {
            return;
        }
        m_settings.*member = value;
    }
    writeRow(content, value);
}

template <class T>
void ConfigHelper::storeAlways(T Settings::*member, const T& value, FieldContent content) {
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        m_settings.*member = value;
    }
    writeRow(content, value);
}

template <class T>
T ConfigHelper::cached(T Settings::*member) const {
    CacheLock lock(m_cacheLock);
    return m_settings.*member;
}

// ---- Start-up load ------------------------------------------------------------------------------

void ConfigHelper::connectWriteSlots() {
    connect(this, &ConfigHelper::signalSetSpotsPlayInfo, this, &ConfigHelper::onSetSpotsPlayInfo);
    connect(this, &ConfigHelper::signalSetPlugin, this, &ConfigHelper::onSetPlugin);
    connect(this, &ConfigHelper::signalSetSpotsPlayStartTime, this,
            &ConfigHelper::onSetSpotsPlayStartTime);
    connect(this, &ConfigHelper::signalSetSpotsPlayEndTime, this,
            &ConfigHelper::onSetSpotsPlayEndTime);
    connect(this, &ConfigHelper::signalSpotsPlayStatus, this, &ConfigHelper::onSpotsPlayStatus);
    connect(this, &ConfigHelper::signalSetMediaLegalityData, this,
            &ConfigHelper::onSetMediaLegalityData);
    connect(this, &ConfigHelper::signalDownloadInfoData, this, &ConfigHelper::onDownloadInfoData);
    connect(this, &ConfigHelper::signalSetProgramLegality, this,
            &ConfigHelper::onSetProgramLegality);
    connect(this, &ConfigHelper::signalSetSpotsProgramLegality, this,
            &ConfigHelper::onSetSpotsProgramLegality);
    connect(this, &ConfigHelper::signalSetCloudEmergencyUpdateState, this,
            &ConfigHelper::onSetCloudEmergencyUpdateState);
}

void ConfigHelper::InitConfigInfo() {
    connectWriteSlots();

    WriteLock write(m_writeLock);
    Settings settings;
    {
        CacheLock lock(m_cacheLock);
        settings = m_settings;
    }
    readRow(CONTENT_PRODUCT_NAME, settings.productName);
    settings.version = PlayerConfigInfo::getInstance().getVersion().toStdString();
    readRow(CONTENT_SN, settings.sn);
    readRow(CONTENT_KINORA_FIRST_START, settings.firstStart);
    readRow(CONTENT_HOME_DIR, settings.homeDir);
    readRow(CONTENT_ALIAS_NAME, settings.aliasName);
    readRow(CONTENT_DISPLAY_CONFIGURATION, settings.displayAttribute);
    readRow(CONTENT_CLOUD_PLAYER_BINDING_INFO, settings.playerBindingInfo);
    readRow(CONTENT_CLOUD_HEARTBEAT, settings.heartbeat);
    readRow(CONTENT_SYNC_PLAY, settings.syncPlay);
    readRow(CONTENT_WINDOW_ID, settings.windowId);
    readRow(CONTENT_CLOUD_UPDATE_INFO, settings.updateInfo);
    readRow(CONTENT_CLOUD_EMERGENCY_UPDATE_STATE, settings.cloudEmergencyUpdateState);
    readRow(CONTENT_IS_LOCAL, settings.isLocal);
    readRow(CONTENT_SCREEN_POWER_MODE, settings.screenOpenMode);
    readRow(CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE, settings.cloudEmergencyDownloadState);
    readRow(CONTENT_CLOUD_JOB_STATUS, settings.jobStatus);
    readRow(CONTENT_CLOUD_PLAN_STATUS, settings.planStatus);
    readRow(CONTENT_CLOUD_PLUGIN_STATUS, settings.pluginStatus);
    readRow(CONTENT_PROGRAM_DATA, settings.programData);
    readRow(CONTENT_PLUGIN, settings.plugin);
    readRow(CONTENT_SUPPORT_NORMAL_PROGRAM_MD5_CHECKOUT, settings.supportNormalProgramMd5Checkout);
    readRow(CONTENT_SUPPORT_SPOTS_PROGRAM_MD5_CHECKOUT, settings.supportSpotsProgramMd5Checkout);
    readRow(CONTENT_MEDIA_LEGALITY_DATA, settings.mediaLegalityData);
    readRow(CONTENT_PROGRAM_LEGALITY, settings.programLegality);
    readRow(CONTENT_SPOTS_PROGRAM_LEGALITY, settings.spotsProgramLegality);
    readRow(CONTENT_NORMAL_PROGRAM_PLAN_MD5, settings.normalProgramPlanMD5);
    readRow(CONTENT_SPOTS_PROGRAM_PLAN_MD5, settings.spotsProgramPlanMD5);

    DownloadTableData download;
    AccountTableData account;
    SpotsPlaylistInfo spotsPlaylist;
    {
        CacheLock lock(m_cacheLock);
        download = m_download;
        account = m_account;
        spotsPlaylist = m_spotsPlaylist;
    }
    database().getData(TABLE_DOWNLOAD, download);
    database().getData(TABLE_ACCOUNT, kAdminUser, account);
    // Only a table without any account gets the default administrator.
    const bool newAccount = account.username.empty() && !readRenamedAdministrator(account);
    if (newAccount) {
        account.username = kAdminUser.toStdString();
        account.password = ConfigDatabase::defaultAdminPasswordDigest();
    }

    {
        CacheLock lock(m_cacheLock);
        m_settings = settings;
        // Every programme marked current (statusCode 1) is applied in turn: the last one wins.
        for (const lw::SQLProgramInfo& program : m_settings.programData.programInfos) {
            if (program.statusCode != 1) {
                continue;
            }
            m_curProgram = program;
            nameCurrentProgrammeLocked(program);
        }
        m_download = download;
        m_account = account;
    }
    if (newAccount) {
        database().updateData(TABLE_ACCOUNT, CONTENT_ADMIN_USER, account);
    }
    database().getSpotsplaylistData(spotsPlaylist);

    CacheLock lock(m_cacheLock);
    m_spotsPlaylist = spotsPlaylist;
    m_isLogined = false;
}

// ---- Settings rows ------------------------------------------------------------------------------

std::string ConfigHelper::getProductName() const {
    return cached(&Settings::productName);
}

void ConfigHelper::setProductName(const std::string& name) {
    storeOnChange(&Settings::productName, name, CONTENT_PRODUCT_NAME);
}

QString ConfigHelper::getVersion() const {
    return QString::fromStdString(cached(&Settings::version));
}

void ConfigHelper::setVersion(const std::string& version) {
    storeOnChange(&Settings::version, version, CONTENT_TERMINAL_MAIN_VERSION_NAME);
}

std::string ConfigHelper::getSn() const {
    return cached(&Settings::sn);
}

void ConfigHelper::setSn(const std::string& sn) {
    storeOnChange(&Settings::sn, sn, CONTENT_SN);
}

bool ConfigHelper::getPlayerFirstStart() const {
    return cached(&Settings::firstStart);
}

void ConfigHelper::setPlayerFirstStart(bool firstStart) {
    storeOnChange(&Settings::firstStart, firstStart, CONTENT_KINORA_FIRST_START);
}

std::string ConfigHelper::getHomeDir() const {
    return cached(&Settings::homeDir);
}

void ConfigHelper::setHomeDir(const std::string& homeDir) {
    {
        WriteLock write(m_writeLock);
        {
            CacheLock lock(m_cacheLock);
            if (m_settings.homeDir == homeDir) {
                return;
            }
            clearCacheLocked();
            m_settings.homeDir = homeDir;
        }
        writeRow(CONTENT_HOME_DIR, homeDir);
    }
    emit signalSetHomeDir();
}

std::string ConfigHelper::getAliasName() const {
    return cached(&Settings::aliasName);
}

void ConfigHelper::setAliasName(const std::string& aliasName) {
    storeOnChange(&Settings::aliasName, aliasName, CONTENT_ALIAS_NAME);
}

lw::DisplayAttribute ConfigHelper::getScreenDisplayAttr() const {
    return cached(&Settings::displayAttribute);
}

int ConfigHelper::getXPosition() const {
    return std::atoi(getScreenDisplayAttr().layout.x.c_str());
}

int ConfigHelper::getYPosition() const {
    return std::atoi(getScreenDisplayAttr().layout.y.c_str());
}

int ConfigHelper::getWidth() const {
    return std::atoi(getScreenDisplayAttr().layout.width.c_str());
}

int ConfigHelper::getHeight() const {
    return std::atoi(getScreenDisplayAttr().layout.height.c_str());
}

void ConfigHelper::setDisplayAttribute(const lw::DisplayAttribute& attribute) {
    storeAlways(&Settings::displayAttribute, attribute, CONTENT_DISPLAY_CONFIGURATION);
}

lw::SQLPlayerBindingInfo ConfigHelper::getPlayerBindingInfo() const {
    return cached(&Settings::playerBindingInfo);
}

void ConfigHelper::setPlayerBindingInfo(const lw::SQLPlayerBindingInfo& info) {
    storeAlways(&Settings::playerBindingInfo, info, CONTENT_CLOUD_PLAYER_BINDING_INFO);
}

lw::SQLCloudHeartbeatRequest ConfigHelper::getHeartbeatRequest() const {
    return cached(&Settings::heartbeatRequest);
}

void ConfigHelper::setHeartbeatRequest(const lw::SQLCloudHeartbeatRequest& request) {
    storeAlways(&Settings::heartbeatRequest, request, CONTENT_CLOUD_HEARTBEAT_REQUEST);
}

bool ConfigHelper::getHeartbeat() const {
    return cached(&Settings::heartbeat);
}

void ConfigHelper::setHeartbeat(bool heartbeat) {
    storeOnChange(&Settings::heartbeat, heartbeat, CONTENT_CLOUD_HEARTBEAT);
}

lw::SQLTrafficInfo ConfigHelper::getTrafficInfo() const {
    return cached(&Settings::trafficInfo);
}

void ConfigHelper::setTrafficInfo(const lw::SQLTrafficInfo& info) {
    storeAlways(&Settings::trafficInfo, info, CONTENT_TRAFFIC_INFO);
}

lw::SQLNetTime ConfigHelper::getNetTime() const {
    return cached(&Settings::netTime);
}

void ConfigHelper::setNetTime(const lw::SQLNetTime& netTime) {
    storeAlways(&Settings::netTime, netTime, CONTENT_NET_TIME);
}

bool ConfigHelper::getSyncPlay() const {
    return cached(&Settings::syncPlay);
}

void ConfigHelper::setSyncPlay(bool syncPlay) {
    storeOnChange(&Settings::syncPlay, syncPlay, CONTENT_SYNC_PLAY);
}

int ConfigHelper::getWindowID() const {
    return cached(&Settings::windowId);
}

void ConfigHelper::setWindowID(int id) {
    storeOnChange(&Settings::windowId, id, CONTENT_WINDOW_ID);
}

int ConfigHelper::getCloudEmergencyUpdateState() const {
    return cached(&Settings::cloudEmergencyUpdateState);
}

void ConfigHelper::setCloudEmergencyUpdateState(int state) {
    {
        CacheLock lock(m_cacheLock);
        if (m_settings.cloudEmergencyUpdateState == state) {
            return;
        }
        m_settings.cloudEmergencyUpdateState = state;
    }
    emit signalSetCloudEmergencyUpdateState(state);
}

lw::SQLUpdateInfo ConfigHelper::getUpdateInfo() const {
    return cached(&Settings::updateInfo);
}

void ConfigHelper::setUpdateInfo(const lw::SQLUpdateInfo& info) {
    storeAlways(&Settings::updateInfo, info, CONTENT_CLOUD_UPDATE_INFO);
}

bool ConfigHelper::getIsLocal() const {
    return cached(&Settings::isLocal);
}

void ConfigHelper::setIsLocal(bool isLocal) {
    storeOnChange(&Settings::isLocal, isLocal, CONTENT_IS_LOCAL);
}

ScreenOpenMode ConfigHelper::getSCREEN_OPEN_MODE() const {
    return cached(&Settings::screenOpenMode);
}

void ConfigHelper::setSCREEN_OPEN_MODE(const ScreenOpenMode& mode) {
    storeOnChange(&Settings::screenOpenMode, mode, CONTENT_SCREEN_POWER_MODE);
}

int ConfigHelper::getCloudEmergencyDownloadState() const {
    return cached(&Settings::cloudEmergencyDownloadState);
}

void ConfigHelper::setCloudEmergencyDownloadState(int state) {
    storeAlways(&Settings::cloudEmergencyDownloadState, state,
                CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE);
}

std::string ConfigHelper::getPlanlistPath() const {
    return cached(&Settings::planlistPath);
}

void ConfigHelper::setPlanlistPath(const std::string& path) {
    storeOnChange(&Settings::planlistPath, path, CONTENT_PLANLIST_PATH);
}

lw::SQLPlanStatus ConfigHelper::getPluginStatus() const {
    return cached(&Settings::pluginStatus);
}

void ConfigHelper::setPluginStatus(const lw::SQLPlanStatus& status) {
    storeAlways(&Settings::pluginStatus, status, CONTENT_CLOUD_PLUGIN_STATUS);
}

lw::SQLProgramUpdateData ConfigHelper::getProgramData() const {
    return cached(&Settings::programData);
}

void ConfigHelper::storeProgramData(lw::SQLProgramUpdateData data,
                                    const lw::SQLProgramInfo& current, bool nameFolders) {
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        m_settings.programData = data;
        m_curProgram = current;
        if (nameFolders) {
            nameCurrentProgrammeLocked(current);
        }
    }
    writeRow(CONTENT_PROGRAM_DATA, data);
}

void ConfigHelper::setProgramData(lw::SQLProgramUpdateData data,
                                  const lw::SQLProgramInfo& current) {
    storeProgramData(std::move(data), current, true);
}

void ConfigHelper::setProgramDataCopy(lw::SQLProgramUpdateData data,
                                      const lw::SQLProgramInfo& current) {
    storeProgramData(std::move(data), current, false);
}

lw::SQLProgramInfo ConfigHelper::getCurProgramInfo() const {
    CacheLock lock(m_cacheLock);
    return m_curProgram;
}

lw::ComponentsData ConfigHelper::getPlugin() const {
    return cached(&Settings::plugin);
}

void ConfigHelper::setPlugin(const lw::ComponentsData& plugin) {
    {
        CacheLock lock(m_cacheLock);
        if (&plugin != &m_settings.plugin) {
            m_settings.plugin = plugin;
        }
    }
    emit signalSetPlugin();
}

lw::SQLPlanStatus ConfigHelper::getPlanStatus() const {
    return cached(&Settings::planStatus);
}

void ConfigHelper::setPlanStatus(const lw::SQLPlanStatus& status) {
    storeAlways(&Settings::planStatus, status, CONTENT_CLOUD_PLAN_STATUS);
}

lw::SQLPlanStatus ConfigHelper::getJobStatus() const {
    return cached(&Settings::jobStatus);
}

void ConfigHelper::setJobStatus(const lw::SQLPlanStatus& status) {
    storeAlways(&Settings::jobStatus, status, CONTENT_CLOUD_JOB_STATUS);
}

PlayLegality ConfigHelper::getProgramLegality() const {
    return cached(&Settings::programLegality);
}

void ConfigHelper::setProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay,
                                      bool bNotify) {
    {
        CacheLock lock(m_cacheLock);
        m_settings.programLegality = legality;
    }
    emit signalSetProgramLegality(bSpotsPlay, bStopPlay, bNotify);
}

PlayLegality ConfigHelper::getSpotsProgramLegality() const {
    return cached(&Settings::spotsProgramLegality);
}

void ConfigHelper::setSpotsProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay,
                                           bool bNotify) {
    {
        CacheLock lock(m_cacheLock);
        m_settings.spotsProgramLegality = legality;
    }
    emit signalSetSpotsProgramLegality(bSpotsPlay, bStopPlay, bNotify);
}

lw::MediaLegalityData ConfigHelper::getMediaLegalityData() const {
    return cached(&Settings::mediaLegalityData);
}

void ConfigHelper::setMediaLegalityData(lw::MediaLegalityData data) {
    {
        CacheLock lock(m_cacheLock);
        m_settings.mediaLegalityData = std::move(data);
    }
    emit signalSetMediaLegalityData();
}

int ConfigHelper::getNormalSource() const {
    return cached(&Settings::normalSource);
}

void ConfigHelper::setNormalSource(int source) {
    storeOnChange(&Settings::normalSource, source, CONTENT_NORMAL_SOURCE);
}

int ConfigHelper::getSpotsSource() const {
    return cached(&Settings::spotsSource);
}

void ConfigHelper::setSpotsSource(int source) {
    storeOnChange(&Settings::spotsSource, source, CONTENT_SPOTS_SOURCE);
}

bool ConfigHelper::getSupportNormalProgramMd5Checkout() const {
    return cached(&Settings::supportNormalProgramMd5Checkout);
}

void ConfigHelper::setSupportNormalProgramMd5Checkout(bool support) {
    storeOnChange(&Settings::supportNormalProgramMd5Checkout, support,
                  CONTENT_SUPPORT_NORMAL_PROGRAM_MD5_CHECKOUT);
}

bool ConfigHelper::getSupportSpotsProgramMd5Checkout() const {
    return cached(&Settings::supportSpotsProgramMd5Checkout);
}

void ConfigHelper::setSupportSpotsProgramMd5Checkout(bool support) {
    storeOnChange(&Settings::supportSpotsProgramMd5Checkout, support,
                  CONTENT_SUPPORT_SPOTS_PROGRAM_MD5_CHECKOUT);
}

std::string ConfigHelper::getNormalProgramPlanMD5() const {
    return cached(&Settings::normalProgramPlanMD5);
}

void ConfigHelper::setNormalProgramPlanMD5(std::string md5) {
    storeOnChange(&Settings::normalProgramPlanMD5, md5, CONTENT_NORMAL_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getSpotsProgramPlanMD5() const {
    return cached(&Settings::spotsProgramPlanMD5);
}

void ConfigHelper::setSpotsProgramPlanMD5(std::string md5) {
    storeOnChange(&Settings::spotsProgramPlanMD5, md5, CONTENT_SPOTS_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getNormalTempProgramPlanMD5() const {
    return cached(&Settings::normalTempProgramPlanMD5);
}

void ConfigHelper::setNormalTempProgramPlanMD5(std::string md5) {
    storeOnChange(&Settings::normalTempProgramPlanMD5, md5, CONTENT_NORMAL_TEMP_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getSpotsTempProgramPlanMD5() const {
    return cached(&Settings::spotsTempProgramPlanMD5);
}

void ConfigHelper::setSpotsTempProgramPlanMD5(std::string md5) {
    storeOnChange(&Settings::spotsTempProgramPlanMD5, md5, CONTENT_SPOTS_TEMP_PROGRAM_PLAN_MD5);
}

QString ConfigHelper::getPlanOriginalUrl() const {
    return QString::fromStdString(cached(&Settings::planOriginalUrl));
}

QString ConfigHelper::getJobOriginalUrl() const {
    return QString::fromStdString(cached(&Settings::jobOriginalUrl));
}

// ---- Values kept in memory only -----------------------------------------------------------------

int ConfigHelper::getPlayerWinID() const {
    CacheLock lock(m_cacheLock);
    return m_playerWinId;
}

void ConfigHelper::setPlayerWID(int id) {
    CacheLock lock(m_cacheLock);
    m_playerWinId = id;
}

bool ConfigHelper::getIsLogined() const {
    CacheLock lock(m_cacheLock);
    return m_isLogined;
}

void ConfigHelper::setIsLogined(bool logined) {
    CacheLock lock(m_cacheLock);
    m_isLogined = logined;
}

bool ConfigHelper::getIsSignalAlone() const {
    CacheLock lock(m_cacheLock);
    return m_isSignalAlone;
}

void ConfigHelper::setIsSignalAlone(bool alone) {
    CacheLock lock(m_cacheLock);
    m_isSignalAlone = alone;
}

float ConfigHelper::getPreViewRatio() const {
    CacheLock lock(m_cacheLock);
    return m_previewRatio;
}

void ConfigHelper::setPreViewRatio(float ratio) {
    CacheLock lock(m_cacheLock);
    m_previewRatio = ratio;
}

std::string ConfigHelper::getCompleteSn() const {
    CacheLock lock(m_cacheLock);
    return m_completeSn;
}

void ConfigHelper::setCompleteSn(const std::string& sn) {
    CacheLock lock(m_cacheLock);
    m_completeSn = sn;
}

// ---- The administrator account ------------------------------------------------------------------

std::string ConfigHelper::getUserName() const {
    CacheLock lock(m_cacheLock);
    return m_account.username;
}

void ConfigHelper::setUserName(const std::string& name) {
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        if (m_account.username == name) {
            return;
        }
        m_account.username = name;
    }
    database().updateValue(FIELD_ACCOUNT_USERNAME, CONTENT_ADMIN_USER, name);
}

std::string ConfigHelper::getPassword() const {
    CacheLock lock(m_cacheLock);
    return m_account.password;
}

void ConfigHelper::setPassword(const std::string& password) {
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        if (m_account.password == password) {
            return;
        }
        m_account.password = password;
    }
    database().updateValue(FIELD_ACCOUNT_PASSWORD, CONTENT_ADMIN_USER, password);
}

// ---- Download record ----------------------------------------------------------------------------

DownloadTableData ConfigHelper::getDownloadInfo() const {
    CacheLock lock(m_cacheLock);
    return m_download;
}

int ConfigHelper::getDownloadFinishType() const {
    CacheLock lock(m_cacheLock);
    return m_download.finishType;
}

void ConfigHelper::setDownloadInfo(const DownloadTableData& info) {
    {
        CacheLock lock(m_cacheLock);
        if (&info != &m_download) {
            m_download = info;
        }
    }
    emit signalDownloadInfoData();
}

// ---- Spots play lists ---------------------------------------------------------------------------

SpotsPlaylistInfo ConfigHelper::getSpotsPlaylistInfo() const {
    CacheLock lock(m_cacheLock);
    return m_spotsPlaylist;
}

void ConfigHelper::setSpotsPlaylistInfo(const SpotsPlaylistInfo& info, bool statusSignal) {
    const SpotsPlaylistInfo record = info;
    bool statusChanged = false;
    {
        CacheLock lock(m_cacheLock);
        if (statusSignal && record.status != m_spotsPlaylist.status) {
            LOG_DEBUG(
                "ConfigHelper::setSpotsPlaylistInfo status change last status  = {}, cur status "
                "= {}",
                m_spotsPlaylist.status, record.status);
            m_spotsPlaylist = record;
            statusChanged = true;
        }
    }
    if (statusChanged) {
        emit signalSpotsStatus();
    }
    {
        CacheLock lock(m_cacheLock);
        m_spotsPlaylist = record;
    }
    emit signalSetSpotsPlayInfo();
}

long long ConfigHelper::getSpotsPlayStartTime() const {
    CacheLock lock(m_cacheLock);
    return m_spotsPlaylist.localStartTime;
}

void ConfigHelper::setSpotsPlayStartTime(long long time) {
    {
        CacheLock lock(m_cacheLock);
        if (m_spotsPlaylist.localStartTime == time) {
            return;
        }
        m_spotsPlaylist.localStartTime = time;
    }
    emit signalSetSpotsPlayStartTime();
}

long long ConfigHelper::getSpotsPlayEndTime() const {
    CacheLock lock(m_cacheLock);
    return m_spotsPlaylist.localEndTime;
}

void ConfigHelper::setSpotsPlayEndTime(long long time) {
    {
        CacheLock lock(m_cacheLock);
        if (m_spotsPlaylist.localEndTime == time) {
            return;
        }
        m_spotsPlaylist.localEndTime = time;
    }
    emit signalSetSpotsPlayEndTime();
}

SpotsPlayStatus ConfigHelper::getSpotsPlayStatus() const {
    CacheLock lock(m_cacheLock);
    return static_cast<SpotsPlayStatus>(m_spotsPlaylist.status);
}

void ConfigHelper::setSpotsPlayStatus(const SpotsPlayStatus& status) {
    {
        CacheLock lock(m_cacheLock);
        if (m_spotsPlaylist.status == status) {
            return;
        }
        m_spotsPlaylist.status = status;
    }
    emit signalSpotsPlayStatus();
}

std::int32_t ConfigHelper::getSpotsDelayTime() const {
    CacheLock lock(m_cacheLock);
    return m_settings.screenOpenMode == SCREEN_OPEN ? m_spotsPlaylist.delayTime : 0;
}

SpotsPlaylistInfo ConfigHelper::getTempSpotsPlaylistInfo() const {
    CacheLock lock(m_cacheLock);
    return m_tempSpotsPlaylist;
}

void ConfigHelper::setTempSpotsPlaylistInfo(const SpotsPlaylistInfo& info) {
    const SpotsPlaylistInfo record = info;
    WriteLock write(m_writeLock);
    {
        CacheLock lock(m_cacheLock);
        m_tempSpotsPlaylist = record;
    }
    database().updateData(TABLE_TEMPSPOTSPLAYLIST, record);
}

// ---- Write slots --------------------------------------------------------------------------------

void ConfigHelper::onSetSpotsPlayInfo() {
    WriteLock write(m_writeLock);
    const SpotsPlaylistInfo record = getSpotsPlaylistInfo();
    database().updateData(TABLE_SPOTSPLAYLIST, record);
}

void ConfigHelper::onSetPlugin() {
    WriteLock write(m_writeLock);
    writeRow(CONTENT_PLUGIN, getPlugin());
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
    WriteLock write(m_writeLock);
    database().updateData(TABLE_DOWNLOAD, getDownloadInfo());
}

void ConfigHelper::onSetProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify) {
    {
        WriteLock write(m_writeLock);
        writeRow(CONTENT_PROGRAM_LEGALITY, getProgramLegality());
    }
    if (bNotify) {
        emit signalMediaMd5IlegalityChange(bSpotsPlay, bStopPlay);
    }
}

void ConfigHelper::onSetSpotsProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify) {
    {
        WriteLock write(m_writeLock);
        writeRow(CONTENT_SPOTS_PROGRAM_LEGALITY, getSpotsProgramLegality());
    }
    if (bNotify) {
        emit signalMediaMd5IlegalityChange(bSpotsPlay, bStopPlay);
    }
}

void ConfigHelper::onSetMediaLegalityData() {
    WriteLock write(m_writeLock);
    writeRow(CONTENT_MEDIA_LEGALITY_DATA, getMediaLegalityData());
}

void ConfigHelper::onSetCloudEmergencyUpdateState(int state) {
    WriteLock write(m_writeLock);
    writeRow(CONTENT_CLOUD_EMERGENCY_UPDATE_STATE, state);
}
