/*
 * Implements ConfigHelper, a settings singleton whose values live in a SettingsCache, whose
 * administrator account lives in an AccountStore and whose data folders are named by DataFolders.
 * InitConfigInfo connects the write slots, loads the cache, points the folders at the stored home
 * directory, applies the current programme, loads the account and clears the login flag. Getters
 * read the cache. Most setters take one of three paths: storeOnChange writes the row only when the
 * value differs, storeAlways writes it on every call, and set changes only the cache. Some setters
 * emit a signal instead, and its slot is reached only after InitConfigInfo has made the
 * connections.
 */
#include "playerbase/settings/confighelper.h"

#include <utility>

#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "settings/accountstore.h"
#include "settings/datafolders.h"
#include "settings/settingscache.h"

namespace {

using Values = SettingsValues;

}  // namespace

// The three parts are owned through unique pointers and destroyed with the helper.
ConfigHelper::ConfigHelper()
    : m_cache(std::make_unique<SettingsCache>()),
      m_account(std::make_unique<AccountStore>()),
      m_folders(std::make_unique<DataFolders>()) {}

ConfigHelper::~ConfigHelper() = default;

// A function-local static: it is built on first use, and the process has one instance.
ConfigHelper& ConfigHelper::getInstance() {
    static ConfigHelper instance;
    return instance;
}

// ---- Start-up load ------------------------------------------------------------------------------

// Each slot runs at once on the thread that emits its signal, whichever it is, and writes
// under the write lock: a write never waits for an event loop that may not run (a facade
// first used on a worker thread, a write just before the thread ends). Made once, however often
// the start-up load runs.
void ConfigHelper::connectWriteSlots() {
    // OR-ing the flags yields an int, so it is cast back to one ConnectionType. With
    // UniqueConnection, a repeated call adds no second connection.
    constexpr auto kOnce =
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    connect(this, &ConfigHelper::signalSetSpotsPlayInfo, this, &ConfigHelper::onSetSpotsPlayInfo,
            kOnce);
    connect(this, &ConfigHelper::signalSetPlugin, this, &ConfigHelper::onSetPlugin, kOnce);
    connect(this, &ConfigHelper::signalSetSpotsPlayStartTime, this,
            &ConfigHelper::onSetSpotsPlayStartTime, kOnce);
    connect(this, &ConfigHelper::signalSetSpotsPlayEndTime, this,
            &ConfigHelper::onSetSpotsPlayEndTime, kOnce);
    connect(this, &ConfigHelper::signalSpotsPlayStatus, this, &ConfigHelper::onSpotsPlayStatus,
            kOnce);
    connect(this, &ConfigHelper::signalSetMediaLegalityData, this,
            &ConfigHelper::onSetMediaLegalityData, kOnce);
    connect(this, &ConfigHelper::signalDownloadInfoData, this, &ConfigHelper::onDownloadInfoData,
            kOnce);
    connect(this, &ConfigHelper::signalSetProgramLegality, this,
            &ConfigHelper::onSetProgramLegality, kOnce);
    connect(this, &ConfigHelper::signalSetSpotsProgramLegality, this,
            &ConfigHelper::onSetSpotsProgramLegality, kOnce);
    connect(this, &ConfigHelper::signalSetCloudEmergencyUpdateState, this,
            &ConfigHelper::onSetCloudEmergencyUpdateState, kOnce);
}

void ConfigHelper::InitConfigInfo() {
    connectWriteSlots();
    // The cache is loaded first because the folders below take their home from the loaded homeDir.
    m_cache->load();
    m_folders->setHome(m_cache->get(&Values::homeDir));
    // Every programme marked current (statusCode 1) is applied in turn: the last one wins.
    for (const lw::SQLProgramInfo& program : m_cache->get(&Values::programData).programInfos) {
        // With statuses 1, 0, 1 the third programme becomes curProgram. If no programme has status
        // 1, curProgram stays as loaded and no folders are named.
        if (program.statusCode != 1) {
            continue;
        }
        m_cache->set(&Values::curProgram, program);
        m_folders->nameProgramme(program);
    }
    m_account->load();
    // Each start-up load begins logged out; the flag is set through the cache alone and no row is
    // written.
    m_cache->set(&Values::isLogined, false);
}

