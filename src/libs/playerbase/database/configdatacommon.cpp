/*
 * Reads and writes the player's configuration tables through one Qt SQL connection, shared by the
 * single instance that getInstance returns. Each public method picks a statement from the
 * configsql tables by TableType, TableField or FieldContent. It then takes the recursive
 * connection mutex, gets the handle from initDatabase, and either passes it to a ConfigDatabase
 * helper or runs a prepared QSqlQuery itself. Row readers turn flat column texts into typed
 * records. systemset_info settings are single text values, read through readSetting and written
 * through writeSetting, which can first insert the setting's default row. Because the mutex is
 * recursive, methods that call one another, such as updateData calling getTableLineData, can lock
 * again on the same thread.
 */
#include "playerbase/database/configdatacommon.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "database/configsql.h"
#include "playerbase/database/configdatabase.h"
#include "playerbase/jsonserializer/jsontext.h"

using namespace configsql;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Number of columns of a whole row, by TableType.
constexpr int kColumnCounts[] = {7, 8, 7, 6, 6, 8, 5, 15, 15};

// kColumnCounts is indexed by the raw TableType value, in the same order as the statement arrays
// in getTableData and insertdata: media 7, playlist 8, upload 7, account 6, systemset 6, download
// 8, task 5. Any value outside 0 to 8 gives 0.
int columnCount(TableType type) {
    return type >= 0 && type <= 8 ? kColumnCounts[type] : 0;
}

// Decimal texts of the member's width; a text that is not a number gives 0.
int toInt32(const QString& text) {
    // QString::toInt also gives 0 for a number that overflows int, so an out-of-range stored value
    // reads back as 0, not as a clamped value.
    return text.toInt();
}

// Sizes, positions and local times go through this 64-bit reader, so values beyond the int range
// are kept.
std::int64_t toInt64(const QString& text) {
    return text.toLongLong();
}

std::string toStd(const QString& text) {
    return text.toStdString();
}

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// The columns of one row, in column order (position 0 is _id).
using Columns = std::vector<QString>;

// QMap iterates in ascending key order, so the vector follows column numbers. Keys are not checked
// for gaps, so a missing key shifts every later column down one place.
Columns columnsOf(const QMap<int, QString>& row) {
    return Columns(row.cbegin(), row.cend());
}

// Whole rows into their records; numbers are parsed at the member's width.
void fillRecord(const Columns& c, DownloadTableData& d) {
    // Each overload reads fixed positions without a size check. Its caller must pass at least as
    // many texts as the table's count in kColumnCounts: 8 for download and playlist, 7 for upload
    // and media, 6 for account and systemset.
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.srcFilePath = toStd(c[2]);
    d.selfFilePath = toStd(c[3]);
    d.startPosition = toInt64(c[4]);
    d.totalSize = toInt64(c[5]);
    d.finishType = toInt32(c[6]);
    d.url = toStd(c[7]);
}

void fillRecord(const Columns& c, UploadTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.date = toStd(c[2]);
    d.srcFilePath = toStd(c[3]);
    d.startPosition = toInt64(c[4]);
    d.totalSize = toInt64(c[5]);
    d.finishType = toInt32(c[6]);
}

void fillRecord(const Columns& c, AccountTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.username = toStd(c[2]);
    d.password = toStd(c[3]);
    d.type = toInt32(c[4]);
    d.tags = toInt32(c[5]);
}

void fillRecord(const Columns& c, MediaTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.name = toStd(c[2]);
    d.size = toInt64(c[3]);
    d.type = toStd(c[4]);
    d.count = toInt32(c[5]);
    d.md5 = toStd(c[6]);
}

void fillRecord(const Columns& c, PlaylistTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.name = toStd(c[2]);
    d.uri = toStd(c[3]);
    d.identifier = toStd(c[4]);
    d.isplay = toInt32(c[5]);
    d.thumbnailPath = toStd(c[6]);
    d.source = toInt32(c[7]);
}

void fillRecord(const Columns& c, SystemSetTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.identifier = toStd(c[2]);
    d.funcType = toInt32(c[3]);
    d.value = toStd(c[4]);
    d.tags = toStd(c[5]);
}

// Fills `data` from the first of the flattened matching rows; false, with `data` untouched,
// when no row matched.
template <class Record>
bool fillFromFirstRow(const Columns& rows, Record& data) {
    // fillRecord reads only the leading positions. With two matching download rows flattened into
    // 16 texts, the record takes texts 0 to 7, which is the first row.
    if (rows.empty()) {
        return false;
    }
    fillRecord(rows, data);
    return true;
}

