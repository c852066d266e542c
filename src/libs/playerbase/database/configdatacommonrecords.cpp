// ConfigDataCommon's row records: the readers and writers of the download, upload,
// account, task, media, play-list and settings rows and of the two spots play lists.

#include "playerbase/database/configdatacommon.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "database/configsql.h"
#include "playerbase/database/configdatabase.h"

using namespace configsql;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Decimal texts of the member's width; a text that is not a number gives 0.
int toInt32(const QString& text) {
    // QString::toInt also gives 0 when the number overflows int. For example, "3000000000" reads
    // as 0 here, while toInt64 reads it whole.
    return text.toInt();
}

std::int64_t toInt64(const QString& text) {
    // Parses to qlonglong, so the 64-bit members keep values past the int range: startPosition,
    // totalSize, size and the local start and end times.
    return text.toLongLong();
}

std::string toStd(const QString& text) {
    // Both directions convert through UTF-8 (toStdString and fromStdString), so text written from
    // a record reads back unchanged.
    return text.toStdString();
}

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// The columns of one row, in column order (position 0 is _id).
using Columns = std::vector<QString>;

Columns columnsOf(const QMap<int, QString>& row) {
    // A QMap iterates in ascending key order, so the values come out ordered by column index.
    // Absent keys close up: {0:"7", 2:"x"} gives ["7", "x"], putting "x" at position 1.
    return Columns(row.cbegin(), row.cend());
}

// Whole rows into their records; numbers are parsed at the member's width.
void fillRecord(const Columns& c, DownloadTableData& d) {
    // Needs at least eight columns in download_info order. srcFilePath sits at position 2, the
    // column getData's emptiness check reads.
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.srcFilePath = toStd(c[2]);
    d.selfFilePath = toStd(c[3]);
    d.startPosition = toInt64(c[4]);
    d.totalSize = toInt64(c[5]);
    d.finishType = toInt32(c[6]);
    d.url = toStd(c[7]);
}

// Needs at least seven columns. date, at position 2, is the key updateData(upload) looks rows up
// and updates by.
void fillRecord(const Columns& c, UploadTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.date = toStd(c[2]);
    d.srcFilePath = toStd(c[3]);
    d.startPosition = toInt64(c[4]);
    d.totalSize = toInt64(c[5]);
    d.finishType = toInt32(c[6]);
}

// Needs at least six columns: _id, dbversion, username, password, type and tags.
void fillRecord(const Columns& c, AccountTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.username = toStd(c[2]);
    d.password = toStd(c[3]);
    d.type = toInt32(c[4]);
    d.tags = toInt32(c[5]);
}

// Needs at least seven columns. size is the only 64-bit member.
void fillRecord(const Columns& c, MediaTableData& d) {
    d.id = toInt32(c[0]);
    d.dbversion = toStd(c[1]);
    d.name = toStd(c[2]);
    d.size = toInt64(c[3]);
    d.type = toStd(c[4]);
    d.count = toInt32(c[5]);
    d.md5 = toStd(c[6]);
}

// Needs at least eight columns. isplay and source are parsed as int.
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

// Needs at least six columns. Unlike the account row, tags here stays text.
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
    // An empty result means the key or content matched no row.
    if (rows.empty()) {
        return false;
    }
    // fillRecord reads only the leading positions. When several rows matched and were flattened
    // one after another, the first row's values fill the record and the rest are ignored.
    fillRecord(rows, data);
    return true;
}

// Columns of spotsplaylist_info by spotsplaylist_field.
constexpr const char* kSpotsColumns[] = {
    "spotsType", "platform",       "normalProgramStatus", "delayTime",
    "playTime",  "planMD5",        "playlistName",        "startTime",
    "endTime",   "localStartTime", "localEndTime",        "planlistUrl",
};

}  // namespace

