/*
 * One UPDATE is built from the column's statement head in configsql plus a where clause. It runs
 * on the calling thread's connection while the configuration database's mutex is held.
 */
#include "database/accountrows.h"

#include <mutex>

#include <QSqlDatabase>

#include "database/configconnection.h"
#include "database/configsql.h"
#include "playerbase/database/configdatabase.h"

namespace accountrows {

void writeColumn(int rowId, TableField column, const QString& value) {
    if (column != FIELD_ACCOUNT_USERNAME && column != FIELD_ACCOUNT_PASSWORD) {
        return;
    }
    // The head is indexed by the column; the check above limits this to the two account columns.
    QString statement = QString::fromLatin1(configsql::g_sqlColumnStatements[column].writeHead);
    QVariantList values{value};
    if (rowId > 0) {
        statement += QStringLiteral("? where _id=?");
        values.append(rowId);
    } else {
        // A rowId of 0 or below targets the lowest _id named admin. With no such row the update
        // changes nothing.
        statement += QStringLiteral(
            "? where _id=(select min(_id) from account_info where username='admin')");
    }
    std::lock_guard lock(ConfigConnection::mutex());
    QSqlDatabase db = ConfigConnection::database();
    ConfigDatabase::executeSqlString(db, statement, values);
}

}  // namespace accountrows