// ---- Settings rows ------------------------------------------------------------------------------

std::string ConfigHelper::getProductName() const {
    return m_cache->get(&Values::productName);
}

void ConfigHelper::setProductName(const std::string& name) {
    // storeOnChange writes the product-name row only when the name differs from the cached one; an
    // equal name changes nothing.
    m_cache->storeOnChange(&Values::productName, name, CONTENT_PRODUCT_NAME);
}

QString ConfigHelper::getVersion() const {
    // A new QString is converted from the cached std::string on each call.
    return QString::fromStdString(m_cache->get(&Values::version));
}

void ConfigHelper::setVersion(const std::string& version) {
    m_cache->storeOnChange(&Values::version, version, CONTENT_TERMINAL_MAIN_VERSION_NAME);
}

std::string ConfigHelper::getSn() const {
    return m_cache->get(&Values::sn);
}

void ConfigHelper::setSn(const std::string& sn) {
    m_cache->storeOnChange(&Values::sn, sn, CONTENT_SN);
}

bool ConfigHelper::getPlayerFirstStart() const {
    return m_cache->get(&Values::firstStart);
}

void ConfigHelper::setPlayerFirstStart(bool firstStart) {
    m_cache->storeOnChange(&Values::firstStart, firstStart, CONTENT_KINORA_FIRST_START);
}

std::string ConfigHelper::getHomeDir() const {
    return m_cache->get(&Values::homeDir);
}

void ConfigHelper::setHomeDir(const std::string& homeDir) {
    {
        std::lock_guard write(m_cache->writeLock());
        // An unchanged directory returns before the folders or the row are touched, and no signal
        // is sent.
        if (!m_cache->change(&Values::homeDir, homeDir)) {
            return;
        }
        // The folders move and the row is written while the write lock is held, so no other write
        // falls between them.
        m_folders->changeHome(homeDir);
        SettingsCache::writeRow(CONTENT_HOME_DIR, homeDir);
    }
    // The signal is sent after the lock is released, so its receivers run without holding it, and
    // only when the directory changed.
    emit signalSetHomeDir();
}

std::string ConfigHelper::getAliasName() const {
    return m_cache->get(&Values::aliasName);
}

void ConfigHelper::setAliasName(const std::string& aliasName) {
    m_cache->storeOnChange(&Values::aliasName, aliasName, CONTENT_ALIAS_NAME);
}

lw::DisplayAttribute ConfigHelper::getScreenDisplayAttr() const {
    return m_cache->get(&Values::displayAttribute);
}

int ConfigHelper::getXPosition() const {
    // Each layout coordinate is stored as text and is parsed with atoiText on every call.
    return lw::bind::atoiText(getScreenDisplayAttr().layout.x);
}

int ConfigHelper::getYPosition() const {
    return lw::bind::atoiText(getScreenDisplayAttr().layout.y);
}

int ConfigHelper::getWidth() const {
    return lw::bind::atoiText(getScreenDisplayAttr().layout.width);
}

int ConfigHelper::getHeight() const {
    return lw::bind::atoiText(getScreenDisplayAttr().layout.height);
}

void ConfigHelper::setDisplayAttribute(const lw::DisplayAttribute& attribute) {
    // storeAlways rewrites the display row on every call, even when the value is unchanged.
    m_cache->storeAlways(&Values::displayAttribute, attribute, CONTENT_DISPLAY_CONFIGURATION);
}

lw::SQLPlayerBindingInfo ConfigHelper::getPlayerBindingInfo() const {
    return m_cache->get(&Values::playerBindingInfo);
}

void ConfigHelper::setPlayerBindingInfo(const lw::SQLPlayerBindingInfo& info) {
    m_cache->storeAlways(&Values::playerBindingInfo, info, CONTENT_CLOUD_PLAYER_BINDING_INFO);
}

