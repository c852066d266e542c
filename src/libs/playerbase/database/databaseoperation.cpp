#include "playerbase/database/databaseoperation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "playerbase/utilities/playerpath.h"

namespace {

const QString kSystemDatabase = QStringLiteral("system.db");

// Reads the _value of the rows of `identifier` from the older settings database at `path`;
// `value` ends with the last row's value and is left alone when there is none. Answers
// false when the database can't be opened or read.
bool readOldSetting(const QString& path, const QString& identifier, QVariant& value) {
    // A name of its own: the start-up migration of the configuration database registers "file-"
    // and "fileSystem-" names for the same older files.
    const QString name = QStringLiteral("oldsettings-%1").arg(getCurrentThreadId());
    bool read = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            LOG_DEBUG("DataBaseOperation::readScreenModeInfo database open failed");
        } else {
            LOG_DEBUG("DataBaseOperation::readScreenModeInfo database open successful");
            QSqlQuery query(db);
            query.prepare(QStringLiteral("select * from sysset_sp_table where _identifier = ?"));
            query.addBindValue(identifier);
            if (query.exec()) {
                LOG_DEBUG(
                    "DataBaseOperation::readScreenModeInfo table sysset_sp_table select "
                    "successful");
                while (query.next()) {
                    value = query.value(QStringLiteral("_value"));
                }
                read = true;
            } else {
                LOG_DEBUG(
                    "DataBaseOperation::readScreenModeInfo table sysset_sp_table select failed");
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return read;
}

}  // namespace

QString DataBaseOperation::readCloudPlaylistUrlPath() {
    return readDataInfo(QStringLiteral("cloudPlaylistUrl"));
}

QString DataBaseOperation::readDisplayConfiguration() {
    return readDataInfo(QStringLiteral("displayConfiguration"));
}

bool DataBaseOperation::readIsLocal() {
    return readBoolDataInfo(QStringLiteral("isLocal"));
}

QString DataBaseOperation::readLocalPluginInfo() {
    return readDataInfo(QStringLiteral("plugin"));
}

QString DataBaseOperation::readMediaPath() {
    return readDataInfo(QStringLiteral("homeDir"));
}

QString DataBaseOperation::readPlanlistPathInfo() {
    return readDataInfo(QStringLiteral("planlistPath"));
}

QString DataBaseOperation::readScreenModeInfo() {
    return readDataInfo(QStringLiteral("SCREEN_POWER_MODE"));
}

bool DataBaseOperation::readSyncPlayInfo() {
    return readBoolDataInfo(QStringLiteral("syncPlay"));
}

QString DataBaseOperation::readVersion() {
    return readDataInfo(QStringLiteral("terminalMainVersionName"));
}

QString DataBaseOperation::readDataInfo(QString identifier) {
    QVariant value;
    if (!readOldSetting(getDataBasePath(), identifier, value)) {
        return {};
    }
    // The older settings hold credentials (the cloud binding, tokens in addresses): the log
    // names the setting, never its value.
    LOG_DEBUG("DataBaseOperation::readScreenModeInfo read the setting {}",
              identifier.toStdString());
    return value.toString();
}

bool DataBaseOperation::readBoolDataInfo(QString identifier) {
    QVariant value;
    if (!readOldSetting(getDataBasePath(), identifier, value)) {
        return false;
    }
    return value.toBool();
}

QString DataBaseOperation::getDataBasePath() {
    // "NIMBEX2.0/db" in the shared data folder, as PlayerPath finds it.
    return switchDir(PlayerPath::getInstance().getOldDbDir(), kSystemDatabase);
}

QString DataBaseOperation::switchDir(const QString& a, const QString& b) {
    QString path = a + QLatin1Char('/') + b;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