// A setting's text decoded into `out`; false, with `out` untouched, when there is no row.
template <class T, class Decode>
bool decodeInto(const std::optional<QString>& text, T& out, Decode decode) {
    // An empty text is still a row and is decoded; only a missing row is refused.
    if (!text) {
        return false;
    }
    out = decode(*text);
    return true;
}

// The record a stored setting is read into: a copy of the caller's, so that keys the stored
// value lacks keep the caller's values and a value that doesn't fit leaves the caller's record
// whole. The plug-in list starts empty instead: its reader appends, and the stored list is the
// whole setting, so a record that already holds modules would otherwise get them twice.
template <class Record>
Record readTarget(const Record& out) {
    return out;
}

lw::ComponentsData readTarget(const lw::ComponentsData& /*out*/) {
    return {};
}

// The condition and default row of a FieldContent, or nullptr for a value that names no row.
const SettingsRow* settingsRow(FieldContent content) {
    // g_sqlSettingsRows is indexed directly by the FieldContent value, so this range check keeps
    // the index inside the table. Contents outside the range get no condition.
    return content >= CONTENT_PRODUCT_NAME && content <= CONTENT_ADMIN_USER
               ? &g_sqlSettingsRows[content]
               : nullptr;
}

// Columns of spotsplaylist_info by spotsplaylist_field.
constexpr const char* kSpotsColumns[] = {
    "spotsType", "platform",       "normalProgramStatus", "delayTime",
    "playTime",  "planMD5",        "playlistName",        "startTime",
    "endTime",   "localStartTime", "localEndTime",        "planlistUrl",
};

// Only these columns belong to systemset_info rows that a FieldContent condition selects.
// updatedata and writeSetting use this range to require a row condition and to create a missing
// row.
bool isSettingsColumn(TableField field) {
    return field >= FIELD_SYSTEMSET_FUNCTYPE && field <= FIELD_SYSTEMSET_TAGS;
}

}  // namespace

ConfigDataCommon& ConfigDataCommon::getInstance() {
    // The function-local static is built once, on the first call, and C++ makes that
    // initialisation thread-safe. Every caller shares m_databasePath and m_valueColumn through it.
    static ConfigDataCommon instance;
    return instance;
}

QSqlDatabase ConfigDataCommon::initDatabase() {
    // When the shared connection is already open, its handle is returned at once and
    // m_databasePath keeps the value recorded by the first opening call.
    if (ConfigConnection::isOpen()) {
        return ConfigConnection::database();
    }
    m_databasePath = ConfigConnection::databaseFile();
    LOG_DEBUG("init db:tid:{}. {}", getCurrentThreadId(),
              ConfigConnection::connectionName().toStdString());
    // The handle is returned whether or not it opened. The outcome is only logged, so callers
    // learn of a failure through their own query results.
    QSqlDatabase db = ConfigConnection::database();
    if (db.isOpen()) {
        LOG_DEBUG("database.open() success, m_databasePath:{}", m_databasePath.toStdString());
    } else {
        LOG_DEBUG("database.open() fail, m_databasePath:{}", m_databasePath.toStdString());
    }
    return db;
}

// ---- Tables -------------------------------------------------------------------------------------

std::vector<QMap<int, QString>> ConfigDataCommon::getTableData(TableType type) {
    // The array is indexed by TableType, so it must list the six readable tables in enum order.
    // The range check below keeps the task and spots-playlist types out of it.
    static constexpr const char* statements[] = {g_sqlSelectAllMedia,     g_sqlSelectAllPlaylist,
                                                 g_sqlSelectAllUpload,    g_sqlSelectAllAccount,
                                                 g_sqlSelectAllSystemset, g_sqlSelectAllDownload};
    if (type < TABLE_MEDIA || type > TABLE_DOWNLOAD) {
        return {};
    }
    // The lock is taken after validation, so a rejected type never locks. It stays held until the
    // rows have been returned.
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::getTableData(db, statements[type], columnCount(type));
}

