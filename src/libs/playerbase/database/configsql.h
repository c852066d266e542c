/*
 * Keeps every statement as a constexpr char array in configsql, so its text is fixed at compile
 * time and, being inline, has one definition shared by each translation unit that includes the
 * header. A column's read and its write head are reached together through g_sqlColumnStatements,
 * whose entry position is the TableField value. A new column therefore needs both strings and an
 * entry at the matching place. The positional default rows and the column-listing insert heads
 * both depend on the column order of the create statements above them, so a change there has to be
 * carried into both.
 */
#pragma once

// The SQL of the configuration database: table definitions, default rows, the probes and reads
// of the older databases, and the heads, reads, column writes, row conditions and deletes
// through which ConfigDatabase and ConfigDataCommon address the tables. The settings rows, their
// default values and their row conditions come from settingrows.h.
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
// The column order fixes the values of g_sqlDefaultAccountRow: NULL, the version mark, then
// username, password, type and tags.
inline constexpr char g_sqlCreateAccountTable[] =
    "create table account_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "username VARCHAR,password VARCHAR,type INTEGER,tags VARCHAR)";
// Seven columns, _id through md5, so the default row carries seven values and g_sqlInsertMedia,
// which leaves _id out, needs six placeholders.
inline constexpr char g_sqlCreateMediaTable[] =
    "create table media_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "name VARCHAR,size INTEGER,type VARCHAR,count INTEGER,md5 VARCHAR)";
// Eight columns, so the default row has eight values and g_sqlInsertPlaylist takes seven
// placeholders: the version mark, then name through source.
inline constexpr char g_sqlCreatePlaylistTable[] =
    "create table playlist_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "name VARCHAR,uri VARCHAR,identifier VARCHAR,isplay INTEGER,thumbnailPath VARCHAR,"
    "source INTEGER)";
// startPosition and totalSize are BIGINT, which SQLite gives INTEGER affinity, so these columns
// hold 64-bit integers.
inline constexpr char g_sqlCreateUploadTable[] =
    "create table upload_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "date VARCHAR,srcFilePath VARCHAR,startPosition BIGINT,totalSize BIGINT,"
    "finishType INTEGER)";
// Eight columns, with url last; the default row supplies NULL, 'V3' and six empty values in this
// order.
inline constexpr char g_sqlCreateDownloadTable[] =
    "create table download_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "srcFilePath VARCHAR,selfFilePath VARCHAR,startPosition BIGINT,totalSize BIGINT,"
    "finishType INTEGER,url VARCHAR)";
// Five columns; g_sqlInsertTask takes four placeholders: the version mark, updateinfo,
// rebootTimeJob and screenTimeJob.
inline constexpr char g_sqlCreateTaskTable[] =
    "create table task_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "updateinfo VARCHAR,rebootTimeJob VARCHAR,screenTimeJob VARCHAR)";
// Fifteen columns with status last, which is the column the default row's final value lands in.
inline constexpr char g_sqlCreateSpotsplaylistTable[] =
    "create table spotsplaylist_info(_id INTEGER PRIMARY KEY AUTOINCREMENT,dbversion VARCHAR,"
    "spotsType INTEGER,platform INTEGER,normalProgramStatus INTEGER,delayTime BIGINT,"
    "playTime BIGINT,planMD5 VARCHAR,playlistName VARCHAR,startTime VARCHAR,endTime VARCHAR,"
    "localStartTime BIGINT,localEndTime BIGINT,planlistUrl VARCHAR,status INTEGER)";
// The same fifteen columns in the same order as spotsplaylist_info, so a row of one lines up with
// a row of the other column for column.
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
// NULL lets SQLite assign _id. Under SQLite's type affinity an empty string put into an INTEGER
// column such as size or count stays empty text; it does not become 0.
inline constexpr char g_sqlDefaultMediaRow[] =
    "insert into media_info values(NULL,'V3','','','','','')";
inline constexpr char g_sqlDefaultPlaylistRow[] =
    "insert into playlist_info values(NULL,'V3','','','','','','')";
inline constexpr char g_sqlDefaultUploadRow[] =
    "insert into upload_info values(NULL,'V3','','','','','')";
inline constexpr char g_sqlDefaultDownloadRow[] =
    "insert into download_info values(NULL,'V3','','','','','','')";
// The values are positional, so the closing '3' fills status, the table's last column, and every
// other column after dbversion gets an empty value.
inline constexpr char g_sqlDefaultSpotsplaylistRow[] =
    "insert into spotsplaylist_info values(NULL,'V3','','','','','','','','','','','','','3')";
inline constexpr char g_sqlDefaultTempspotsplaylistRow[] =
    "insert into tempspotsplaylist_info values(NULL,'V3','','','','','','','','','','','','',"
    "'3')";
// Four values for the four columns _id, dbversion, brandname and groupname.
inline constexpr char g_sqlDefaultPelmorRow[] = "insert into pelmor_info values(NULL,'V3','','')";

// A settings row: identifier, funcType and value bound, empty tags (the rows themselves are
// in settingrows.h).
inline constexpr char g_sqlInsertSettingsRow[] =
    "insert into systemset_info values(NULL,'V3',?,?,?,'')";

