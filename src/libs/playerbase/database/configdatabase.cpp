/*
 * Creates and migrates the configuration tables and supplies the statement helpers the database
 * code shares. Construction opens the thread's connection and runs createProtoDatabase. Inside one
 * transaction it creates each missing table and fills it with fixed default rows or with rows
 * copied from the older playlist and system databases, opened read-only. The settings table is
 * filled by InitSystem_info instead. m_inStartup makes copyData join that transaction instead of
 * opening its own. The public steps take ConfigConnection::mutex(); the static helpers work on a
 * connection the caller supplies. They bind values positionally through prepareBound and answer
 * empty or false on failure.
 */
#include "playerbase/database/configdatabase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <mutex>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "database/configconnection.h"
#include "database/configsql.h"
#include "database/settingrows.h"
#include "playerbase/jsonserializer/config/configrecords.h"
#include "playerbase/utilities/playerpath.h"

using namespace configsql;

namespace {

const QString kOldPlaylistDatabase = QStringLiteral("/playlist_info.db");
const QString kOldSystemDatabase = QStringLiteral("/system.db");

// Guards the digest, which one thread may change through setDefaultAdminPasswordDigest while
// copyData reads it on another.
std::mutex g_digestLock;
// Holds the library default until a configured digest is accepted.
std::string g_adminPasswordDigest = lw::kDefaultAdminPasswordDigest;

bool isMd5Digest(const std::string& text) {
    // Exactly 32 characters of 0-9 and a-f. One upper-case letter, or 31 digits, is rejected.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Prepares `statement` on `query` and binds `values` in order. A null text (a missing row
// value, an older NULL) is stored as empty text.
bool prepareBound(QSqlQuery& query, const QString& statement, const QVariantList& values) {
    if (!query.prepare(statement)) {
        return false;
    }
    for (const QVariant& value : values) {
        // A null QString would bind as SQL NULL, so it is stored as empty text; a non-null empty
        // string binds unchanged.
        if (value.typeId() == QMetaType::QString && value.toString().isNull()) {
            query.addBindValue(QStringLiteral(""));
        } else {
            query.addBindValue(value);
        }
    }
    return true;
}

// False when either prepare or exec fails; the caller reads query.lastError().
bool runBound(QSqlQuery& query, const QString& statement, const QVariantList& values) {
    return prepareBound(query, statement, values) && query.exec();
}

// Runs `statement` with `values`; a failure is logged with the statement's own text (never the
// values) and the driver's error.
bool runLogged(QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    QSqlQuery query(db);
    if (runBound(query, statement, values)) {
        return true;
    }
    // Only the statement text with its placeholders is logged, never the bound values.
    LOG_ERROR("execute sql failed,str=: {}", statement.toStdString());
    LOG_ERROR("execute sql failed:{},tid: {}", query.lastError().text().toStdString(),
              getCurrentThreadId());
    return false;
}

// What copyData fills for each table type: the table, its number of values after dbversion,
// and its default row when the older table is missing (the settings table gets the 24 rows of
// InitSystem_info instead).
struct CopyTarget {
    const char* table;
    int count;
    const char* defaultRow;
};

constexpr CopyTarget kCopyTargets[] = {
    {"media_info", 5, g_sqlDefaultMediaRow},
    {"playlist_info", 6, g_sqlDefaultPlaylistRow},
    {"upload_info", 5, g_sqlDefaultUploadRow},
    {"account_info", 4, g_sqlDefaultAccountRow},
    {"systemset_info", 4, nullptr},
    {"download_info", 6, g_sqlDefaultDownloadRow},
};

// An unknown type answers count 0 and no default row, so copyData inserts no rows and writes no
// default for it.
CopyTarget copyTarget(int tableType) {
    return tableType >= 0 && tableType < static_cast<int>(std::size(kCopyTargets))
               ? kCopyTargets[tableType]
               : CopyTarget{"", 0, nullptr};
}

// Whether the configuration database holds the table `name`.
bool tableExists(QSqlDatabase& db, const char* name) {
    // count(*) gives one row with one column. A failed query gives an empty vector, which is read
    // as no table.
    const std::vector<QString> count = ConfigDatabase::getLineData(
        db, QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"), 1,
        {QString::fromLatin1(name)});
    return !count.empty() && count.front().toInt() > 0;
}

// Creates the table `name` with `statement` when the database lacks it; answers whether it was
// created now. An existing table is no failure and logs nothing.
bool createMissingTable(QSqlDatabase& db, const char* name, const char* statement) {
    // createTable runs only when the table is missing. A failed creation answers false, so its
    // default rows are skipped too.
    return !tableExists(db, name) && ConfigDatabase::createTable(db, statement);
}

// The connection name of an older database for the calling thread.
QString oldConnectionName(const char* base) {
    // Example: base "file" on thread 42 gives "file-42", one name per thread because Qt
    // connections are per thread.
    return QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(getCurrentThreadId());
}

// Registers (or replaces) the read-only connection `name` on the older database `path`.
QSqlDatabase addOldDatabase(const QString& name, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Opened read-only, so migration reads the older files and never writes to them.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db;
}

void removeOldDatabase(const QString& name) {
    // A step that never needed an older database left no connection to remove.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::removeDatabase(name);
    }
}

}  // namespace