std::vector<QString> ConfigDataCommon::getTableLineData(TableType type, QString key) {
    QString statement;
    QVariantList values{key};
    // Each table is looked up by its own key column: name for media and playlist, date for upload,
    // username for account, srcFilePath for download. TABLE_SYSTEMSET is not keyed by text and
    // returns empty here; the FieldContent overload reads it.
    switch (type) {
        case TABLE_MEDIA:
            statement = QString(g_sqlSelectAllMedia) + "where name = ?";
            break;
        case TABLE_PLAYLIST:
            statement = QString(g_sqlSelectAllPlaylist) + "where name = ?";
            break;
        case TABLE_UPLOAD:
            statement = QString(g_sqlSelectAllUpload) + "where date = ?";
            break;
        case TABLE_ACCOUNT:
            statement = QString(g_sqlSelectAllAccount) + "where username = ?";
            break;
        case TABLE_DOWNLOAD:
            statement = QString(g_sqlSelectAllDownload) + "where srcFilePath = ?";
            break;
        // Task and spots-playlist reads ignore the key and take the newest row, the one with the
        // largest _id. Clearing values means no parameter is bound to a statement that has no
        // placeholder.
        case TABLE_TASK:
            statement =
                QString(g_sqlSelectAllTask) + " where _id = (select max(_id) from task_Info)";
            values.clear();
            break;
        case TABLE_SPOTSPLAYLIST:
            statement = QString(g_sqlSelectAllSpotsplaylist) +
                        " where _id = (select max(_id) from spotsplaylist_info)";
            values.clear();
            break;
        default:
            return {};
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::getLineData(db, statement, columnCount(type), values);
}

std::vector<QString> ConfigDataCommon::getTableLineData(TableType type, FieldContent content) {
    QString statement;
    // Media, playlist and upload take no condition and return every row, flattened. For account
    // and systemset, a content with no settings row yields an empty condition, so the whole table
    // is returned as well.
    switch (type) {
        case TABLE_MEDIA:
            statement = g_sqlSelectAllMedia;
            break;
        case TABLE_PLAYLIST:
            statement = g_sqlSelectAllPlaylist;
            break;
        case TABLE_UPLOAD:
            statement = g_sqlSelectAllUpload;
            break;
        case TABLE_ACCOUNT:
            statement = QString(g_sqlSelectAllAccount) + selectCodition(content);
            break;
        case TABLE_SYSTEMSET:
            statement = QString(g_sqlSelectAllSystemset) + selectCodition(content);
            break;
        default:
            return {};
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::getLineData(db, statement, columnCount(type));
}

void ConfigDataCommon::insertdata(TableType type, QMap<int, QString> values) {
    // heads and counts are indexed by TableType up to TABLE_TASK. Each count is the table's column
    // count less _id and dbversion: media 7 - 2 = 5, download 8 - 2 = 6, task 5 - 2 = 3. values
    // should hold that many texts, keyed from 0 in insert-column order.
    static constexpr const char* heads[] = {
        g_sqlInsertMedia,     g_sqlInsertPlaylist, g_sqlInsertUpload, g_sqlInsertAccount,
        g_sqlInsertSystemset, g_sqlInsertDownload, g_sqlInsertTask};
    static constexpr int counts[] = {5, 6, 5, 4, 4, 6, 3};
    if (type < TABLE_MEDIA || type > TABLE_TASK) {
        return;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    ConfigDatabase::InsertData(db, values, heads[type], counts[type]);
}

void ConfigDataCommon::clearTable(TableType type) {
    const char* statement = nullptr;
    // Only these six tables can be cleared here; download and task are refused silently.
    switch (type) {
        case TABLE_MEDIA:
            statement = g_sqlDeleteMediaInfo;
            break;
        case TABLE_PLAYLIST:
            statement = g_sqlDeletePlaylistInfo;
            break;
        case TABLE_UPLOAD:
            statement = g_sqlDeleteUploadInfo;
            break;
        case TABLE_ACCOUNT:
            statement = g_sqlDeleteAccountInfo;
            break;
        case TABLE_SYSTEMSET:
            statement = g_sqlDeleteSystemsetInfo;
            break;
        case TABLE_SPOTSPLAYLIST:
            statement = g_sqlDeleteSpotsplaylistInfo;
            break;
        default:
            return;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    ConfigDatabase::clearTable(db, statement);
}

void ConfigDataCommon::clearLineData(TableType type, QString key) {
    QString statement;
    // Single-row deletes exist only for upload and download. Both match on srcFilePath, and the
    // key is bound as a parameter rather than spliced into the text.
    if (type == TABLE_UPLOAD) {
        statement = QString(g_sqlDeleteUploadInfo) + " where srcFilePath = ?";
    } else if (type == TABLE_DOWNLOAD) {
        statement = QString(g_sqlDeleteDownloadInfo) + " where srcFilePath = ?";
    } else {
        return;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    ConfigDatabase::clearTable(db, statement, {key});
}

std::vector<QString> ConfigDataCommon::getFieldData(TableField field) {
    // g_sqlColumnStatements is indexed by TableField, and this range bounds the index. A field
    // outside it returns an empty list without locking.
    if (field < FIELD_MEDIA_NAME || field > FIELD_SYSTEMSET_TAGS) {
        return {};
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::readFieldData(db, g_sqlColumnStatements[field].read);
}

void ConfigDataCommon::updatedata(TableField field, FieldContent content, QString value) {
    QString statement;
    // Non-settings columns take the statement head plus the bound value, with no condition
    // appended here, so the head alone decides which rows change.
    if (field >= FIELD_MEDIA_NAME && field <= FIELD_SYSTEMSET_IDENTIFIER) {
        statement = QString(g_sqlColumnStatements[field].writeHead) + "?";
    } else if (isSettingsColumn(field)) {
        // A settings column must be narrowed to one setting's row. With an empty condition the
        // write is refused and logged before any lock is taken.
        const QString condition = selectCodition(content);
        if (condition.isEmpty()) {
            LOG_ERROR("refused a write into systemset_info without a row condition");
            return;
        }
        statement = QString(g_sqlColumnStatements[field].writeHead) + "? " + condition;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    ConfigDatabase::executeSqlString(db, statement, {value});
}

// Returns the row's SQL condition text, or an empty string for a content outside the settings
// rows. Callers append it directly after a select or write head.
QString ConfigDataCommon::selectCodition(FieldContent content) {
    const SettingsRow* row = settingsRow(content);
    return row != nullptr ? QString(row->condition) : QString();
}

// ---- Row records --------------------------------------------------------------------------------

std::vector<UploadTableData> ConfigDataCommon::getUploadTableData() {
    // Rows come back as column-keyed maps. Each map is flattened in key order and converted, and
    // the table's row order is kept in the result.
    std::vector<UploadTableData> records;
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    for (const auto& row :
         ConfigDatabase::getTableData(db, g_sqlSelectAllUpload, columnCount(TABLE_UPLOAD))) {
        UploadTableData data;
        fillRecord(columnsOf(row), data);
        records.push_back(std::move(data));
    }
    return records;
}

bool ConfigDataCommon::getData(TableType type, DownloadTableData& data) {
    if (type != TABLE_DOWNLOAD) {
        return false;
    }
    const auto rows = getTableData(type);
    // The check looks at the first row's srcFilePath (key 2), while the fill below uses the last
    // row. With rows A then B, a non-empty srcFilePath in A lets B's values through.
    if (rows.empty() || rows.front().value(2).isEmpty()) {
        return false;
    }
    // The record ends with the values of the last row.
    fillRecord(columnsOf(rows.back()), data);
    return true;
}

bool ConfigDataCommon::getData(TableType type, lw::taskInfoTableData& data) {
    LOG_DEBUG("get data ");
    if (type != TABLE_TASK) {
        return false;
    }
    // The key is ignored for TABLE_TASK, so an empty string is passed. The newest task row comes
    // back as _id, dbversion and then the three job texts, which is why five texts are required.
    const auto texts = getTableLineData(type, QString());
    if (texts.size() < 5) {
        return false;
    }
    data.id = toInt32(texts[0]);
    data.dbversion = toStd(texts[1]);
    data.update = toStd(texts[2]);
    data.rebootTimeJob = toStd(texts[3]);
    data.screenTimeJob = toStd(texts[4]);
    return true;
}

bool ConfigDataCommon::getData(TableType type, QString key, AccountTableData& data) {
    // The type check short-circuits, so a mismatched type returns false without querying and
    // leaves data untouched. fillFromFirstRow also leaves data untouched when no row matches.
    return type == TABLE_ACCOUNT && fillFromFirstRow(getTableLineData(type, key), data);
}

bool ConfigDataCommon::getData(TableType type, QString key, DownloadTableData& data) {
    return type == TABLE_DOWNLOAD && fillFromFirstRow(getTableLineData(type, key), data);
}

bool ConfigDataCommon::getData(TableType type, QString key, MediaTableData& data) {
    return type == TABLE_MEDIA && fillFromFirstRow(getTableLineData(type, key), data);
}

bool ConfigDataCommon::getData(TableType type, QString key, PlaylistTableData& data) {
    return type == TABLE_PLAYLIST && fillFromFirstRow(getTableLineData(type, key), data);
}

bool ConfigDataCommon::getData(TableType type, QString key, UploadTableData& data) {
    return type == TABLE_UPLOAD && fillFromFirstRow(getTableLineData(type, key), data);
}

bool ConfigDataCommon::getData(TableType type, FieldContent content, SystemSetTableData& data) {
    // The setting is picked by its FieldContent condition. A content with no settings row selects
    // the whole table, so data is filled from the table's first row.
    return type == TABLE_SYSTEMSET && fillFromFirstRow(getTableLineData(type, content), data);
}

bool ConfigDataCommon::getSpotsplaylistData(SpotsPlaylistInfo& data) {
    const auto texts = getTableLineData(TABLE_SPOTSPLAYLIST, QString());
    // The fifteen texts are _id and dbversion followed by thirteen data columns. Positions 2 to 13
    // follow kSpotsColumns order, and 14 is status.
    if (texts.size() < 15) {
        return false;
    }
    // The three enum-like members are overwritten only when the stored value is in range. A stored
    // spotsType of 5 leaves the caller's value, while a non-numeric text reads as 0, which is in
    // range and is stored.
    const auto inRange = [](int value, int last) { return value >= 0 && value <= last; };
    if (const int spotsType = toInt32(texts[2]); inRange(spotsType, 2)) {
        data.spotsType = spotsType;
    }
    data.platform = toInt32(texts[3]);
    if (const int status = toInt32(texts[4]); inRange(status, 2)) {
        data.normalProgramStatus = status;
    }
    data.delayTime = toInt32(texts[5]);
    data.playTime = toInt32(texts[6]);
    data.planMD5 = toStd(texts[7]);
    data.playlistName = toStd(texts[8]);
    data.startTime = toStd(texts[9]);
    data.endTime = toStd(texts[10]);
    data.localStartTime = toInt64(texts[11]);
    data.localEndTime = toInt64(texts[12]);
    data.planlistUrl = toStd(texts[13]);
    if (const int status = toInt32(texts[14]); inRange(status, 3)) {
        data.status = status;
    }
    return true;
}

void ConfigDataCommon::updateData(TableType /*type*/, const DownloadTableData& data) {
    // The type is not checked, and the statement has no where clause, so every download_info row
    // receives these values, srcFilePath included.
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    query.prepare(
        "update download_info set selfFilePath=:selfFilePath,startPosition=:startPosition,"
        "totalSize=:totalSize,finishType=:finishType,url=:url,srcFilePath=:srcFilePath");
    query.bindValue(":selfFilePath", toQ(data.selfFilePath));
    query.bindValue(":startPosition", static_cast<qlonglong>(data.startPosition));
    query.bindValue(":totalSize", static_cast<qlonglong>(data.totalSize));
    query.bindValue(":finishType", data.finishType);
    query.bindValue(":url", toQ(data.url));
    query.bindValue(":srcFilePath", toQ(data.srcFilePath));
    if (query.exec()) {
        LOG_DEBUG("updateData download_info success");
    } else {
        LOG_DEBUG("updateData download_info failed");
    }
}

void ConfigDataCommon::updateData(TableType type, const UploadTableData& data) {
    if (type != TABLE_UPLOAD) {
        return;
    }
    Lock lock(ConfigConnection::mutex());
    // The lock is held across the lookup, the insert and the update; the recursive mutex lets
    // getTableLineData and insertdata lock again. The row is found by its date.
    const auto texts = getTableLineData(type, toQ(data.date));
    if (texts.empty()) {
        // Keys 0 to 4 follow the upload insert order of five values: date, srcFilePath,
        // startPosition, totalSize, finishType.
        insertdata(type, {{0, toQ(data.date)},
                          {1, toQ(data.srcFilePath)},
                          {2, QString::number(data.startPosition)},
                          {3, QString::number(data.totalSize)},
                          {4, QString::number(data.finishType)}});
        return;
    }
    // Position 3 holds the stored srcFilePath of the first matching row. When it is empty, the
    // stored row is left as it is and nothing is written.
    if (texts[3].isEmpty()) {
        return;
    }
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    query.prepare(
        "update upload_info set startPosition=:startPosition,totalSize=:totalSize,"
        "finishType=:finishType,srcFilePath=:srcFilePath where date=:date");
    query.bindValue(":startPosition", static_cast<qlonglong>(data.startPosition));
    query.bindValue(":totalSize", static_cast<qlonglong>(data.totalSize));
    query.bindValue(":finishType", data.finishType);
    query.bindValue(":srcFilePath", toQ(data.srcFilePath));
    query.bindValue(":date", toQ(data.date));
    if (!query.exec()) {
        LOG_ERROR("updateData upload_info failed: {}", query.lastError().text().toStdString());
    }
}

void ConfigDataCommon::updateData(TableType /*type*/, FieldContent /*content*/,
                                  const AccountTableData& data) {
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    // When no admin user exists, one is first created from the default row, with the default
    // password digest bound as its only parameter, so the update below has a row to hit.
    if (getTableLineData(TABLE_ACCOUNT, QStringLiteral("admin")).empty()) {
        ConfigDatabase::createTable(
            db, g_sqlDefaultAccountRow,
            {QString::fromStdString(ConfigDatabase::defaultAdminPasswordDigest())});
    }
    // The administrator's row is the first row of the user "admin".
    QSqlQuery query(db);
    // Type and content are not used. If data.username is not admin, the row is renamed, and the
    // next call finds no admin and adds a new default row.
    query.prepare(
        "update account_info set username=:username,password=:password,type=:type,tags=:tags "
        "where _id=(select min(_id) from account_info where username='admin')");
    query.bindValue(":username", toQ(data.username));
    query.bindValue(":password", toQ(data.password));
    query.bindValue(":type", data.type);
    query.bindValue(":tags", data.tags);
    if (!query.exec()) {
        LOG_ERROR("updateData account_info failed: {}", query.lastError().text().toStdString());
    }
}

void ConfigDataCommon::updateData(TableType type, const SpotsPlaylistInfo& data) {
    QString table;
    // Only these two fixed table names can reach the statement text, since table names can't be
    // bound. Both tables share the same columns.
    if (type == TABLE_SPOTSPLAYLIST) {
        table = QStringLiteral("spotsplaylist_info");
    } else if (type == TABLE_TEMPSPOTSPLAYLIST) {
        table = QStringLiteral("tempspotsplaylist_info");
    } else {
        return;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    // No where clause is added, so every row of the chosen table takes the record's values.
    query.prepare(
        QStringLiteral(
            "update %1 set spotsType=:spotsType,platform=:platform,"
            "normalProgramStatus=:normalProgramStatus,delayTime=:delayTime,playTime=:playTime,"
            "planMD5=:planMD5,playlistName=:playlistName,startTime=:startTime,endTime=:endTime,"
            "localStartTime=:localStartTime,localEndTime=:localEndTime,"
            "planlistUrl=:planlistUrl,status=:status")
            .arg(table));
    query.bindValue(":spotsType", data.spotsType);
    query.bindValue(":platform", data.platform);
    query.bindValue(":normalProgramStatus", data.normalProgramStatus);
    query.bindValue(":delayTime", data.delayTime);
    query.bindValue(":playTime", data.playTime);
    query.bindValue(":planMD5", toQ(data.planMD5));
    query.bindValue(":playlistName", toQ(data.playlistName));
    query.bindValue(":startTime", toQ(data.startTime));
    query.bindValue(":endTime", toQ(data.endTime));
    query.bindValue(":localStartTime", static_cast<qlonglong>(data.localStartTime));
    query.bindValue(":localEndTime", static_cast<qlonglong>(data.localEndTime));
    query.bindValue(":planlistUrl", toQ(data.planlistUrl));
    query.bindValue(":status", data.status);
    if (query.exec()) {
        LOG_DEBUG("updateData {} success", table.toStdString());
    } else {
        LOG_DEBUG("updateData {} failed", table.toStdString());
    }
}

void ConfigDataCommon::updateData(TableType /*type*/, spotsplaylist_field field,
                                  std::string& text) {
    // This range check bounds the index into kSpotsColumns, whose order must follow
    // spotsplaylist_field.
    if (field < SPOTS_FIELD_SPOTS_TYPE || field > SPOTS_FIELD_PLANLIST_URL) {
        LOG_DEBUG("updateData spotsplaylist_info failed");
        return;
    }
    QVariant value;
    // The bound type follows the column. Text columns bind the string, the two local times bind
    // 64-bit numbers, and the rest (spotsType, platform, normalProgramStatus, delayTime, playTime)
    // bind int; for example, text abc for delayTime is bound as 0.
    switch (field) {
        case SPOTS_FIELD_PLAN_MD5:
        case SPOTS_FIELD_PLAYLIST_NAME:
        case SPOTS_FIELD_START_TIME:
        case SPOTS_FIELD_END_TIME:
        case SPOTS_FIELD_PLANLIST_URL:
            value = toQ(text);
            break;
        case SPOTS_FIELD_LOCAL_START_TIME:
        case SPOTS_FIELD_LOCAL_END_TIME:
            value = static_cast<qlonglong>(toInt64(toQ(text)));
            break;
        default:
            value = toInt32(toQ(text));
            break;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    // The column name is spliced into the text because column names can't be bound, and it comes
    // only from kSpotsColumns. The write reaches every spotsplaylist_info row.
    query.prepare(QStringLiteral("update spotsplaylist_info set %1=:str")
                      .arg(QLatin1String(kSpotsColumns[field])));
    query.bindValue(":str", value);
    if (query.exec()) {
        LOG_DEBUG("updateData spotsplaylist_info success");
    } else {
        LOG_DEBUG("updateData spotsplaylist_info failed");
    }
}

void ConfigDataCommon::updateData(TableField field, QString value) {
    QString statement;
    // Only the three task columns are writable here. Each statement updates every task_info row
    // with the one bound value.
    switch (field) {
        case FIELD_TASK_UPDATEINFO:
            statement = QStringLiteral("update task_info set updateinfo = ?");
            LOG_DEBUG("ConfigDataCommon::updateData update taskUpdateTable {}",
                      statement.toStdString());
            break;
        case FIELD_TASK_REBOOTTIMEJOB:
            statement = QStringLiteral("update task_info set rebootTimeJob = ?");
            break;
        case FIELD_TASK_SCREENTIMEJOB:
            statement = QStringLiteral("update task_info set screenTimeJob = ?");
            break;
        default:
            break;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    ConfigDatabase::executeSqlString(db, statement, {value});
}

// This overload and the two after it have no body, so calls with media, playlist or system-set
// records change nothing.
void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const MediaTableData& /*data*/) {}

void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const PlaylistTableData& /*data*/) {}

void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const SystemSetTableData& /*data*/) {}

// ---- Settings rows ------------------------------------------------------------------------------

void ConfigDataCommon::insertNULLData(TableField /*field*/, FieldContent content) {
    // The lock is held from the existence check to the insert. writeSetting already holds it, and
    // the recursive mutex allows the second lock.
    Lock lock(ConfigConnection::mutex());
    // A setting that has a row keeps it: a second row of the same identifier is never added.
    if (!getTableLineData(TABLE_SYSTEMSET, content).empty()) {
        return;
    }
    QSqlDatabase db = initDatabase();
    // Reached only when the lookup found no row. A content with no settings row selects the whole
    // table, so for such a content this point is reached only while systemset_info is empty.
    const SettingsRow* row = settingsRow(content);
    if (row == nullptr || row->identifier == nullptr) {
        // No default row: the empty statement fails (and is logged) and nothing is inserted.
        ConfigDatabase::createTable(db, QString());
        return;
    }
    // The four values follow the systemset insert order, identifier, funcType, value and tags,
    // with tags left empty. The count 4 equals the column count 6 less _id and dbversion.
    ConfigDatabase::InsertData(
        db, {{0, row->identifier}, {1, row->funcType}, {2, row->value}, {3, QString()}},
        g_sqlInsertSystemset, 4);
}

std::optional<QString> ConfigDataCommon::readSetting(TableType type, FieldContent content) {
    if (type != TABLE_SYSTEMSET) {
        return std::nullopt;
    }
    const auto texts = getTableLineData(type, content);
    // texts holds the flattened matching rows, so position m_valueColumn is the value from the
    // first matching row. Having no more texts than m_valueColumn means no row; an empty but
    // present text is still returned.
    if (static_cast<int>(texts.size()) <= m_valueColumn) {
        return std::nullopt;
    }
    return texts[m_valueColumn];
}

void ConfigDataCommon::writeSetting(TableField field, FieldContent content, const QString& text,
                                    bool ensureRow) {
    // The row is made and written under one lock, so no other writer adds it in between.
    Lock lock(ConfigConnection::mutex());
    // ensureRow acts only on systemset columns; for other fields the write goes straight to
    // updatedata.
    if (ensureRow && isSettingsColumn(field)) {
        insertNULLData(field, content);
    }
    updatedata(field, content, text);
}

template <class Record>
bool ConfigDataCommon::readRecordSetting(TableType type, FieldContent content, Record& out) {
    const std::optional<QString> text = readSetting(type, content);
    // An empty stored text counts as unset, like a missing row, so out keeps its values.
    if (!text || text->isEmpty()) {
        return false;
    }
    // Decoding goes into a copy, and out is replaced only after parsing and conversion both
    // succeed. Any exception from either step, such as a type mismatch in get_to, returns false
    // with out unchanged.
    Record record = readTarget(out);
    try {
        const nlohmann::json j = lw::parseJson(text->toStdString());
        j.get_to(record);
    } catch (const std::exception&) {
        return false;
    }
    out = std::move(record);
    return true;
}

template <class Record>
void ConfigDataCommon::writeRecordSetting(TableField field, FieldContent content,
                                          const Record& value, bool ensureRow) {
    std::string text;
    // A record that can't be written as JSON (text that isn't UTF-8) leaves the row alone.
    if (!lw::to_string(value, text)) {
        return;
    }
    writeSetting(field, content, toQ(text), ensureRow);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, int& out) {
    // A stored text that isn't a number sets out to 0 and still returns true; only a missing row
    // returns false.
    return decodeInto(readSetting(type, content), out, toInt32);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, std::string& out) {
    return decodeInto(readSetting(type, content), out, toStd);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, bool& out) {
    // Only false, in any letter case, decodes to false. An empty text, 0 and no all decode to
    // true.
    return decodeInto(readSetting(type, content), out, [](const QString& text) {
        return text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, PlayLegality& out) {
    // Only the exact text 0 is illegal. The text 1, an empty text or any other text is legal,
    // which matches the 1 and 0 that updateValue writes.
    return decodeInto(readSetting(type, content), out, [](const QString& text) {
        return text == QLatin1String("0") ? PLAY_ILLEGAL : PLAY_LEGAL;
    });
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, ScreenOpenMode& out) {
    // Matching is exact and case-sensitive: OPEN opens, while open, an empty text or CLOSE all
    // give SCREEN_CLOSE.
    return decodeInto(readSetting(type, content), out, [](const QString& text) {
        return text == QLatin1String("OPEN") ? SCREEN_OPEN : SCREEN_CLOSE;
    });
}

bool ConfigDataCommon::getValue(TableType /*type*/, FieldContent /*content*/,
                                SpotsPlayStatus& /*out*/) {
    return false;
}

bool ConfigDataCommon::getValue(TableType /*type*/, FieldContent /*content*/, long long& /*out*/) {
    return false;
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::ComponentsData& out) {
    // All twelve record overloads share readRecordSetting and differ only in the JSON conversion
    // chosen for the record type.
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::DisplayAttribute& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::MediaLegalityData& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::RestartTask& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLCloudHeartbeatRequest& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLNetTime& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLPlanStatus& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLPlayerBindingInfo& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLPlaylistUrl& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content,
                                lw::SQLProgramUpdateData& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLTrafficInfo& out) {
    return readRecordSetting(type, content, out);
}

bool ConfigDataCommon::getValue(TableType type, FieldContent content, lw::SQLUpdateInfo& out) {
    return readRecordSetting(type, content, out);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content, const int& value) {
    // These scalar writers pass ensureRow as true, so a missing setting row is first inserted with
    // its default value and then overwritten.
    writeSetting(field, content, QString::number(value), true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const std::string& value) {
    writeSetting(field, content, toQ(value), true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content, const bool& value) {
    // Writes the lower-case words that the bool reader tells apart, so the value round-trips.
    writeSetting(field, content, value ? QStringLiteral("true") : QStringLiteral("false"), true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const PlayLegality& value) {
    // PLAY_LEGAL writes 1, and any other value writes 0, which reads back as PLAY_ILLEGAL.
    writeSetting(field, content, value == PLAY_LEGAL ? QStringLiteral("1") : QStringLiteral("0"),
                 true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const ScreenOpenMode& value) {
    // Writes OPEN or CLOSE in capitals, since the reader compares case-sensitively; any value
    // other than SCREEN_OPEN writes CLOSE.
    writeSetting(field, content,
                 value == SCREEN_OPEN ? QStringLiteral("OPEN") : QStringLiteral("CLOSE"), true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const SpotsPlayStatus& value) {
    // A status outside SPOTS_PLAY_STATUS_0 to SPOTS_PLAY_STATUS_3 is written as an empty text.
    // ensureRow is false, so when no row exists the update matches nothing and nothing is stored.
    const bool known = value >= SPOTS_PLAY_STATUS_0 && value <= SPOTS_PLAY_STATUS_3;
    writeSetting(field, content, known ? QString::number(value) : QString(), false);
}

// Has no body; the long long reader likewise returns false.
void ConfigDataCommon::updateValue(TableField /*field*/, FieldContent /*content*/,
                                   const long long& /*value*/) {}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::ComponentsData& value) {
    // Record writers serialise the record to JSON text and store it; most of them insert a missing
    // row first.
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::DisplayAttribute& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::MediaLegalityData& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::RestartTask& value) {
    // RestartTask passes ensureRow as false, so it only overwrites an existing row; with no row,
    // the update matches nothing.
    writeRecordSetting(field, content, value, false);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLCloudHeartbeatRequest& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLNetTime& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlanStatus& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlayerBindingInfo& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLPlaylistUrl& value) {
    // Like RestartTask, the playlist URL is only written into a row that already exists.
    writeRecordSetting(field, content, value, false);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLProgramUpdateData& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLTrafficInfo& value) {
    writeRecordSetting(field, content, value, true);
}

void ConfigDataCommon::updateValue(TableField field, FieldContent content,
                                   const lw::SQLUpdateInfo& value) {
    writeRecordSetting(field, content, value, true);
}
