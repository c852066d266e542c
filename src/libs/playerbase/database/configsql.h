#pragma once

// The SQL of the configuration database: table definitions, default rows, the probes and reads
// of the older databases, and the heads, reads, column writes, row conditions and deletes
// through which ConfigDatabase and ConfigDataCommon address the tables.
//
// A statement holds only text of the program itself. Every value that comes from a caller, a
// configuration or another database goes in as a bound parameter: the heads below are
// completed with "?" placeholders ("insert into ... values" + "(?,?,?)", "update ... set
// name=" + "?"), never with the value's text.

namespace configsql {

// The version mark of every row the player writes.
inline constexpr char g_sqlDbVersion[] = "V3";

// Table definitions. None says IF NOT EXISTS: running one against a database that has the
// table fails, which is how start-up tells an existing table from one it has just created.
inline constexpr char g_sqlCreateSystemsetTable[] =
    "create table systemset_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "identifier VARCHAR,funcType INTEGER,value VARCHAR,tags VARCHAR)";
inline constexpr char g_sqlCreateAccountTable[] =
    "create table account_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "username VARCHAR,password VARCHAR,type INTEGER,tags VARCHAR)";
inline constexpr char g_sqlCreateMediaTable[] =
    "create table media_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "name VARCHAR,size INTEGER,type VARCHAR,count INTEGER,md5 VARCHAR)";
inline constexpr char g_sqlCreatePlaylistTable[] =
    "create table playlist_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "name VARCHAR,uri VARCHAR,identifier VARCHAR,isplay INTEGER,thumbnailPath VARCHAR,"
    "source INTEGER)";
inline constexpr char g_sqlCreateUploadTable[] =
    "create table upload_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "date VARCHAR,srcFilePath VARCHAR,startPosition BIGINT,totalSize BIGINT,"
    "finishType INTEGER)";
inline constexpr char g_sqlCreateDownloadTable[] =
    "create table download_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "srcFilePath VARCHAR,selfFilePath VARCHAR,startPosition BIGINT,totalSize BIGINT,"
    "finishType INTEGER,url VARCHAR)";
inline constexpr char g_sqlCreateTaskTable[] =
    "create table task_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "updateinfo VARCHAR,rebootTimeJob VARCHAR,screenTimeJob VARCHAR)";
inline constexpr char g_sqlCreateSpotsplaylistTable[] =
    "create table spotsplaylist_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "spotsType INTEGER,platform INTEGER,normalProgramStatus INTEGER,delayTime BIGINT,"
    "playTime BIGINT,planMD5 VARCHAR,playlistName VARCHAR,startTime VARCHAR,endTime VARCHAR,"
    "localStartTime BIGINT,localEndTime BIGINT,planlistUrl VARCHAR,status INTEGER)";
inline constexpr char g_sqlCreateTempspotsplaylistTable[] =
    "create table tempspotsplaylist_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "dbversion VARCHAR,spotsType INTEGER,platform INTEGER,normalProgramStatus INTEGER,"
    "delayTime BIGINT,playTime BIGINT,planMD5 VARCHAR,playlistName VARCHAR,startTime VARCHAR,"
    "endTime VARCHAR,localStartTime BIGINT,localEndTime BIGINT,planlistUrl VARCHAR,"
    "status INTEGER)";
inline constexpr char g_sqlCreatePelmorTable[] =
    "create table pelmor_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "brandname VARCHAR,groupname VARCHAR)";

// Default rows of a newly created table. The administrator's password digest is a setting of
// the application configuration and is bound to the placeholder.
inline constexpr char g_sqlDefaultAccountRow[] =
    "insert into account_info values(NULL,'V3','admin',?,'','')";
inline constexpr char g_sqlDefaultMediaRow[] =
    "insert into media_info values(NULL,'V3','','','','','')";
inline constexpr char g_sqlDefaultPlaylistRow[] =
    "insert into playlist_info values(NULL,'V3','','','','','','')";
inline constexpr char g_sqlDefaultUploadRow[] =
    "insert into upload_info values(NULL,'V3','','','','','')";
inline constexpr char g_sqlDefaultDownloadRow[] =
    "insert into download_info values(NULL,'V3','','','','','','')";