ConfigDatabase::ConfigDatabase(QObject* parent)
    : QObject(parent), m_oldDbDir(PlayerPath::getInstance().getOldDbDir()) {
    // The connection and file are opened first; createProtoDatabase returns at once when the
    // connection is closed.
    initDatabase();
    createProtoDatabase();
}

ConfigDatabase::~ConfigDatabase() = default;

void ConfigDatabase::setDefaultAdminPasswordDigest(const std::string& digest) {
    // A rejected digest leaves the previous one in force for later default account rows.
    if (!isMd5Digest(digest)) {
        LOG_WARN(
            "the administrator password digest of the configuration is not 32 lower-case "
            "hexadecimal digits; the previous digest stays");
        return;
    }
    std::lock_guard lock(g_digestLock);
    g_adminPasswordDigest = digest;
}

std::string ConfigDatabase::defaultAdminPasswordDigest() {
    std::lock_guard lock(g_digestLock);
    return g_adminPasswordDigest;
}

void ConfigDatabase::initDatabase() {
    // Only opens and registers the thread's connection; the handle is discarded.
    ConfigConnection::database();
}

void ConfigDatabase::createProtoDatabase() {
    std::lock_guard lock(ConfigConnection::mutex());
    QSqlDatabase db = ConfigConnection::database();
    // With the file not open, no table is created and nothing is migrated.
    if (!db.isOpen()) {
        return;
    }
    const QString playlistConnection = oldConnectionName("file");
    const QString systemConnection = oldConnectionName("fileSystem");
    {
        // Invalid until the step that needs an older database registers it.
        QSqlDatabase oldPlaylist;
        QSqlDatabase oldSystem;

        // A failed begin is logged and the steps still run; each statement then commits on its own
        // under SQLite's autocommit.
        if (!db.transaction()) {
            LOG_ERROR("could not begin the creation of the configuration tables: {}",
                      db.lastError().text().toStdString());
        }
        // The copyData calls below see this flag and add their rows to this transaction.
        m_inStartup = true;

        createMissingTable(db, "task_info", g_sqlCreateTaskTable);
        if (createMissingTable(db, "spotsplaylist_info", g_sqlCreateSpotsplaylistTable)) {
            createTable(db, g_sqlDefaultSpotsplaylistRow);
        }
        if (createMissingTable(db, "pelmor_info", g_sqlCreatePelmorTable)) {
            createTable(db, g_sqlDefaultPelmorRow);
        }
        if (createMissingTable(db, "tempspotsplaylist_info", g_sqlCreateTempspotsplaylistTable)) {
            createTable(db, g_sqlDefaultTempspotsplaylistRow);
        }
        if (createMissingTable(db, "media_info", g_sqlCreateMediaTable)) {
            // Registered once and reused by the playlist and upload copies. When media_info
            // already existed it stays invalid, IsExistTable cannot open it, and those tables get
            // their default rows.
            oldPlaylist = addOldDatabase(playlistConnection, m_oldDbDir + kOldPlaylistDatabase);
            // Type 0 picks the media_info entry of kCopyTargets; 1 to 4 below match the next
            // entries.
            copyData(0, g_sqlHasOldMediaDb, oldPlaylist, g_sqlSelectOldMediaDb, g_sqlInsertMedia);
        }
        if (createMissingTable(db, "playlist_info", g_sqlCreatePlaylistTable)) {
            copyData(1, g_sqlHasOldPlaylistDb, oldPlaylist, g_sqlSelectOldPlaylistDb,
                     g_sqlInsertPlaylist);
        }
        if (createMissingTable(db, "upload_info", g_sqlCreateUploadTable)) {
            copyData(2, g_sqlHasOldUploadLogDb, oldPlaylist, g_sqlSelectOldUploadLogDb,
                     g_sqlInsertUpload);
        }
        if (createMissingTable(db, "download_info", g_sqlCreateDownloadTable)) {
            createTable(db, g_sqlDefaultDownloadRow);
        }
        if (createMissingTable(db, "account_info", g_sqlCreateAccountTable)) {
            // The same as above for the system database, which serves the account and settings
            // copies.
            oldSystem = addOldDatabase(systemConnection, m_oldDbDir + kOldSystemDatabase);
            copyData(3, g_sqlHasOldAccountTable, oldSystem, g_sqlSelectOldAccountTable,
                     g_sqlInsertAccount);
        }
        if (createMissingTable(db, "systemset_info", g_sqlCreateSystemsetTable)) {
            copyData(4, g_sqlHasOldSyssetSpTable, oldSystem, g_sqlSelectOldSyssetSpTable,
                     g_sqlInsertSystemset);
        }

        // Cleared before the commit, so copyData calls made later open their own transactions.
        m_inStartup = false;
        if (!db.commit()) {
            LOG_ERROR("could not commit the creation of the configuration tables: {}",
                      db.lastError().text().toStdString());
            // A failed commit is rolled back, undoing every table and row this start-up created.
            db.rollback();
        }
        // Closed inside the block so that these handles are gone before removeOldDatabase runs.
        oldPlaylist.close();
        oldSystem.close();
    }
    removeOldDatabase(playlistConnection);
    removeOldDatabase(systemConnection);
}