lw::SQLCloudHeartbeatRequest ConfigHelper::getHeartbeatRequest() const {
    return m_cache->get(&Values::heartbeatRequest);
}

void ConfigHelper::setHeartbeatRequest(const lw::SQLCloudHeartbeatRequest& request) {
    // Each call rewrites the heartbeat request row, whether or not the request changed.
    m_cache->storeAlways(&Values::heartbeatRequest, request, CONTENT_CLOUD_HEARTBEAT_REQUEST);
}

bool ConfigHelper::getHeartbeat() const {
    return m_cache->get(&Values::heartbeat);
}

void ConfigHelper::setHeartbeat(bool heartbeat) {
    m_cache->storeOnChange(&Values::heartbeat, heartbeat, CONTENT_CLOUD_HEARTBEAT);
}

lw::SQLTrafficInfo ConfigHelper::getTrafficInfo() const {
    return m_cache->get(&Values::trafficInfo);
}

void ConfigHelper::setTrafficInfo(const lw::SQLTrafficInfo& info) {
    m_cache->storeAlways(&Values::trafficInfo, info, CONTENT_TRAFFIC_INFO);
}

lw::SQLNetTime ConfigHelper::getNetTime() const {
    return m_cache->get(&Values::netTime);
}

void ConfigHelper::setNetTime(const lw::SQLNetTime& netTime) {
    m_cache->storeAlways(&Values::netTime, netTime, CONTENT_NET_TIME);
}

bool ConfigHelper::getSyncPlay() const {
    return m_cache->get(&Values::syncPlay);
}

void ConfigHelper::setSyncPlay(bool syncPlay) {
    m_cache->storeOnChange(&Values::syncPlay, syncPlay, CONTENT_SYNC_PLAY);
}

int ConfigHelper::getWindowID() const {
    return m_cache->get(&Values::windowId);
}

void ConfigHelper::setWindowID(int id) {
    m_cache->storeOnChange(&Values::windowId, id, CONTENT_WINDOW_ID);
}

int ConfigHelper::getCloudEmergencyUpdateState() const {
    return m_cache->get(&Values::cloudEmergencyUpdateState);
}

void ConfigHelper::setCloudEmergencyUpdateState(int state) {
    // Only the cache changes here. When the value differs, the signal reaches
    // onSetCloudEmergencyUpdateState at once; before InitConfigInfo has connected it, the signal
    // reaches nothing.
    if (m_cache->change(&Values::cloudEmergencyUpdateState, state)) {
        emit signalSetCloudEmergencyUpdateState(state);
    }
}

lw::SQLUpdateInfo ConfigHelper::getUpdateInfo() const {
    return m_cache->get(&Values::updateInfo);
}

void ConfigHelper::setUpdateInfo(const lw::SQLUpdateInfo& info) {
    m_cache->storeAlways(&Values::updateInfo, info, CONTENT_CLOUD_UPDATE_INFO);
}

bool ConfigHelper::getIsLocal() const {
    return m_cache->get(&Values::isLocal);
}

void ConfigHelper::setIsLocal(bool isLocal) {
    m_cache->storeOnChange(&Values::isLocal, isLocal, CONTENT_IS_LOCAL);
}

ScreenOpenMode ConfigHelper::getSCREEN_OPEN_MODE() const {
    return m_cache->get(&Values::screenOpenMode);
}

void ConfigHelper::setSCREEN_OPEN_MODE(const ScreenOpenMode& mode) {
    m_cache->storeOnChange(&Values::screenOpenMode, mode, CONTENT_SCREEN_POWER_MODE);
}

int ConfigHelper::getCloudEmergencyDownloadState() const {
    return m_cache->get(&Values::cloudEmergencyDownloadState);
}

void ConfigHelper::setCloudEmergencyDownloadState(int state) {
    // Unlike the update state, the download state is written through on every call and emits no
    // signal.
    m_cache->storeAlways(&Values::cloudEmergencyDownloadState, state,
                         CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE);
}