inline constexpr char g_sqlDefaultSpotsplaylistRow[] =
    "insert into spotsplaylist_info values(NULL,'V3','','','','','','','','','','','','','3')";
inline constexpr char g_sqlDefaultTempspotsplaylistRow[] =
    "insert into tempspotsplaylist_info values(NULL,'V3','','','','','','','','','','','','',"
    "'3')";
inline constexpr char g_sqlDefaultPelmorRow[] = "insert into pelmor_info values(NULL,'V3','','')";

// The 24 default settings rows, written in this order into a new settings table. Each is
// "insert into systemset_info values(NULL,'V3','sn','4','','')" with the row's identifier,
// funcType and value, and empty tags.
#define KINORA_SQL_DEFAULT_SETTING(identifier, funcType, value) \
    "insert into systemset_info values(NULL,'V3','" identifier "','" funcType "','" value "','')"

inline constexpr char g_sqlDefaultProductNameRow[] =
    KINORA_SQL_DEFAULT_SETTING("productName", "4", "Kinora");
inline constexpr char g_sqlDefaultTerminalMainVersionNameRow[] =
    KINORA_SQL_DEFAULT_SETTING("terminalMainVersionName", "4", "");
inline constexpr char g_sqlDefaultSnRow[] = KINORA_SQL_DEFAULT_SETTING("sn", "4", "");
inline constexpr char g_sqlDefaultKinoraFirstStartRow[] =
    KINORA_SQL_DEFAULT_SETTING("KinoraFirstStart", "5", "true");
inline constexpr char g_sqlDefaultHomeDirRow[] = KINORA_SQL_DEFAULT_SETTING("homeDir", "4", "");
inline constexpr char g_sqlDefaultAliasNameRow[] = KINORA_SQL_DEFAULT_SETTING("aliasName", "4", "");
inline constexpr char g_sqlDefaultDisplayConfigurationRow[] =
    KINORA_SQL_DEFAULT_SETTING("displayConfiguration", "4", "");
inline constexpr char g_sqlDefaultCloudPlayerBindingInfoRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudPlayerBindingInfo", "4", "");
inline constexpr char g_sqlDefaultCloudHeartbeatRequestRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudHeartbeatRequest", "4", "");
inline constexpr char g_sqlDefaultCloudHeartbeatRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudHeartbeat", "5", "");
inline constexpr char g_sqlDefaultTrafficInfoRow[] =
    KINORA_SQL_DEFAULT_SETTING("trafficInfo", "4", "");
inline constexpr char g_sqlDefaultNetTimeRow[] = KINORA_SQL_DEFAULT_SETTING("NET_TIME", "4", "");
inline constexpr char g_sqlDefaultSyncPlayRow[] =
    KINORA_SQL_DEFAULT_SETTING("syncPlay", "5", "false");
inline constexpr char g_sqlDefaultWindowIdRow[] = KINORA_SQL_DEFAULT_SETTING("windowId", "1", "0");
inline constexpr char g_sqlDefaultCloudEmergencyUpdateStateRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudEmergencyUpdateState", "1", "");
inline constexpr char g_sqlDefaultCloudUpdateInfoRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudUpdateInfo", "4", "");
inline constexpr char g_sqlDefaultIsLocalRow[] =
    KINORA_SQL_DEFAULT_SETTING("isLocal", "5", "false");
inline constexpr char g_sqlDefaultPlanlistPathRow[] =
    KINORA_SQL_DEFAULT_SETTING("planlistPath", "4", "");
inline constexpr char g_sqlDefaultCloudPlaylistUrlRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudPlaylistUrl", "4", "");
inline constexpr char g_sqlDefaultCloudPluginStatusRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudPluginStatus", "4", "");
inline constexpr char g_sqlDefaultPluginRow[] = KINORA_SQL_DEFAULT_SETTING("plugin", "4", "");
inline constexpr char g_sqlDefaultCloudPlanStatusRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudPlanStatus", "4", "");
inline constexpr char g_sqlDefaultCloudJobStatusRow[] =
    KINORA_SQL_DEFAULT_SETTING("cloudJobStatus", "4", "");
inline constexpr char g_sqlDefaultLoginTerminalUserNameRow[] =
    KINORA_SQL_DEFAULT_SETTING("loginTerminalUserName", "4", "admin");