void ConfigDatabase::InitSystem_info() {
    std::lock_guard lock(ConfigConnection::mutex());
    QSqlDatabase db = ConfigConnection::database();
    // It checks for the table itself, so it also works when called on its own, outside start-up.
    createMissingTable(db, "systemset_info", g_sqlCreateSystemsetTable);
    // Only the rows the table lacks: called again, it adds nothing.
    for (const FieldContent content : settingrows::kNewTableRows) {
        // Only missing rows are inserted, so a second call adds nothing.
        if (!settingrows::hasRow(db, content)) {
            settingrows::insertDefaultRow(db, content);
        }
    }
}

void ConfigDatabase::copyData(int tableType, const QString& existStatement,
                              QSqlDatabase oldDatabase, const QString& selectStatement,
                              const QString& insertHead) {
    std::lock_guard lock(ConfigConnection::mutex());
    QSqlDatabase db = ConfigConnection::database();
    const CopyTarget target = copyTarget(tableType);
    // A copy on its own is one transaction too; during start-up the start-up's is used.
    const bool ownTransaction = !m_inStartup && db.transaction();

    // IsExistTable opens the older database; a file that can't be opened counts as lacking the
    // table.
    if (IsExistTable(existStatement, oldDatabase)) {
        LOG_DEBUG("migrating rows into {}", target.table);
        const auto rows = readTableData(selectStatement, target.count, oldDatabase);
        for (const auto& row : rows) {
            // The count guard skips unknown types; InsertData also refuses counts outside 3 to 6.
            if (target.count > 0 && !InsertData(db, row, insertHead, target.count)) {
                LOG_ERROR("a row could not be migrated into {}", target.table);
            }
        }
    } else if (tableType == 4) {
        // The recursive mutex lets InitSystem_info lock again while this call holds it.
        InitSystem_info();
    } else if (target.defaultRow != nullptr) {
        // Only the administrator row takes a value: the configured password digest.
        const QVariantList values =
            tableType == 3 ? QVariantList{QString::fromStdString(defaultAdminPasswordDigest())}
                           : QVariantList{};
        createTable(db, target.defaultRow, values);
    }

    // Commits only a transaction this call began itself.
    if (ownTransaction && !db.commit()) {
        LOG_ERROR("could not commit the rows copied into {}: {}", target.table,
                  db.lastError().text().toStdString());
        db.rollback();
    }
}