std::string ConfigHelper::getPlanlistPath() const {
    return m_cache->get(&Values::planlistPath);
}

void ConfigHelper::setPlanlistPath(const std::string& path) {
    m_cache->storeOnChange(&Values::planlistPath, path, CONTENT_PLANLIST_PATH);
}

lw::SQLPlanStatus ConfigHelper::getPluginStatus() const {
    return m_cache->get(&Values::pluginStatus);
}

void ConfigHelper::setPluginStatus(const lw::SQLPlanStatus& status) {
    m_cache->storeAlways(&Values::pluginStatus, status, CONTENT_CLOUD_PLUGIN_STATUS);
}

lw::SQLProgramUpdateData ConfigHelper::getProgramData() const {
    return m_cache->get(&Values::programData);
}

void ConfigHelper::storeProgramData(lw::SQLProgramUpdateData data,
                                    const lw::SQLProgramInfo& current, bool nameFolders) {
    // The lock is held across the cache update, the folder naming and the row write.
    std::lock_guard write(m_cache->writeLock());
    // Both fields change inside one with() call rather than through two set() calls.
    m_cache->with([&](Values& values) {
        values.programData = data;
        values.curProgram = current;
    });
    if (nameFolders) {
        m_folders->nameProgramme(current);
    }
    // Only the programme data gets a row; curProgram is kept in the cache alone here.
    SettingsCache::writeRow(CONTENT_PROGRAM_DATA, data);
}

void ConfigHelper::setProgramData(lw::SQLProgramUpdateData data,
                                  const lw::SQLProgramInfo& current) {
    // Names the current programme's folders, as the start-up load does.
    storeProgramData(std::move(data), current, true);
}

void ConfigHelper::setProgramDataCopy(lw::SQLProgramUpdateData data,
                                      const lw::SQLProgramInfo& current) {
    // Stores the data the same way as setProgramData but leaves the folders untouched.
    storeProgramData(std::move(data), current, false);
}

lw::SQLProgramInfo ConfigHelper::getCurProgramInfo() const {
    return m_cache->get(&Values::curProgram);
}

lw::ComponentsData ConfigHelper::getPlugin() const {
    return m_cache->get(&Values::plugin);
}

void ConfigHelper::setPlugin(const lw::ComponentsData& plugin) {
    // Changes the cache only; anything further is left to onSetPlugin, reached directly through
    // the signal once InitConfigInfo has connected it.
    m_cache->set(&Values::plugin, plugin);
    emit signalSetPlugin();
}

lw::SQLPlanStatus ConfigHelper::getPlanStatus() const {
    return m_cache->get(&Values::planStatus);
}

void ConfigHelper::setPlanStatus(const lw::SQLPlanStatus& status) {
    m_cache->storeAlways(&Values::planStatus, status, CONTENT_CLOUD_PLAN_STATUS);
}

lw::SQLPlanStatus ConfigHelper::getJobStatus() const {
    return m_cache->get(&Values::jobStatus);
}

void ConfigHelper::setJobStatus(const lw::SQLPlanStatus& status) {
    m_cache->storeAlways(&Values::jobStatus, status, CONTENT_CLOUD_JOB_STATUS);
}

PlayLegality ConfigHelper::getProgramLegality() const {
    return m_cache->get(&Values::programLegality);
}

void ConfigHelper::setProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay,
                                      bool bNotify) {
    // Changes the cache only. The three flags are not stored and travel only with the signal to
    // onSetProgramLegality.
    m_cache->set(&Values::programLegality, legality);
    emit signalSetProgramLegality(bSpotsPlay, bStopPlay, bNotify);
}

PlayLegality ConfigHelper::getSpotsProgramLegality() const {
    return m_cache->get(&Values::spotsProgramLegality);
}

