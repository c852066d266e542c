/*
 * Turns the setting table's entries into SQL against systemset_info. condition builds the where
 * clause that selects one row, hasRow counts the rows with an entry's identifier, and
 * insertDefaultRow inserts that entry's identifier, function type and default value. A
 * FieldContent without an entry gives an empty condition, a false from hasRow, and no insert.
 */
#include "database/settingrows.h"

#include <vector>

#include <QSqlDatabase>
#include <QVariantList>

#include "database/configsql.h"
#include "playerbase/database/configdatabase.h"

namespace settingrows {

// The administrator's account is checked before find, because find answers nullptr for it.
QString condition(FieldContent content) {
    if (content == CONTENT_ADMIN_USER) {
        return QStringLiteral("where username = 'admin'");
    }
    const SettingRow* row = find(content);
    // The identifiers are the program's own words, never outside text.
    return row != nullptr
               ? QStringLiteral("where identifier='%1'").arg(QLatin1String(row->identifier))
               : QString();
}

bool hasRow(QSqlDatabase& db, FieldContent content) {
    const SettingRow* row = find(content);
    if (row == nullptr) {
        return false;
    }
    // The identifier is bound as a query parameter. An empty result counts as no row, just as a
    // count of 0 does.
    const std::vector<QString> count = ConfigDatabase::getLineData(
        db, QStringLiteral("select count(*) from systemset_info where identifier=?"), 1,
        {QString::fromLatin1(row->identifier)});
    return !count.empty() && count.front().toInt() > 0;
}

bool insertDefaultRow(QSqlDatabase& db, FieldContent content) {
    const SettingRow* row = find(content);
    if (row == nullptr) {
        return false;
    }
    return ConfigDatabase::createTable(
        db, configsql::g_sqlInsertSettingsRow,
        {QString::fromLatin1(row->identifier), row->funcType, QString::fromLatin1(row->value)});
}

}  // namespace settingrows