#undef KINORA_SQL_DEFAULT_SETTING

inline constexpr const char* g_sqlDefaultSettingsRows[] = {
    g_sqlDefaultProductNameRow,
    g_sqlDefaultTerminalMainVersionNameRow,
    g_sqlDefaultSnRow,
    g_sqlDefaultKinoraFirstStartRow,
    g_sqlDefaultHomeDirRow,
    g_sqlDefaultAliasNameRow,
    g_sqlDefaultDisplayConfigurationRow,
    g_sqlDefaultCloudPlayerBindingInfoRow,
    g_sqlDefaultCloudHeartbeatRequestRow,
    g_sqlDefaultCloudHeartbeatRow,
    g_sqlDefaultTrafficInfoRow,
    g_sqlDefaultNetTimeRow,
    g_sqlDefaultSyncPlayRow,
    g_sqlDefaultWindowIdRow,
    g_sqlDefaultCloudEmergencyUpdateStateRow,
    g_sqlDefaultCloudUpdateInfoRow,
    g_sqlDefaultIsLocalRow,
    g_sqlDefaultPlanlistPathRow,
    g_sqlDefaultCloudPlaylistUrlRow,
    g_sqlDefaultCloudPluginStatusRow,
    g_sqlDefaultPluginRow,
    g_sqlDefaultCloudPlanStatusRow,
    g_sqlDefaultCloudJobStatusRow,
    g_sqlDefaultLoginTerminalUserNameRow,
};

// Probes and reads of the older databases: "playlist_info.db" (media_db, playlist_db,
// upload_log_db) and "system.db" (account_table, sysset_sp_table). A probe yields the number
// of tables of that name.
inline constexpr char g_sqlHasOldMediaDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'media_db'";
inline constexpr char g_sqlSelectOldMediaDb[] = "select name,size,type,count,md5 from media_db";
inline constexpr char g_sqlHasOldPlaylistDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'playlist_db'";
inline constexpr char g_sqlSelectOldPlaylistDb[] =
    "select name,uri,identifier,isplay,thumbnailpath,source from playlist_db";
inline constexpr char g_sqlHasOldUploadLogDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'upload_log_db'";
inline constexpr char g_sqlSelectOldUploadLogDb[] =
    "select date,srcFilePath,startPosition,totalSize,finishType from upload_log_db";
inline constexpr char g_sqlHasOldAccountTable[] =
    "select count(*) from sqlite_master where type='table' and name = 'account_table'";
inline constexpr char g_sqlSelectOldAccountTable[] =
    "select _username,_password,_type,_tags from account_table";
inline constexpr char g_sqlHasOldSyssetSpTable[] =
    "select count(*) from sqlite_master where type='table' and name = 'sysset_sp_table'";
inline constexpr char g_sqlSelectOldSyssetSpTable[] =
    "select _identifier,_funcType,_value,_tags from sysset_sp_table";

// Insert heads, completed by ConfigDatabase::InsertData with one placeholder for the version
// mark and one for each value: head + "(?,?,...)".
inline constexpr char g_sqlInsertMedia[] =
    "insert into media_info(dbversion,name,size,type,count,md5) values";
inline constexpr char g_sqlInsertPlaylist[] =
    "insert into playlist_info(dbversion,name,uri,identifier,isplay,thumbnailPath,source) values";
inline constexpr char g_sqlInsertUpload[] =
    "insert into upload_info(dbversion,date,srcFilePath,startPosition,totalSize,finishType) "
    "values";
inline constexpr char g_sqlInsertAccount[] =
    "insert into account_info(dbversion,username,password,type,tags) values";
inline constexpr char g_sqlInsertSystemset[] =
    "insert into systemset_info(dbversion,identifier,funcType,value,tags) values";
inline constexpr char g_sqlInsertDownload[] =
    "insert into download_info(dbversion,srcFilePath,selfFilePath,startPosition,totalSize,"
    "finishType,url) values";
inline constexpr char g_sqlInsertTask[] =
    "insert into task_info(dbversion,updateinfo,rebootTimeJob,screenTimeJob) values";

