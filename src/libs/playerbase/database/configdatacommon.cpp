#include "playerbase/database/configdatacommon.h"

// ConfigDataCommon's table access: the connection, whole-row and column reads, the column
// writer, the row insert and the clearing operations.

#include <mutex>
#include <vector>

#include <QSqlDatabase>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "database/configsql.h"
#include "database/settingrows.h"
#include "playerbase/database/configdatabase.h"

using namespace configsql;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Number of columns of a whole row, by TableType.
constexpr int kColumnCounts[] = {7, 8, 7, 6, 6, 8, 5, 15, 15};

int columnCount(TableType type) {
    return type >= 0 && type <= 8 ? kColumnCounts[type] : 0;
}

}  // namespace

ConfigDataCommon& ConfigDataCommon::getInstance() {
    static ConfigDataCommon instance;
    return instance;
}

QSqlDatabase ConfigDataCommon::initDatabase() {
    if (ConfigConnection::isOpen()) {
        return ConfigConnection::database();
    }
    m_databasePath = ConfigConnection::databaseFile();
    LOG_DEBUG("init db:tid:{}. {}", getCurrentThreadId(),
              ConfigConnection::connectionName().toStdString());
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
    static constexpr const char* statements[] = {g_sqlSelectAllMedia,     g_sqlSelectAllPlaylist,
                                                 g_sqlSelectAllUpload,    g_sqlSelectAllAccount,
                                                 g_sqlSelectAllSystemset, g_sqlSelectAllDownload};
    if (type < TABLE_MEDIA || type > TABLE_DOWNLOAD) {
        return {};
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::getTableData(db, statements[type], columnCount(type));
}

std::vector<QString> ConfigDataCommon::getTableLineData(TableType type, QString key) {
    QString statement;
    QVariantList values{key};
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
    if (field < FIELD_MEDIA_NAME || field > FIELD_SYSTEMSET_TAGS) {
        return {};
    }
    Lock lock(ConfigConnection::mutex());
    QSqlDatabase db = initDatabase();
    return ConfigDatabase::readFieldData(db, g_sqlColumnStatements[field].read);
}

void ConfigDataCommon::updatedata(TableField field, FieldContent content, QString value) {
    QString statement;
    if (field >= FIELD_MEDIA_NAME && field <= FIELD_SYSTEMSET_IDENTIFIER) {
        statement = QString(g_sqlColumnStatements[field].writeHead) + "?";
    } else if (settingrows::isSettingsColumn(field)) {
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
