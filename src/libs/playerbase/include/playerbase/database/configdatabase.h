#pragma once

#include <string>
#include <vector>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "playerbase/playerbase_global.h"

class QSqlDatabase;

// Brings the configuration database ("lumoconfigdatabase.db" in PlayerPath::getdbPath()) into
// being and offers the statement runners that ConfigDataCommon builds on.
//
// Construction creates the ten tables that are missing; an existing table is left alone
// without a word. A table created now is filled once:
// with the rows of its counterpart in the older cloud player's databases ("playlist_info.db"
// and "system.db" in PlayerPath::getOldDbDir(), opened read-only) when there is one, else
// with its default rows. The whole start-up runs in one transaction, so a start that is cut
// short leaves no half-filled table behind and the next start does it all again.
//
// Each thread works on its own connection to the file (Qt allows a connection only on the
// thread that made it); the operations of this class that run statements of their own hold
// the configuration database's lock.
//
// Values always travel as bound parameters: a statement holds only the program's own text.
// Statements are logged as those texts, never with their values.
class PLAYERBASE_EXPORT ConfigDatabase : public QObject {
    Q_OBJECT

public:
    explicit ConfigDatabase(QObject* parent = nullptr);
    ~ConfigDatabase() override;

    // Opens the calling thread's connection to the configuration database.
    void initDatabase();
    // Creates the missing tables and fills the new ones (see above).
    void createProtoDatabase();
    // Writes the default settings rows that systemset_info lacks (of the 24 a new table
    // starts with), creating the table when it is missing; called again it adds nothing.
    void InitSystem_info();
    // Copies the rows of one older table (when `existStatement` finds it in `oldDatabase`)
    // into the table of `tableType` (0 media, 1 play lists, 2 uploads, 3 accounts,
    // 4 settings, 5 downloads), or writes that table's default rows.
    void copyData(int tableType, const QString& existStatement, QSqlDatabase oldDatabase,
                  const QString& selectStatement, const QString& insertHead);
    // Creates or upgrades the older five-table binding schema in the same file.
    void initBindDatabase();

    // The MD5 digest (32 lower-case hexadecimal digits) that a new administrator row gets as
    // its password. A setting of the application configuration; until it is set, the
    // configuration's default. A text of another form is refused and logged.
    static void setDefaultAdminPasswordDigest(const std::string& digest);
    static std::string defaultAdminPasswordDigest();

    // ---- Statement runners. `values` are bound to the statement's placeholders in order.

    // Runs one statement; logs success (debug) or the statement and the driver's error.
    static bool createTable(QSqlDatabase& db, const QString& statement,
                            const QVariantList& values = {});
    // Runs one statement, logging it before and its outcome after.
    static void executeSqlString(QSqlDatabase& db, const QString& statement,
                                 const QVariantList& values = {});
    // Runs one statement without logging.
    static bool clearTable(QSqlDatabase& db, const QString& statement,
                           const QVariantList& values = {});
    // Inserts one row: `insertHead` completed with the version mark "V3" and the texts at
    // keys 0 to count-1 of `row` (a missing key is empty text). `count` must be 3 to 6.
    // A failed insert is logged and answered false.
    static bool InsertData(QSqlDatabase& db, QMap<int, QString> row, const QString& insertHead,
                           int count);
    // Columns 0 to count-1 of every result row, one flat list in row order.
    static std::vector<QString> getLineData(QSqlDatabase& db, const QString& statement, int count,
                                            const QVariantList& values = {});
    // One map (column position to text) per result row.
    static std::vector<QMap<int, QString>> getTableData(QSqlDatabase& db, const QString& statement,
                                                        int count, const QVariantList& values = {});
    // Column 0 of every result row.
    static std::vector<QString> readFieldData(QSqlDatabase& db, const QString& statement);
    std::vector<QMap<int, QString>> readTableData(const QString& statement, int count,
                                                  QSqlDatabase db);
    // Opens `db` and answers whether `statement` yields a number above 0.
    bool IsExistTable(const QString& statement, QSqlDatabase db);

private:
    QString m_oldDbDir;
    bool m_inStartup = false;
};