// Whole-row reads. Each ends with a blank so that a condition can follow directly.
inline constexpr char g_sqlSelectAllMedia[] = "select * from media_info ";
inline constexpr char g_sqlSelectAllPlaylist[] = "select * from playlist_info ";
inline constexpr char g_sqlSelectAllUpload[] = "select * from upload_info ";
inline constexpr char g_sqlSelectAllAccount[] = "select * from account_info ";
inline constexpr char g_sqlSelectAllSystemset[] = "select * from systemset_info ";
inline constexpr char g_sqlSelectAllDownload[] = "select * from download_info ";
inline constexpr char g_sqlSelectAllTask[] = "select * from task_info ";
inline constexpr char g_sqlSelectAllSpotsplaylist[] = "select * from spotsplaylist_info ";

// Column reads and column write heads, by TableField 0 to 23. A write head is completed with
// the placeholder of the new value: head + "?".
inline constexpr char g_sqlSelectMediaName[] = "select name from media_info";
inline constexpr char g_sqlSelectMediaSize[] = "select size from media_info";
inline constexpr char g_sqlSelectMediaType[] = "select type from media_info";
inline constexpr char g_sqlSelectMediaCount[] = "select count from media_info";
inline constexpr char g_sqlSelectMediaMd5[] = "select md5 from media_info";
inline constexpr char g_sqlSelectPlaylistName[] = "select name from playlist_info";
inline constexpr char g_sqlSelectPlaylistUri[] = "select uri from playlist_info";
inline constexpr char g_sqlSelectPlaylistIdentifier[] = "select identifier from playlist_info";
inline constexpr char g_sqlSelectPlaylistIsplay[] = "select isplay from playlist_info";
inline constexpr char g_sqlSelectPlaylistThumbnailPath[] =
    "select thumbnailPath from playlist_info";
inline constexpr char g_sqlSelectPlaylistSource[] = "select source from playlist_info";
inline constexpr char g_sqlSelectUploadDate[] = "select date from upload_info";
inline constexpr char g_sqlSelectUploadSrcFilePath[] = "select srcFilePath from upload_info";
inline constexpr char g_sqlSelectUploadStartPosition[] = "select startPosition from upload_info";
inline constexpr char g_sqlSelectUploadTotalSize[] = "select totalSize from upload_info";
inline constexpr char g_sqlSelectUploadFinishType[] = "select finishType from upload_info";
inline constexpr char g_sqlSelectAccountUsername[] = "select username from account_info";
inline constexpr char g_sqlSelectAccountPassword[] = "select password from account_info";
inline constexpr char g_sqlSelectAccountType[] = "select type from account_info";
inline constexpr char g_sqlSelectAccountTags[] = "select tags from account_info";
inline constexpr char g_sqlSelectSystemsetIdentifier[] = "select identifier from systemset_info";
inline constexpr char g_sqlSelectSystemsetFuncType[] = "select funcType from systemset_info";
inline constexpr char g_sqlSelectSystemsetValue[] = "select value from systemset_info";
inline constexpr char g_sqlSelectSystemsetTags[] = "select tags from systemset_info";

inline constexpr char g_sqlUpdateMediaName[] = "update media_info set name=";
inline constexpr char g_sqlUpdateMediaSize[] = "update media_info set size=";
inline constexpr char g_sqlUpdateMediaType[] = "update media_info set type=";
inline constexpr char g_sqlUpdateMediaCount[] = "update media_info set count=";
inline constexpr char g_sqlUpdateMediaMd5[] = "update media_info set md5=";
inline constexpr char g_sqlUpdatePlaylistName[] = "update playlist_info set name=";
inline constexpr char g_sqlUpdatePlaylistUri[] = "update playlist_info set uri=";
inline constexpr char g_sqlUpdatePlaylistIdentifier[] = "update playlist_info set identifier=";
inline constexpr char g_sqlUpdatePlaylistIsplay[] = "update playlist_info set isplay=";
inline constexpr char g_sqlUpdatePlaylistThumbnailPath[] =
    "update playlist_info set thumbnailPath=";
