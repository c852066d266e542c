#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "playerbase/database/configtables.h"
#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/playerbase_global.h"

class AccountStore;
class DataFolders;
class SettingsCache;

// The platform a programme came from. Only the control product's tree (2) is told apart;
// every other value names the cloud service's tree.
enum EnumSourcePlatform : int {
    SOURCE_PLATFORM_VANTRO = 2,
};

// The player's settings, kept in memory over the configuration database, and the names of
// the programme and cloud data folders.
//
// Settings: InitConfigInfo loads them once from the settings table (systemset_info) and the
// account, download and spots play-list tables; until it runs every value keeps its
// construction default (the display attribute 0, 0, 400, 400, for instance). Getters answer
// copies of the cached values and never read the database. Setters write through to the
// database: most only when the value changes, the record setters always, and the setters of
// the spots play list, plug-ins, download record, legality values, media legality data and
// emergency-update state emit a signal whose private slot writes (connected once, by
// InitConfigInfo; before that those setters change memory only). The slot runs directly on
// the thread of the setter, whichever it is, so the row is written before the setter returns;
// the signals are notices of the change for anyone else who listens.
//
// The facade is used from several threads: every cached value is read and written under a
// lock, so no reader sees half of a change, and the writes through to the database are
// serialised so that the database ends up with the value the cache holds.
//
// Data folders: each name is the home folder (the "homeDir" setting, or the user's data
// folder while that is empty) followed by a fixed text below "/sdcard/lumo/orvane_terminal/"
// in native separators. Names are composed on first use and kept until ClearCache (which
// setHomeDir calls); the facade creates no folder and touches no file. A programme
// identifier that names a folder must be one plain folder name: anything else is refused and
// logged, and the folder names stay as they were.
class PLAYERBASE_EXPORT ConfigHelper : public QObject {
    Q_OBJECT

public:
    static ConfigHelper& getInstance();
    ~ConfigHelper() override;

    ConfigHelper(const ConfigHelper&) = delete;
    ConfigHelper& operator=(const ConfigHelper&) = delete;

    // The start-up load: connects the write slots, reads the settings, chooses the current
    // programme, reads the download record, the administrator account and the spots play list.
    // The administrator is the account named "admin", else (renamed) the first account; only a
    // table without any account gets "admin" with the configured default password digest.
    void InitConfigInfo();

    // ---- Settings rows

    std::string getProductName() const;
    void setProductName(const std::string& name);
    // The application configuration file's version once InitConfigInfo has run.
    QString getVersion() const;
    void setVersion(const std::string& version);
    std::string getSn() const;
    void setSn(const std::string& sn);
    bool getPlayerFirstStart() const;
    void setPlayerFirstStart(bool firstStart);
    std::string getHomeDir() const;
    // A new home folder forgets the composed folder names (ClearCache) and emits
    // signalSetHomeDir.
    void setHomeDir(const std::string& homeDir);
    std::string getAliasName() const;
    void setAliasName(const std::string& aliasName);

    lw::DisplayAttribute getScreenDisplayAttr() const;
    // The display attribute's layout texts as numbers, read as C's atoi reads them (leading
    // blanks, a sign, the digits; text that is not a number gives 0) without its undefined
    // behaviour on overflow.
    int getXPosition() const;
    int getYPosition() const;
    int getWidth() const;
    int getHeight() const;
    void setDisplayAttribute(const lw::DisplayAttribute& attribute);

    lw::SQLPlayerBindingInfo getPlayerBindingInfo() const;
    void setPlayerBindingInfo(const lw::SQLPlayerBindingInfo& info);
    lw::SQLCloudHeartbeatRequest getHeartbeatRequest() const;
    void setHeartbeatRequest(const lw::SQLCloudHeartbeatRequest& request);
    bool getHeartbeat() const;
    void setHeartbeat(bool heartbeat);
    lw::SQLTrafficInfo getTrafficInfo() const;
    void setTrafficInfo(const lw::SQLTrafficInfo& info);
    lw::SQLNetTime getNetTime() const;
    void setNetTime(const lw::SQLNetTime& netTime);
    bool getSyncPlay() const;
    void setSyncPlay(bool syncPlay);
    int getWindowID() const;
    void setWindowID(int id);
    int getCloudEmergencyUpdateState() const;
    void setCloudEmergencyUpdateState(int state);
    lw::SQLUpdateInfo getUpdateInfo() const;
    void setUpdateInfo(const lw::SQLUpdateInfo& info);
    bool getIsLocal() const;
    void setIsLocal(bool isLocal);
    ScreenOpenMode getSCREEN_OPEN_MODE() const;
    void setSCREEN_OPEN_MODE(const ScreenOpenMode& mode);
    int getCloudEmergencyDownloadState() const;
    void setCloudEmergencyDownloadState(int state);
    std::string getPlanlistPath() const;
    void setPlanlistPath(const std::string& path);
    lw::SQLPlanStatus getPluginStatus() const;
    void setPluginStatus(const lw::SQLPlanStatus& status);