std::vector<UploadTableData> ConfigDataCommon::getUploadTableData() {
    std::vector<UploadTableData> records;
    // getTableData gives one column map per row. Each map becomes one record, in the order the
    // rows come back.
    for (const auto& row : getTableData(TABLE_UPLOAD)) {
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
    // The check reads srcFilePath of the first row. If the first row has srcFilePath empty, the
    // call returns false even when a later row is filled.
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
    // An empty key is passed for the task table. Only the first five texts returned are used.
    const auto texts = getTableLineData(type, QString());
    // Five texts cover _id, dbversion and the three job texts. With fewer, data is left untouched.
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
    // The && short-circuits, so a wrong table type runs no query and leaves data untouched.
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
    // The setting row is selected by content rather than by a text key.
    return type == TABLE_SYSTEMSET && fillFromFirstRow(getTableLineData(type, content), data);
}

bool ConfigDataCommon::getSpotsplaylistData(SpotsPlaylistInfo& data) {
    const auto texts = getTableLineData(TABLE_SPOTSPLAYLIST, QString());
    // Fifteen texts are _id, dbversion and the thirteen values read below. With fewer, nothing in
    // data changes.
    if (texts.size() < 15) {
        return false;
    }
    const auto inRange = [](int value, int last) { return value >= 0 && value <= last; };
    // Out-of-range values keep the caller's member. For example, a stored "5" leaves
    // data.spotsType as it was, while "2" is copied in.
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
    // status accepts 0 through 3, one more value than spotsType and normalProgramStatus allow.
    if (const int status = toInt32(texts[14]); inRange(status, 3)) {
        data.status = status;
    }
    return true;
}

void ConfigDataCommon::updateData(TableType /*type*/, const DownloadTableData& data) {
    // The lock is held from opening the database through exec, so the statement runs without
    // another locked writer in between.
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    // There is no where clause, so these six columns are set to the same values on every row of
    // download_info.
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
    // The mutex is recursive, so calls made while holding it may lock it again on the same thread.
    // The lookup and the insert or update happen under this one hold.
    Lock lock(ConfigConnection::mutex());
    const auto texts = getTableLineData(type, toQ(data.date));
    if (texts.empty()) {
        // No row has this date, so a new one is inserted from the record's date, srcFilePath,
        // start position, total size and finish type. No update follows.
        insertdata(type, {{0, toQ(data.date)},
                          {1, toQ(data.srcFilePath)},
                          {2, QString::number(data.startPosition)},
                          {3, QString::number(data.totalSize)},
                          {4, QString::number(data.finishType)}});
        return;
    }
    // A matching row whose srcFilePath column (position 3) is empty is left as it is.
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
    // With no row for the user "admin", the default account row is created first, filled with the
    // administrator password digest. The update below then always has a row to match.
    if (getTableLineData(TABLE_ACCOUNT, QStringLiteral("admin")).empty()) {
        ConfigDatabase::createTable(
            db, g_sqlDefaultAccountRow,
            {QString::fromStdString(ConfigDatabase::defaultAdminPasswordDigest())});
    }
    // The administrator's row is the first row of the user "admin".
    QSqlQuery query(db);
    query.prepare(
        "update account_info set username=:username,password=:password,type=:type,tags=:tags "
        "where _id=(select min(_id) from account_info where username='admin')");
    // The username is overwritten too. If data.username is "guest", the row stops matching
    // "admin", and the next call creates a fresh default admin row before updating it.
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
    // Only the two spots tables are written. Any other type returns before locking.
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
    // %1 is only ever one of the two fixed table names chosen above. Without a where clause, every
    // row of that table is set.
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
    // The range check keeps field within the twelve names of kSpotsColumns, which the statement
    // indexes by field. status has no entry there and can't be set this way.
    if (field < SPOTS_FIELD_SPOTS_TYPE || field > SPOTS_FIELD_PLANLIST_URL) {
        LOG_DEBUG("updateData spotsplaylist_info failed");
        return;
    }
    QVariant value;
    // Each column is bound with the type it is read back as: text for the five string columns,
    // qlonglong for the local times, int for the rest.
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
            // spotsType, platform, normalProgramStatus, delayTime and playTime land here. For
            // example, "12" binds 12, and "abc" binds 0.
            value = toInt32(toQ(text));
            break;
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    QSqlQuery query(db);
    // Without a where clause, every row of spotsplaylist_info gets the new value.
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
    // Only the three task_info fields have a statement. The value is bound to its single ?
    // placeholder.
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
    // Each statement sets the column on every row of task_info.
    ConfigDatabase::executeSqlString(db, statement, {value});
}

// Writes nothing: this overload and the next two ignore their arguments.
void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const MediaTableData& /*data*/) {}

void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const PlaylistTableData& /*data*/) {}

void ConfigDataCommon::updateData(TableField /*field*/, FieldContent /*content*/,
                                  const SystemSetTableData& /*data*/) {}