inline constexpr char g_sqlUpdatePlaylistSource[] = "update playlist_info set source=";
inline constexpr char g_sqlUpdateUploadDate[] = "update upload_info set date=";
inline constexpr char g_sqlUpdateUploadSrcFilePath[] = "update upload_info set srcFilePath=";
inline constexpr char g_sqlUpdateUploadStartPosition[] = "update upload_info set startPosition=";
inline constexpr char g_sqlUpdateUploadTotalSize[] = "update upload_info set totalSize=";
inline constexpr char g_sqlUpdateUploadFinishType[] = "update upload_info set finishType=";
inline constexpr char g_sqlUpdateAccountUsername[] = "update account_info set username=";
inline constexpr char g_sqlUpdateAccountPassword[] = "update account_info set password=";
inline constexpr char g_sqlUpdateAccountType[] = "update account_info set type=";
inline constexpr char g_sqlUpdateAccountTags[] = "update account_info set tags=";
inline constexpr char g_sqlUpdateSystemsetIdentifier[] = "update systemset_info set identifier=";
inline constexpr char g_sqlUpdateSystemsetFuncType[] = "update systemset_info set funcType=";
inline constexpr char g_sqlUpdateSystemsetValue[] = "update systemset_info set value=";
inline constexpr char g_sqlUpdateSystemsetTags[] = "update systemset_info set tags=";

struct ColumnStatements {
    const char* read;
    const char* writeHead;
};

// Indexed by TableField.
inline constexpr ColumnStatements g_sqlColumnStatements[] = {
    {g_sqlSelectMediaName, g_sqlUpdateMediaName},
    {g_sqlSelectMediaSize, g_sqlUpdateMediaSize},
    {g_sqlSelectMediaType, g_sqlUpdateMediaType},
    {g_sqlSelectMediaCount, g_sqlUpdateMediaCount},
    {g_sqlSelectMediaMd5, g_sqlUpdateMediaMd5},
    {g_sqlSelectPlaylistName, g_sqlUpdatePlaylistName},
    {g_sqlSelectPlaylistUri, g_sqlUpdatePlaylistUri},
    {g_sqlSelectPlaylistIdentifier, g_sqlUpdatePlaylistIdentifier},
    {g_sqlSelectPlaylistIsplay, g_sqlUpdatePlaylistIsplay},
    {g_sqlSelectPlaylistThumbnailPath, g_sqlUpdatePlaylistThumbnailPath},
    {g_sqlSelectPlaylistSource, g_sqlUpdatePlaylistSource},
    {g_sqlSelectUploadDate, g_sqlUpdateUploadDate},
    {g_sqlSelectUploadSrcFilePath, g_sqlUpdateUploadSrcFilePath},
    {g_sqlSelectUploadStartPosition, g_sqlUpdateUploadStartPosition},
    {g_sqlSelectUploadTotalSize, g_sqlUpdateUploadTotalSize},
    {g_sqlSelectUploadFinishType, g_sqlUpdateUploadFinishType},
    {g_sqlSelectAccountUsername, g_sqlUpdateAccountUsername},
    {g_sqlSelectAccountPassword, g_sqlUpdateAccountPassword},
    {g_sqlSelectAccountType, g_sqlUpdateAccountType},
    {g_sqlSelectAccountTags, g_sqlUpdateAccountTags},
    {g_sqlSelectSystemsetIdentifier, g_sqlUpdateSystemsetIdentifier},
    {g_sqlSelectSystemsetFuncType, g_sqlUpdateSystemsetFuncType},
    {g_sqlSelectSystemsetValue, g_sqlUpdateSystemsetValue},
    {g_sqlSelectSystemsetTags, g_sqlUpdateSystemsetTags},
};

// Row conditions of the settings rows, by FieldContent 1 to 39. They name fixed rows of the
// program and carry no outside value.
inline constexpr char g_sqlWhereProductName[] = "where identifier='productName'";
inline constexpr char g_sqlWhereTerminalMainVersionName[] =
    "where identifier='terminalMainVersionName'";
inline constexpr char g_sqlWhereSn[] = "where identifier='sn'";
inline constexpr char g_sqlWhereKinoraFirstStart[] = "where identifier='KinoraFirstStart'";
inline constexpr char g_sqlWhereHomeDir[] = "where identifier='homeDir'";
inline constexpr char g_sqlWhereAliasName[] = "where identifier='aliasName'";
inline constexpr char g_sqlWhereDisplayConfiguration[] = "where identifier='displayConfiguration'";
inline constexpr char g_sqlWhereCloudPlayerBindingInfo[] =
    "where identifier='cloudPlayerBindingInfo'";