void ConfigHelper::setSpotsProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay,
                                           bool bNotify) {
    m_cache->set(&Values::spotsProgramLegality, legality);
    emit signalSetSpotsProgramLegality(bSpotsPlay, bStopPlay, bNotify);
}

lw::MediaLegalityData ConfigHelper::getMediaLegalityData() const {
    return m_cache->get(&Values::mediaLegalityData);
}

void ConfigHelper::setMediaLegalityData(lw::MediaLegalityData data) {
    // The data is moved into the cache, and then the signal is sent with no arguments.
    m_cache->set(&Values::mediaLegalityData, std::move(data));
    emit signalSetMediaLegalityData();
}

int ConfigHelper::getNormalSource() const {
    return m_cache->get(&Values::normalSource);
}

void ConfigHelper::setNormalSource(int source) {
    // Through storeOnChange, an unchanged source writes nothing.
    m_cache->storeOnChange(&Values::normalSource, source, CONTENT_NORMAL_SOURCE);
}

int ConfigHelper::getSpotsSource() const {
    return m_cache->get(&Values::spotsSource);
}

void ConfigHelper::setSpotsSource(int source) {
    m_cache->storeOnChange(&Values::spotsSource, source, CONTENT_SPOTS_SOURCE);
}

bool ConfigHelper::getSupportNormalProgramMd5Checkout() const {
    return m_cache->get(&Values::supportNormalProgramMd5Checkout);
}

void ConfigHelper::setSupportNormalProgramMd5Checkout(bool support) {
    m_cache->storeOnChange(&Values::supportNormalProgramMd5Checkout, support,
                           CONTENT_SUPPORT_NORMAL_PROGRAM_MD5_CHECKOUT);
}

bool ConfigHelper::getSupportSpotsProgramMd5Checkout() const {
    return m_cache->get(&Values::supportSpotsProgramMd5Checkout);
}

void ConfigHelper::setSupportSpotsProgramMd5Checkout(bool support) {
    m_cache->storeOnChange(&Values::supportSpotsProgramMd5Checkout, support,
                           CONTENT_SUPPORT_SPOTS_PROGRAM_MD5_CHECKOUT);
}

std::string ConfigHelper::getNormalProgramPlanMD5() const {
    return m_cache->get(&Values::normalProgramPlanMD5);
}

void ConfigHelper::setNormalProgramPlanMD5(std::string md5) {
    // The digest is compared with the cached one, and only a different digest writes its row.
    m_cache->storeOnChange(&Values::normalProgramPlanMD5, md5, CONTENT_NORMAL_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getSpotsProgramPlanMD5() const {
    return m_cache->get(&Values::spotsProgramPlanMD5);
}

void ConfigHelper::setSpotsProgramPlanMD5(std::string md5) {
    m_cache->storeOnChange(&Values::spotsProgramPlanMD5, md5, CONTENT_SPOTS_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getNormalTempProgramPlanMD5() const {
    return m_cache->get(&Values::normalTempProgramPlanMD5);
}

void ConfigHelper::setNormalTempProgramPlanMD5(std::string md5) {
    m_cache->storeOnChange(&Values::normalTempProgramPlanMD5, md5,
                           CONTENT_NORMAL_TEMP_PROGRAM_PLAN_MD5);
}

std::string ConfigHelper::getSpotsTempProgramPlanMD5() const {
    return m_cache->get(&Values::spotsTempProgramPlanMD5);
}

void ConfigHelper::setSpotsTempProgramPlanMD5(std::string md5) {
    m_cache->storeOnChange(&Values::spotsTempProgramPlanMD5, md5,
                           CONTENT_SPOTS_TEMP_PROGRAM_PLAN_MD5);
}

// Like getVersion, returns a fresh QString converted from the cached text on each call.
QString ConfigHelper::getPlanOriginalUrl() const {
    return QString::fromStdString(m_cache->get(&Values::planOriginalUrl));
}

QString ConfigHelper::getJobOriginalUrl() const {
    return QString::fromStdString(m_cache->get(&Values::jobOriginalUrl));
}