void ConfigDatabase::initBindDatabase() {
    LOG_ERROR("initBindDatabase tid : {}", getCurrentThreadId());
    std::lock_guard lock(ConfigConnection::mutex());
    QSqlDatabase db = ConfigConnection::database();
    if (!db.isOpen()) {
        LOG_ERROR("AddNewServer::dataBaseInit,database open failed");
        return;
    }

    // Each statement gets its own query and failures are not logged here. Their answers drive the
    // branches below, where a failed create is read as an existing table.
    const auto run = [&db](const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(db);
        return runBound(query, statement, values);
    };

    // server
    if (run(QStringLiteral("create table server(id integer PRIMARY KEY AUTOINCREMENT,"
                           "servername varchar(50),serveraddress varchar(300),"
                           "isNewServer boolean)"))) {
        LOG_DEBUG("Kinora::dataBaseInit,table server Creat successful");
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table server already exists");
        // The ALTER fails when the column exists already. So the update that marks every server
        // row runs once, right after the column is added.
        if (!run(QStringLiteral("alter table server add column isNewServer boolean"))) {
            LOG_DEBUG("Kinora::dataBaseInit,table config add new column failed");
        } else {
            LOG_DEBUG("Kinora::dataBaseInit,table config add new column successful");
            if (run(QStringLiteral("update server set isNewServer=:isNewServer"),
                    {QStringLiteral("1")})) {
                LOG_DEBUG("Kinora::dataBaseInit,insert table config HWAstatus successful");
            } else {
                LOG_DEBUG("Kinora::dataBaseInit,insert table config HWAstatus failed");
            }
        }
    }

    // config
    if (run(QStringLiteral(
            "create table config(_id integer PRIMARY KEY AUTOINCREMENT,"
            "CurrentServerName varchar(50),GetPlayerList varchar(1000),"
            "BindingPlayer varchar(1000),PlayerSize varchar(1000),SameAsDesk boolean,"
            "Language varchar(100),CorrectTime boolean,SelfStart boolean,AppStatue boolean,"
            "LocalSavePath varchar(500),ShowOrHideKey varchar(50),LockState boolean,"
            "LockPassWord varchar(50),Volume int,NtpServer varchar(100))"))) {
        int columns = 0;
        {
            QSqlQuery pragma(db);
            if (pragma.exec(QStringLiteral("PRAGMA table_info(%1)").arg("config"))) {
                while (pragma.next()) {
                    ++columns;
                }
            }
        }
        LOG_DEBUG("Kinora::dataBaseInit,table config Creat successful");
        QString insert = QStringLiteral("insert into config values(1");
        for (int i = 1; i < columns; ++i) {
            insert += QStringLiteral(",''");
        }
        insert += QLatin1Char(')');
        if (run(insert)) {
            LOG_DEBUG("Kinora::dataBaseInit,table config insert null ok");
        } else {
            LOG_DEBUG("Kinora::dataBaseInit,table config insert null failed");
        }
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table config already exists");
        QSqlQuery probe(db);
        // The LIKE matches the column name inside the table's stored create statement; one
        // matching row means the column is there.
        const bool hasNtpServer =
            probe.exec(QStringLiteral("select * from sqlite_master where name = 'config' and "
                                      "sql like '%NtpServer%'")) &&
            probe.next();
        if (!hasNtpServer) {
            LOG_DEBUG("The NtpServer doesn't exist");
            if (!run(QStringLiteral("ALTER TABLE config ADD COLUMN NtpServer varchar(100)"))) {
                LOG_ERROR("ALTER NtpServer fail");
            }
        }
    }

    // readolddatabase
    if (run(QStringLiteral("create table readolddatabase(IsReadOldDatabase boolean)"))) {
        LOG_DEBUG("Kinora::dataBaseInit,table readolddatabase Creat successful");
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table readolddatabase already exists");
    }

    // appdata
    if (run(QStringLiteral(
            "create table appdata(PlayerIdentifier varchar(50),HardWareNumber varchar(50))"))) {
        LOG_DEBUG("Kinora::dataBaseInit,table appdata Creat successful");
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table appdata already exists");
    }

    // dbversion
    if (!run(QStringLiteral("create table dbversion(DbVersion  varchar(50))"))) {
        LOG_DEBUG("Kinora::dataBaseInit,table dbversion already exists");
        return;
    }
    LOG_DEBUG("Kinora::dataBaseInit,table dbversion Creat successful");
    if (run(QStringLiteral("insert into dbversion values (?)"), {QStringLiteral("3.3.0")})) {
        LOG_DEBUG("Kinora::dataBaseInit,table dbversion insert successful");
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table dbversion insert failed");
    }
    if (run(QStringLiteral("alter table config add column HWAstatus boolean"))) {
        LOG_DEBUG("Kinora::dataBaseInit,table config add new column successful");
    } else {
        LOG_DEBUG("Kinora::dataBaseInit,table config add new column failed");
    }
}