inline constexpr char g_sqlWhereCloudHeartbeatRequest[] =
    "where identifier='cloudHeartbeatRequest'";
inline constexpr char g_sqlWhereCloudHeartbeat[] = "where identifier='cloudHeartbeat'";
inline constexpr char g_sqlWhereTrafficInfo[] = "where identifier='trafficInfo'";
inline constexpr char g_sqlWhereNetTime[] = "where identifier='NET_TIME'";
inline constexpr char g_sqlWhereSyncPlay[] = "where identifier='syncPlay'";
inline constexpr char g_sqlWhereWindowId[] = "where identifier='windowId'";
inline constexpr char g_sqlWhereCloudEmergencyUpdateState[] =
    "where identifier='cloudEmergencyUpdateState'";
inline constexpr char g_sqlWhereCloudUpdateInfo[] = "where identifier='cloudUpdateInfo'";
inline constexpr char g_sqlWhereCloudPlaylistUrl[] = "where identifier='cloudPlaylistUrl'";
inline constexpr char g_sqlWhereIsLocal[] = "where identifier='isLocal'";
inline constexpr char g_sqlWhereScreenPowerMode[] = "where identifier='SCREEN_POWER_MODE'";
inline constexpr char g_sqlWhereCloudEmergencyDownloadState[] =
    "where identifier='cloudEmergencyDownloadState'";
inline constexpr char g_sqlWherePlanlistPath[] = "where identifier='planlistPath'";
inline constexpr char g_sqlWhereLoginTerminalUserName[] =
    "where identifier='loginTerminalUserName'";
inline constexpr char g_sqlWhereCloudPluginStatus[] = "where identifier='cloudPluginStatus'";
inline constexpr char g_sqlWhereProgramData[] = "where identifier='programData'";
inline constexpr char g_sqlWherePlugin[] = "where identifier='plugin'";
inline constexpr char g_sqlWhereCloudPlanStatus[] = "where identifier='cloudPlanStatus'";
inline constexpr char g_sqlWhereCloudJobStatus[] = "where identifier='cloudJobStatus'";
inline constexpr char g_sqlWhereProgramLegality[] = "where identifier = 'programLegality'";
inline constexpr char g_sqlWhereSpotsProgramLegality[] =
    "where identifier = 'spotsProgramLegality'";
inline constexpr char g_sqlWhereMediaLegalityData[] = "where identifier = 'mediaLegalityData'";
inline constexpr char g_sqlWhereNormalSource[] = "where identifier = 'normalSource'";
inline constexpr char g_sqlWhereSpotsSource[] = "where identifier = 'spotsSource'";
inline constexpr char g_sqlWhereSupportNormalProgramMd5Checkout[] =
    "where identifier = 'supportNormalProgramMd5Checkout'";
inline constexpr char g_sqlWhereSupportSpotsProgramMd5Checkout[] =
    "where identifier = 'supportSpotsProgramMd5Checkout'";
inline constexpr char g_sqlWhereNormalProgramPlanMD5[] =
    "where identifier = 'normalProgramPlanMD5'";
inline constexpr char g_sqlWhereSpotsProgramPlanMD5[] = "where identifier = 'spotsProgramPlanMD5'";
inline constexpr char g_sqlWhereNormalTempProgramPlanMD5[] =
    "where identifier = 'normalTempProgramPlanMD5'";
inline constexpr char g_sqlWhereSpotsTempProgramPlanMD5[] =
    "where identifier = 'spotsTempProgramPlanMD5'";
inline constexpr char g_sqlWhereAdminUser[] = "where username = 'admin'";

// The rows that a FieldContent names, indexed by its value: the row condition, and the default
// row that a settings write inserts when the setting has no row yet (identifier, funcType and
// value; none for 0, 22 and the administrator's account row 39).
struct SettingsRow {
    const char* condition;
    const char* identifier = nullptr;
    const char* funcType = nullptr;
    const char* value = nullptr;
};