    lw::SQLProgramUpdateData getProgramData() const;
    // Keeps the programme list and the current programme, names the current programme's
    // solution folder and plan file, and writes the list.
    void setProgramData(lw::SQLProgramUpdateData data, const lw::SQLProgramInfo& current);
    // As setProgramData, without naming folders.
    void setProgramDataCopy(lw::SQLProgramUpdateData data, const lw::SQLProgramInfo& current);
    lw::SQLProgramInfo getCurProgramInfo() const;

    lw::ComponentsData getPlugin() const;
    void setPlugin(const lw::ComponentsData& plugin);
    lw::SQLPlanStatus getPlanStatus() const;
    void setPlanStatus(const lw::SQLPlanStatus& status);
    lw::SQLPlanStatus getJobStatus() const;
    void setJobStatus(const lw::SQLPlanStatus& status);

    PlayLegality getProgramLegality() const;
    // Caches the value; the slot writes it and, when bNotify, emits
    // signalMediaMd5IlegalityChange(bSpotsPlay, bStopPlay).
    void setProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay, bool bNotify);
    PlayLegality getSpotsProgramLegality() const;
    void setSpotsProgramLegality(PlayLegality legality, bool bSpotsPlay, bool bStopPlay,
                                 bool bNotify);
    lw::MediaLegalityData getMediaLegalityData() const;
    void setMediaLegalityData(lw::MediaLegalityData data);

    int getNormalSource() const;
    void setNormalSource(int source);
    int getSpotsSource() const;
    void setSpotsSource(int source);
    bool getSupportNormalProgramMd5Checkout() const;
    void setSupportNormalProgramMd5Checkout(bool support);
    bool getSupportSpotsProgramMd5Checkout() const;
    void setSupportSpotsProgramMd5Checkout(bool support);
    std::string getNormalProgramPlanMD5() const;
    void setNormalProgramPlanMD5(std::string md5);
    std::string getSpotsProgramPlanMD5() const;
    void setSpotsProgramPlanMD5(std::string md5);
    std::string getNormalTempProgramPlanMD5() const;
    void setNormalTempProgramPlanMD5(std::string md5);
    std::string getSpotsTempProgramPlanMD5() const;
    void setSpotsTempProgramPlanMD5(std::string md5);

    // No setter: both answer empty text.
    QString getPlanOriginalUrl() const;
    QString getJobOriginalUrl() const;

    // ---- Values kept in memory only

    int getPlayerWinID() const;
    void setPlayerWID(int id);
    bool getIsLogined() const;
    void setIsLogined(bool logined);
    bool getIsSignalAlone() const;
    void setIsSignalAlone(bool alone);
    float getPreViewRatio() const;
    void setPreViewRatio(float ratio);
    std::string getCompleteSn() const;
    void setCompleteSn(const std::string& sn);

    // ---- The administrator account (account_info)
    //
    // The setters write the administrator's row only (on change); other accounts keep theirs.

    std::string getUserName() const;
    void setUserName(const std::string& name);
    std::string getPassword() const;
    void setPassword(const std::string& password);

    // ---- Download record (download_info)

    DownloadTableData getDownloadInfo() const;
    int getDownloadFinishType() const;
    void setDownloadInfo(const DownloadTableData& info);

    // ---- Spots play lists (spotsplaylist_info, tempspotsplaylist_info)

    SpotsPlaylistInfo getSpotsPlaylistInfo() const;
    // Caches the record and emits signalSetSpotsPlayInfo; with `statusSignal` true and a new
    // status it first emits signalSpotsStatus.
    void setSpotsPlaylistInfo(const SpotsPlaylistInfo& info, bool statusSignal);
    long long getSpotsPlayStartTime() const;
    void setSpotsPlayStartTime(long long time);
    long long getSpotsPlayEndTime() const;
    void setSpotsPlayEndTime(long long time);
    SpotsPlayStatus getSpotsPlayStatus() const;
    void setSpotsPlayStatus(const SpotsPlayStatus& status);
    // The spots delay while the screen is on ("OPEN"), else 0.
    std::int32_t getSpotsDelayTime() const;
    SpotsPlaylistInfo getTempSpotsPlaylistInfo() const;
    void setTempSpotsPlaylistInfo(const SpotsPlaylistInfo& info);

    // ---- Programme and cloud data folders

    // Forgets the composed names, except the spots media and plug-in folders (kept for the
    // life of the process) and the saved solution folder and plan file of copy play.
    void ClearCache();

    QString getCloudPath();
    QString getSolutioinFileSavePath();
    QString getSpotsSolutioinFileSavePath();
    QString getMediaFileSavePath();
    QString getSpotsMediaFileSavePath();
    QString getTempSolutionFileSavePath();
    QString getTempSpotsSolutionFileSavePath();
    QString getComponentSavePath();
    QString getComponentUnzipPath();
    QString getComponentPath();
    QString getPlanPath();
    QString getSpotsPlanPath();
    QString getPluginPath();
    QString getOldSolutionFileSavePath();
    QString getTempPlanPath();
    QString getTempSpotsPlanPath();
    QString getJobFileSavaPath();
    QString getJobJsonSavePath();
    QString getUpdatePackageFileSavePath();
    QString getScreenShotSavePath();
    QString getTempPlaylogSavePath();
    QString getPlaylogSavePath();
    QString getCacheSavePath();

    // Per platform: both platforms' names are composed, the one of `platform` is answered.
    QString getNewCloudPath(const EnumSourcePlatform& platform);
    QString getProgramPath(const EnumSourcePlatform& platform);
    QString getSpotsProgramPath(const EnumSourcePlatform& platform);
    QString getSpotsSolutionPath(const EnumSourcePlatform& platform);
    QString getTempSolutionPath(const EnumSourcePlatform& platform);
    QString getTempSpotsSolutionPath(const EnumSourcePlatform& platform);
    QString getNewSpotsPlanPath(const EnumSourcePlatform& platform);
    QString getNewTempPlanPath(const EnumSourcePlatform& platform);
    QString getNewTempSpotsPlanPath(const EnumSourcePlatform& platform);

    // The current programme's solution folder and plan file as last set; empty before.
    QString getSolutionPath(const EnumSourcePlatform& platform);
    QString getNewPlanPath(const EnumSourcePlatform& platform);
    // Names the solution folder ("<programme folder>/<name>/") or plan file
    // ("<programme folder>/<name>/plan.json") of the programme `name` of `platform`.
    void setSolutionPath(const EnumSourcePlatform& platform, QString name);
    void setNewPlanPath(const EnumSourcePlatform& platform, QString name);
    // Copy play: points the cloud service's solution folder ("<root>program/<name>/") and plan
    // file ("<root>program/<name>/planlist.json") into another root.
    void setSolutionPathCopyPlay(QString root, QString name);
    void setNewPlanPathCopyPlay(QString root, QString name);
    // The media folder below the home folder.
    void setMediaFileSavePath();
    // The media folder below `root` ("<root>/lumo/media/"); empty `root` ends a copy play:
    // the media folder, solution folder and plan file below the home folder again.
    void setMediaFileSavePathRight(QString root);
    // Points the media folder at the copy-play media folder and answers it.
    QString getMediaFileSavePathCopy();
    // The platform's cloud folder as composed by getNewCloudPath, then "/oldprogram".
    QString getOldSolutionPath(const EnumSourcePlatform& platform);
    // The spots constraint file of the cloud service's spots programme (composed every call).
    QString getSpotsConstraintFile();
    // Changes nothing.
    void setCsSingleProgramPath();

