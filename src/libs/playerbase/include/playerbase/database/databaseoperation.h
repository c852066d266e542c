#pragma once

#include <QString>

#include "playerbase/playerbase_global.h"

// Reads single settings of the older cloud player out of its settings database, table
// sysset_sp_table of "system.db" in the folder "NIMBEX2.0/db" of the shared data folder
// (the environment variable "ProgramData", else /var/lib). The database is opened read-only
// and only for the one read; nothing is ever written to it.
class PLAYERBASE_EXPORT DataBaseOperation {
public:
    DataBaseOperation() = default;

    QString readCloudPlaylistUrlPath();  // "cloudPlaylistUrl"
    QString readDisplayConfiguration();  // "displayConfiguration"
    bool readIsLocal();                  // "isLocal"
    QString readLocalPluginInfo();       // "plugin"
    QString readMediaPath();             // "homeDir"
    QString readPlanlistPathInfo();      // "planlistPath"
    QString readScreenModeInfo();        // "SCREEN_POWER_MODE"
    bool readSyncPlayInfo();             // "syncPlay"
    QString readVersion();               // "terminalMainVersionName"

    // The _value of the last row whose _identifier is `identifier`; empty text when there is
    // none or the database can't be read.
    QString readDataInfo(QString identifier);
    // The same value as a boolean: false when it is empty, "0" or "false" (in any case), when
    // there is no row, or when the database can't be read.
    bool readBoolDataInfo(QString identifier);

    // The path of the older settings database.
    QString getDataBasePath();
    // `a`, "/", then `b`, with either separator turned into the native one.
    QString switchDir(const QString& a, const QString& b);
};