inline constexpr SettingsRow g_sqlSettingsRows[] = {
    {nullptr},
    {g_sqlWhereProductName, "productName", "4", "Kinora"},
    {g_sqlWhereTerminalMainVersionName, "terminalMainVersionName", "4", ""},
    {g_sqlWhereSn, "sn", "4", ""},
    {g_sqlWhereKinoraFirstStart, "KinoraFirstStart", "5", "true"},
    {g_sqlWhereHomeDir, "homeDir", "4", ""},
    {g_sqlWhereAliasName, "aliasName", "4", ""},
    {g_sqlWhereDisplayConfiguration, "displayConfiguration", "4", ""},
    {g_sqlWhereCloudPlayerBindingInfo, "cloudPlayerBindingInfo", "4", ""},
    {g_sqlWhereCloudHeartbeatRequest, "cloudHeartbeatRequest", "4", ""},
    {g_sqlWhereCloudHeartbeat, "cloudHeartbeat", "5", ""},
    {g_sqlWhereTrafficInfo, "trafficInfo", "4", ""},
    {g_sqlWhereNetTime, "NET_TIME", "4", ""},
    {g_sqlWhereSyncPlay, "syncPlay", "5", "false"},
    {g_sqlWhereWindowId, "windowId", "1", "0"},
    {g_sqlWhereCloudEmergencyUpdateState, "cloudEmergencyUpdateState", "1", ""},
    {g_sqlWhereCloudUpdateInfo, "cloudUpdateInfo", "4", ""},
    {g_sqlWhereCloudPlaylistUrl, "cloudPlaylistUrl", "4", ""},
    {g_sqlWhereIsLocal, "isLocal", "5", "false"},
    {g_sqlWhereScreenPowerMode, "SCREEN_POWER_MODE", "4", "OPEN"},
    // No default row either, but a first write inserts one so that the state is not lost.
    {g_sqlWhereCloudEmergencyDownloadState, "cloudEmergencyDownloadState", "1", ""},
    {g_sqlWherePlanlistPath, "planlistPath", "4", ""},
    {g_sqlWhereLoginTerminalUserName},
    {g_sqlWhereCloudPluginStatus, "cloudPluginStatus", "4", ""},
    {g_sqlWhereProgramData, "programData", "4", ""},
    {g_sqlWherePlugin, "plugin", "4", ""},
    {g_sqlWhereCloudPlanStatus, "cloudPlanStatus", "4", ""},
    {g_sqlWhereCloudJobStatus, "cloudJobStatus", "4", ""},
    {g_sqlWhereProgramLegality, "programLegality", "5", "1"},
    {g_sqlWhereSpotsProgramLegality, "spotsProgramLegality", "5", "1"},
    {g_sqlWhereMediaLegalityData, "mediaLegalityData", "5", ""},
    {g_sqlWhereNormalSource, "normalSource", "5", "1"},
    {g_sqlWhereSpotsSource, "spotsSource", "5", "2"},
    {g_sqlWhereSupportNormalProgramMd5Checkout, "supportNormalProgramMd5Checkout", "5", "false"},
    {g_sqlWhereSupportSpotsProgramMd5Checkout, "supportSpotsProgramMd5Checkout", "5", "false"},
    {g_sqlWhereNormalProgramPlanMD5, "normalProgramPlanMD5", "5", ""},
    {g_sqlWhereSpotsProgramPlanMD5, "spotsProgramPlanMD5", "5", ""},
    {g_sqlWhereNormalTempProgramPlanMD5, "normalTempProgramPlanMD5", "5", ""},
    {g_sqlWhereSpotsTempProgramPlanMD5, "spotsTempProgramPlanMD5", "5", ""},
    {g_sqlWhereAdminUser},
};

// Deletes.
inline constexpr char g_sqlDeleteMediaInfo[] = "DELETE FROM media_info";
inline constexpr char g_sqlDeletePlaylistInfo[] = "DELETE FROM playlist_info";
inline constexpr char g_sqlDeleteUploadInfo[] = "DELETE FROM upload_info";
inline constexpr char g_sqlDeleteAccountInfo[] = "DELETE FROM account_info";
inline constexpr char g_sqlDeleteSystemsetInfo[] = "DELETE FROM systemset_info";
inline constexpr char g_sqlDeleteDownloadInfo[] = "DELETE FROM download_info";
inline constexpr char g_sqlDeleteSpotsplaylistInfo[] = "DELETE FROM spotsplaylist_info";

}  // namespace configsql