bool ConfigDatabase::createTable(QSqlDatabase& db, const QString& statement,
                                 const QVariantList& values) {
    // A failure is already logged by runLogged, with its statement and the driver's error.
    if (!runLogged(db, statement, values)) {
        return false;
    }
    LOG_DEBUG("execute sql success, tid:{}", getCurrentThreadId());
    return true;
}

void ConfigDatabase::executeSqlString(QSqlDatabase& db, const QString& statement,
                                      const QVariantList& values) {
    LOG_DEBUG("*************ConfigDatabase::executeSqlString:{}, tid:{} ", statement.toStdString(),
              getCurrentThreadId());
    QSqlQuery query(db);
    if (runBound(query, statement, values)) {
        LOG_DEBUG("execute sql success");
    } else {
        // The failure is logged with the connection object's address and is not reported to the
        // caller.
        LOG_ERROR("execute sql failed:{},{}", query.lastError().text().toStdString(),
                  reinterpret_cast<std::uint64_t>(&db));
    }
}

bool ConfigDatabase::clearTable(QSqlDatabase& db, const QString& statement,
                                const QVariantList& values) {
    QSqlQuery query(db);
    // Answers whether the statement ran; nothing is logged.
    return runBound(query, statement, values);
}

bool ConfigDatabase::InsertData(QSqlDatabase& db, QMap<int, QString> row, const QString& insertHead,
                                int count) {
    // The migration targets use counts 4 to 6; anything outside 3 to 6 inserts nothing.
    if (count < 3 || count > 6) {
        return false;
    }
    QString statement = insertHead + QStringLiteral("(?");
    // The dbversion value is bound first, then the count row values. With count 5 the statement
    // ends "(?,?,?,?,?,?)". A column missing from the row binds null text, which prepareBound
    // stores as empty text.
    QVariantList values{QString::fromLatin1(g_sqlDbVersion)};
    for (int k = 0; k < count; ++k) {
        statement += QStringLiteral(",?");
        values.append(row.value(k));
    }
    statement += QLatin1Char(')');
    return runLogged(db, statement, values);
}

std::vector<QString> ConfigDatabase::getLineData(QSqlDatabase& db, const QString& statement,
                                                 int count, const QVariantList& values) {
    std::vector<QString> texts;
    QSqlQuery query(db);
    if (!runBound(query, statement, values)) {
        return texts;
    }
    while (query.next()) {
        // Rows are flattened in order: count 2 over 3 rows gives 6 texts, row by row.
        for (int column = 0; column < count; ++column) {
            texts.push_back(query.value(column).toString());
        }
    }
    return texts;
}

std::vector<QMap<int, QString>> ConfigDatabase::getTableData(QSqlDatabase& db,
                                                             const QString& statement, int count,
                                                             const QVariantList& values) {
    std::vector<QMap<int, QString>> table;
    QSqlQuery query(db);
    if (!runBound(query, statement, values)) {
        return table;
    }
    while (query.next()) {
        QMap<int, QString> row;
        for (int column = 0; column < count; ++column) {
            // Keyed by column index from 0, the layout InsertData reads back with row.value(k).
            row.insert(column, query.value(column).toString());
        }
        table.push_back(row);
    }
    return table;
}

std::vector<QString> ConfigDatabase::readFieldData(QSqlDatabase& db, const QString& statement) {
    std::vector<QString> texts;
    QSqlQuery query(db);
    if (!runBound(query, statement, {})) {
        return texts;
    }
    while (query.next()) {
        texts.push_back(query.value(0).toString());
    }
    return texts;
}

std::vector<QMap<int, QString>> ConfigDatabase::readTableData(const QString& statement, int count,
                                                              QSqlDatabase db) {
    // The connection comes by value, so copyData can pass the older database's handle it holds.
    return getTableData(db, statement, count);
}

bool ConfigDatabase::IsExistTable(const QString& statement, QSqlDatabase db) {
    // A handle that is invalid or whose file can't be opened answers false, and copyData then
    // writes defaults.
    if (!db.open()) {
        return false;
    }
    QSqlQuery query(db);
    if (!runBound(query, statement, {}) || !query.next()) {
        return false;
    }
    // Reads the first column of the first row as a number, so a count of 0 or a text answers
    // false.
    return query.value(0).toInt() > 0;
}