// Probes and reads of the older databases: "playlist_info.db" (media_db, playlist_db,
// upload_log_db) and "system.db" (account_table, sysset_sp_table). A probe yields the number
// of tables of that name.
inline constexpr char g_sqlHasOldMediaDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'media_db'";
// The columns come in the same order as those of g_sqlInsertMedia after dbversion, so the first
// value read fits the second placeholder of that insert, the second value the third, and so on.
inline constexpr char g_sqlSelectOldMediaDb[] = "select name,size,type,count,md5 from media_db";
// The name is matched with '=' under SQLite's default binary collation, so the probe answers 1
// only for a table recorded as exactly playlist_db.
inline constexpr char g_sqlHasOldPlaylistDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'playlist_db'";
// The order name, uri, identifier, isplay, thumbnailpath, source matches g_sqlInsertPlaylist after
// dbversion. SQLite compares column names without regard to case, so thumbnailpath also finds a
// column declared as thumbnailPath.
inline constexpr char g_sqlSelectOldPlaylistDb[] =
    "select name,uri,identifier,isplay,thumbnailpath,source from playlist_db";
inline constexpr char g_sqlHasOldUploadLogDb[] =
    "select count(*) from sqlite_master where type='table' and name = 'upload_log_db'";
// The order matches g_sqlInsertUpload after dbversion: date, srcFilePath, startPosition,
// totalSize, finishType.
inline constexpr char g_sqlSelectOldUploadLogDb[] =
    "select date,srcFilePath,startPosition,totalSize,finishType from upload_log_db";
inline constexpr char g_sqlHasOldAccountTable[] =
    "select count(*) from sqlite_master where type='table' and name = 'account_table'";
// The older columns carry a leading underscore. Only the names differ: the order username,
// password, type, tags matches g_sqlInsertAccount after dbversion.
inline constexpr char g_sqlSelectOldAccountTable[] =
    "select _username,_password,_type,_tags from account_table";
inline constexpr char g_sqlHasOldSyssetSpTable[] =
    "select count(*) from sqlite_master where type='table' and name = 'sysset_sp_table'";
// With no condition this returns every settings row of the older table, in the column order of
// g_sqlInsertSystemset after dbversion.
inline constexpr char g_sqlSelectOldSyssetSpTable[] =
    "select _identifier,_funcType,_value,_tags from sysset_sp_table";

// Insert heads, completed by ConfigDatabase::InsertData with one placeholder for the version
// mark and one for each value: head + "(?,?,...)".
inline constexpr char g_sqlInsertMedia[] =
    "insert into media_info(dbversion,name,size,type,count,md5) values";
// Seven columns are named and _id is left to SQLite, so the completed statement is this head plus
// "(?,?,?,?,?,?,?)".
inline constexpr char g_sqlInsertPlaylist[] =
    "insert into playlist_info(dbversion,name,uri,identifier,isplay,thumbnailPath,source) values";
inline constexpr char g_sqlInsertUpload[] =
    "insert into upload_info(dbversion,date,srcFilePath,startPosition,totalSize,finishType) "
    "values";
// Five placeholders complete it: version mark, username, password, type, tags.
inline constexpr char g_sqlInsertAccount[] =
    "insert into account_info(dbversion,username,password,type,tags) values";
inline constexpr char g_sqlInsertSystemset[] =
    "insert into systemset_info(dbversion,identifier,funcType,value,tags) values";
// Seven placeholders complete it, from the version mark through url.
inline constexpr char g_sqlInsertDownload[] =
    "insert into download_info(dbversion,srcFilePath,selfFilePath,startPosition,totalSize,"
    "finishType,url) values";
inline constexpr char g_sqlInsertTask[] =
    "insert into task_info(dbversion,updateinfo,rebootTimeJob,screenTimeJob) values";

// Whole-row reads. Each ends with a blank so that a condition can follow directly.
inline constexpr char g_sqlSelectAllMedia[] = "select * from media_info ";
// select * returns _id first and dbversion second, so a row's own columns begin at index 2 of the
// result.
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
// Unlike the whole-row reads, the column reads have no trailing blank, so a condition appended to
// one must begin with its own blank. Without a condition a read returns one value for each row of
// the table.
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

// Without a condition, a head plus "?" sets the column in every row of the table; for example,
// "update media_info set name=?" rewrites each media name. A condition follows the placeholder and
// needs its own leading blank.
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

// Pairs the read of one column with that column's write head, so one TableField index yields both.
// For example, index 22 falls in the systemset block (20 to 23) and gives "select value from
// systemset_info" and "update systemset_info set value=". The blocks run media 0 to 4, playlist 5
// to 10, upload 11 to 15 and account 16 to 19.
struct ColumnStatements {
    // A complete statement, run as it stands or with a condition appended.
    const char* read;
    // Ends at "=" and is completed with "?" for the new value.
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

// Deletes.
inline constexpr char g_sqlDeleteMediaInfo[] = "DELETE FROM media_info";
// Without WHERE, each delete empties its table. With AUTOINCREMENT, SQLite keeps the largest _id
// it has handed out in sqlite_sequence, so rows inserted after a delete get _id values beyond the
// old ones rather than starting again at 1.
inline constexpr char g_sqlDeletePlaylistInfo[] = "DELETE FROM playlist_info";
inline constexpr char g_sqlDeleteUploadInfo[] = "DELETE FROM upload_info";
inline constexpr char g_sqlDeleteAccountInfo[] = "DELETE FROM account_info";
// This removes the default settings rows too, so systemset_info stays empty until rows are
// inserted again.
inline constexpr char g_sqlDeleteSystemsetInfo[] = "DELETE FROM systemset_info";
inline constexpr char g_sqlDeleteDownloadInfo[] = "DELETE FROM download_info";
// The default row with status '3' goes as well; only new inserts refill spotsplaylist_info.
inline constexpr char g_sqlDeleteSpotsplaylistInfo[] = "DELETE FROM spotsplaylist_info";

}  // namespace configsql