signals:
    void signalSpotsStatus();
    void signalSetSpotsPlayInfo();
    void signalSetPlugin();
    void signalSetSpotsPlayStartTime();
    void signalSetSpotsPlayEndTime();
    void signalSpotsPlayStatus();
    void signalDownloadInfoData();
    void signalSetProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify);
    void signalSetSpotsProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify);
    void signalMediaMd5IlegalityChange(bool bSpotsPlay, bool bStopPlay);
    void signalSetMediaLegalityData();
    void signalSetHomeDir();
    void signalSetCloudEmergencyUpdateState(int state);

private slots:
    void onSetSpotsPlayInfo();
    void onSetPlugin();
    void onSetSpotsPlayStartTime();
    void onSetSpotsPlayEndTime();
    void onSpotsPlayStatus();
    void onDownloadInfoData();
    void onSetProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify);
    void onSetSpotsProgramLegality(bool bSpotsPlay, bool bStopPlay, bool bNotify);
    void onSetMediaLegalityData();
    void onSetCloudEmergencyUpdateState(int state);

protected:
    // The one facade is made by getInstance (tests make more through an internal subclass).
    ConfigHelper();

private:
    // Makes the ten connections of the write slots.
    void connectWriteSlots();
    // The shared part of setProgramData and setProgramDataCopy.
    void storeProgramData(lw::SQLProgramUpdateData data, const lw::SQLProgramInfo& current,
                          bool nameFolders);

    std::unique_ptr<SettingsCache> m_cache;
    std::unique_ptr<AccountStore> m_account;
    std::unique_ptr<DataFolders> m_folders;
};
